/*
 * Tests the SysUtils date and time routines, where a TDateTime counts days from 1899-12-30 and its
 * fraction is the time of day. Each test starts from the default format settings held in the
 * fixture, which give month/day/year dates and 12-hour times as the expected strings show, and
 * some tests change separators or formats on that copy. Coverage spans every valid calendar day,
 * range errors, values before the epoch, month arithmetic, format specifiers, parsing in
 * short-date order, two-digit years, time parsing, error messages and the system clock.
 */
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vcl;

namespace {
class SysUtilsDates : public ::testing::Test {
protected:
  // Each test gets its own copy, so changes made in one test do not reach others.
  TFormatSettings FS = DefaultFormatSettings();
};
} // namespace

TEST_F(SysUtilsDates, EveryDayFromYear1To9999RoundTrips) {
  // Expected advances by one per day, so the loop checks that consecutive dates map to consecutive
  // whole numbers.
  TDateTime Expected = EncodeDate(1, 1, 1);
  EXPECT_EQ(Expected, MinDateTime);
  Word PrevDow = DayOfWeek(Expected);
  EXPECT_EQ(PrevDow, 2); // 0001-01-01 was a Monday in the proleptic Gregorian calendar
  // This visits about 3.65 million days; the ASSERT checks stop at the first mismatch instead of
  // flooding the output.
  for (Word Y = 1; Y <= 9999; ++Y)
    for (Word M = 1; M <= 12; ++M)
      for (Word D = 1; D <= DaysInAMonth(Y, M); ++D) {
        TDateTime T = EncodeDate(Y, M, D);
        ASSERT_EQ(T, Expected) << Y << "-" << M << "-" << D;
        Word Y2, M2, D2;
        DecodeDate(T, Y2, M2, D2);
        ASSERT_TRUE(Y2 == Y && M2 == M && D2 == D) << Y << "-" << M << "-" << D;
        Expected += 1;
      }
  // Truncating MaxDateTime drops any time part, so only the day is compared.
  EXPECT_EQ(EncodeDate(9999, 12, 31), std::trunc(MaxDateTime));
}

TEST_F(SysUtilsDates, ImpossibleValuesRaise) {
  struct Case {
    Word Y, M, D;
  };
  // Each case breaks one limit: year outside 1..9999, Feb 29 in a non-leap year (1900 is divisible
  // by 100 but not by 400), month outside 1..12, or day outside its month.
  for (Case C : {Case{0, 1, 1}, Case{10000, 1, 1}, Case{2023, 2, 29}, Case{1900, 2, 29}, Case{2024, 13, 1},
                 Case{2024, 0, 1}, Case{2024, 4, 31}, Case{2024, 1, 0}}) {
    TDateTime T;
    EXPECT_FALSE(TryEncodeDate(C.Y, C.M, C.D, T)) << C.Y << "-" << C.M << "-" << C.D;
    EXPECT_THROW(EncodeDate(C.Y, C.M, C.D), EConvertError);
  }
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  // An invalid month yields 0 days instead of throwing.
  EXPECT_EQ(DaysInAMonth(2024, 13), 0);
  try {
    EncodeTime(24, 0, 0, 0);
    FAIL();
  } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), "Invalid argument to time encode"); }
  EXPECT_THROW(EncodeTime(1, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(1, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(1, 0, 0, 1000), EConvertError);
}

TEST_F(SysUtilsDates, TimePartsAndNegativeValues) {
  Word H, M, S, Ms;
  DecodeTime(EncodeTime(23, 59, 59, 999), H, M, S, Ms);
  EXPECT_EQ((std::array<Word, 4>{H, M, S, Ms}), (std::array<Word, 4>{23, 59, 59, 999}));
  // Before 1899-12-30 the fraction is still the time of day.
  struct Case {
    TDateTime V;
    const char* Text;
    Word Dow;
  };
  // The sign belongs to the day and the fraction's magnitude is the time: -1.25 is day -1 at 0.25
  // (6 AM), and -0.75 is day 0 at 0.75 (6 PM). DayOfWeek runs 1 for Sunday to 7 for Saturday.
  const Case Cases[] = {{-1.25, "12/29/1899 6:00:00 AM", 6},
                        {-0.75, "12/30/1899 6:00:00 PM", 7},
                        {-1.75, "12/29/1899 6:00:00 PM", 6},
                        {-36522.5, "1/1/1800 12:00:00 PM", 4},
                        {0.999999999, "12/31/1899", 1}}; // rounds to midnight of the next day
  for (const Case& C : Cases) {
    EXPECT_EQ(DateTimeToStr(C.V, FS), C.Text) << C.V;
    EXPECT_EQ(DayOfWeek(C.V), C.Dow) << C.V;
  }
  // Parsing reverses this: day -1 at 6 AM encodes as -1 - 0.25.
  EXPECT_EQ(StrToDateTime("12/29/1899 6:00 AM", FS), -1.25);
  // 18:00 on day -36522 is -36522 - 0.75.
  EXPECT_EQ(StrToDateTime("1/1/1800 18:00", FS), -36522.75);
  // Int and Frac truncate toward zero, so both keep the sign.
  EXPECT_EQ(Int(-1.75L), -1);
  EXPECT_EQ(Frac(-1.75L), -0.75L);
}

TEST_F(SysUtilsDates, IncMonthClampsTheDayAndKeepsTheTime) {
  struct Case {
    TDateTime From;
    int N;
    TDateTime To;
  };
  // Day 31 clamps to the target month's last day, 29 in leap 2024 and 28 in 2023. From -1.25 one
  // month ahead keeps 6 AM, which for a positive date is +0.25.
  const Case Cases[] = {{EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
                        {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
                        {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},
                        {EncodeDate(2024, 5, 15) + 0.25, 12, EncodeDate(2025, 5, 15) + 0.25},
                        {EncodeDate(2024, 1, 15), -13, EncodeDate(2022, 12, 15)},
                        {-1.25, 1, EncodeDate(1900, 1, 29) + 0.25}};
  for (const Case& C : Cases) EXPECT_DOUBLE_EQ(IncMonth(C.From, C.N), C.To) << C.From << " " << C.N;
  // A result beyond year 9999 throws.
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}

TEST_F(SysUtilsDates, FormatDateTimeSpecifiers) {
  TDateTime T = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 45);
  struct Case {
    const char* Fmt;
    const char* Expected;
  };
  // m right after an hour means minutes, so in h:mm:mm the first mm gives 08 and the second the
  // month 03. z is milliseconds, quoted text is copied as is, unknown characters pass through, and
  // an empty format falls back to the c form.
  const Case Cases[] = {
      {"c", "3/5/2024 7:08:09 AM"},
      {"d dd ddd dddd", "5 05 Tue Tuesday"},
      {"ddddd|dddddd", "3/5/2024|Tuesday, March 5, 2024"},
      {"m mm mmm mmmm", "3 03 Mar March"},
      {"y yy yyyy", "24 24 2024"},
      {"h hh n nn s ss z zzz", "7 07 8 08 9 09 45 045"},
      {"t|tt", "7:08 AM|7:08:09 AM"},
      {"hh:mm", "07:08"},
      {"h:mm:mm", "7:08:03"},
      {"hh 'h' mm", "07 h 08"},
      {"am/pm AM/PM a/p A/P ampm", "am AM a A AM"},
      {"\"d\" 'm' y", "d m 24"},
      {"yyyy/mm/dd", "2024/03/05"},
      {"x#?", "x#?"},
      {"", "3/5/2024 7:08:09 AM"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FormatDateTime(C.Fmt, T, FS), C.Expected) << C.Fmt;
  FS.DateSeparator = '-';
  FS.TimeSeparator = '.';
  // / and : in a format stand for the settings' separators rather than literal characters.
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", T, FS), "2024-03-05 07.08");
  // In 12-hour output noon shows as 12 PM and 00:30 as 12:30 with the morning marker.
  EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(12, 0, 0, 0), FS), "12.00 PM");
  EXPECT_EQ(FormatDateTime("h:nn a/p", EncodeTime(0, 30, 0, 0), FS), "12.30 a");
  // Formats that name each other stop nesting instead of recursing forever.
  FS.ShortDateFormat = "ddddd";
  EXPECT_EQ(FormatDateTime("ddddd", T, FS), "");
}

TEST_F(SysUtilsDates, ParseInTheOrderOfShortDateFormat) {
  struct Case {
    const char* ShortFmt;
    Char Sep;
    const char* S;
    TDateTime Expected;
  };
  // Fields are read in the order the short format names them, and single-digit day and month are
  // accepted. The last case skips spaces around fields and reads the four-digit 0003 as year 3.
  const Case Cases[] = {{"M/d/yyyy", '/', "2/29/2024", EncodeDate(2024, 2, 29)},
                        {"dd.MM.yyyy", '.', "29.2.2024", EncodeDate(2024, 2, 29)},
                        {"yyyy-MM-dd", '-', "2024-02-29", EncodeDate(2024, 2, 29)},
                        {"dd.MM.yyyy", '.', " 1 . 2 . 0003 ", EncodeDate(3, 2, 1)}};
  for (const Case& C : Cases) {
    FS.ShortDateFormat = C.ShortFmt;
    FS.DateSeparator = C.Sep;
    EXPECT_EQ(StrToDate(C.S, FS), C.Expected) << C.S;
  }
}

TEST_F(SysUtilsDates, TwoDigitAndMissingYears) {
  Word CurY, M, D;
  DecodeDate(Date(), CurY, M, D);
  for (int YY : {0, 1, 49, 50, 75, 99}) {
    TDateTime T = StrToDate("1/1/" + IntToStr(YY), FS);
    Word Y;
    DecodeDate(T, Y, M, D);
    EXPECT_EQ(Y % 100, YY);
    // The window puts the year within 50 years before the current one and 49 after.
    EXPECT_GE(Y, CurY - 50) << YY;
    EXPECT_LT(Y, CurY + 50) << YY;
  }
  FS.TwoDigitYearCenturyWindow = 0; // no window: the current century
  Word Y;
  DecodeDate(StrToDate("1/1/99", FS), Y, M, D);
  // With no window, 99 takes the current century: in 2024 it would be 2099.
  EXPECT_EQ(Y, CurY / 100 * 100 + 99);
  // A date without a year takes the current year.
  DecodeDate(StrToDate("3/4", FS), Y, M, D);
  EXPECT_EQ(Y, CurY);
  EXPECT_EQ(M, 3);
  DecodeDate(StrToDate("1/1/099", FS), Y, M, D); // three digits are taken literally
  EXPECT_EQ(Y, 99);
}

TEST_F(SysUtilsDates, ParseTimes) {
  struct Case {
    const char* S;
    bool Ok;
    Word H, M, Sec, Ms;
  };
  // AM/PM may come before or after the time; 12 AM is hour 0 and 12 PM hour 12, and a fraction
  // after seconds is milliseconds, .5 being 500. Hour 13 with PM, hour 24, minute 60, a trailing
  // separator and empty or non-numeric text fail.
  const Case Cases[] = {{"12:30", true, 12, 30, 0, 0},   {"12:30:45.5", true, 12, 30, 45, 500},
                        {"1:05 PM", true, 13, 5, 0, 0},  {"12:00 AM", true, 0, 0, 0, 0},
                        {"12:00 pm", true, 12, 0, 0, 0}, {"PM 3:15", true, 15, 15, 0, 0},
                        {"7", true, 7, 0, 0, 0},         {"23:59:59.999", true, 23, 59, 59, 999},
                        {"13:00 PM", false, 0, 0, 0, 0}, {"24:00", false, 0, 0, 0, 0},
                        {"1:60", false, 0, 0, 0, 0},     {"1:", false, 0, 0, 0, 0},
                        {"abc", false, 0, 0, 0, 0},      {"", false, 0, 0, 0, 0}};
  for (const Case& C : Cases) {
    TDateTime T = -1;
    EXPECT_EQ(TryStrToTime(C.S, T, FS), C.Ok) << C.S;
    if (C.Ok) { EXPECT_EQ(T, EncodeTime(C.H, C.M, C.Sec, C.Ms)) << C.S; }
  }
}

TEST_F(SysUtilsDates, ErrorMessages) {
  struct Case {
    // Captureless lambdas convert to this plain function pointer and call the overloads that take
    // only the string.
    TDateTime (*Fn)(const String&);
    const char* Message;
  };
  const Case Cases[] = {
      {[](const String& S) { return StrToDate(S); }, "'abc' is not a valid date"},
      {[](const String& S) { return StrToTime(S); }, "'abc' is not a valid time"},
      {[](const String& S) { return StrToDateTime(S); }, "'abc' is not a valid date and time"}};
  for (const Case& C : Cases) {
    try {
      C.Fn("abc");
      ADD_FAILURE() << C.Message;
    } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), C.Message); }
  }
  // The Def variants return the fallback instead of throwing: Feb 30 does not exist, and trailing
  // junk fails the whole date and time.
  EXPECT_EQ(StrToDateDef("2/30/2024", 7), 7);
  EXPECT_EQ(StrToTimeDef("x", 0.5), 0.5);
  EXPECT_EQ(StrToDateTimeDef("1/2/2003 x", 1), 1);
}

TEST_F(SysUtilsDates, FormatThenParseRoundTrips) {
  // The values cover both ends of the range and a negative value with a time part, so formatting
  // and parsing must both keep that time.
  for (TDateTime T : {EncodeDate(1, 1, 1) + 0.5,
                      EncodeDate(1899, 12, 29) - EncodeTime(13, 14, 15, 0), // time away from zero
                      EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 0), EncodeDate(9999, 12, 31)}) {
    TDateTime Back = StrToDateTime(DateTimeToStr(T, FS), FS);
    // 1e-9 of a day is under a tenth of a millisecond, enough to absorb floating-point error, and
    // every value here has whole seconds.
    EXPECT_NEAR(Back, T, 1e-9) << DateTimeToStr(T, FS);
  }
}

TEST_F(SysUtilsDates, ClockIsConsistent) {
  // The checks expect Now to fall within the day Date returns and Time to be a fraction of one
  // day.
  TDateTime N = Now(), D = Date(), T = Time();
  EXPECT_GE(N, D);
  EXPECT_LT(N - D, 1.0);
  EXPECT_GE(T, 0.0);
  EXPECT_LT(T, 1.0);
  EXPECT_GT(D, EncodeDate(2020, 1, 1));
}
