/*
 * Formats and parses currency amounts held as scaled integers: TVYKCurrency and TVYKLongCurrency
 * in hundredths, vcl::Currency in ten-thousandths. Formatting runs through FormatAmount:
 * AmountDigits rounds the integer to the requested places and groups the digits, then
 * PlaceCurrency puts the sign and currency string in the layout chosen by the VYK settings.
 * Parsing runs through ParseOrRaise and ParseAmount. Those take off the currency string,
 * parentheses and sign, read the digits exactly into a 128-bit integer, round at the scale and
 * check the result against the target type's limits. Conversions from floating point round to
 * hundredths with range checks.
 */
#include "qbase5/VYKCurrency.h"

#include "qbase5/VYKSettings.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace qbase {

namespace {

// Places beyond this are clamped before formatting.
constexpr int MaxPlaces = 18;

bool IsBlank(Char C) { return C == ' ' || C == '\t' || C == '\xA0'; }
bool IsDigit(Char C) { return C >= '0' && C <= '9'; }

[[noreturn]] void RaiseOverflow() { throw vcl::EOverflow("Currency value out of range"); }

// Digits of Magnitude / 10^Scale with Places places, rounded half away from zero.
String AmountDigits(unsigned __int128 Magnitude, int Scale, int Places, bool Grouped) {
  if (Places < Scale) {
    unsigned __int128 Div = 1;
    for (int I = Places; I < Scale; ++I) Div *= 10;
    Magnitude = (Magnitude + Div / 2) / Div;
    Scale = Places;
  }
  String Digits;
  do {
    Digits.insert(Digits.begin(), static_cast<Char>('0' + static_cast<int>(Magnitude % 10)));
    Magnitude /= 10;
  } while (Magnitude != 0);
  // The digits are padded so that at least one digit stays before the decimal point.
  if (static_cast<int>(Digits.size()) <= Scale)
    Digits.insert(0, static_cast<size_t>(Scale) + 1 - Digits.size(), '0');
  String Int = Digits.substr(0, Digits.size() - static_cast<size_t>(Scale));
  String Frac = Digits.substr(Digits.size() - static_cast<size_t>(Scale));
  Frac.append(static_cast<size_t>(Places - Scale), '0');
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  if (Grouped && FS.ThousandSeparator != 0 && Int.size() > 3) {
    String G;
    const size_t Lead = Int.size() % 3;
    for (size_t I = 0; I < Int.size(); ++I) {
      if (I != 0 && I >= Lead && (I - Lead) % 3 == 0) G += FS.ThousandSeparator;
      G += Int[I];
    }
    Int = G;
  }
  return Places > 0 ? Int + FS.DecimalSeparator + Frac : Int;
}

// Each negative layout follows the name of its enumerator, such as "(" + symbol + number + ")" for
// nfParCurrNum. A value matching no case falls back to the symbol before the number, with a
// leading "-" when negative.
String PlaceCurrency(const String& Num, bool Negative) {
  if (!VYKUseCurrencySymbol) return Negative ? "-" + Num : Num;
  const String& C = vcl::FormatSettings.CurrencyString;
  if (!Negative) {
    switch (VYKCurrencyFormatType) {
    case cfCurrNum:
      return C + Num;
    case cfNumCurr:
      return Num + C;
    case cfCurrSpNum:
      return C + " " + Num;
    case cfNumSpCurr:
      return Num + " " + C;
    }
    return C + Num;
  }
  switch (VYKNegativeFormatType) {
  case nfParCurrNum:
    return "(" + C + Num + ")";
  case nfMinCurrNum:
    return "-" + C + Num;
  case nfCurrMinNum:
    return C + "-" + Num;
  case nfCurrNumMin:
    return C + Num + "-";
  case nfParNumCurr:
    return "(" + Num + C + ")";
  case nfMinNumCurr:
    return "-" + Num + C;
  case nfNumMinCurr:
    return Num + "-" + C;
  case nfNumCurrMin:
    return Num + C + "-";
  case nfMinNumSpCurr:
    return "-" + Num + " " + C;
  case nfMinCurrSpNum:
    return "-" + C + " " + Num;
  case nfNumSpCurrMin:
    return Num + " " + C + "-";
  case nfCurrSpNumMin:
    return C + " " + Num + "-";
  case nfCurrSpMinNum:
    return C + " -" + Num;
  case nfNumMinSpCurr:
    return Num + "- " + C;
  case nfParCurrSpNum:
    return "(" + C + " " + Num + ")";
  case nfParNumSpCurr:
    return "(" + Num + " " + C + ")";
  }
  return "-" + C + Num;
}

String FormatAmount(Int64 Raw, int Scale, Byte DecimalPlaces, bool Grouped) {
  if (Raw == 0 && VYKBlankWhenZero) return "";
  // Unsigned negation handles INT64_MIN.
  const unsigned __int128 Magnitude = Raw < 0 ? 0 - static_cast<uint64_t>(Raw) : static_cast<uint64_t>(Raw);
  const String Num = AmountDigits(Magnitude, Scale, std::min<int>(DecimalPlaces, MaxPlaces), Grouped);
  // An amount that rounds to zero shows no negative layout.
  const bool Negative = Raw < 0 && Num.find_first_of("123456789") != String::npos;
  return PlaceCurrency(Num, Negative);
}

// The amount of S in units of 10^-Scale; false when S is no amount. Overflow beyond Limit
// (the magnitude allowed for the sign found) raises.
bool ParseAmount(const String& S, int Scale, uint64_t PosLimit, uint64_t NegLimit, Int64& Result) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  Result = 0;
  // An empty or all-blank text is the amount 0.
  if (std::all_of(S.begin(), S.end(), IsBlank)) return true;
  String T = S;
  if (!FS.CurrencyString.empty()) {
    const size_t At = T.find(FS.CurrencyString);
    // Only the first occurrence of the currency string is removed.
    if (At != String::npos) T.erase(At, FS.CurrencyString.size());
  }
  String U;
  for (Char C : T)
    if (!IsBlank(C)) U += C;
  bool Negative = false;
  // Parentheses mark a negative amount. A "-" inside them is refused, but a "+" inside them is
  // accepted.
  if (U.size() >= 2 && U.front() == '(' && U.back() == ')') {
    Negative = true;
    U = U.substr(1, U.size() - 2);
  }
  if (!U.empty() && (U.front() == '-' || U.front() == '+')) {
    if (U.front() == '-') {
      if (Negative) return false;
      Negative = true;
    }
    U.erase(U.begin());
  } else if (!U.empty() && (U.back() == '-' || U.back() == '+')) {
    if (U.back() == '-') {
      if (Negative) return false;
      Negative = true;
    }
    U.pop_back();
  }
  unsigned __int128 Magnitude = 0;
  int FracDigits = 0;
  bool SeenDigit = false, SeenPoint = false, RoundUp = false, Dropped = false;
  for (Char C : U) {
    if (IsDigit(C)) {
      SeenDigit = true;
      // Once Scale fractional digits are taken, the next digit alone decides rounding. At Scale 2,
      // "1.235" gives 124, while "1.2349" gives 123.
      if (SeenPoint && FracDigits == Scale) {
        // Places beyond the precision decide the rounding only by the first of them.
        if (!Dropped) RoundUp = C >= '5';
        Dropped = true;
        continue;
      }
      Magnitude = Magnitude * 10 + static_cast<unsigned>(C - '0');
      if (SeenPoint) ++FracDigits;
      // This bound stops the accumulation of a long integer part before the 128-bit value could
      // overflow, and it leaves room for the later multiplication by 10 per missing place. A very
      // long run of digits therefore raises EOverflow even when the rest of the text is no amount.
      if (Magnitude > (static_cast<unsigned __int128>(1) << 80)) RaiseOverflow();
    } else if (C == FS.DecimalSeparator && !SeenPoint) {
      SeenPoint = true;
    } else if (C == FS.ThousandSeparator && FS.ThousandSeparator != 0 && !SeenPoint && SeenDigit) {
      continue;
    } else {
      return false;
    }
  }
  if (!SeenDigit) return false;
  // The amount is scaled to whole units of 10^-Scale, so "12" at Scale 2 becomes 1200.
  for (; FracDigits < Scale; ++FracDigits) Magnitude *= 10;
  if (RoundUp) ++Magnitude;
  // The limit is checked after rounding, so a round-up that crosses it also raises.
  if (Magnitude > (Negative ? NegLimit : PosLimit)) RaiseOverflow();
  const uint64_t M = static_cast<uint64_t>(Magnitude);
  Result = Negative ? static_cast<Int64>(0 - M) : static_cast<Int64>(M);
  return true;
}

// A text that is not an amount raises EConvertError, while an amount out of range raises EOverflow
// from ParseAmount.
Int64 ParseOrRaise(const String& S, int Scale, uint64_t PosLimit, uint64_t NegLimit) {
  Int64 Result = 0;
  if (!ParseAmount(S, Scale, PosLimit, NegLimit, Result))
    throw vcl::EConvertError("'" + S + "' is not a valid currency value");
  return Result;
}

template <class T>
T RoundToHundredths(Extended Value) {
  if (!std::isfinite(Value)) RaiseOverflow();
  const Extended Scaled = std::round(Value * 100); // halves away from zero
  if (Scaled < static_cast<Extended>(std::numeric_limits<T>::min()) ||
      Scaled > static_cast<Extended>(std::numeric_limits<T>::max()))
    RaiseOverflow();
  return static_cast<T>(Scaled);
}

} // namespace

String Currency2EStr(TVYKCurrency Value, Byte DecimalPlaces) {
  return FormatAmount(Value, 2, DecimalPlaces, false);
}
String Currency2EStr(TVYKLongCurrency Value, Byte DecimalPlaces) {
  return FormatAmount(Value, 2, DecimalPlaces, false);
}
String Currency2EStr(vcl::Currency Value, Byte DecimalPlaces) {
  return FormatAmount(Value.Value, 4, DecimalPlaces, false);
}
String Currency2CEStr(TVYKCurrency Value, Byte DecimalPlaces) {
  return FormatAmount(Value, 2, DecimalPlaces, true);
}
String Currency2CEStr(TVYKLongCurrency Value, Byte DecimalPlaces) {
  return FormatAmount(Value, 2, DecimalPlaces, true);
}
String Currency2CEStr(vcl::Currency Value, Byte DecimalPlaces) {
  return FormatAmount(Value.Value, 4, DecimalPlaces, true);
}

Extended Currency2Float(TVYKCurrency Value) { return static_cast<Extended>(Value) / VYKCurrencyScale; }
Extended Currency2Float(TVYKLongCurrency Value) { return static_cast<Extended>(Value) / VYKCurrencyScale; }

TVYKCurrency Float2VYKCurrency(Extended Value) { return RoundToHundredths<TVYKCurrency>(Value); }
TVYKLongCurrency Float2VYKLongCurrency(Extended Value) { return RoundToHundredths<TVYKLongCurrency>(Value); }

vcl::Currency Str2Currency(const String& S) {
  // The negative limit of 2^63 lets the full signed range through; 0 - M then gives INT64_MIN.
  return vcl::Currency::FromRaw(ParseOrRaise(S, 4, INT64_MAX, uint64_t{1} << 63));
}
TVYKCurrency Str2VYKCurrency(const String& S) {
  // These limits are the signed 32-bit range, checked before the value is narrowed.
  return static_cast<TVYKCurrency>(ParseOrRaise(S, 2, INT32_MAX, uint64_t{1} << 31));
}
TVYKLongCurrency Str2VYKLongCurrency(const String& S) {
  return ParseOrRaise(S, 2, INT64_MAX, uint64_t{1} << 63);
}

// Copies the system currency settings. A format number beyond the last named layout is replaced by
// cfCurrNum, or by nfMinCurrNum for negatives.
void GetCurrencySettings(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                         TNegativeFormatType& NegativeFormat) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  CurrencyStr = FS.CurrencyString;
  CurrencyFormat =
      FS.CurrencyFormat <= cfNumSpCurr ? static_cast<TCurrencyFormatType>(FS.CurrencyFormat) : cfCurrNum;
  NegativeFormat =
      FS.NegCurrFormat <= nfParNumSpCurr ? static_cast<TNegativeFormatType>(FS.NegCurrFormat) : nfMinCurrNum;
}

} // namespace qbase
