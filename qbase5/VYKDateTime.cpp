/*
 * Implements the date and time formatters, parsers, calendar arithmetic and FILETIME conversions.
 * Str2Date trims the text and hands it to ParseDate, which collects numbers and names and assigns
 * them in the day, month and year order of ShortDateFormat. StrFormat2Date instead walks a format
 * with ReadByFormat, which fills a TParts; ApplyAmPm and vcl encoding then turn the parts into a
 * value. Str2Time uses ParseTime. Every parser reads VYKBlankWhenZero, VYKRaiseDateError,
 * VYK2DigitYr and vcl::FormatSettings at the moment of the call. Month-based arithmetic goes
 * through AddMonthCount, and both FILETIME directions share TicksToDateTime.
 */
#include "qbase5/VYKDateTime.h"

#include "qbase5/VYKSettings.h"
#include "vcl/SysUtils.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

namespace qbase {

namespace {

bool IsDigit(Char C) { return C >= '0' && C <= '9'; }
// Tab and the no-break space 0xA0 count as blanks, as well as the plain space.
bool IsBlank(Char C) { return C == ' ' || C == '\t' || C == '\xA0'; }
// A character is a letter when its upper and lower cases differ, so caseless characters at or
// above 0xDF count as letters too.
bool IsLetter(Char C) { return vcl::AnsiUpperChar(C) != vcl::AnsiLowerChar(C) || vcl::Ord(C) >= 0xDF; }

// The value parsers answer for bad text while VYKRaiseDateError is off.
TDateTime BadText(const String& S, const char* What) {
  // With VYKRaiseDateError set, the message quotes the untrimmed text, for example "'31/02' is not
  // a valid date".
  if (VYKRaiseDateError) throw vcl::EConvertError("'" + S + "' is not a valid " + What);
  // Otherwise the parser answers 0, the same value a blank text gives.
  return 0;
}

// Only years typed with one or two digits and below 100 are expanded. With vtyCutOff 1950, 49
// gives 1949 < 1950, so 2049; 50 gives 1950, which is not below, so 1950. With vtyRelative, 30
// becomes 2030 only while ThisYear() is at least 2030, and 1930 otherwise.
Word ExpandYear(Word Year, size_t DigitCount) {
  if (DigitCount > 2 || Year >= 100) return Year;
  switch (VYK2DigitYr) {
  case vtyNone:
    return Year;
  case vtyCutOff:
    return static_cast<Word>(Year + (Year + 1900 < VYK2DigitCutOff ? 2000 : 1900));
  case vtyRelative:
    return static_cast<Word>(Year + (ThisYear() < Year + 2000 ? 1900 : 2000));
  }
  // An unrecognised VYK2DigitYr value leaves the year as typed.
  return Year;
}

// Month (1..12) named by a prefix of Text at Pos, long names tried first; advances Pos.
Word MatchMonthName(const String& Text, size_t& Pos) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  // Long names are tried before short ones, so a long name that starts with its short form is
  // consumed whole. The comparison is case-insensitive, and Pos is left untouched when no name
  // matches.
  for (const auto* Names : {&FS.LongMonthNames, &FS.ShortMonthNames})
    for (Word M = 1; M <= 12; ++M) {
      const String& N = (*Names)[M];
      // Empty names are skipped, and the length check keeps substr inside Text.
      if (!N.empty() && Text.size() - Pos >= N.size() && vcl::AnsiSameText(Text.substr(Pos, N.size()), N)) {
        Pos += N.size();
        return M;
      }
    }
  return 0;
}

// Reads entries 1..Count of both arrays and never entry 0. The name is trimmed first, so a blank
// name gives 0.
Word NameIndex(const String& Name, const String* Long, const String* Short, Word Count) {
  const String T = vcl::Trim(Name);
  if (T.empty()) return 0;
  for (Word I = 1; I <= Count; ++I)
    if (vcl::AnsiSameText(T, Long[I]) || vcl::AnsiSameText(T, Short[I])) return I;
  return 0;
}

// Order of day, month and year in a date format: a permutation of "dmy".
String DateOrder(const String& Format) {
  // Takes the first d, m or y in any case and skips quoted literals. An unclosed quote swallows
  // the rest of the format. For example "dd/MM/yyyy" gives "dmy" and "yyyy-MM-dd" gives "ymd".
  String Order;
  Char Quote = 0;
  for (Char C : Format) {
    if (Quote) {
      if (C == Quote) Quote = 0;
      continue;
    }
    if (C == '\'' || C == '"') {
      Quote = C;
      continue;
    }
    const Char L = static_cast<Char>(std::tolower(vcl::Ord(C)));
    if ((L == 'd' || L == 'm' || L == 'y') && Order.find(L) == String::npos) Order += L;
  }
  // Absent parts are appended in the order m, d, y. For example "MMM yyyy" gives "my", which
  // becomes "myd".
  for (Char C : String("mdy"))
    if (Order.find(C) == String::npos) Order += C;
  return Order;
}

bool IsDateSeparator(Char C) {
  // Commas and blanks separate date parts as well as the locale's DateSeparator.
  return C == vcl::FormatSettings.DateSeparator || C == '/' || C == '-' || C == '.' || C == ',' || IsBlank(C);
}

// Any character that is not a digit, letter or separator makes the text fail.
std::optional<TDateTime> ParseDate(const String& S) {
  struct TNum {
    Word Value;
    size_t Digits;
  };
  std::vector<TNum> Nums;
  Word NamedMonth = 0;
  size_t I = 0;
  while (I < S.size()) {
    const Char C = S[I];
    if (IsDigit(C)) {
      size_t J = I;
      uint32_t V = 0;
      while (J < S.size() && IsDigit(S[J])) {
        V = V * 10 + static_cast<uint32_t>(S[J] - '0');
        // Fails on the fifth digit of a run, so every number has at most 4 digits and V cannot
        // overflow.
        if (J - I >= 4) return std::nullopt;
        ++J;
      }
      Nums.push_back({static_cast<Word>(V), J - I});
      I = J;
    } else if (IsLetter(C)) {
      size_t J = I;
      while (J < S.size() && IsLetter(S[J])) ++J;
      const String Word_ = S.substr(I, J - I);
      size_t P = 0;
      const Word M = MatchMonthName(Word_, P);
      // A word is taken as the month only if it is a whole month name and no month was named
      // before. Any other word must be a day name, which is skipped; a second month name fails
      // unless it is also a day name.
      if (M != 0 && P == Word_.size() && NamedMonth == 0)
        NamedMonth = M;
      else if (DayName2DOW(Word_) == 0)
        return std::nullopt;
      I = J;
    } else if (IsDateSeparator(C)) {
      ++I;
    } else {
      return std::nullopt;
    }
  }
  const String Order = DateOrder(vcl::FormatSettings.ShortDateFormat);
  Word Day = 0, Month = NamedMonth, Year = 0;
  size_t YearDigits = 4;
  bool HaveYear = false;
  size_t K = 0;
  // A named month leaves two numbers (day and year) instead of three. One number fewer means the
  // year was omitted. For example "5/3" under "dmy" sets day 5 and month 3 and uses ThisYear(). "5
  // March 24" sets day 5 and year 24, a 2-digit year that is then expanded.
  const size_t Wanted = NamedMonth ? 2 : 3;
  if (Nums.size() != Wanted && Nums.size() != Wanted - 1) return std::nullopt;
  const bool WithYear = Nums.size() == Wanted;
  for (Char Part : Order) {
    if (Part == 'm' && NamedMonth) continue;
    if (Part == 'y' && !WithYear) continue;
    // K cannot run past Nums: the parts not skipped are exactly as many as the numbers accepted
    // above.
    const TNum& N = Nums[K++];
    if (Part == 'd') Day = N.Value;
    if (Part == 'm') Month = N.Value;
    if (Part == 'y') {
      Year = N.Value;
      YearDigits = N.Digits;
      HaveYear = true;
    }
  }
  Year = HaveYear ? ExpandYear(Year, YearDigits) : ThisYear();
  TDateTime Result = 0;
  // TryEncodeDate rejects impossible dates such as day 0 or February 31.
  if (!vcl::TryEncodeDate(Year, Month, Day, Result)) return std::nullopt;
  return Result;
}

struct TNumberRead {
  uint32_t Value = 0;
  size_t Digits = 0;
};

// Reads 1..MaxDigits digits at Pos, blanks before them skipped.
std::optional<TNumberRead> ReadNumber(const String& S, size_t& Pos, size_t MaxDigits) {
  while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
  TNumberRead N;
  // Stops after MaxDigits even when more digits follow. For example "2024" read with 2 digits
  // gives 20 and leaves Pos at "24".
  while (Pos < S.size() && IsDigit(S[Pos]) && N.Digits < MaxDigits) {
    N.Value = N.Value * 10 + static_cast<uint32_t>(S[Pos] - '0');
    ++N.Digits;
    ++Pos;
  }
  // Blanks already skipped stay consumed even when no digit follows.
  if (N.Digits == 0) return std::nullopt;
  return N;
}

bool MatchText(const String& S, size_t& Pos, const String& Expected) {
  // Advances only on a match, case-insensitively. An empty Expected never matches, so an empty
  // TimeAMString falls through to the "am" and "a" tries.
  if (Expected.empty() || S.size() - Pos < Expected.size()) return false;
  if (!vcl::AnsiSameText(S.substr(Pos, Expected.size()), Expected)) return false;
  Pos += Expected.size();
  return true;
}

bool StartsWithCI(const String& Format, size_t At, const char* Token) {
  const String Sp(Token);
  return Format.size() - At >= Sp.size() && vcl::SameText(Format.substr(At, Sp.size()), Sp);
}

// The parts a format-driven read collects.
struct TParts {
  // The parts are optional so that StrFormat2Date can default an absent year to ThisYear() and an
  // absent month or day to 1.
  std::optional<Word> Year, Month, Day;
  size_t YearDigits = 4;
  Word Hour = 0, Min = 0, Sec = 0, MSec = 0;
  int AmPm = 0; // 0 none, 1 am, 2 pm
};

// Follows Format through S; false when S does not fit.
bool ReadByFormat(const String& S, size_t& Pos, const String& Format, TParts& P, int Depth = 0) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  // The 'c', 'ddddd', 'dddddd' and 't' specifiers recurse into the settings' formats. Stopping
  // past depth 3 ends a cycle among those formats instead of recursing without end.
  if (Depth > 3) return false;
  // Set by an hour specifier so that a following "m" or "mm" reads minutes, as in "hh:mm". Literal
  // separators between them keep it set.
  bool AfterHour = false;
  size_t I = 0;
  while (I < Format.size()) {
    const Char C = Format[I];
    const Char L = static_cast<Char>(std::tolower(vcl::Ord(C)));
    // Run counts equal letters case-insensitively: "yyyy" gives 4 and "MMM" gives 3.
    size_t Run = 1;
    while (I + Run < Format.size() && std::tolower(vcl::Ord(Format[I + Run])) == L) ++Run;
    if (C == '\'' || C == '"') {
      const size_t End = Format.find(C, I + 1);
      const String Literal = Format.substr(I + 1, (End == String::npos ? Format.size() : End) - I - 1);
      while (Pos < S.size() && IsBlank(S[Pos]) && !Literal.empty() && !IsBlank(Literal[0])) ++Pos;
      if (!Literal.empty() && !MatchText(S, Pos, Literal)) return false;
      I = End == String::npos ? Format.size() : End + 1;
      continue;
    }
    if (StartsWithCI(Format, I, "am/pm") || StartsWithCI(Format, I, "a/p") ||
        StartsWithCI(Format, I, "ampm")) {
      const size_t Len = StartsWithCI(Format, I, "am/pm") ? 5 : StartsWithCI(Format, I, "a/p") ? 3 : 4;
      while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
      // The locale's marker is tried before the bare "am", and "am" before "a", so that "am" is
      // not read as "a" followed by a stray "m".
      if (MatchText(S, Pos, FS.TimeAMString) || MatchText(S, Pos, "am") || MatchText(S, Pos, "a"))
        P.AmPm = 1;
      else if (MatchText(S, Pos, FS.TimePMString) || MatchText(S, Pos, "pm") || MatchText(S, Pos, "p"))
        P.AmPm = 2;
      else
        return false;
      I += Len;
      continue;
    }
    std::optional<TNumberRead> N;
    switch (L) {
    case 'c':
      // Reads the short date and then, only if text remains, the long time. Only one 'c' is
      // consumed per pass.
      if (!ReadByFormat(S, Pos, FS.ShortDateFormat, P, Depth + 1)) return false;
      while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
      if (Pos < S.size() && !ReadByFormat(S, Pos, FS.LongTimeFormat, P, Depth + 1)) return false;
      I += 1;
      continue;
    case 'd':
      // "ddddd" reads the short date, six or more letters the long date, and three or four a day
      // name that must be known but is otherwise ignored. One or two letters read a day number.
      if (Run >= 5) {
        if (!ReadByFormat(S, Pos, Run == 5 ? FS.ShortDateFormat : FS.LongDateFormat, P, Depth + 1))
          return false;
      } else if (Run >= 3) {
        while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
        const size_t Start = Pos;
        while (Pos < S.size() && IsLetter(S[Pos])) ++Pos;
        if (Pos == Start || DayName2DOW(S.substr(Start, Pos - Start)) == 0) return false;
      } else {
        if (!(N = ReadNumber(S, Pos, 2))) return false;
        P.Day = static_cast<Word>(N->Value);
      }
      I += Run;
      continue;
    case 'm':
      if (AfterHour && Run <= 2) {
        if (!(N = ReadNumber(S, Pos, 2))) return false;
        P.Min = static_cast<Word>(N->Value);
      } else if (Run >= 3) {
        while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
        // "mmm" and "mmmm" both accept a long or a short month name.
        const Word M = MatchMonthName(S, Pos);
        if (M == 0) return false;
        P.Month = M;
      } else {
        if (!(N = ReadNumber(S, Pos, 2))) return false;
        P.Month = static_cast<Word>(N->Value);
      }
      // Cleared so that a later "m" reads a month again.
      AfterHour = false;
      I += Run;
      continue;
    case 'y': {
      // "yy" followed by a separator or the end also takes a year typed in full.
      const Char Next =
          I + Run < Format.size() ? static_cast<Char>(std::tolower(vcl::Ord(Format[I + Run]))) : 0;
      // A specifier letter straight after "yy" limits the year to 2 digits. For example "yyMMdd"
      // with "240315" reads year 24, month 3 and day 15. YearDigits records how many digits were
      // typed, so ExpandYear treats "24" and "2024" differently.
      const bool Bounded = Next != 0 && String("dmyhnsz").find(Next) != String::npos;
      if (!(N = ReadNumber(S, Pos, Run <= 2 && Bounded ? 2 : 4))) return false;
      P.Year = static_cast<Word>(N->Value);
      P.YearDigits = N->Digits;
      I += Run;
      continue;
    }
    case 'h':
      if (!(N = ReadNumber(S, Pos, 2))) return false;
      P.Hour = static_cast<Word>(N->Value);
      AfterHour = true;
      I += Run;
      continue;
    case 'n':
      if (!(N = ReadNumber(S, Pos, 2))) return false;
      P.Min = static_cast<Word>(N->Value);
      I += Run;
      continue;
    case 's':
      if (!(N = ReadNumber(S, Pos, 2))) return false;
      P.Sec = static_cast<Word>(N->Value);
      I += Run;
      continue;
    case 'z':
      if (!(N = ReadNumber(S, Pos, 3))) return false;
      // Digits are read as a fraction of a second: "5" gives 500 ms, "05" gives 50 ms and "123"
      // gives 123 ms.
      P.MSec = static_cast<Word>(N->Value * (N->Digits == 1 ? 100 : N->Digits == 2 ? 10 : 1));
      I += Run;
      continue;
    case 't':
      if (!ReadByFormat(S, Pos, Run == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, P, Depth + 1))
        return false;
      // "t" reads ShortTimeFormat and "tt" or longer reads LongTimeFormat, but at most two letters
      // are consumed per pass.
      I += Run >= 2 ? 2 : 1;
      continue;
    default:
      break;
    }
    // A separator or literal character.
    if (IsBlank(C)) {
      while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
    } else if (C == '/') {
      // Any non-blank date separator in the text matches the format's "/", so "-" or "." are
      // accepted where "/" is written.
      if (Pos < S.size() && IsDateSeparator(S[Pos]) && !IsBlank(S[Pos]))
        ++Pos;
      else
        return false;
    } else if (C == ':') {
      if (Pos < S.size() && (S[Pos] == FS.TimeSeparator || S[Pos] == ':'))
        ++Pos;
      else
        return false;
    } else {
      while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
      // Any other format character, specifier letters with no case above included, must appear in
      // the text after optional blanks, compared case-insensitively.
      if (Pos < S.size() && vcl::AnsiUpperChar(S[Pos]) == vcl::AnsiUpperChar(C))
        ++Pos;
      else
        return false;
    }
    // One format character is consumed per pass, so a run of literal characters is matched one at
    // a time.
    ++I;
  }
  // Text left after the format does not fail here; StrFormat2Date checks for it.
  return true;
}

// With a marker the hour must be 1..12. "12 am" becomes hour 0, "7 pm" becomes 19, and "12 pm"
// stays 12.
bool ApplyAmPm(TParts& P) {
  if (P.AmPm == 0) return true;
  if (P.Hour == 0 || P.Hour > 12) return false;
  if (P.AmPm == 1 && P.Hour == 12) P.Hour = 0;
  if (P.AmPm == 2 && P.Hour < 12) P.Hour = static_cast<Word>(P.Hour + 12);
  return true;
}

std::optional<TDateTime> ParseTime(const String& S) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  TParts P;
  std::vector<TNumberRead> Nums;
  size_t I = 0;
  while (I < S.size()) {
    const Char C = S[I];
    if (IsDigit(C)) {
      // N always holds a value, since C is a digit. A fourth digit directly after the three read
      // makes the text fail.
      std::optional<TNumberRead> N = ReadNumber(S, I, 3);
      if (I < S.size() && IsDigit(S[I])) return std::nullopt;
      Nums.push_back(*N);
    } else if (C == FS.TimeSeparator || C == ':' || C == '.') {
      // A separator before any number, as in ":30", fails.
      if (Nums.empty()) return std::nullopt;
      ++I;
    } else if (IsBlank(C)) {
      ++I;
    } else if (IsLetter(C)) {
      // A word is an am/pm marker or text of a custom format ("10 h 30"), which is skipped.
      size_t J = I;
      while (J < S.size() && IsLetter(S[J])) ++J;
      const String W = S.substr(I, J - I);
      int Marker = 0;
      if (vcl::AnsiSameText(W, FS.TimeAMString) || vcl::SameText(W, "am") || vcl::SameText(W, "a"))
        Marker = 1;
      if (vcl::AnsiSameText(W, FS.TimePMString) || vcl::SameText(W, "pm") || vcl::SameText(W, "p"))
        Marker = 2;
      if (Marker != 0) {
        // A second am/pm marker fails; other words are passed over.
        if (P.AmPm != 0) return std::nullopt;
        P.AmPm = Marker;
      }
      I = J;
    } else {
      return std::nullopt;
    }
  }
  // Accepts 1..4 numbers. The hour, minute and second may have at most 2 digits each; only the
  // fraction may have 3.
  if (Nums.empty() || Nums.size() > 4) return std::nullopt;
  for (size_t K = 0; K < Nums.size() && K < 3; ++K)
    if (Nums[K].Digits > 2) return std::nullopt;
  P.Hour = static_cast<Word>(Nums[0].Value);
  if (Nums.size() > 1) P.Min = static_cast<Word>(Nums[1].Value);
  if (Nums.size() > 2) P.Sec = static_cast<Word>(Nums[2].Value);
  if (Nums.size() > 3) {
    const TNumberRead& Z = Nums[3];
    P.MSec = static_cast<Word>(Z.Value * (Z.Digits == 1 ? 100 : Z.Digits == 2 ? 10 : 1));
  }
  if (!ApplyAmPm(P)) return std::nullopt;
  TDateTime T = 0;
  // TryEncodeTime rejects out-of-range values such as hour 24 or minute 60.
  if (!vcl::TryEncodeTime(P.Hour, P.Min, P.Sec, P.MSec, T)) return std::nullopt;
  return T;
}

// The integer part is 0 for every value strictly between -1 and 1, so any time on the zero day
// blanks the date.
bool IsBlankDate(TDateTime Value) { return VYKBlankWhenZero && std::trunc(Value) == 0; }
// Any value at midnight, on any day, blanks the time.
bool IsBlankTime(TDateTime Value) { return VYKBlankWhenZero && Value - std::trunc(Value) == 0; }

TDateTime AddMonthCount(TDateTime Value, int64_t Months) {
  Word Y = 0, M = 0, D = 0;
  vcl::DecodeDate(Value, Y, M, D);
  // Target counts months from year 0, computed in 64 bits so that a large N cannot wrap. Values
  // below 12 mean year 0 and values from 120000 on mean year 10000. For example year 9999, month
  // 12 plus 1 month gives 9999*12+11+1 = 120000, which raises.
  const int64_t Target = static_cast<int64_t>(Y) * 12 + (M - 1) + Months;
  if (Target < 12 || Target >= 10000 * 12) throw vcl::EConvertError("Invalid argument to date encode");
  // Past the range check, Months is below 120000 in magnitude, so the narrowing to Integer cannot
  // lose it.
  return vcl::IncMonth(Value, static_cast<Integer>(Months));
}

// 86400 seconds times 10^7 ticks per second.
constexpr int64_t TicksPerDay = 864000000000LL;
constexpr int64_t TicksPerMSec = 10000;
constexpr int64_t FileTimeEndDays = 2958466 + 109205; // days from 1601-01-01 to 10000-01-01

// Days since 1601 are shifted by FileTimeZeroDate to TDateTime day numbers. For example half a day
// of ticks on day 0 gives Day -109205 and Frac 0.5, so the result is -109205.5.
TDateTime TicksToDateTime(uint64_t Ticks) {
  const int64_t Day = static_cast<int64_t>(Ticks / TicksPerDay) + static_cast<int64_t>(FileTimeZeroDate);
  const long double Frac = static_cast<long double>(Ticks % TicksPerDay) / TicksPerDay;
  // A negative TDateTime holds the time of day as a positive fraction below its day.
  return static_cast<TDateTime>(Day >= 0 ? Day + Frac : Day - Frac);
}

} // namespace

String Date2Str(TDateTime Value) { return Date2FormatStr(Value, vcl::FormatSettings.ShortDateFormat); }

String Date2FormatStr(TDateTime Value, const String& Format) {
  if (IsBlankDate(Value)) return "";
  // An empty format falls back to ShortDateFormat.
  return vcl::FormatDateTime(Format.empty() ? vcl::FormatSettings.ShortDateFormat : Format, Value);
}

TDateTime Str2Date(const String& S) {
  const String T = vcl::Trim(S);
  // An empty or blank text is the zero date only with VYKBlankWhenZero set; otherwise it goes to
  // BadText like any bad text.
  if (T.empty()) return VYKBlankWhenZero ? 0 : BadText(S, "date");
  if (std::optional<TDateTime> D = ParseDate(T)) return *D;
  return BadText(S, "date");
}

TDateTime StrFormat2Date(const String& S, const String& Format) {
  const String T = vcl::Trim(S);
  if (T.empty()) return VYKBlankWhenZero ? 0 : BadText(S, "date");
  TParts P;
  size_t Pos = 0;
  const String F = Format.empty() ? vcl::FormatSettings.ShortDateFormat : Format;
  if (!ReadByFormat(T, Pos, F, P)) return BadText(S, "date");
  while (Pos < T.size() && IsBlank(T[Pos])) ++Pos;
  // Anything but trailing blanks after the format makes the text fail, as does an hour that does
  // not fit its am/pm marker.
  if (Pos != T.size() || !ApplyAmPm(P)) return BadText(S, "date");
  const Word Year = P.Year ? ExpandYear(*P.Year, P.YearDigits) : ThisYear();
  TDateTime D = 0, Tm = 0;
  if (!vcl::TryEncodeDate(Year, P.Month.value_or(1), P.Day.value_or(1), D) ||
      !vcl::TryEncodeTime(P.Hour, P.Min, P.Sec, P.MSec, Tm))
    return BadText(S, "date");
  // Negative TDateTime values hold the time as a positive fraction below the day, so the time is
  // subtracted there.
  return D >= 0 ? D + Tm : D - Tm;
}

String Time2Str(TDateTime Value) { return Time2FormatStr(Value, vcl::FormatSettings.LongTimeFormat); }

String Time2FormatStr(TDateTime Value, const String& Format) {
  if (IsBlankTime(Value)) return "";
  return vcl::FormatDateTime(Format.empty() ? vcl::FormatSettings.LongTimeFormat : Format, Value);
}

TDateTime Str2Time(const String& S) {
  const String T = vcl::Trim(S);
  if (T.empty()) return VYKBlankWhenZero ? 0 : BadText(S, "time");
  if (std::optional<TDateTime> V = ParseTime(T)) return *V;
  return BadText(S, "time");
}

TDateTime AddDays(TDateTime Value, Integer N) { return Value + N; }
TDateTime SubtractDays(TDateTime Value, Integer N) { return Value - N; }
TDateTime AddWeeks(TDateTime Value, Integer N) { return Value + 7.0 * N; }
TDateTime SubtractWeeks(TDateTime Value, Integer N) { return Value - 7.0 * N; }
TDateTime AddMonths(TDateTime Value, Integer N) { return AddMonthCount(Value, N); }
TDateTime SubtractMonths(TDateTime Value, Integer N) { return AddMonthCount(Value, -int64_t{N}); }
// Multiplying in 64 bits keeps a large N from overflowing before AddMonthCount's range check.
TDateTime AddQuarters(TDateTime Value, Integer N) { return AddMonthCount(Value, 3 * int64_t{N}); }
TDateTime SubtractQuarters(TDateTime Value, Integer N) { return AddMonthCount(Value, -3 * int64_t{N}); }
TDateTime AddSemesters(TDateTime Value, Integer N) { return AddMonthCount(Value, 6 * int64_t{N}); }
TDateTime SubtractSemesters(TDateTime Value, Integer N) { return AddMonthCount(Value, -6 * int64_t{N}); }
TDateTime AddYrs(TDateTime Value, Integer N) { return AddMonthCount(Value, 12 * int64_t{N}); }
TDateTime SubtractYrs(TDateTime Value, Integer N) { return AddMonthCount(Value, -12 * int64_t{N}); }

// Hours become a fraction of a day: 6 hours adds 0.25.
TDateTime AddHrs(TDateTime Value, Extended X) { return static_cast<TDateTime>(Value + X / 24); }
TDateTime SubtractHrs(TDateTime Value, Extended X) { return static_cast<TDateTime>(Value - X / 24); }
TDateTime AddMins(TDateTime Value, Extended X) { return static_cast<TDateTime>(Value + X / vcl::MinsPerDay); }
TDateTime SubtractMins(TDateTime Value, Extended X) {
  return static_cast<TDateTime>(Value - X / vcl::MinsPerDay);
}
TDateTime AddSecs(TDateTime Value, Extended X) { return static_cast<TDateTime>(Value + X / vcl::SecsPerDay); }
TDateTime SubtractSecs(TDateTime Value, Extended X) {
  return static_cast<TDateTime>(Value - X / vcl::SecsPerDay);
}

Word DOW2ISODOW(Word DOW) {
  if (DOW < 1 || DOW > 7) return 0;
  // Sunday (1) maps to ISO 7 and Monday (2) to ISO 1.
  return DOW == 1 ? 7 : static_cast<Word>(DOW - 1);
}

Word ISODOW2DOW(Word ISODOW) {
  if (ISODOW < 1 || ISODOW > 7) return 0;
  // ISO 7 (Sunday) maps back to 1, and every other ISO day d maps to d + 1.
  return ISODOW == 7 ? 1 : static_cast<Word>(ISODOW + 1);
}

Word ISODayOfWeek(TDateTime Value) { return DOW2ISODOW(vcl::DayOfWeek(Value)); }

Word DayName2DOW(const String& Name) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  return NameIndex(Name, FS.LongDayNames.data(), FS.ShortDayNames.data(), 7);
}

Word MonthName2Month(const String& Name) {
  const vcl::TFormatSettings& FS = vcl::FormatSettings;
  return NameIndex(Name, FS.LongMonthNames.data(), FS.ShortMonthNames.data(), 12);
}

bool IsLeapYear(Word Year) { return vcl::IsLeapYear(Year); }

Word ThisMonth() {
  Word Y = 0, M = 0, D = 0;
  // Decodes today's local date from vcl::Date().
  vcl::DecodeDate(vcl::Date(), Y, M, D);
  return M;
}

Word ThisYear() {
  Word Y = 0, M = 0, D = 0;
  vcl::DecodeDate(vcl::Date(), Y, M, D);
  return Y;
}

FILETIME DateTime2FileTime(TDateTime Value) {
  // NaN and infinities are rejected before trunc or the range test can see them.
  if (!std::isfinite(Value)) throw vcl::EConvertError("Date is out of the range of a file time");
  const long double Day = std::trunc(static_cast<long double>(Value));
  // fabs takes the positive time fraction of negative values: -1.25 splits into day -1 and
  // fraction 0.25.
  const long double Frac = std::fabs(static_cast<long double>(Value) - Day);
  const long double DaysSince1601 = Day - FileTimeZeroDate;
  if (DaysSince1601 < 0 || DaysSince1601 >= FileTimeEndDays)
    throw vcl::EConvertError("Date is out of the range of a file time");
  // The fraction has 53 significant bits and a day 40 bits of ticks: the 64-bit mantissa of
  // long double keeps the product's error far below half a tick.
  int64_t Ticks = static_cast<int64_t>(DaysSince1601) * TicksPerDay + std::llround(Frac * TicksPerDay);
  // Prefer a neighbour that maps back to Value exactly, and among those the whole millisecond:
  // a TDateTime far from 1899 cannot tell ticks apart, so the rounder reading is the meant one.
  int64_t Best = Ticks;
  // Only neighbours one tick away are tried, and only when the rounded tick count does not map
  // back exactly.
  if (TicksToDateTime(static_cast<uint64_t>(Ticks)) != Value) {
    for (int64_t Delta : {-1, 1})
      if (Ticks + Delta >= 0 && TicksToDateTime(static_cast<uint64_t>(Ticks + Delta)) == Value)
        Best = Ticks + Delta;
  }
  // Rounds to the nearest whole millisecond: ticks 12345678 give (12345678 + 5000) / 10000 * 10000
  // = 12350000.
  const int64_t Rounded = (Best + TicksPerMSec / 2) / TicksPerMSec * TicksPerMSec;
  if (Rounded != Best && TicksToDateTime(static_cast<uint64_t>(Rounded)) == Value) Best = Rounded;
  // Checked again because choosing a neighbour or rounding up can reach the end of the range.
  if (Best >= FileTimeEndDays * TicksPerDay)
    throw vcl::EConvertError("Date is out of the range of a file time");
  FILETIME FT;
  // FILETIME stores the 64-bit tick count as its low and high 32-bit halves.
  FT.dwLowDateTime = static_cast<vcl::DWORD>(static_cast<uint64_t>(Best) & 0xFFFFFFFFu);
  FT.dwHighDateTime = static_cast<vcl::DWORD>(static_cast<uint64_t>(Best) >> 32);
  return FT;
}

TDateTime FileTime2DateTime(const FILETIME& FileTime) {
  const uint64_t Ticks = (static_cast<uint64_t>(FileTime.dwHighDateTime) << 32) | FileTime.dwLowDateTime;
  // Tick counts at or past 10000-01-01 are rejected before conversion.
  if (Ticks >= static_cast<uint64_t>(FileTimeEndDays * TicksPerDay))
    throw vcl::EConvertError("File time is out of the range of a date");
  return TicksToDateTime(Ticks);
}

} // namespace qbase
