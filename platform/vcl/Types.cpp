/*
 * Implements Currency's checked construction and arithmetic. Each operation widens to __int128 and
 * computes there, rounding products and quotients half to even. Checked then narrows the result
 * and raises EOverflow when it leaves the int64 range. Division raises EZeroDivide before any
 * arithmetic when the divisor is zero.
 */
#include "vcl/Types.h"

#include <cmath>

namespace vcl {

namespace {
Currency Checked(__int128 Raw) {
  if (Raw > INT64_MAX || Raw < INT64_MIN) throw EOverflow("Currency value out of range");
  return Currency::FromRaw(static_cast<int64_t>(Raw));
}

// Divides with the quotient rounded half to even, as the classic fixed-point type rounds.
__int128 DivRoundEven(__int128 N, __int128 D) {
  __int128 Q = N / D;
  __int128 R = N % D;
  if (R == 0) return Q;
  __int128 Twice = (R < 0 ? -R : R) * 2;
  __int128 AbsD = D < 0 ? -D : D;
  bool Negative = (N < 0) != (D < 0);
  // Truncating division leaves Q rounded toward zero, so a remainder of exactly half rounds away
  // only when Q is odd. For N=25, D=10: Q=2, R=5, Twice=10 equals AbsD and Q is even, so the
  // result stays 2. For N=35: Q=3 is odd, so the result is 4. For N=-35: Q=-3, Negative is set, so
  // the result is -4.
  if (Twice > AbsD || (Twice == AbsD && (Q % 2) != 0)) Q += Negative ? -1 : 1;
  return Q;
}
} // namespace

void Abort() { throw EAbort("Operation aborted"); }

Currency Currency::FromInt(int64_t Units) { return Checked(static_cast<__int128>(Units) * Scale); }

Currency Currency::FromExtended(Extended V) {
  if (!std::isfinite(V)) throw EOverflow("Currency value out of range");
  // nearbyint rounds in the current floating-point mode, so half-to-even holds only under the
  // default mode.
  Extended Scaled = std::nearbyint(V * Scale);
  // The bounds are ±2^63. The upper one is excluded because INT64_MAX+1 does not fit the cast.
  if (Scaled >= 9223372036854775808.0L || Scaled < -9223372036854775808.0L)
    throw EOverflow("Currency value out of range");
  return FromRaw(static_cast<int64_t>(Scaled));
}

Currency operator+(Currency A, Currency B) { return Checked(static_cast<__int128>(A.Value) + B.Value); }
Currency operator-(Currency A, Currency B) { return Checked(static_cast<__int128>(A.Value) - B.Value); }
Currency Currency::operator-() const { return Checked(-static_cast<__int128>(Value)); }

Currency operator*(Currency A, Currency B) {
  return Checked(DivRoundEven(static_cast<__int128>(A.Value) * B.Value, Currency::Scale));
}

Currency operator/(Currency A, Currency B) {
  if (B.Value == 0) throw EZeroDivide("Division by zero");
  return Checked(DivRoundEven(static_cast<__int128>(A.Value) * Currency::Scale, B.Value));
}

} // namespace vcl
