/*
 * Checks that reading a named system locale fills TFormatSettings with its separators, date and
 * time patterns, currency layout and month and day names, and that formatting and parsing then
 * follow those settings; a last test checks the built-in defaults. The fixture compiles the three
 * needed locales once per suite with localedef and points LOCPATH at them before any test looks
 * one up. If a build fails, every fixture test is skipped rather than failed, and LOCPATH is
 * removed after the suite.
 */
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace vcl;

// glibc's newlocale keeps the parsed LOCPATH list for good when LOCPATH is set (an argz buffer
// per call); that is the C library's, not ours, so the leak checker is told to ignore it.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {
namespace fs = std::filesystem;

// Only the C locales are installed on the build machines, so the tests compile the locales they
// need with localedef into a folder next to the test program and point LOCPATH at it.
class SysUtilsLocale : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The folder sits two levels above the running executable (e.g. /b/tests/run gives
    // /b/test-locales), so each run of the program finds the same folder again.
    fs::path Exe = fs::read_symlink("/proc/self/exe");
    Dir = Exe.parent_path().parent_path() / "test-locales";
    fs::create_directories(Dir);
    for (const char* Name : {"de_DE", "fr_FR", "en_US"}) {
      fs::path Target = Dir / (String(Name) + ".UTF-8");
      // A locale whose LC_TIME file already exists was built by an earlier run and is not compiled
      // again.
      if (fs::exists(Target / "LC_TIME")) continue;
      // Output is discarded, and the target is single-quoted so a path with spaces survives the
      // shell.
      String Cmd = "localedef -i " + String(Name) + " -f UTF-8 '" + Target.string() + "' >/dev/null 2>&1";
      // A zero exit status without an LC_TIME file also counts as failure; one failed locale marks
      // the whole suite unavailable.
      if (std::system(Cmd.c_str()) != 0 || !fs::exists(Target / "LC_TIME")) Available = false;
    }
    // Set only after the builds and overwriting any inherited value, so later lookups read this
    // folder.
    setenv("LOCPATH", Dir.c_str(), 1);
  }
  static void TearDownTestSuite() { unsetenv("LOCPATH"); }
  void SetUp() override {
    // Skipping here keeps every test body from running against a locale that could not be built.
    if (!Available) GTEST_SKIP() << "localedef could not build the test locales";
  }
  static inline fs::path Dir;
  // Starts true and only SetUpTestSuite clears it; shared by all tests of the suite.
  static inline bool Available = true;
};
} // namespace

TEST_F(SysUtilsLocale, GermanSettings) {
  TFormatSettings S = GetLocaleFormatSettings("de_DE.UTF-8");
  EXPECT_EQ(S.CurrencyString, "\x80"); // the euro sign in Windows-1252
  // Layout 3 puts the symbol after the amount with a space, and negative layout 8 adds a leading
  // minus, which gives the text checked below for -1234.5.
  EXPECT_EQ(S.CurrencyFormat, 3);
  EXPECT_EQ(S.NegCurrFormat, 8);
  EXPECT_EQ(S.DecimalSeparator, ',');
  EXPECT_EQ(S.ThousandSeparator, '.');
  EXPECT_EQ(S.CurrencyDecimals, 2);
  EXPECT_EQ(S.DateSeparator, '.');
  EXPECT_EQ(S.TimeSeparator, ':');
  EXPECT_EQ(S.ShortDateFormat, "dd.MM.yyyy");
  EXPECT_EQ(S.LongDateFormat, "dddd, d. MMMM yyyy");
  EXPECT_EQ(S.ShortTimeFormat, "hh:mm");
  EXPECT_EQ(S.LongTimeFormat, "hh:mm:ss");
  EXPECT_EQ(S.TimeAMString, "");
  // Name arrays start at 1: month 3 is March, day 1 is Sunday and day 7 is Saturday.
  EXPECT_EQ(S.LongMonthNames[3], "M\xE4rz");
  EXPECT_EQ(S.ShortDayNames[1], "So");
  EXPECT_EQ(S.LongDayNames[7], "Samstag");
  TDateTime T = EncodeDate(2024, 3, 5) + EncodeTime(18, 0, 0, 0);
  // The text is ShortDateFormat and LongTimeFormat joined by a space.
  EXPECT_EQ(DateTimeToStr(T, S), "05.03.2024 18:00:00");
  EXPECT_EQ(FormatDateTime("dddddd", T, S), "Dienstag, 5. M\xE4rz 2024");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, S), "-1.234,50 \x80");
  // Single-digit day and month are accepted even though the pattern writes dd.MM.
  EXPECT_EQ(StrToDate("5.3.2024", S), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToFloat("1234,5", S), 1234.5L);
}

TEST_F(SysUtilsLocale, FrenchGroupsWithNoBreakSpace) {
  TFormatSettings S;
  ASSERT_TRUE(GetLocaleFormatSettings("fr_FR.UTF-8", S));
  EXPECT_EQ(S.ThousandSeparator, '\xA0');
  EXPECT_EQ(S.ShortDateFormat, "dd/MM/yyyy");
  EXPECT_EQ(S.LongMonthNames[8], "ao\xFBt");
  EXPECT_EQ(S.LongDayNames[1], "dimanche");
  // The literal is split because the hex digits 234 would otherwise join the \xA0 escape.
  EXPECT_EQ(FloatToStrF(1234567.5, ffNumber, 15, 1, S), "1\xA0"
                                                        "234\xA0"
                                                        "567,5");
}

TEST_F(SysUtilsLocale, UnitedStatesFromTheLocaleUsesTwelveHours) {
  TFormatSettings S = GetLocaleFormatSettings("en_US.UTF-8");
  EXPECT_EQ(S.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(S.LongTimeFormat, "hh:mm:ss AMPM");
  EXPECT_EQ(S.TimePMString, "PM");
  EXPECT_EQ(S.CurrencyString, "$");
  EXPECT_EQ(S.CurrencyFormat, 0);
  // Hour 15 becomes 03 in twelve-hour form, hh pads it, and the PM string is appended.
  EXPECT_EQ(TimeToStr(EncodeTime(15, 4, 5, 0), S), "03:04:05 PM");
}

TEST_F(SysUtilsLocale, UnknownLocale) {
  TFormatSettings S = DefaultFormatSettings();
  S.CurrencyString = "unchanged";
  // The bool overload reports failure and leaves the settings as they were; the value-returning
  // overload raises instead.
  EXPECT_FALSE(GetLocaleFormatSettings("xx_NOPE.UTF-8", S));
  EXPECT_EQ(S.CurrencyString, "unchanged");
  try {
    GetLocaleFormatSettings("xx_NOPE.UTF-8");
    FAIL();
  } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), "Locale 'xx_NOPE.UTF-8' is not available"); }
}

TEST(SysUtilsDefaults, ClassicUnitedStatesSettings) {
  TFormatSettings S = DefaultFormatSettings();
  EXPECT_EQ(S.CurrencyString, "$");
  EXPECT_EQ(S.ShortDateFormat, "M/d/yyyy");
  EXPECT_EQ(S.LongDateFormat, "dddd, MMMM d, yyyy");
  EXPECT_EQ(S.ShortTimeFormat, "h:mm AMPM");
  EXPECT_EQ(S.LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(S.TwoDigitYearCenturyWindow, 50);
  EXPECT_EQ(S.ShortMonthNames[12], "Dec");
  EXPECT_EQ(S.LongDayNames[1], "Sunday");
  EXPECT_EQ(FormatSettings.ShortDateFormat, S.ShortDateFormat); // the process starts with them
  EXPECT_FALSE(SysLocale.FarEast);
}
