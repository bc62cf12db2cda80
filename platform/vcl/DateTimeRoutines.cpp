/*
 * Converts between calendar fields, TDateTime serial values and text. A TDateTime keeps whole days
 * in its integer part and the time of day in its fraction. ToStamp turns it into a day count from
 * 0001-01-01 plus milliseconds, and DecodeDay and TryEncodeDate map that count to and from year,
 * month and day. TDateFormatter walks a format string and expands specifiers from the decoded
 * fields, recursing into the settings' own formats, while TScanner consumes text left to right and
 * yields the dates and times that the TryStrTo functions combine. The throwing and defaulting
 * wrappers only call the Try forms, and the overloads without settings pass the global
 * FormatSettings.
 */
#include "vcl/SysUtils.h"

#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace vcl {

namespace {
// Row 1 is for leap years; column 0 is unused so that a month 1..12 indexes directly.
constexpr Word MonthDays[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                   {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Days since 0001-01-01 counted from 1, and the milliseconds of the day, of a TDateTime. The
// fraction is the time whatever the sign; a time that rounds to 24:00 moves to the next day.
struct TStamp {
  int64_t Day;
  int32_t MSec;
};

TStamp ToStamp(TDateTime DT) {
  double IntPart = std::trunc(DT);
  // Only the absolute fraction is used, so -1.25 reads as 06:00 on the day of -1.
  int64_t Ms = std::llround(std::fabs(DT - IntPart) * MSecsPerDay);
  TStamp S{static_cast<int64_t>(IntPart) + DateDelta, static_cast<int32_t>(Ms)};
  if (S.MSec >= MSecsPerDay) {
    S.MSec -= MSecsPerDay;
    ++S.Day;
  }
  return S;
}

// Combines a date and a time as the classic type does: the time is added away from zero.
TDateTime ComposeDateTime(TDateTime D, TDateTime T) { return D < 0 ? D - T : D + T; }

// Peels off 400-, 100-, 4- and 1-year cycles of 146097, 36524, 1461 and 365 days, then walks the
// month table; a Day of 0 or below yields 0/0/0.
void DecodeDay(int64_t Day, Word& Y, Word& M, Word& D) {
  int64_t N = Day - 1; // days since 0001-01-01
  if (N < 0) {
    Y = M = D = 0;
    return;
  }
  int64_t Y400 = N / 146097;
  N %= 146097;
  // A century count of 4 arises only at N = 146096; capping it at 3 leaves N = 36524 inside the
  // last century.
  int64_t Y100 = N / 36524;
  if (Y100 == 4) Y100 = 3; // the last day of a 400-year cycle
  N -= Y100 * 36524;
  int64_t Y4 = N / 1461;
  N %= 1461;
  int64_t Y1 = N / 365;
  // N = 1460 is December 31 of the leap fourth year: Y1 4 becomes 3, leaving N = 365, which the
  // leap table maps to December 31.
  if (Y1 == 4) Y1 = 3;
  N -= Y1 * 365;
  // Example: Day 366 gives N 365, Y1 1, N 0, so year 2, January 1.
  Y = static_cast<Word>(Y400 * 400 + Y100 * 100 + Y4 * 4 + Y1 + 1);
  const Word* Table = MonthDays[IsLeapYear(Y) ? 1 : 0];
  int Mo = 1;
  while (N >= Table[Mo]) N -= Table[Mo++];
  M = static_cast<Word>(Mo);
  D = static_cast<Word>(N + 1);
}

[[noreturn]] void ConvertError(const String& Msg) { throw EConvertError(Msg); }
} // namespace

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

// A month outside 1..12 gives 0, which makes TryEncodeDate reject every day.
Word DaysInAMonth(Word Year, Word Month) {
  if (Month < 1 || Month > 12) return 0;
  return MonthDays[IsLeapYear(Year) ? 1 : 0][Month];
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
    return false;
  const Word* Table = MonthDays[IsLeapYear(Year) ? 1 : 0];
  int64_t D = Day;
  for (int M = 1; M < Month; ++M) D += Table[M];
  int64_t I = Year - 1;
  // I*365 + I/4 - I/100 + I/400 counts the days before January 1 of Year; adding the day of year
  // numbers 0001-01-01 as 1, as ToStamp does, so subtracting DateDelta inverts ToStamp.
  Date = static_cast<TDateTime>(I * 365 + I / 4 - I / 100 + I / 400 + D - DateDelta);
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime D;
  if (!TryEncodeDate(Year, Month, Day, D)) ConvertError("Invalid argument to date encode");
  return D;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  // An hour equal to HoursPerDay is rejected, so the result stays in [0, 1).
  if (Hour >= HoursPerDay || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
  // Example: 06:00:00.000 gives 21600000 / MSecsPerDay = 0.25.
  Time = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime T;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, T)) ConvertError("Invalid argument to time encode");
  return T;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  DecodeDay(ToStamp(Date).Day, Year, Month, Day);
}

Word DayOfWeek(TDateTime Date) {
  int64_t Day = ToStamp(Date).Day;
  // Negative day counts are folded into 0..6 before adding 1; day 1 (0001-01-01) gives 2.
  return static_cast<Word>(((Day % 7) + 7) % 7 + 1);
}

bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW) {
  DecodeDate(Date, Year, Month, Day);
  DOW = DayOfWeek(Date);
  // The return value tells whether the decoded year is a leap year.
  return IsLeapYear(Year);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  int32_t Ms = ToStamp(Time).MSec;
  Hour = static_cast<Word>(Ms / 3600000);
  Min = static_cast<Word>(Ms / 60000 % 60);
  Sec = static_cast<Word>(Ms / 1000 % 60);
  MSec = static_cast<Word>(Ms % 1000);
}

TDateTime Now() {
  timeval TV;
  gettimeofday(&TV, nullptr);
  time_t T = TV.tv_sec;
  tm L;
  localtime_r(&T, &L);
  // Local wall-clock time at millisecond resolution; tm_sec may be 60 on a leap second and is
  // clamped because TryEncodeTime rejects 60, and EncodeDate throws if the local year is outside
  // 1..9999.
  return EncodeDate(static_cast<Word>(L.tm_year + 1900), static_cast<Word>(L.tm_mon + 1),
                    static_cast<Word>(L.tm_mday)) +
         EncodeTime(static_cast<Word>(L.tm_hour), static_cast<Word>(L.tm_min),
                    static_cast<Word>(std::min(L.tm_sec, 59)), static_cast<Word>(TV.tv_usec / 1000));
}

TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() {
  TDateTime N = Now();
  return N - std::trunc(N);
}

Extended Int(Extended X) { return std::trunc(X); }
Extended Frac(Extended X) { return X - std::trunc(X); }

TDateTime IncMonth(TDateTime DateTime, Integer NumberOfMonths) {
  Word Y, M, D;
  DecodeDate(DateTime, Y, M, D);
  // Counts months from year 0: 2021-11-15 plus 3 gives 2021*12 + 10 + 3 = 24265, so NY 2022 and NM
  // 2, and the day 15 is kept because it fits February's 28.
  int64_t Total = static_cast<int64_t>(Y) * 12 + (M - 1) + NumberOfMonths;
  int64_t NY = Total / 12;
  int NM = static_cast<int>(Total % 12) + 1;
  // Truncating division puts any negative Total at NY 0 or below, so such results raise instead of
  // wrapping.
  if (NY < 1 || NY > 9999) ConvertError("Invalid argument to date encode");
  Word Days = DaysInAMonth(static_cast<Word>(NY), static_cast<Word>(NM));
  TDateTime Result = EncodeDate(static_cast<Word>(NY), static_cast<Word>(NM), std::min(D, Days));
  // The time of day is carried over through ComposeDateTime, so negative serials keep their sign
  // convention.
  return ComposeDateTime(Result, std::fabs(DateTime - std::trunc(DateTime)));
}

// ---------------------------------------------------------------------------------------------
// FormatDateTime

namespace {
inline Char Upper(Char C) { return (C >= 'a' && C <= 'z') ? static_cast<Char>(C - 32) : C; }

// Word must already be uppercase; the format text is compared case-insensitively, and running past
// its end fails.
bool StartsWithText(const String& F, size_t I, const char* Word) {
  for (size_t K = 0; Word[K]; ++K)
    if (I + K >= F.size() || Upper(F[I + K]) != Word[K]) return false;
  return true;
}

// V must not be negative; zeros are prepended up to MinDigits, so V 7 with MinDigits 2 gives "07".
void AppendNumber(String& Out, int V, int MinDigits) {
  char Buf[12];
  int L = 0;
  do {
    Buf[L++] = static_cast<char>('0' + V % 10);
    V /= 10;
  } while (V);
  for (int I = L; I < MinDigits; ++I) Out += '0';
  while (L) Out += Buf[--L];
}

// Decodes all fields once in the constructor; Run appends to the caller's Out. FS is held by
// reference, so the formatter must not outlive the settings.
class TDateFormatter {
public:
  TDateFormatter(TDateTime DT, const TFormatSettings& FS) : FDT(DT), FS(FS) {
    DecodeDate(DT, FYear, FMonth, FDay);
    DecodeTime(DT, FHour, FMin, FSec, FMSec);
  }

  // Depth counts nested expansions of c, t and ddddd; at Depth 2 those produce nothing, which
  // stops settings formats that refer to themselves.
  void Run(const String& F, String& Out, int Depth) {
    Char LastToken = 0;
    int Use12Hour = -1; // found on the first hour specifier
    size_t I = 0;
    while (I < F.size()) {
      Char Start = F[I];
      Char Token = Upper(Start);
      if (Token >= 'A' && Token <= 'Z') {
        // An m whose previous letter was an hour, with only non-letters between as in "hh:mm",
        // means minutes.
        if (Token == 'M' && LastToken == 'H') Token = 'N';
        LastToken = Token;
      }
      // Consumes the run of the starting letter in either case and returns its length, so "MMMM"
      // gives 4.
      auto Count = [&]() {
        size_t J = I + 1;
        while (J < F.size() && Upper(F[J]) == Upper(Start)) ++J;
        int C = static_cast<int>(J - I);
        I = J;
        return C;
      };
      switch (Token) {
      case 'Y':
        AppendYear(Out, Count());
        break;
      case 'M': {
        int C = Count();
        // m and mm print the number, mmm the short name, four or more the long name.
        if (C <= 2)
          AppendNumber(Out, FMonth, C);
        else
          Out += C == 3 ? FS.ShortMonthNames[FMonth] : FS.LongMonthNames[FMonth];
        break;
      }
      case 'D': {
        int C = Count();
        // d and dd print the number, ddd and dddd the day names indexed by DayOfWeek, ddddd the
        // short date format, six or more the long date format.
        if (C <= 2)
          AppendNumber(Out, FDay, C);
        else if (C == 3)
          Out += FS.ShortDayNames[DayOfWeek(FDT)];
        else if (C == 4)
          Out += FS.LongDayNames[DayOfWeek(FDT)];
        else if (Depth < 2)
          Run(C == 5 ? FS.ShortDateFormat : FS.LongDateFormat, Out, Depth + 1);
        break;
      }
      case 'H': {
        int C = Count();
        // Decided once per Run call from the text after the first hour run, so each nested format
        // decides on its own.
        if (Use12Hour < 0) Use12Hour = Scan12Hour(F, I) ? 1 : 0;
        int H = FHour;
        if (Use12Hour) {
          // Both hour 0 and hour 12 print as 12.
          H %= 12;
          if (H == 0) H = 12;
        }
        AppendNumber(Out, H, std::min(C, 2));
        break;
      }
      case 'N':
        AppendNumber(Out, FMin, std::min(Count(), 2));
        break;
      case 'S':
        AppendNumber(Out, FSec, std::min(Count(), 2));
        break;
      case 'Z':
        // z prints milliseconds unpadded; zzz or longer pads to three digits.
        AppendNumber(Out, FMSec, Count() >= 3 ? 3 : 1);
        break;
      case 'T': {
        int C = Count();
        if (Depth < 2) Run(C == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, Out, Depth + 1);
        break;
      }
      case 'C':
        // Only one c is consumed per step, so "cc" expands twice; the time part is left out at
        // exactly midnight.
        ++I;
        if (Depth < 2) {
          Run(FS.ShortDateFormat, Out, Depth + 1);
          if (FHour || FMin || FSec || FMSec) {
            Out += ' ';
            Run(FS.LongTimeFormat, Out, Depth + 1);
          }
        }
        break;
      case 'A':
        if (StartsWithText(F, I, "AM/PM")) {
          // Copies the letters from the format itself, keeping the case of "am/pm": the first two
          // for the morning, the two after the slash otherwise.
          Out.append(F, FHour < 12 ? I : I + 3, 2);
          I += 5;
        } else if (StartsWithText(F, I, "A/P")) {
          Out += F[FHour < 12 ? I : I + 2];
          I += 3;
        } else if (StartsWithText(F, I, "AMPM")) {
          Out += FHour < 12 ? FS.TimeAMString : FS.TimePMString;
          I += 4;
        } else {
          // Any other a is copied as a literal.
          Out += Start;
          ++I;
        }
        break;
      case '/':
        ++I;
        // A zero separator means nothing is emitted.
        if (FS.DateSeparator) Out += FS.DateSeparator;
        break;
      case ':':
        ++I;
        if (FS.TimeSeparator) Out += FS.TimeSeparator;
        break;
      case '\'':
      case '"': {
        size_t Close = F.find(Start, I + 1);
        if (Close == String::npos) Close = F.size();
        Out.append(F, I + 1, Close - I - 1);
        I = Close + 1;
        break;
      }
      default:
        Out += Start;
        ++I;
        break;
      }
    }
  }

private:
  void AppendYear(String& Out, int Count) {
    if (Count <= 2)
      AppendNumber(Out, FYear % 100, 2);
    else
      AppendNumber(Out, FYear, 4);
  }

  // A 12-hour clock when an am/pm specifier follows before the next hour specifier.
  static bool Scan12Hour(const String& F, size_t I) {
    bool Quoted = false;
    Char Quote = 0;
    for (; I < F.size(); ++I) {
      Char C = F[I];
      if (Quoted) {
        if (C == Quote) Quoted = false;
        continue;
      }
      if (C == '\'' || C == '"') {
        Quoted = true;
        Quote = C;
      } else if (C == 'a' || C == 'A') {
        // The first a outside quotes decides either way, so a literal a that starts no specifier
        // means a 24-hour clock.
        return StartsWithText(F, I, "AM/PM") || StartsWithText(F, I, "A/P") || StartsWithText(F, I, "AMPM");
      } else if (C == 'h' || C == 'H') {
        return false;
      }
    }
    return false;
  }

  TDateTime FDT;
  const TFormatSettings& FS;
  Word FYear, FMonth, FDay, FHour, FMin, FSec, FMSec;
};
} // namespace

String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& Settings) {
  String Out;
  Out.reserve(32);
  // An empty format behaves like "c": short date, then long time if any.
  TDateFormatter(DateTime, Settings).Run(Format.empty() ? String("c") : Format, Out, 0);
  return Out;
}

String FormatDateTime(const String& Format, TDateTime DateTime) {
  return FormatDateTime(Format, DateTime, FormatSettings);
}
// "ddddd" expands to ShortDateFormat and "tt" to LongTimeFormat.
String DateToStr(TDateTime Date, const TFormatSettings& S) { return FormatDateTime("ddddd", Date, S); }
String DateToStr(TDateTime Date) { return DateToStr(Date, FormatSettings); }
String TimeToStr(TDateTime Time, const TFormatSettings& S) { return FormatDateTime("tt", Time, S); }
String TimeToStr(TDateTime Time) { return TimeToStr(Time, FormatSettings); }
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& S) {
  return FormatDateTime("c", DateTime, S);
}
String DateTimeToStr(TDateTime DateTime) { return DateTimeToStr(DateTime, FormatSettings); }

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {
// Reads forward from Pos, skipping spaces and tabs before each item; a failed read may leave Pos
// moved, so callers restore a saved Pos or discard the scanner.
class TScanner {
public:
  TScanner(const String& S, const TFormatSettings& FS) : S(S), FS(FS) {}

  void Blanks() {
    while (Pos < S.size() && (S[Pos] == ' ' || S[Pos] == '\t')) ++Pos;
  }
  bool AtEnd() {
    Blanks();
    return Pos >= S.size();
  }
  // Up to five digits; a sixth adjacent digit fails instead of splitting the number, and Digits
  // tells whether a year was written with two digits.
  bool Number(int& N, int& Digits) {
    Blanks();
    size_t Start = Pos;
    N = 0;
    while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9' && Pos - Start < 5) N = N * 10 + (S[Pos++] - '0');
    Digits = static_cast<int>(Pos - Start);
    if (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') return false; // too many digits
    return Digits > 0;
  }
  bool Char(vcl::Char C) {
    Blanks();
    // A zero separator never matches.
    if (Pos < S.size() && S[Pos] == C && C) {
      ++Pos;
      return true;
    }
    return false;
  }
  bool Text(const String& T) {
    Blanks();
    // An empty text never matches, so an empty AM string does not accept everything; the
    // comparison ignores case.
    if (T.empty() || S.size() - Pos < T.size()) return false;
    if (!AnsiSameText(S.substr(Pos, T.size()), T)) return false;
    Pos += T.size();
    return true;
  }

  bool Date(TDateTime& D) {
    // The order of day, month and year is the order of their first letters in ShortDateFormat.
    enum { MDY, DMY, YMD } Order = MDY;
    // "dd/mm/yyyy" gives DMY and "yyyy-mm-dd" YMD; a format with none of the three letters keeps
    // MDY.
    for (vcl::Char C : FS.ShortDateFormat) {
      vcl::Char U = Upper(C);
      if (U == 'D') {
        Order = DMY;
        break;
      }
      if (U == 'M') break;
      if (U == 'Y') {
        Order = YMD;
        break;
      }
    }
    int N1, N2, N3 = 0, L1, L2, L3 = 0;
    if (!Number(N1, L1) || !Char(FS.DateSeparator) || !Number(N2, L2)) return false;
    bool Three = false;
    // Restoring Pos also undoes blanks skipped by the failed Char.
    size_t Save = Pos;
    if (Char(FS.DateSeparator)) {
      if (!Number(N3, L3)) return false;
      Three = true;
    } else
      Pos = Save;
    Word CurY = 0, CurM, CurD;
    // Only a missing or two-digit year needs the clock.
    if (!Three || (Order == YMD ? L1 : L3) <= 2) DecodeDate(vcl::Date(), CurY, CurM, CurD);
    int Y, M, Dd, YL;
    if (!Three) {
      // With two numbers they are day and month in the format's order, and the year is the current
      // one.
      Y = CurY;
      YL = 4;
      if (Order == DMY) {
        Dd = N1;
        M = N2;
      } else {
        M = N1;
        Dd = N2;
      }
    } else if (Order == MDY) {
      M = N1, Dd = N2, Y = N3, YL = L3;
    } else if (Order == DMY) {
      Dd = N1, M = N2, Y = N3, YL = L3;
    } else {
      Y = N1, YL = L1, M = N2, Dd = N3;
    }
    if (YL <= 2) {
      // Example with current year 2024 and window 50: Century is 1974, so "30" becomes 1930, then
      // 2030, while "80" stays 1980; a window of 0 puts the year in the current century.
      int Window = FS.TwoDigitYearCenturyWindow;
      int Century = CurY - Window;
      Y += Century / 100 * 100;
      if (Window > 0 && Y < Century) Y += 100;
    }
    // A rough bound only; TryEncodeDate checks the real month length and year 1 or later.
    if (Y > 9999 || M > 12 || Dd > 31) return false;
    // A date followed directly by more separators (1/2/3/4) is no date.
    Save = Pos;
    if (Char(FS.DateSeparator)) return false;
    Pos = Save;
    return TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Dd), D);
  }

  bool Time(TDateTime& T) {
    int Base = -1;
    // An AM/PM marker is accepted before the hour as well as after it; the settings string is
    // tried before the English literal.
    if (Text(FS.TimeAMString) || Text("AM"))
      Base = 0;
    else if (Text(FS.TimePMString) || Text("PM"))
      Base = 12;
    int H, Mi = 0, Se = 0, Ms = 0, L;
    if (!Number(H, L)) return false;
    if (Char(FS.TimeSeparator)) {
      if (!Number(Mi, L)) return false;
      if (Char(FS.TimeSeparator)) {
        if (!Number(Se, L)) return false;
        // The decimal separator must follow the seconds directly, with no blanks.
        if (Pos < S.size() && S[Pos] == FS.DecimalSeparator) {
          ++Pos;
          // Fractional seconds: the first three digits are the milliseconds.
          size_t Start = Pos;
          while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') {
            if (Pos - Start < 3) Ms = Ms * 10 + (S[Pos] - '0');
            ++Pos;
          }
          if (Pos == Start) return false;
          // Short fractions are scaled: ".5" gives 500 and ".05" gives 50; digits past the third
          // are consumed and ignored.
          for (size_t K = Pos - Start; K < 3; ++K) Ms *= 10;
        }
      }
    }
    if (Base < 0) {
      // "AM" and "PM" are tried before "A" and "P", or "A" would match and leave "M" to fail
      // AtEnd.
      if (Text(FS.TimeAMString) || Text("AM") || Text("A"))
        Base = 0;
      else if (Text(FS.TimePMString) || Text("PM") || Text("P"))
        Base = 12;
    }
    if (Base >= 0) {
      // With a marker the hour must be 1..12: "12:30 AM" gives 00:30, "12 PM" gives 12:00, and "13
      // PM" fails.
      if (H == 0 || H > 12) return false;
      if (H == 12) H = 0;
      H += Base;
    }
    if (H > 23 || Mi > 59 || Se > 59) return false;
    return TryEncodeTime(static_cast<Word>(H), static_cast<Word>(Mi), static_cast<Word>(Se),
                         static_cast<Word>(Ms), T);
  }

  size_t Pos = 0;

private:
  // Held by reference: the scanner must not outlive the input or the settings.
  const String& S;
  const TFormatSettings& FS;
};
} // namespace

bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& FS) {
  TScanner Sc(S, FS);
  TDateTime D;
  // Only blanks may follow the date.
  if (!Sc.Date(D) || !Sc.AtEnd()) return false;
  Value = D;
  return true;
}

bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& FS) {
  TScanner Sc(S, FS);
  TDateTime T;
  if (!Sc.Time(T) || !Sc.AtEnd()) return false;
  Value = T;
  return true;
}

bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& FS) {
  TScanner Sc(S, FS);
  TDateTime D, T = 0;
  // Accepts a date alone or a date then a time; otherwise the whole string is retried as a bare
  // time with a fresh scanner.
  if (Sc.Date(D) && (Sc.AtEnd() || (Sc.Time(T) && Sc.AtEnd()))) {
    Value = ComposeDateTime(D, T);
    return true;
  }
  return TryStrToTime(S, Value, FS);
}

bool TryStrToDate(const String& S, TDateTime& V) { return TryStrToDate(S, V, FormatSettings); }
bool TryStrToTime(const String& S, TDateTime& V) { return TryStrToTime(S, V, FormatSettings); }
bool TryStrToDateTime(const String& S, TDateTime& V) { return TryStrToDateTime(S, V, FormatSettings); }

TDateTime StrToDate(const String& S, const TFormatSettings& FS) {
  TDateTime V;
  // The message embeds the rejected input in quotes.
  if (!TryStrToDate(S, V, FS)) ConvertError("'" + S + "' is not a valid date");
  return V;
}
TDateTime StrToTime(const String& S, const TFormatSettings& FS) {
  TDateTime V;
  if (!TryStrToTime(S, V, FS)) ConvertError("'" + S + "' is not a valid time");
  return V;
}
TDateTime StrToDateTime(const String& S, const TFormatSettings& FS) {
  TDateTime V;
  if (!TryStrToDateTime(S, V, FS)) ConvertError("'" + S + "' is not a valid date and time");
  return V;
}
TDateTime StrToDate(const String& S) { return StrToDate(S, FormatSettings); }
TDateTime StrToTime(const String& S) { return StrToTime(S, FormatSettings); }
TDateTime StrToDateTime(const String& S) { return StrToDateTime(S, FormatSettings); }

// The Def variants use the global FormatSettings and return Default instead of throwing.
TDateTime StrToDateDef(const String& S, TDateTime Default) {
  TDateTime V;
  return TryStrToDate(S, V) ? V : Default;
}
TDateTime StrToTimeDef(const String& S, TDateTime Default) {
  TDateTime V;
  return TryStrToTime(S, V) ? V : Default;
}
TDateTime StrToDateTimeDef(const String& S, TDateTime Default) {
  TDateTime V;
  return TryStrToDateTime(S, V) ? V : Default;
}

} // namespace vcl
