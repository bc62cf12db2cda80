/*
 * IntPower raises a value to an integer power by binary exponentiation, and VYKSign maps a value
 * to -1, 0 or 1.
 */
#include "qbase5/VYKMath.h"

#include <cmath>

namespace qbase {

Extended IntPower(Extended Base, Integer Exponent) {
  // Widen first: negating INT32_MIN as an Integer would overflow.
  int64_t E = Exponent;
  const bool Reciprocal = E < 0;
  if (Reciprocal) {
    if (Base == 0) throw vcl::EZeroDivide("Division by zero");
    E = -E;
  }
  Extended Result = 1, Square = Base;
  while (E > 0) {
    // E = 5: Result takes Base, then Base^4, which gives Base^5.
    if (E & 1) Result *= Square;
    E >>= 1;
    if (E > 0) Square *= Square;
  }
  return Reciprocal ? 1 / Result : Result;
}

Integer VYKSign(Extended Value) {
  if (Value > 0) return 1;
  if (Value < 0) return -1;
  return 0;
}

} // namespace qbase
