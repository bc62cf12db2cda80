/*
 * Converts Extended and Currency values to text and parses text back into them. Every formatter
 * first builds a TDecimal: ExactExpansion writes the exact leading digits of a long double, and
 * CurrToDecimal reads the 64-bit count of ten-thousandths. RoundDigits then rounds half away from
 * zero to the digits a format asks for. The ffGeneral, ffExponent and fixed kinds, and the
 * sectioned patterns of FormatFloat and FormatCurr, lay those digits out with the separators of a
 * TFormatSettings. Parsing checks the text and rewrites it in C syntax with NormalizeNumber, then
 * reads it with strtold_l in the C locale or, for Currency, with exact decimal arithmetic rounded
 * half to even.
 */
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

namespace vcl {

namespace {

// Significant digits an Extended carries; no formatter shows more.
constexpr int MaxExtendedDigits = 18;
// Digits the exact expansion keeps: one more than any rounding position needs.
constexpr int ExpansionDigits = 21;
// A Decimals value meaning no limit on places; ToDecimal and CurrToDecimal then limit the digits
// by Precision alone.
constexpr int NoLimit = 1 << 20;

// A decimal number 0.D[0]D[1]...D[N-1] * 10^Exp, without trailing zeros (N = 0 for zero).
struct TDecimal {
  bool Negative = false;
  // Position of the decimal point relative to D: 123.45 is D "12345", N 5, Exp 3, while 0.004 is D
  // "4", Exp -2.
  int Exp = 0;
  int N = 0;
  // ASCII digits, most significant first; only the first N are meaningful.
  char D[ExpansionDigits + 2] = {};
  bool IsZero() const { return N == 0; }
};

// Writes the first ExpansionDigits significant digits of the exact value of A (> 0, finite)
// without rounding. The common range is done in 128-bit integer arithmetic; the extremes go
// through the C library with enough digits to be exact.
void ExactExpansion(long double A, TDecimal& R) {
  int E2;
  long double F = std::frexp(A, &E2); // A = F * 2^E2, F in [0.5, 1)
  // F lies in [0.5, 1), so F * 2^64 lies in [2^63, 2^64) and fits a uint64_t; from here on A = M *
  // 2^E.
  uint64_t M = static_cast<uint64_t>(std::ldexp(F, 64));
  int E = E2 - 64;
  // Dropping trailing zero bits keeps A = M * 2^E while making M odd. Example: 6 gives F 0.75, E2
  // 3, M 3 * 2^62 and E -61; after the shift M is 3 and E is 1.
  int Tz = __builtin_ctzll(M);
  M >>= Tz;
  E += Tz;
  // Digits are collected from zero; after the branches, trailing zeros are trimmed so N counts
  // significant digits and N = 0 means zero.
  R.N = 0;
  // Digits past ExpansionDigits are dropped, not rounded; Exp still counts integer digits beyond
  // the cap.
  auto Push = [&R](char C) {
    if (R.N < ExpansionDigits) R.D[R.N++] = C;
  };
  // Integer value: M < 2^64 shifted by at most 63 stays below 2^127, so the whole value fits in
  // 128 bits and its digits come out by repeated division, least significant first.
  if (E >= 0 && E <= 63) {
    unsigned __int128 V = static_cast<unsigned __int128>(M) << E;
    char Buf[48];
    int L = 0;
    while (V) {
      Buf[L++] = static_cast<char>('0' + static_cast<int>(V % 10));
      V /= 10;
    }
    // Exp is the number of integer digits, so 6 gives D "6" and Exp 1.
    R.Exp = L;
    for (int I = L - 1; I >= 0; --I) Push(Buf[I]);
  } else if (E < 0 && E >= -124) {
    const int K = -E;
    unsigned __int128 Int = K >= 64 ? 0 : (static_cast<unsigned __int128>(M) >> K);
    const unsigned __int128 Mask = (static_cast<unsigned __int128>(1) << K) - 1;
    unsigned __int128 Frac = static_cast<unsigned __int128>(M) & Mask;
    int L = 0;
    if (Int) {
      char Buf[24];
      while (Int) {
        Buf[L++] = static_cast<char>('0' + static_cast<int>(Int % 10));
        Int /= 10;
      }
      for (int I = L - 1; I >= 0; --I) Push(Buf[I]);
    }
    R.Exp = L;
    // Each pass multiplies the fraction by ten, and the bits above K form the next digit. For
    // 0.0625 (M 1, K 4): 10>>4 is 0, so Exp becomes -1; 100 gives 6 and leaves 4, 40 gives 2 and
    // leaves 8, and 80 gives 5 and leaves 0, so D is "625". Leading zero digits only lower Exp.
    while (Frac && R.N < ExpansionDigits) {
      Frac *= 10; // Frac < 2^124, so no overflow
      int Digit = static_cast<int>(Frac >> K);
      Frac &= Mask;
      if (R.N == 0 && Digit == 0)
        --R.Exp;
      else
        Push(static_cast<char>('0' + Digit));
    }
  } else {
    // Exponents outside both ranges. For E >= 0, M * 2^E has about (Bits + E) * log10(2) digits.
    // For E < 0 it equals M * 5^-E / 10^-E, with about Bits * log10(2) + (-E) * log10(5)
    // significant digits. 0.30103 and 0.69898 are those logarithms, and +2 is margin.
    int Bits = 64 - __builtin_clzll(M);
    int Digits = E >= 0 ? static_cast<int>((Bits + E) * 0.30103) + 2
                        : static_cast<int>(Bits * 0.30103 + (-E) * 0.69898) + 2;
    // The 32 extra bytes hold sign, radix, exponent mark and exponent.
    std::vector<char> Buf(static_cast<size_t>(Digits) + 32);
    std::snprintf(Buf.data(), Buf.size(), "%.*Le", Digits, A);
    // Digits up to the exponent mark; the radix character, whatever the C locale makes it, is skipped.
    const char* P = Buf.data();
    for (; *P && *P != 'e'; ++P)
      if (*P >= '0' && *P <= '9') Push(*P);
    // "%e" prints d.ddd * 10^X, which is 0.dddd * 10^(X+1); "1.5e+300" gives Exp 301.
    R.Exp = std::atoi(P + 1) + 1;
  }
  while (R.N > 0 && R.D[R.N - 1] == '0') --R.N;
}

// Keeps Keep significant digits, rounding half away from zero on the exact digits.
void RoundDigits(TDecimal& R, int Keep) {
  // Nothing lies beyond Keep, so the value is already exact at that length.
  if (Keep >= R.N) return;
  // A negative Keep puts the rounding place above the first digit, so the value is below half a
  // unit there and becomes zero.
  if (Keep < 0) {
    R.N = 0;
    return;
  }
  // Only the first dropped digit decides, since the digits are exact; a 5 always rounds up,
  // whatever follows.
  bool Up = R.D[Keep] >= '5';
  R.N = Keep;
  if (Up) {
    int I = Keep - 1;
    while (I >= 0 && R.D[I] == '9') --I;
    // Every kept digit was 9, so the result is a single 1 one place higher: "9996" kept to 3
    // becomes "1" with Exp + 1, so 0.9996 becomes 1.000. Keep 0 with a first digit of 5 or more
    // also lands here, giving 1 * 10^Exp.
    if (I < 0) {
      R.D[0] = '1';
      R.N = 1;
      ++R.Exp;
    } else {
      ++R.D[I];
      R.N = I + 1;
    }
  }
  while (R.N > 0 && R.D[R.N - 1] == '0') --R.N;
}

// Value rounded to at most Precision significant digits and at most Decimals places.
TDecimal ToDecimal(long double V, int Precision, int Decimals) {
  TDecimal R;
  // signbit also marks -0.0; callers check IsZero before printing a minus sign.
  R.Negative = std::signbit(V);
  if (V == 0) return R;
  ExactExpansion(std::fabs(V), R);
  // Keep counts significant digits up to the Decimals-th place. For 1234.5678 with Precision 15
  // and Decimals 2, Exp is 4, so Keep is min(15, 6) = 6 and the result is "123457", i.e. 1234.57.
  int Keep = std::min(Precision, Decimals >= NoLimit ? NoLimit : R.Exp + Decimals);
  RoundDigits(R, Keep);
  // A value rounded away to nothing gets Exp 0, the same form as an exact zero; Negative is kept.
  if (R.IsZero()) R.Exp = 0;
  return R;
}

// Gives the same kind of result as ToDecimal, but from the integer count of ten-thousandths in
// C.Value, so no binary expansion is needed.
TDecimal CurrToDecimal(Currency C, int Precision, int Decimals) {
  TDecimal R;
  R.Negative = C.Value < 0;
  // Negating in unsigned arithmetic handles the most negative int64 without signed overflow.
  uint64_t U = C.Value < 0 ? 0 - static_cast<uint64_t>(C.Value) : static_cast<uint64_t>(C.Value);
  if (U == 0) return R;
  char Buf[24];
  int L = 0;
  while (U) {
    Buf[L++] = static_cast<char>('0' + U % 10);
    U /= 10;
  }
  for (int I = L - 1; I >= 0; --I) R.D[R.N++] = Buf[I];
  // Four of the L digits are places: 12345 (1.2345) gives Exp 1, and 5 (0.0005) gives Exp -3.
  R.Exp = L - 4;
  while (R.N > 0 && R.D[R.N - 1] == '0') --R.N;
  RoundDigits(R, std::min(Precision, Decimals >= NoLimit ? NoLimit : R.Exp + Decimals));
  if (R.IsZero()) R.Exp = 0;
  return R;
}

// Only reached with a NaN or infinite value.
String SpecialText(long double V) {
  if (std::isnan(V)) return "NAN";
  return V < 0 ? "-INF" : "INF";
}

// Positions outside the stored digits read as '0', which supplies the zeros implied by Exp: 1200
// is D "12", Exp 4, and positions 2 and 3 read '0'.
char DigitAt(const TDecimal& R, int I) { return I >= 0 && I < R.N ? R.D[I] : '0'; }

// Integer digits of R, with separators every three digits when Thousand is not 0.
void AppendInteger(String& Out, const TDecimal& R, Char Thousand) {
  // A value below 1 shows a single 0 as its integer part.
  if (R.Exp <= 0) {
    Out += '0';
    return;
  }
  for (int I = 0; I < R.Exp; ++I) {
    Out += DigitAt(R, I);
    int Left = R.Exp - 1 - I;
    // Left counts the digits still to come, so 1234567 (Exp 7) gets separators after the 1 and
    // after the 4: 1,234,567.
    if (Thousand && Left > 0 && Left % 3 == 0) Out += Thousand;
  }
}

// Writes exactly Places digits from the first place, padding with zeros. With a negative Exp the
// first indices read '0', so 0.05 (D "5", Exp -1) with 2 places gives ".05".
void AppendFraction(String& Out, const TDecimal& R, int Places, Char DecimalSep) {
  if (Places <= 0) return;
  Out += DecimalSep;
  for (int I = 0; I < Places; ++I) Out += DigitAt(R, R.Exp + I);
}

// The sign is written for negatives, and a plus also when AlwaysSign; digits are zero-padded to
// MinDigits, so -5 with 3 gives "-005".
void AppendExponent(String& Out, int X, bool AlwaysSign, int MinDigits) {
  if (X < 0)
    Out += '-';
  else if (AlwaysSign)
    Out += '+';
  String Num = IntToStr(X < 0 ? -X : X);
  if (static_cast<int>(Num.size()) < MinDigits) Out.append(static_cast<size_t>(MinDigits) - Num.size(), '0');
  Out += Num;
}

// Uses the scientific form only when the integer digits exceed Precision or the value is below
// 1e-5 (Exp below -4). The mantissa then shows all N digits. With Precision 15, 1.5e20 (Exp 21)
// gives "1.5E20", while 0.00012 (Exp -3, N 2) gives "0.00012".
String FormatGeneral(const TDecimal& R, int Precision, int Digits, const TFormatSettings& FS) {
  // Zero, negative zero included, prints as "0" without a sign.
  if (R.IsZero()) return "0";
  String Out;
  if (R.Negative) Out += '-';
  if (R.Exp > Precision || R.Exp < -4) {
    Out += R.D[0];
    if (R.N > 1) {
      Out += FS.DecimalSeparator;
      Out.append(R.D + 1, static_cast<size_t>(R.N - 1));
    }
    Out += 'E';
    AppendExponent(Out, R.Exp - 1, false, std::clamp(Digits, 0, 4));
    return Out;
  }
  AppendInteger(Out, R, 0);
  // N - Exp places show every stored digit and no trailing zero.
  if (R.N > R.Exp) AppendFraction(Out, R, R.N - R.Exp, FS.DecimalSeparator);
  return Out;
}

// Always writes Precision mantissa digits, zero-padded, and a signed exponent of at least Digits
// (clamped to 0..4) digits. 1234.5 with Precision 4 and Digits 2 is rounded to "1235" and gives
// "1.235E+03"; zero shows exponent 0.
String FormatExponent(const TDecimal& R, int Precision, int Digits, const TFormatSettings& FS) {
  String Out;
  if (R.Negative && !R.IsZero()) Out += '-';
  Out += DigitAt(R, 0);
  if (Precision > 1) {
    Out += FS.DecimalSeparator;
    for (int I = 1; I < Precision; ++I) Out += DigitAt(R, I);
  }
  Out += 'E';
  AppendExponent(Out, R.IsZero() ? 0 : R.Exp - 1, true, std::clamp(Digits, 0, 4));
  return Out;
}

// Places the currency string and sign around Num: by CurrencyFormat (cases 1 to 3) for positive
// amounts and by NegCurrFormat (cases 1 to 15) for negative ones. Any other value takes the
// default layout. NegCurrFormat 1 with "$" and "1.00" gives "-$1.00".
String ApplyCurrencyLayout(const String& Num, bool Negative, const TFormatSettings& FS) {
  const String& C = FS.CurrencyString;
  if (!Negative) {
    switch (FS.CurrencyFormat) {
    case 1:
      return Num + C;
    case 2:
      return C + ' ' + Num;
    case 3:
      return Num + ' ' + C;
    default:
      return C + Num;
    }
  }
  switch (FS.NegCurrFormat) {
  case 1:
    return '-' + C + Num;
  case 2:
    return C + '-' + Num;
  case 3:
    return C + Num + '-';
  case 4:
    return '(' + Num + C + ')';
  case 5:
    return '-' + Num + C;
  case 6:
    return Num + '-' + C;
  case 7:
    return Num + C + '-';
  case 8:
    return '-' + Num + ' ' + C;
  case 9:
    return '-' + C + ' ' + Num;
  case 10:
    return Num + ' ' + C + '-';
  case 11:
    return C + ' ' + Num + '-';
  case 12:
    return C + ' ' + '-' + Num;
  case 13:
    return Num + '-' + ' ' + C;
  case 14:
    return '(' + C + ' ' + Num + ')';
  case 15:
    return '(' + Num + ' ' + C + ')';
  default:
    return '(' + C + Num + ')';
  }
}

// The fixed formats of an already rounded decimal.
String FormatFixedKinds(const TDecimal& R, TFloatFormat Format, int Digits, const TFormatSettings& FS) {
  String Num;
  bool Negative = R.Negative && !R.IsZero();
  // ffFixed has no grouping; ffNumber and ffCurrency group thousands.
  Char Thousand = Format == ffFixed ? Char(0) : FS.ThousandSeparator;
  // Currency places its sign through the layout, so the minus goes into Num only for the other
  // kinds.
  if (Negative && Format != ffCurrency) Num += '-';
  AppendInteger(Num, R, Thousand);
  // Exactly Digits places, zero-padded, since R was rounded to at most that many.
  AppendFraction(Num, R, Digits, FS.DecimalSeparator);
  if (Format == ffCurrency) return ApplyCurrencyLayout(Num, Negative, FS);
  return Num;
}

// ---------------------------------------------------------------------------------------------
// FormatFloat / FormatCurr

struct TSectionInfo {
  int IntCount = 0;  // digit placeholders before the decimal point
  int IntZeros = 0;  // integer digits always shown (from the first '0')
  int FracZeros = 0; // places always shown (up to the last '0')
  int FracCount = 0; // places at most
  bool Thousands = false;
  bool Scientific = false;
  bool HasPoint = false;
};

// An E or e counts as an exponent only when a sign follows inside the section; otherwise it is
// literal text.
bool IsExponentMark(const String& F, size_t I, size_t End) {
  return (F[I] == 'E' || F[I] == 'e') && I + 1 < End && (F[I + 1] == '+' || F[I + 1] == '-');
}

// Quoted text is skipped, and an unclosed quote runs to the section end. A comma after the point
// does not turn on grouping.
TSectionInfo AnalyzeSection(const String& F, size_t B, size_t E) {
  TSectionInfo S;
  int FirstIntZero = -1;
  for (size_t I = B; I < E; ++I) {
    Char C = F[I];
    if (C == '"' || C == '\'') {
      size_t Close = F.find(C, I + 1);
      I = (Close == String::npos || Close >= E) ? E : Close;
    } else if (IsExponentMark(F, I, E)) {
      S.Scientific = true;
      break; // the rest are exponent digits and text
    } else if (C == '.') {
      S.HasPoint = true;
    } else if (C == ',') {
      if (!S.HasPoint) S.Thousands = true;
    } else if (C == '0' || C == '#') {
      if (!S.HasPoint) {
        if (C == '0' && FirstIntZero < 0) FirstIntZero = S.IntCount;
        ++S.IntCount;
      } else {
        ++S.FracCount;
        if (C == '0') S.FracZeros = S.FracCount;
      }
    }
  }
  // IntZeros counts placeholders from the first integer '0' to the point: "#,#00.0#" has IntCount
  // 4, IntZeros 2, FracCount 2 and FracZeros 1.
  S.IntZeros = FirstIntZero < 0 ? 0 : S.IntCount - FirstIntZero;
  return S;
}

// Walks the section once, copying literal text and filling placeholders with digits of R, which
// the caller has already rounded to fit the section.
String RenderSection(const String& F, size_t B, size_t E, const TSectionInfo& S, const TDecimal& R,
                     bool Minus, int SciExponent, const TFormatSettings& FS) {
  String Out;
  // Only the first section receives Minus; the others carry their own sign text.
  if (Minus) Out += '-';
  // Integer digits of the value; for scientific sections the mantissa holds IntCount of them.
  const int IntDigits = S.Scientific ? (R.IsZero() ? 0 : std::max(S.IntCount, 0)) : std::max(R.Exp, 0);
  const int FracStart = S.Scientific ? IntDigits : R.Exp; // index in R.D of the first place
  const Char Thousand = S.Thousands ? FS.ThousandSeparator : Char(0);
  // Integer digits printed: the value's own digits or as many as the '0' placeholders force,
  // whichever is more.
  const int Width = std::max(IntDigits, S.IntZeros);
  auto IntDigitAt = [&](int Pos) -> Char { // Pos counts from the right, 0 = units
    int Index = IntDigits - 1 - Pos;
    return Index >= 0 ? DigitAt(R, Index) : '0';
  };
  auto EmitInt = [&](int Pos) {
    Out += IntDigitAt(Pos);
    if (Thousand && Pos > 0 && Pos % 3 == 0) Out += Thousand;
  };
  int FracLen = std::max(0, R.N - FracStart);
  // Shows at least the forced zeros and at most FracCount places, otherwise as many as the value
  // has. "0.0##" shows 1.5 as "1.5" and 1.25 as "1.25".
  int FracShown = std::min(S.FracCount, std::max(S.FracZeros, FracLen));
  int IntSeen = 0, FracSeen = 0;
  bool PointDone = false;
  for (size_t I = B; I < E; ++I) {
    Char C = F[I];
    if (C == '"' || C == '\'') {
      size_t Close = F.find(C, I + 1);
      if (Close == String::npos || Close >= E) Close = E;
      Out.append(F, I + 1, Close - I - 1);
      I = Close;
    } else if (S.Scientific && IsExponentMark(F, I, E)) {
      // The mark keeps its case. With '+' every exponent is signed, with '-' only a negative one.
      // The following '0' placeholders set the minimum exponent digits, while '#' adds none.
      Out += C;
      size_t J = I + 2;
      int MinDigits = 0;
      while (J < E && (F[J] == '0' || F[J] == '#')) {
        if (F[J] == '0') ++MinDigits;
        ++J;
      }
      AppendExponent(Out, SciExponent, F[I + 1] == '+', MinDigits);
      I = J - 1;
    } else if (C == '.' && !PointDone) {
      PointDone = true;
      // A point with no integer placeholders before it still prints the integer digits there:
      // ".00" shows 12.5 as "12.50".
      if (S.IntCount == 0 && IntDigits > 0)
        for (int Pos = IntDigits - 1; Pos >= 0; --Pos) EmitInt(Pos);
      // The separator appears only if some place follows, so "0.##" shows 3 as "3".
      if (FracShown > 0) Out += FS.DecimalSeparator;
    } else if (C == ',' || C == '.') {
      // grouping flag, or a second point: no output of their own
    } else if ((C == '0' || C == '#') && !PointDone) {
      int Pos = S.IntCount - 1 - IntSeen; // this placeholder's position from the right
      // The first integer placeholder also prints the digits that have no placeholder of their
      // own. Later placeholders print only positions inside Width, so a '#' beyond the value's
      // digits prints nothing. "#,##0" shows 1234567 as "1,234,567" and 5 as "5".
      if (IntSeen == 0) {
        for (int P = Width - 1; P > Pos; --P) EmitInt(P); // digits beyond the placeholders
      }
      if (Pos < Width) EmitInt(Pos);
      ++IntSeen;
    } else if (C == '0' || C == '#') {
      // Placeholders past FracShown print nothing.
      if (FracSeen < FracShown) Out += DigitAt(R, FracStart + FracSeen);
      ++FracSeen;
    } else {
      Out += C;
    }
  }
  return Out;
}

// Splits a FormatFloat format into its (up to three) sections.
int SplitSections(const String& F, size_t (&Begin)[3], size_t (&End)[3]) {
  int Count = 0;
  size_t Start = 0;
  for (size_t I = 0; I <= F.size(); ++I) {
    // A quoted ';' does not split; an unclosed quote runs to the end of the format.
    if (I < F.size() && (F[I] == '"' || F[I] == '\'')) {
      size_t Close = F.find(F[I], I + 1);
      I = Close == String::npos ? F.size() - 1 : Close;
      continue;
    }
    if (I == F.size() || F[I] == ';') {
      Begin[Count] = Start;
      End[Count] = I;
      ++Count;
      Start = I + 1;
      // Text after a third ';' is ignored.
      if (Count == 3) break;
    }
  }
  return Count;
}

// Decimal(Precision, Decimals) builds the value's TDecimal. The function picks the section, rounds
// to what that section shows and renders it.
template <class ToDecimalFn>
String FormatWithSections(const String& F, bool Negative, bool ExactZero, int MaxDigits, ToDecimalFn Decimal,
                          const TFormatSettings& FS) {
  size_t B[3], E[3];
  int Count = SplitSections(F, B, E);
  int Sec = 0;
  // The zero section serves exact zeros and the negative section negatives, each only when present
  // and non-empty; everything else uses the first.
  if (ExactZero && Count >= 3 && E[2] > B[2])
    Sec = 2;
  else if (Negative && Count >= 2 && E[1] > B[1])
    Sec = 1;
  TSectionInfo S = AnalyzeSection(F, B[Sec], E[Sec]);
  TDecimal R;
  int SciExp = 0;
  if (S.Scientific) {
    // Scientific sections keep as many significant digits as placeholders (at least 1, at most
    // MaxDigits), and SciExp leaves IntCount digits before the point. "0.00E+00" with 1234 keeps
    // "123" with Exp 4 and SciExp 3, giving "1.23E+03".
    R = Decimal(std::min(MaxDigits, std::max(S.IntCount + S.FracCount, 1)), NoLimit);
    if (!R.IsZero()) SciExp = R.Exp - S.IntCount;
  } else {
    // Other sections round to FracCount places.
    R = Decimal(MaxDigits, S.FracCount);
    // More integer digits than an Extended carries: the general format, as classically.
    if (R.Exp > MaxExtendedDigits) return FormatGeneral(Decimal(15, NoLimit), 15, 0, FS);
  }
  // A value that rounds to zero is shown as zero: by the zero section when there is one,
  // otherwise by the positive section and without a sign.
  if (R.IsZero() && !ExactZero && Sec != 2) {
    if (Count >= 3 && E[2] > B[2]) {
      Sec = 2;
      S = AnalyzeSection(F, B[2], E[2]);
    } else if (Sec == 1) {
      Sec = 0;
      S = AnalyzeSection(F, B[0], E[0]);
    }
    R = TDecimal();
    SciExp = 0;
  }
  // With "0;(0)", -0.4 rounds to zero, moves from the negative section to the first one and prints
  // "0" without a minus.
  bool Minus = Negative && Sec == 0 && !R.IsZero();
  return RenderSection(F, B[Sec], E[Sec], S, R, Minus, SciExp, FS);
}

// Precision 1 to 18 and Digits 0 to 18, no more than an Extended carries.
int ClampPrecision(int P) { return std::clamp(P, 1, MaxExtendedDigits); }
int ClampDigits(int D) { return std::clamp(D, 0, MaxExtendedDigits); }

} // namespace

// ---------------------------------------------------------------------------------------------

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& FS) {
  // NaN and infinities print as "NAN", "INF" or "-INF" for every format.
  if (!std::isfinite(Value)) return SpecialText(Value);
  Precision = ClampPrecision(Precision);
  switch (Format) {
  case ffExponent:
    // Only Precision limits the digits here.
    return FormatExponent(ToDecimal(Value, Precision, NoLimit), Precision, Digits, FS);
  case ffFixed:
  case ffNumber:
  case ffCurrency: {
    Digits = ClampDigits(Digits);
    // Rounded to Digits places within Precision significant digits. 1e20 with Precision 15 has Exp
    // 21, so the next line prints "1E20" instead.
    TDecimal R = ToDecimal(Value, Precision, Digits);
    // Too many integer digits for the precision: the general format takes over, as classically.
    if (R.Exp > Precision) return FormatGeneral(R, Precision, 0, FS);
    return FormatFixedKinds(R, Format, Digits, FS);
  }
  // ffGeneral and any other format value.
  default:
    return FormatGeneral(ToDecimal(Value, Precision, NoLimit), Precision, Digits, FS);
  }
}

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

String FloatToStr(Extended Value, const TFormatSettings& FS) {
  // 15 significant digits in the general form.
  return FloatToStrF(Value, ffGeneral, 15, 0, FS);
}
String FloatToStr(Extended Value) { return FloatToStr(Value, FormatSettings); }

String FormatFloat(const String& Format, Extended Value, const TFormatSettings& FS) {
  if (!std::isfinite(Value)) return SpecialText(Value);
  // An empty pattern gives the FloatToStr text.
  if (Format.empty()) return FloatToStrF(Value, ffGeneral, 15, 0, FS);
  // Negative is false for -0.0, which counts as an exact zero.
  return FormatWithSections(
      Format, Value < 0, Value == 0, MaxExtendedDigits,
      [Value](int Precision, int Decimals) { return ToDecimal(Value, Precision, Decimals); }, FS);
}

String FormatFloat(const String& Format, Extended Value) {
  return FormatFloat(Format, Value, FormatSettings);
}

// Offers the same kinds as FloatToStrF, built from the exact integer amount. With 19 digits, four
// of them places, the integer part never exceeds Precision, so the fixed kinds need no
// general-form fallback here.
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits, const TFormatSettings& FS) {
  const int Precision = 19; // every digit of the 64-bit amount
  switch (Format) {
  case ffExponent:
    return FormatExponent(CurrToDecimal(Value, Precision, NoLimit), Precision, Digits, FS);
  case ffFixed:
  case ffNumber:
  case ffCurrency:
    Digits = ClampDigits(Digits);
    // Digits is clamped to 0..18 places.
    return FormatFixedKinds(CurrToDecimal(Value, Precision, Digits), Format, Digits, FS);
  default:
    return FormatGeneral(CurrToDecimal(Value, Precision, NoLimit), Precision, Digits, FS);
  }
}

String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits) {
  return CurrToStrF(Value, Format, Digits, FormatSettings);
}

String CurrToStr(Currency Value, const TFormatSettings& FS) { return CurrToStrF(Value, ffGeneral, 0, FS); }
String CurrToStr(Currency Value) { return CurrToStr(Value, FormatSettings); }

String FormatCurr(const String& Format, Currency Value, const TFormatSettings& FS) {
  // An empty pattern gives CurrToStr's general text.
  if (Format.empty()) return CurrToStr(Value, FS);
  return FormatWithSections(
      Format, Value.Value < 0, Value.Value == 0, 19,
      [Value](int Precision, int Decimals) { return CurrToDecimal(Value, Precision, Decimals); }, FS);
}

String FormatCurr(const String& Format, Currency Value) { return FormatCurr(Format, Value, FormatSettings); }

// Used by Format for %e %f %g %n %m.
String FormatFloatDirective(char Type, Extended Value, int Precision, const TFormatSettings& FS) {
  // 'e' takes Precision as significant digits (15 when negative, i.e. absent) with at least three
  // exponent digits, and 'g' likewise without exponent padding. 'f', 'n' and the default, which
  // serves 'm', take it as places within 18 significant digits: 2 when absent, or CurrencyDecimals
  // for the default.
  switch (Type) {
  case 'e':
    return FloatToStrF(Value, ffExponent, Precision < 0 ? 15 : Precision, 3, FS);
  case 'f':
    return FloatToStrF(Value, ffFixed, 18, Precision < 0 ? 2 : Precision, FS);
  case 'g':
    return FloatToStrF(Value, ffGeneral, Precision < 0 ? 15 : Precision, 0, FS);
  case 'n':
    return FloatToStrF(Value, ffNumber, 18, Precision < 0 ? 2 : Precision, FS);
  default:
    return FloatToStrF(Value, ffCurrency, 18, Precision < 0 ? FS.CurrencyDecimals : Precision, FS);
  }
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {
// One C locale, created on first use and kept for the process, so strtold_l reads '.' whatever the
// global locale is.
locale_t CLocale() {
  static locale_t L = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return L;
}

// Checks the classic number syntax and copies it in C syntax: blanks, sign, digits with the
// decimal separator, optional exponent, blanks.
bool NormalizeNumber(const Char* P, const TFormatSettings& FS, String& Out) {
  while (*P == ' ' || *P == '\t') ++P;
  if (*P == '+' || *P == '-') Out += *P++;
  int Digits = 0;
  while (*P >= '0' && *P <= '9') {
    Out += *P++;
    ++Digits;
  }
  // The "&& *P" test stops a zero separator from matching the terminator. "1." and ".5" both pass,
  // since digits on either side of the separator count.
  if (*P == FS.DecimalSeparator && *P) {
    Out += '.';
    ++P;
    while (*P >= '0' && *P <= '9') {
      Out += *P++;
      ++Digits;
    }
  }
  // At least one mantissa digit is required, so "", "." and "-" fail.
  if (Digits == 0) return false;
  if (*P == 'e' || *P == 'E') {
    Out += 'e';
    ++P;
    if (*P == '+' || *P == '-') Out += *P++;
    int ExpDigits = 0;
    while (*P >= '0' && *P <= '9') {
      Out += *P++;
      ++ExpDigits;
    }
    // An exponent mark needs digits, so "1e" and "1e+" fail.
    if (ExpDigits == 0) return false;
  }
  while (*P == ' ' || *P == '\t') ++P;
  // Anything left after trailing blanks rejects the input. " -1,5e3 " with ',' as separator
  // becomes "-1.5e3". Out is appended to, so callers pass an empty string.
  return *P == 0;
}

// Decimal digits of a normalized number as an exact integer of ten-thousandths, rounded half to even.
bool DecimalToCurrency(const String& N, Currency& Value) {
  size_t I = 0;
  bool Neg = false;
  if (N[I] == '+' || N[I] == '-') Neg = N[I++] == '-';
  String Digits;
  int PointPos = -1;
  int Exp = 0;
  // Digits collects every mantissa digit, leading zeros included; PointPos counts those before the
  // point.
  for (; I < N.size(); ++I) {
    if (N[I] == '.')
      PointPos = static_cast<int>(Digits.size());
    else if (N[I] == 'e') {
      long E = std::strtol(N.c_str() + I + 1, nullptr, 10);
      // For exponents beyond ±100, below -100 the result is zero; above 100 it is zero for an
      // all-zero mantissa and a failure otherwise.
      if (E > 100 || E < -100) {
        if (E < 0) {
          Value = Currency();
          return true;
        }
        // A large exponent is only valid for a zero mantissa.
        if (Digits.find_first_not_of('0') == String::npos) {
          Value = Currency();
          return true;
        }
        return false;
      }
      Exp = static_cast<int>(E);
      break;
    } else
      Digits += N[I];
  }
  if (PointPos < 0) PointPos = static_cast<int>(Digits.size());
  // Value = 0.Digits * 10^(PointPos + Exp); scale by 10^4.
  int IntLen = PointPos + Exp + 4; // digits that form the integer of ten-thousandths
  unsigned __int128 Acc = 0;
  // The negative limit is one larger, so the most negative int64 amount is reachable.
  const unsigned __int128 Limit = static_cast<unsigned __int128>(INT64_MAX) + (Neg ? 1 : 0);
  int Len = static_cast<int>(Digits.size());
  // Digits past the mantissa count as zeros. "12.34567" has PointPos 2 and IntLen 6, so Acc is
  // 123456, and the next digit 7 rounds it to 123457, i.e. 12.3457.
  for (int K = 0; K < IntLen; ++K) {
    int D = K < Len ? Digits[static_cast<size_t>(K)] - '0' : 0;
    Acc = Acc * 10 + static_cast<unsigned>(D);
    // Stopping once Acc exceeds ten times the limit keeps Acc * 10 + 9 within 128 bits; such an
    // Acc could only end above the limit.
    if (Acc > Limit * 10) return false;
  }
  // Rounding on the remaining digits: half to even.
  int First = IntLen < 0 ? -1 : IntLen;
  bool Above = false, Half = false;
  if (IntLen < 0) {
    Acc = 0; // far below one ten-thousandth
  } else if (First < Len) {
    int D = Digits[static_cast<size_t>(First)] - '0';
    bool RestNonZero = Digits.find_first_not_of('0', static_cast<size_t>(First) + 1) != String::npos;
    Above = D > 5 || (D == 5 && RestNonZero);
    // Rounds half to even: "0.00005" gives Acc 0 with a bare 5 and stays 0, while "0.00015" gives
    // Acc 1 and becomes 2.
    Half = D == 5 && !RestNonZero;
  }
  if (Above || (Half && (Acc & 1))) ++Acc;
  // Rounding up can still cross the limit, so the check repeats.
  if (Acc > Limit) return false;
  // Unsigned negation turns INT64_MAX + 1 into the most negative int64.
  Value = Currency::FromRaw(Neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(Acc))
                                : static_cast<int64_t>(Acc));
  return true;
}
} // namespace

// A null buffer or text rejected by NormalizeNumber fails; the rewritten text goes to strtold_l.
bool TextToFloat(const Char* Buffer, Extended& Value, const TFormatSettings& FS) {
  String N;
  if (!Buffer || !NormalizeNumber(Buffer, FS, N)) return false;
  char* End = nullptr;
  // errno is cleared so the ERANGE test below reflects this call only.
  errno = 0;
  long double V = strtold_l(N.c_str(), &End, CLocale());
  if (End == N.c_str() || *End != 0) return false;
  // Overflow to infinity fails; an underflow that returns a finite value is accepted.
  if (errno == ERANGE && std::isinf(V)) return false;
  Value = V;
  return true;
}

bool TextToFloat(const Char* Buffer, Extended& Value) { return TextToFloat(Buffer, Value, FormatSettings); }

bool TextToFloat(const Char* Buffer, Currency& Value, const TFormatSettings& FS) {
  String N;
  if (!Buffer || !NormalizeNumber(Buffer, FS, N)) return false;
  // Currency text never passes through a binary float, so "0.1" becomes exactly 1000
  // ten-thousandths.
  return DecimalToCurrency(N, Value);
}

bool TextToFloat(const Char* Buffer, Currency& Value) { return TextToFloat(Buffer, Value, FormatSettings); }

bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& FS) {
  return TextToFloat(S.c_str(), Value, FS);
}
bool TryStrToFloat(const String& S, Extended& Value) { return TryStrToFloat(S, Value, FormatSettings); }

bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& FS) {
  Extended E;
  if (!TextToFloat(S.c_str(), E, FS)) return false;
  // Magnitudes beyond the largest double fail; smaller ones are rounded by the conversion.
  if (std::fabs(E) > static_cast<Extended>(__DBL_MAX__)) return false;
  Value = static_cast<Double>(E);
  return true;
}
bool TryStrToFloat(const String& S, Double& Value) { return TryStrToFloat(S, Value, FormatSettings); }

Extended StrToFloat(const String& S, const TFormatSettings& FS) {
  Extended V;
  // Throws EConvertError quoting the text.
  if (!TryStrToFloat(S, V, FS)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return V;
}
Extended StrToFloat(const String& S) { return StrToFloat(S, FormatSettings); }

Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& FS) {
  Extended V;
  // Returns Default on any failure.
  return TryStrToFloat(S, V, FS) ? V : Default;
}
Extended StrToFloatDef(const String& S, Extended Default) {
  return StrToFloatDef(S, Default, FormatSettings);
}

bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& FS) {
  return TextToFloat(S.c_str(), Value, FS);
}
bool TryStrToCurr(const String& S, Currency& Value) { return TryStrToCurr(S, Value, FormatSettings); }

Currency StrToCurr(const String& S, const TFormatSettings& FS) {
  Currency V;
  // Throws the same EConvertError as StrToFloat.
  if (!TryStrToCurr(S, V, FS)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return V;
}
Currency StrToCurr(const String& S) { return StrToCurr(S, FormatSettings); }

Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& FS) {
  Currency V;
  return TryStrToCurr(S, V, FS) ? V : Default;
}
Currency StrToCurrDef(const String& S, Currency Default) { return StrToCurrDef(S, Default, FormatSettings); }

} // namespace vcl
