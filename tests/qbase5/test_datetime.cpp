/*
 * Exercises qbase's date and time conversions: parsing and formatting under changing
 * FormatSettings and the VYK global switches, month and time arithmetic, day and month names, and
 * FILETIME conversion. The switches are the two-digit-year rule, the cut-off, raising errors and
 * blank when zero. Each test sets those globals directly, so the fixture resets them before and
 * after every test, and a failing test can't leave its locale or rule for the next one. Round-trip
 * tests read back the text a function wrote and compare values exactly, so any drift in rounding
 * shows as a failure.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace qbase;
using vcl::EncodeDate;
using vcl::EncodeTime;

namespace {

class DateTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::FormatSettings = vcl::DefaultFormatSettings();
    TVYKSettings::Defaults().Apply();
  }
  void TearDown() override {
    TVYKSettings::Defaults().Apply();
    vcl::FormatSettings = vcl::DefaultFormatSettings();
  }
};

TEST_F(DateTimeTest, DatesWithOneToFourDigitYearsRoundTripInEveryOrder) {
  struct Locale {
    const char* Short;
    Char Sep;
  };
  // Month-first, day-first and year-first orders with three separators; ShortDateFormat and
  // DateSeparator are set together from each entry.
  const Locale Locales[] = {{"M/d/yyyy", '/'}, {"dd.MM.yyyy", '.'}, {"yyyy-MM-dd", '-'}, {"d/M/yyyy", '/'}};
  // Years of one to four digits, including values below 100 that a two-digit rule could move to
  // another century; under all three rules each must come back unchanged.
  const Word Years[] = {1, 5, 45, 99, 100, 345, 999, 1000, 1899, 1950, 2049, 2345, 9999};
  for (const Locale& L : Locales)
    for (TVYK2DigitYr Rule : {vtyNone, vtyCutOff, vtyRelative})
      for (Word Y : Years)
        for (auto [M, D] : {std::pair<Word, Word>{1, 1}, {2, 28}, {12, 31}, {7, 4}}) {
          SCOPED_TRACE(testing::Message()
                       << L.Short << " rule " << int(Rule) << " " << Y << "-" << M << "-" << D);
          vcl::FormatSettings.ShortDateFormat = L.Short;
          vcl::FormatSettings.DateSeparator = L.Sep;
          VYK2DigitYr = Rule;
          // A date from EncodeDate carries no fraction, so the exact equality below is sound.
          const vcl::TDateTime Value = EncodeDate(Y, M, D);
          // Parsing is tried twice: Str2Date with the locale's ShortDateFormat, and StrFormat2Date
          // with the same format passed explicitly; both must give the written value.
          EXPECT_EQ(Str2Date(Date2Str(Value)), Value);
          EXPECT_EQ(StrFormat2Date(Date2Str(Value), L.Short), Value);
        }
}

TEST_F(DateTimeTest, CustomDateFormatsRoundTrip) {
  const char* Formats[] = {
      "dd mmm yyyy", "mmmm d, yyyy", "dddd, MMMM d, yyyy",      "yyyymmdd", "'Day' d 'of' mmmm yyyy",
      "ddddd",       "dddddd",       "yyyy/mm/dd hh:nn:ss.zzz", "c",        "d-m-yyyy h:mm am/pm"};
  // Covers a value with a time of day, year 7 (a TDateTime far below zero) and a value a few
  // minutes after midnight.
  const vcl::TDateTime Values[] = {EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250), EncodeDate(7, 1, 9),
                                   EncodeDate(1999, 12, 31) + EncodeTime(0, 5, 0, 0)};
  for (const char* F : Formats)
    for (vcl::TDateTime V : Values) {
      SCOPED_TRACE(testing::Message() << F << " " << V);
      const String Text = Date2FormatStr(V, F);
      // The format decides how much of the time survives: compare with the value read back
      // through the same format's text.
      const vcl::TDateTime Back = StrFormat2Date(Text, F);
      // std::trunc keeps only whole days, so formats that drop the time still pass; the time part
      // is checked through the text on the next line.
      EXPECT_EQ(std::trunc(Back), std::trunc(V));
      // Writing the read-back value again must give identical text, which catches a time part read
      // wrongly without comparing it directly.
      EXPECT_EQ(Date2FormatStr(Back, F), Text);
    }
}

TEST_F(DateTimeTest, TwoDigitYearsExpandByTheRule) {
  // Expected years derive from the current year, so the test holds in any year.
  const Word Now = ThisYear();
  const Word Yy = static_cast<Word>(Now % 100);
  struct Case {
    TVYK2DigitYr Rule;
    Word CutOff;
    const char* Text;
    Word Year;
  };
  // Under vtyCutOff with 1950, "49" becomes 2049 and "50" stays 1950; with cut-off 1930 the split
  // moves to 29/30. One digit is expanded too ("0" gives 2000), while four digits and vtyNone keep
  // the year as written.
  const Case Cases[] = {
      {vtyNone, 1950, "1/1/49", 49},
      {vtyNone, 1950, "1/1/5", 5},
      {vtyCutOff, 1950, "1/1/49", 2049},
      {vtyCutOff, 1950, "1/1/50", 1950},
      {vtyCutOff, 1950, "1/1/1949", 1949},
      {vtyCutOff, 1950, "1/1/049", 49}, // three digits: taken as written
      {vtyCutOff, 1950, "1/1/0", 2000},
      {vtyCutOff, 1930, "1/1/29", 2029},
      {vtyCutOff, 1930, "1/1/30", 1930},
      {vtyRelative, 0, "1/1/05", static_cast<Word>(Now >= 2005 ? 2005 : 1905)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    VYK2DigitYr = C.Rule;
    VYK2DigitCutOff = C.CutOff;
    Word Y = 0, M = 0, D = 0;
    // Both parsers must apply the rule: Str2Date through the default month-first locale, and
    // StrFormat2Date with an explicit two-digit-year format.
    vcl::DecodeDate(Str2Date(C.Text), Y, M, D);
    EXPECT_EQ(Y, C.Year);
    vcl::DecodeDate(StrFormat2Date(C.Text, "m/d/yy"), Y, M, D);
    EXPECT_EQ(Y, C.Year);
  }
  // Relative: the latest year with those digits that is not in the future.
  VYK2DigitYr = vtyRelative;
  const String ThisYy = "1/1/" + std::to_string(Yy);
  Word Y = 0, M = 0, D = 0;
  vcl::DecodeDate(Str2Date(ThisYy), Y, M, D);
  EXPECT_EQ(Y, Now);
  const Word NextYy = static_cast<Word>((Yy + 1) % 100);
  vcl::DecodeDate(Str2Date("1/1/" + std::to_string(NextYy)), Y, M, D);
  // Next year's digits would lie in the future, so they go back a century: in 2025, "26" gives
  // 1926 = 2025 + 1 - 100; in 2099, "0" gives 2000, which the same formula yields.
  EXPECT_EQ(Y, Now + 1 - 100);
}

TEST_F(DateTimeTest, DateParserReadsNamesAndMissingYears) {
  // Month names may be short or long and in any case, with or without a comma; a leading weekday
  // name is accepted, and '-' also separates.
  EXPECT_EQ(Str2Date("Mar 7, 2005"), EncodeDate(2005, 3, 7));
  EXPECT_EQ(Str2Date("march 7 2005"), EncodeDate(2005, 3, 7));
  EXPECT_EQ(Str2Date("Monday, March 7, 2005"), EncodeDate(2005, 3, 7));
  EXPECT_EQ(Str2Date("3-7-2005"), EncodeDate(2005, 3, 7));
  // Without a year the current year is taken; surrounding spaces are ignored.
  EXPECT_EQ(Str2Date(" 3/7 "), EncodeDate(ThisYear(), 3, 7));
}

TEST_F(DateTimeTest, BadDatesRaiseOnlyWhileAskedTo) {
  // Each input fails differently: letters, a day past the month's end, month 13, too many parts, a
  // five-digit year, a lone number, an unknown separator, an unknown month name.
  for (const char* Bad :
       {"abc", "2/30/2001", "13/1/2001", "1/1/1/1", "1/1/20011", "1", "1#2#2001", "Foo 7, 2005"}) {
    SCOPED_TRACE(Bad);
    VYKRaiseDateError = true;
    EXPECT_THROW(Str2Date(Bad), vcl::EConvertError);
    EXPECT_THROW(StrFormat2Date(Bad, "m/d/yyyy"), vcl::EConvertError);
    VYKRaiseDateError = false;
    // With raising off, a failed parse returns 0, the same value as the day-zero date.
    EXPECT_EQ(Str2Date(Bad), 0);
    EXPECT_EQ(StrFormat2Date(Bad, "m/d/yyyy"), 0);
  }
  VYKRaiseDateError = true;
  try {
    Str2Date("abc");
  } catch (const vcl::EConvertError& E) { EXPECT_EQ(E.Message(), "'abc' is not a valid date"); }
  EXPECT_THROW(Str2Date(""), vcl::EConvertError);
  EXPECT_THROW(Str2Time(""), vcl::EConvertError);
  EXPECT_THROW(Str2Time("25:00"), vcl::EConvertError);
  EXPECT_THROW(Str2Time("10:61"), vcl::EConvertError);
  // An hour of 13 or more can't be combined with PM.
  EXPECT_THROW(Str2Time("13:00 PM"), vcl::EConvertError);
  EXPECT_THROW(Str2Time("10:00:00:000:1"), vcl::EConvertError);
  VYKRaiseDateError = false;
  EXPECT_EQ(Str2Time("xyz"), 0);
  EXPECT_EQ(Str2Time("25:00"), 0);
}

TEST_F(DateTimeTest, ZeroIsBlankWhileBlankWhenZero) {
  VYKBlankWhenZero = true;
  EXPECT_EQ(Date2Str(0), "");
  EXPECT_EQ(Date2FormatStr(0.5, "dddd"), ""); // the zero day, whatever the time
  EXPECT_EQ(Time2Str(0), "");
  EXPECT_EQ(Time2FormatStr(45000.0, "hh:nn"), ""); // midnight
  // With blank-when-zero on, blank or whitespace-only text reads as 0 without an error.
  EXPECT_EQ(Str2Date(""), 0);
  EXPECT_EQ(StrFormat2Date(" ", "yyyy"), 0);
  EXPECT_EQ(Str2Time(""), 0);
  // Day 1 and noon are non-zero, so they are still written.
  EXPECT_NE(Date2Str(1), "");
  EXPECT_NE(Time2Str(0.5), "");
  VYKBlankWhenZero = false;
  // Zero is the TDateTime epoch in the default month-first format; its time part, midnight, is
  // written as 12 AM.
  EXPECT_EQ(Date2Str(0), "12/30/1899");
  EXPECT_EQ(Time2Str(0), "12:00:00 AM");
}

TEST_F(DateTimeTest, TimesRoundTripInTheSystemAndCustomFormats) {
  const char* Formats[] = {"h:mm AMPM", "h:mm:ss AMPM", "hh:nn:ss", "hh:nn:ss.zzz",
                           "h:nn a/p",  "hh 'h' nn",    "t",        "tt"};
  // A fixed seed makes a failure repeat with the same values.
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> Ms(0, vcl::MSecsPerDay - 1);
  for (const char* F : Formats)
    for (int K = 0; K < 200; ++K) {
      // V is a whole number of milliseconds within one day, as a day fraction.
      const vcl::TDateTime V = Ms(Rng) / static_cast<double>(vcl::MSecsPerDay);
      SCOPED_TRACE(testing::Message() << F << " " << V);
      const String Text = Time2FormatStr(V, F);
      // Str2Time reads every format's text without being told the format, AM/PM and literal 'h'
      // variants included.
      const vcl::TDateTime Back = Str2Time(Text);
      EXPECT_EQ(Time2FormatStr(Back, F), Text);
      EXPECT_LE(V - Back, 1.0 / vcl::MinsPerDay); // never later, at most the dropped precision
      // Back may exceed V only by floating rounding, never by a whole unit.
      EXPECT_GE(V - Back, -1e-9);
    }
  // With '.' as time separator, "hh:nn:ss" writes dots and Str2Time must read them back; colons
  // are still read, and a dot after the seconds then reads as a fraction of a second.
  vcl::FormatSettings.TimeSeparator = '.';
  EXPECT_EQ(Str2Time(Time2FormatStr(EncodeTime(23, 59, 58, 0), "hh:nn:ss")), EncodeTime(23, 59, 58, 0));
  // 12 AM is midnight (0) and 12 PM noon (0.5); minutes and seconds may be left out.
  EXPECT_EQ(Str2Time("12:00 am"), 0);
  EXPECT_EQ(Str2Time("12 PM"), 0.5);
  EXPECT_EQ(Str2Time("10:30:15.5"), EncodeTime(10, 30, 15, 500));
}

TEST_F(DateTimeTest, MonthArithmeticClampsToTheMonthEnd) {
  struct Case {
    // Each case names the function to call, so the adding and subtracting forms of every unit
    // share one table.
    vcl::TDateTime (*Fn)(vcl::TDateTime, vcl::Integer);
    vcl::TDateTime From;
    vcl::Integer N;
    vcl::TDateTime To;
  };
  // When the start day doesn't exist in the target month the result is that month's last day: 31
  // January plus one month is 28 February in 2023 and 29 February in 2024. A quarter moves three
  // months, a semester six.
  const Case Cases[] = {
      {AddMonths, EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
      {AddMonths, EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
      {SubtractMonths, EncodeDate(2024, 3, 31), 1, EncodeDate(2024, 2, 29)},
      {AddMonths, EncodeDate(2024, 12, 15), 1, EncodeDate(2025, 1, 15)},
      {AddQuarters, EncodeDate(2023, 11, 30), 1, EncodeDate(2024, 2, 29)},
      {SubtractQuarters, EncodeDate(2024, 5, 31), 2, EncodeDate(2023, 11, 30)},
      {AddSemesters, EncodeDate(2023, 8, 31), 1, EncodeDate(2024, 2, 29)},
      {SubtractSemesters, EncodeDate(2024, 8, 31), 1, EncodeDate(2024, 2, 29)},
      {AddYrs, EncodeDate(2024, 2, 29), 1, EncodeDate(2025, 2, 28)},
      {SubtractYrs, EncodeDate(2024, 2, 29), 4, EncodeDate(2020, 2, 29)},
      {AddDays, EncodeDate(2024, 2, 28), 2, EncodeDate(2024, 3, 1)},
      {SubtractDays, EncodeDate(2024, 3, 1), 1, EncodeDate(2024, 2, 29)},
      {AddWeeks, EncodeDate(2024, 12, 30), 1, EncodeDate(2025, 1, 6)},
      {SubtractWeeks, EncodeDate(2025, 1, 6), 2, EncodeDate(2024, 12, 23)},
  };
  for (const Case& C : Cases) EXPECT_EQ(C.Fn(C.From, C.N), C.To) << vcl::DateToStr(C.From) << " " << C.N;
  // The time of day stays.
  EXPECT_EQ(AddMonths(EncodeDate(2023, 1, 31) + 0.75, 1), EncodeDate(2023, 2, 28) + 0.75);
  // Results past year 9999 or before year 1, and a count so large the year itself would overflow,
  // raise EConvertError.
  EXPECT_THROW(AddYrs(EncodeDate(9999, 1, 1), 1), vcl::EConvertError);
  EXPECT_THROW(SubtractMonths(EncodeDate(1, 1, 1), 1), vcl::EConvertError);
  EXPECT_THROW(AddYrs(EncodeDate(2000, 1, 1), INT32_MAX), vcl::EConvertError);
}

TEST_F(DateTimeTest, TimeArithmetic) {
  // Hours past midnight carry into the next day: 22:00 + 3 h is day 1 at 01:00. Results are plain
  // day fractions and may go negative: 00:10 - 30 min gives minus 20 minutes.
  EXPECT_NEAR(AddHrs(EncodeTime(22, 0, 0, 0), 3), 1 + EncodeTime(1, 0, 0, 0), 1e-12);
  EXPECT_NEAR(SubtractMins(EncodeTime(0, 10, 0, 0), 30), -EncodeTime(0, 20, 0, 0), 1e-12);
  // Amounts may be fractional.
  EXPECT_NEAR(AddSecs(0.5, 1.5), 0.5 + 1.5 / 86400, 1e-15);
  EXPECT_NEAR(SubtractSecs(0.5, 30), 0.5 - 30.0 / 86400, 1e-15);
  EXPECT_NEAR(AddMins(0, 90), 1.5 / 24, 1e-15);
  EXPECT_NEAR(SubtractHrs(0.5, 0.5), 11.5 / 24, 1e-15);
}

TEST_F(DateTimeTest, DaysOfWeekAndNames) {
  // DOW counts Sunday 1 to Saturday 7 and ISO counts Monday 1 to Sunday 7; converting there and
  // back returns each day unchanged.
  for (Word D = 1; D <= 7; ++D) EXPECT_EQ(ISODOW2DOW(DOW2ISODOW(D)), D);
  EXPECT_EQ(DOW2ISODOW(1), 7);
  EXPECT_EQ(DOW2ISODOW(2), 1);
  EXPECT_EQ(ISODOW2DOW(7), 1);
  // Out-of-range input maps to 0 in both directions.
  EXPECT_EQ(DOW2ISODOW(0), 0);
  EXPECT_EQ(ISODOW2DOW(8), 0);
  EXPECT_EQ(ISODayOfWeek(EncodeDate(2024, 1, 1)), 1); // a Monday
  EXPECT_EQ(ISODayOfWeek(EncodeDate(2024, 1, 7)), 7);
  EXPECT_EQ(DayName2DOW("sunday"), 1);
  // Names match ignoring case and surrounding spaces, and short names count; a near miss or empty
  // text gives 0.
  EXPECT_EQ(DayName2DOW(" SAT "), 7);
  EXPECT_EQ(DayName2DOW("Sundae"), 0);
  EXPECT_EQ(DayName2DOW(""), 0);
  EXPECT_EQ(MonthName2Month("jan"), 1);
  EXPECT_EQ(MonthName2Month("December"), 12);
  EXPECT_EQ(MonthName2Month("13"), 0);
  // Month names come from FormatSettings, so a changed entry is found as month 3, and case is
  // ignored for its non-ASCII letter too.
  vcl::FormatSettings.LongMonthNames[3] = "M\xE4rz";
  EXPECT_EQ(MonthName2Month("M\xC4RZ"), 3);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  Word Y = 0, M = 0, D = 0;
  vcl::DecodeDate(vcl::Date(), Y, M, D);
  EXPECT_EQ(ThisYear(), Y);
  EXPECT_EQ(ThisMonth(), M);
}

// Joins the two 32-bit halves of a FILETIME into one count of 100-nanosecond ticks; FromTicks
// splits it again.
uint64_t Ticks(const FILETIME& F) { return (uint64_t{F.dwHighDateTime} << 32) | F.dwLowDateTime; }
FILETIME FromTicks(uint64_t T) {
  FILETIME F;
  F.dwLowDateTime = static_cast<vcl::DWORD>(T);
  F.dwHighDateTime = static_cast<vcl::DWORD>(T >> 32);
  return F;
}

TEST_F(DateTimeTest, FileTimeIsExactAtItsZeroAndAtFarDates) {
  // FILETIME counts from 1601-01-01, which is FileTimeZeroDate; tick 0 maps to it both ways.
  EXPECT_EQ(EncodeDate(1601, 1, 1), FileTimeZeroDate);
  EXPECT_EQ(Ticks(DateTime2FileTime(FileTimeZeroDate)), 0u);
  EXPECT_EQ(FileTime2DateTime(FILETIME{}), FileTimeZeroDate);
  struct Case {
    vcl::TDateTime Value;
    uint64_t Ticks;
  };
  const Case Cases[] = {
      {EncodeDate(1601, 1, 1) - EncodeTime(0, 0, 0, 1), 10000}, // 00:00:00.001 on the first day
      {EncodeDate(1601, 1, 2), 864000000000},                   // one day later
      {EncodeDate(1899, 12, 30), 94353120000000000},            // the zero TDateTime
      {EncodeDate(1970, 1, 1), 116444736000000000},             // the Unix epoch
      {EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999), 2650467743999990000}, // the last millisecond
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ticks);
    EXPECT_EQ(Ticks(DateTime2FileTime(C.Value)), C.Ticks);
    EXPECT_EQ(FileTime2DateTime(FromTicks(C.Ticks)), C.Value);
  }
  // The day before tick 0 and the first day past 9999 raise, as do tick counts past the last
  // millisecond of 9999 and the largest 64-bit count.
  EXPECT_THROW(DateTime2FileTime(FileTimeZeroDate - 1), vcl::EConvertError); // 1600-12-31
  EXPECT_THROW(DateTime2FileTime(2958466.0), vcl::EConvertError);            // 10000-01-01
  EXPECT_THROW(FileTime2DateTime(FromTicks(2650467744000000000)), vcl::EConvertError);
  EXPECT_THROW(FileTime2DateTime(FromTicks(UINT64_MAX)), vcl::EConvertError);
}

TEST_F(DateTimeTest, FileTimeRoundTripsOverTheWholeRange) {
  std::mt19937_64 Rng(42);
  // 2650467744000000000 is the first tick past the accepted range, so EndMs is the number of
  // milliseconds in it; each sample is a whole millisecond times 10000 ticks.
  const uint64_t EndMs = 2650467744000000000 / 10000;
  std::uniform_int_distribution<uint64_t> AnyMs(0, EndMs - 1);
  for (int K = 0; K < 20000; ++K) {
    const uint64_t T = AnyMs(Rng) * 10000;
    // ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(Ticks(DateTime2FileTime(FileTime2DateTime(FromTicks(T)))), T);
  }
  // Every TDateTime away from the years around 1899 keeps its value through a FILETIME.
  std::uniform_real_distribution<double> Modern(8192.0, 2958465.9), Old(-109205.0, -8192.0);
  for (int K = 0; K < 20000; ++K) {
    const double A = Modern(Rng), B = Old(Rng);
    ASSERT_EQ(FileTime2DateTime(DateTime2FileTime(A)), A) << A;
    ASSERT_EQ(FileTime2DateTime(DateTime2FileTime(B)), B) << B;
  }
}

} // namespace
