/*
 * Formats 64-bit integers and floats as text and parses such text back, for the data-entry
 * controls, plus a few small string helpers. The integer and fixed-point formatters share one
 * pattern: a blank result for zero under VYKBlankWhenZero, digits from the standard library or
 * FloatToStrF, optional grouping, then the sign. Str2Float and Str2Int64 both go through
 * SplitNumber, which strips blanks, a "%" and one sign and checks the digit layout against
 * vcl::FormatSettings. Only after that do they convert the cleaned digits, with overflow checks.
 * Str2Word is a separate, lenient reader that answers 0 instead of raising.
 */
#include "qbase5/VYKConvert.h"

#include "qbase5/VYKSettings.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qbase {

namespace {

bool IsBlank(Char C) { return C == ' ' || C == '\t' || C == '\xA0'; }
bool IsDigit(Char C) { return C >= '0' && C <= '9'; }

// Inserts Separator before every third digit counted from the right, working from Lead, the number
// of digits in the first group. For "1234567" Lead is 1, so separators go before indexes 1 and 4,
// giving "1,234,567". For "123456" Lead is 0, so the only separator goes before index 3. A zero
// separator or three digits or fewer come back unchanged.
String GroupDigits(const String& Digits, Char Separator) {
  if (Separator == 0 || Digits.size() <= 3) return Digits;
  String Out;
  Out.reserve(Digits.size() + Digits.size() / 3);
  const size_t Lead = Digits.size() % 3;
  for (size_t I = 0; I < Digits.size(); ++I) {
    if (I > 0 && (I - Lead) % 3 == 0 && I >= Lead) Out += Separator;
    Out += Digits[I];
  }
  return Out;
}

String FormatInt(Int64 Value, bool Grouped) {
  if (Value == 0 && VYKBlankWhenZero) return "";
  // The magnitude as unsigned so that INT64_MIN has one too.
  const uint64_t Magnitude = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  String Digits = std::to_string(Magnitude);
  if (Grouped) Digits = GroupDigits(Digits, vcl::FormatSettings.ThousandSeparator);
  if (Value < 0) return "-" + Digits;
  if (Value > 0 && VYKNumPosSign) return "+" + Digits;
  return Digits;
}

String FormatFloat(Extended Value, Byte DecimalPlaces, vcl::TFloatFormat Format) {
  if (Value == 0 && VYKBlankWhenZero) return "";
  // Precision 18 lets FloatToStrF show up to 18 significant digits. Larger values come out with an
  // exponent.
  String Text = vcl::FloatToStrF(Value, Format, 18, std::min<int>(DecimalPlaces, 18));
  if (VYKNumPosSign && Value > 0 && !Text.empty() && Text[0] != '-') {
    // A value that rounds to zero has no sign to show.
    if (Text.find_first_of("123456789") != String::npos) Text.insert(Text.begin(), '+');
  }
  return Text;
}

// The parts of a number text once blanks, separators, signs and "%" are taken off.
struct TNumberText {
  bool Negative = false;
  String Mantissa; // digits with at most one '.'
  String Exponent; // optional: sign and digits
};

// Answers false when the text is no number. Empty (or blank) text sets Empty.
bool SplitNumber(const String& S, bool AllowFraction, TNumberText& N, bool& Empty) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  String T;
  T.reserve(S.size());
  for (Char C : S)
    if (!IsBlank(C)) T += C;
  Empty = T.empty();
  if (Empty) return true;
  if (T.front() == '%')
    T.erase(T.begin());
  else if (T.back() == '%')
    T.pop_back();
  if (T.empty()) return false;
  int Signs = 0;
  if (T.front() == '+' || T.front() == '-') {
    N.Negative = T.front() == '-';
    T.erase(T.begin());
    ++Signs;
  }
  if (!T.empty() && (T.back() == '+' || T.back() == '-')) {
    N.Negative = T.back() == '-';
    T.pop_back();
    ++Signs;
  }
  if (Signs > 1 || T.empty()) return false;
  size_t I = 0;
  bool SeenDigit = false, SeenPoint = false;
  for (; I < T.size(); ++I) {
    const Char C = T[I];
    if (IsDigit(C)) {
      N.Mantissa += C;
      SeenDigit = true;
    } else if (AllowFraction && C == FS.DecimalSeparator && !SeenPoint) {
      N.Mantissa += '.';
      SeenPoint = true;
    } else if (C == FS.ThousandSeparator && FS.ThousandSeparator != 0 && !SeenPoint && SeenDigit) {
      continue;
    } else {
      break;
    }
  }
  if (!SeenDigit) return false;
  if (I < T.size()) {
    if (!AllowFraction || (T[I] != 'E' && T[I] != 'e')) return false;
    ++I;
    if (I < T.size() && (T[I] == '+' || T[I] == '-')) N.Exponent += T[I++];
    const size_t DigitsStart = I;
    while (I < T.size() && IsDigit(T[I])) N.Exponent += T[I++];
    // The exponent needs at least one digit and must run to the end of the text.
    if (I == DigitsStart || I != T.size()) return false;
  }
  return true;
}

} // namespace

String Int2EStr(Int64 Value) { return FormatInt(Value, false); }
String Int2CEStr(Int64 Value) { return FormatInt(Value, true); }

String Float2EStr(Extended Value, Byte DecimalPlaces) {
  return FormatFloat(Value, DecimalPlaces, vcl::ffFixed);
}
String Float2CEStr(Extended Value, Byte DecimalPlaces) {
  return FormatFloat(Value, DecimalPlaces, vcl::ffNumber);
}

String SciFloat2EStr(Extended Value, Byte DecimalPlaces) {
  if (Value == 0 && VYKBlankWhenZero) return "";
  return vcl::FloatToStrF(Value, vcl::ffExponent, std::min<int>(DecimalPlaces, 17) + 1, 2);
}

Extended Str2Float(const String& S) {
  TNumberText N;
  bool Empty = false;
  if (!SplitNumber(S, true, N, Empty))
    throw vcl::EConvertError("'" + S + "' is not a valid floating point value");
  if (Empty) return 0;
  // Rebuilt in the C locale's form so that the standard conversion reads it exactly.
  String Plain = (N.Negative ? "-" : "") + N.Mantissa;
  if (!N.Exponent.empty()) Plain += "e" + N.Exponent;
  // from_chars ignores the C library's locale, unlike strtold.
  Extended Value = 0;
  const auto [End, Err] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Value);
  if (Err != std::errc() || End != Plain.data() + Plain.size() || std::isinf(Value))
    throw vcl::EConvertError("'" + S + "' is not a valid floating point value");
  return Value;
}

Int64 Str2Int64(const String& S) {
  TNumberText N;
  bool Empty = false;
  if (!SplitNumber(S, false, N, Empty)) throw vcl::EConvertError("'" + S + "' is not a valid integer value");
  if (Empty) return 0;
  uint64_t Magnitude = 0;
  const uint64_t Limit = N.Negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (Char C : N.Mantissa) {
    const uint64_t Digit = static_cast<uint64_t>(C - '0');
    // The test keeps Magnitude * 10 + Digit at or below Limit without overflowing. The negative
    // limit is one larger, so "-9223372036854775808" is accepted while the same digits without the
    // sign raise.
    if (Magnitude > (Limit - Digit) / 10)
      throw vcl::EConvertError("'" + S + "' is not a valid integer value");
    Magnitude = Magnitude * 10 + Digit;
  }
  // For a magnitude of 2^63, the unsigned negation gives the bit pattern of INT64_MIN.
  return N.Negative ? static_cast<Int64>(0 - Magnitude) : static_cast<Int64>(Magnitude);
}

Word Str2Word(const String& S) {
  size_t B = 0, E = S.size();
  while (B < E && IsBlank(S[B])) ++B;
  while (E > B && IsBlank(S[E - 1])) --E;
  if (B < E && S[B] == '+') ++B;
  if (B == E) return 0;
  uint32_t Value = 0;
  for (size_t I = B; I < E; ++I) {
    if (!IsDigit(S[I])) return 0;
    // The value saturates at each step, so it stays below 655360 and never wraps, however many
    // digits follow.
    Value = std::min<uint32_t>(Value * 10 + static_cast<uint32_t>(S[I] - '0'), 65535);
  }
  return static_cast<Word>(Value);
}

String PadChLeftStr(const String& S, Char Ch, Byte Len) {
  if (S.size() >= Len) return S;
  return String(Len - S.size(), Ch) + S;
}

String RightAfterStr(const String& S, Integer Count) {
  if (Count <= 0) return S;
  if (static_cast<size_t>(Count) >= S.size()) return "";
  return S.substr(static_cast<size_t>(Count));
}

String VYKProperStr(const String& S) {
  String Out = S;
  bool StartOfWord = true;
  for (Char& C : Out) {
    const Char Upper = vcl::AnsiUpperChar(C), Lower = vcl::AnsiLowerChar(C);
    // A character counts as a letter when its upper and lower case forms differ, or when its code
    // is 0xDF or above, except 0xF7. Digits and apostrophes continue a word, so the "rd" in "3RD"
    // and the "neil" in "o'neil" come out lower case.
    const bool Letter = Upper != Lower || (vcl::Ord(C) >= 0xDF && vcl::Ord(C) != 0xF7);
    if (Letter) {
      C = StartOfWord ? Upper : Lower;
      StartOfWord = false;
    } else {
      StartOfWord = !(IsDigit(C) || C == '\'');
    }
  }
  return Out;
}

} // namespace qbase
