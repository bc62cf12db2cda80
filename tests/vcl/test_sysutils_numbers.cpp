/*
 * Exercises floating-point and Currency conversion to and from text against the default settings.
 * Each test gets its own copy of those settings in the fixture, so separators and layouts changed
 * inside a test go away with it. The tests cover rounding by the exact binary value across four
 * formatters, classic FloatToStrF results, FormatFloat sections and literals, exact Currency
 * output, the currency layouts, parsing of floats and currencies, and a format-then-parse round
 * trip. The last test changes the global FormatSettings and puts it back.
 */
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vcl;

namespace {
class SysUtilsNumbers : public ::testing::Test {
protected:
  // Google Test builds a new fixture object for every test, so the edits to FS in later tests
  // never reach another test.
  TFormatSettings FS = DefaultFormatSettings();
};
} // namespace

// 1.005 and 2.675 are stored just below the half; 0.125 and 1234.5 are exact halves and round away
// from zero. Every formatter must produce the same digits.
TEST_F(SysUtilsNumbers, RoundingFollowsTheExactBinaryValueEverywhere) {
  struct Case {
    double V;
    // The expected text with two decimals, shared by all four formatters below.
    const char* Two;
  };
  // For example 1.125 is an exact binary half and goes up to 1.13, while 1.115 gives 1.11 because
  // its double lies below the half.
  const Case Cases[] = {{1.005, "1.00"}, {2.675, "2.67"},    {0.125, "0.13"}, {-0.125, "-0.13"},
                        {1.115, "1.11"}, {1.125, "1.13"},    {0.045, "0.04"}, {99.995, "100.00"},
                        {8.345, "8.35"}, {1.0049999, "1.00"}};
  for (const Case& C : Cases) {
    // Printing C.V on failure shows which case broke.
    EXPECT_EQ(FloatToStrF(C.V, ffFixed, 15, 2, FS), C.Two) << C.V;
    EXPECT_EQ(FormatFloat("0.00", C.V, FS), C.Two) << C.V;
    EXPECT_EQ(Format("%.2f", {C.V}, FS), C.Two) << C.V;
    EXPECT_EQ(FloatToStrF(C.V, ffNumber, 15, 2, FS), C.Two) << C.V;
  }
  // 1.345 is below the half as a double but above it as an Extended.
  EXPECT_EQ(FloatToStrF(1.345, ffFixed, 18, 2, FS), "1.34");
  // Only the L suffix differs from the line above: the argument becomes an Extended, so rounding
  // sees the wider value.
  EXPECT_EQ(FloatToStrF(1.345L, ffFixed, 18, 2, FS), "1.35");
  EXPECT_EQ(FormatFloat("0.00", 1.345L, FS), "1.35");
}

// Cases where the classic behaviour is kept although Free Pascal answers differently.
TEST_F(SysUtilsNumbers, ClassicFloatToStrF) {
  struct Case {
    long double V;
    TFloatFormat F;
    int P, D;
    const char* Expected;
  };
  // Trace of the first case: precision 4 keeps four significant digits, so 1234.5 rounds to 1235,
  // and the four decimals are then padded with zeros to 1235.0000.
  const Case Cases[] = {
      {1234.5, ffFixed, 4, 4, "1235.0000"},         // precision limits the significant digits
      {3.14159265358979, ffFixed, 4, 4, "3.1420"},  //   (Free Pascal: 3.1416)
      {1e15, ffFixed, 15, 2, "1E15"},               // more integer digits than precision: general
      {1234567.891, ffGeneral, 6, 2, "1.23457E06"}, // Digits = minimum exponent digits
      {1.5, ffExponent, 3, 0, "1.50E+0"},
      {-0.001, ffCurrency, 15, 0, "$0"}, // no negative zero
      {-0.001, ffFixed, 15, 2, "0.00"},
      {0.0, ffExponent, 4, 2, "0.000E+00"},
      {1e-5, ffGeneral, 15, 0, "0.00001"},
      {9.9999e-6, ffGeneral, 15, 0, "9.9999E-6"},
      {123456789012345678.0L, ffGeneral, 18, 0, "123456789012345678"},
      {1e4000L, ffGeneral, 15, 0, "1E4000"},
      {1.5e-4000L, ffExponent, 3, 4, "1.50E-4000"},
      {std::numeric_limits<long double>::denorm_min(), ffGeneral, 4, 0, "3.645E-4951"},
      {0.1L, ffGeneral, 18, 0, "0.1"},
      {0.1, ffGeneral, 18, 0, "0.100000000000000006"}, // the double's binary value shows at 18 digits
  };
  // P is the precision and D the digits argument; the value is cast to double only for the failure
  // message.
  for (const Case& C : Cases)
    EXPECT_EQ(FloatToStrF(C.V, C.F, C.P, C.D, FS), C.Expected)
        << static_cast<double>(C.V) << " " << C.Expected;
  // NaN and the infinities are written as fixed words rather than digits.
  EXPECT_EQ(FloatToStr(NAN, FS), "NAN");
  EXPECT_EQ(FloatToStr(INFINITY, FS), "INF");
  EXPECT_EQ(FloatToStr(-INFINITY, FS), "-INF");
  // A negative zero prints without its sign.
  EXPECT_EQ(FloatToStr(-0.0, FS), "0");
}

TEST_F(SysUtilsNumbers, ClassicFormatFloatSections) {
  struct Case {
    const char* Fmt;
    double V;
    const char* Expected;
  };
  // Sections are positive;negative;zero, separated by ';'. For instance "00-00" with 1234 fills
  // the zeros from the left and keeps '-' as a literal, giving 12-34, and "#" with 0 prints
  // nothing because '#' shows no insignificant digit.
  const Case Cases[] = {
      {"0.0;-0.0;'zero'", 0.001, "zero"}, // rounds to zero: the zero section
      {"0.0;(0.0)", -0.01, "0.0"},        // rounds to zero without a zero section: positive, no sign
      {"0.00", -0.001, "0.00"},
      {"#,##0.00;;Zero", -1234.5, "-1,234.50"}, // empty negative section: positive section with '-'
      {"#,##0.00;;Zero", 0, "Zero"},
      {"0.#", 0.001, "0"},
      {"0.000E-00", 0.000012345, "1.234E-05"}, // exact value 1.2344999...E-05
      {"##0.0E+0", 0, "0.0E+0"},
      {"00-00", 1234, "12-34"},
      {".00", 1.5, "1.50"},
      {"#", 0, ""},
      {"0", 1.5e20, "1.5E20"},
      {"#,##0", 1234567890123.0, "1,234,567,890,123"},
      {"0.00 'm'\"s\"", 2.5, "2.50 ms"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FormatFloat(C.Fmt, C.V, FS), C.Expected) << C.Fmt << " " << C.V;
  // Changes the separators to check that FormatFloat groups and splits with whatever FS holds.
  FS.DecimalSeparator = ',';
  FS.ThousandSeparator = '.';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, FS), "1.234.567,89");
  // A zero ThousandSeparator makes ffNumber emit no grouping at all.
  FS.ThousandSeparator = 0;
  EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 1, FS), "1234567,9");
}

TEST_F(SysUtilsNumbers, CurrencyFormattingIsExact) {
  struct Case {
    // Raw is the value in ten-thousandths, e.g. 12345678 is 1234.5678.
    int64_t Raw;
    const char* General;
    const char* Fixed2;
    const char* Fmt;
  };
  // A double cannot hold the 19 digits of INT64_MAX or INT64_MIN, so the expected text shows the
  // formatting works on the integer itself; -50 (that is -0.005) rounds away from zero to -0.01.
  const Case Cases[] = {
      {12345678, "1234.5678", "1234.57", "1,234.568"},
      {-50, "-0.005", "-0.01", "-0.005"},
      {INT64_MAX, "922337203685477.5807", "922337203685477.58", "922,337,203,685,477.581"},
      {INT64_MIN, "-922337203685477.5808", "-922337203685477.58", "-922,337,203,685,477.581"},
      {0, "0", "0.00", "0.000"},
  };
  for (const Case& C : Cases) {
    Currency V = Currency::FromRaw(C.Raw);
    EXPECT_EQ(CurrToStr(V, FS), C.General);
    EXPECT_EQ(CurrToStrF(V, ffFixed, 2, FS), C.Fixed2);
    EXPECT_EQ(FormatCurr("#,##0.000", V, FS), C.Fmt);
  }
  // -12345000 is -1234.5, and the default negative layout puts it in parentheses with the symbol
  // in front.
  EXPECT_EQ(CurrToStrF(Currency::FromRaw(-12345000), ffCurrency, 2, FS), "($1,234.50)");
}

TEST_F(SysUtilsNumbers, CurrencyLayouts) {
  // Pos is indexed by CurrencyFormat 0..3 and Neg by NegCurrFormat 0..15; 15000 raw is 1.5.
  const char* Pos[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  const char* Neg[] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                       "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                       "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  for (int I = 0; I < 4; ++I) {
    FS.CurrencyFormat = static_cast<Byte>(I);
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2, FS), Pos[I]);
    // The Currency path must give the same layout as the floating path.
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(15000), ffCurrency, 2, FS), Pos[I]);
  }
  for (int I = 0; I < 16; ++I) {
    FS.NegCurrFormat = static_cast<Byte>(I);
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2, FS), Neg[I]) << I;
  }
}

TEST_F(SysUtilsNumbers, ParseFloat) {
  struct Case {
    const char* S;
    bool Ok;
    long double V;
  };
  // Blanks around the number, a missing integer or fraction part and an exponent are accepted;
  // 1e5000 is out of Extended range, and the INF word printed for infinity is not accepted back.
  const Case Cases[] = {{" 1.5 ", true, 1.5L}, {"-.5", true, -0.5L},      {"5.", true, 5},
                        {"1E+3", true, 1000},  {"1e-400", true, 1e-400L}, {"1e5000", false, 0},
                        {"1,5", false, 0},     {"1.2.3", false, 0},       {"", false, 0},
                        {".", false, 0},       {"1e", false, 0},          {"- 1", false, 0},
                        {"INF", false, 0},     {"0.1", true, 0.1L}};
  for (const Case& C : Cases) {
    // Preset to -99 so a failed parse is not confused with a real result; the value is checked
    // only on success.
    Extended V = -99;
    EXPECT_EQ(TryStrToFloat(C.S, V, FS), C.Ok) << C.S;
    if (C.Ok) { EXPECT_EQ(V, C.V) << C.S; }
  }
  FS.DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("1,25", FS), 1.25L);
  Extended Dot;
  // With ',' as the decimal separator the dot is no longer accepted.
  EXPECT_FALSE(TryStrToFloat("1.25", Dot, FS));
  Double D;
  // The Double overload rejects a value beyond a double's range although an Extended could hold
  // it.
  EXPECT_FALSE(TryStrToFloat("1e400", D, FS));
  EXPECT_EQ(StrToFloatDef("x", 7, FS), 7);
  try {
    // The one-argument form reads the global FormatSettings.
    StrToFloat("abc");
    FAIL();
  } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), "'abc' is not a valid floating point value"); }
}

TEST_F(SysUtilsNumbers, ParseCurrencyExactly) {
  struct Case {
    const char* S;
    bool Ok;
    int64_t Raw;
  };
  // Input is rounded to four decimals half to even: 0.00005 is half a unit and goes to 0, 0.00015
  // is 1.5 units and goes to 2, 0.000051 is above half and gives 1; 0.1 gives exactly 1000, and
  // one unit past INT64_MAX is rejected.
  const Case Cases[] = {{"1234.5678", true, 12345678},
                        {"0.00005", true, 0},
                        {"0.00015", true, 2},
                        {"-0.00025", true, -2},
                        {"0.000051", true, 1},
                        {"1e2", true, 1000000},
                        {"922337203685477.5807", true, INT64_MAX},
                        {"922337203685477.5808", false, 0},
                        {"-922337203685477.5808", true, INT64_MIN},
                        {"1e300", false, 0},
                        {"1e-300", true, 0},
                        {"abc", false, 0},
                        {"0.1", true, 1000}};
  for (const Case& C : Cases) {
    Currency V;
    EXPECT_EQ(TryStrToCurr(C.S, V, FS), C.Ok) << C.S;
    if (C.Ok) { EXPECT_EQ(V.Value, C.Raw) << C.S; }
  }
  EXPECT_THROW(StrToCurr("1.2.3", FS), EConvertError);
  EXPECT_EQ(StrToCurrDef("x", Currency::FromRaw(5), FS).Value, 5);
}

TEST_F(SysUtilsNumbers, FormattedValuesParseBack) {
  for (double V : {0.1, 1.0 / 3, 123456.789, -2.5e-7, 6.02214076e23}) {
    // Seventeen significant digits are enough to identify any double, so parsing the text must
    // give the same double back.
    Extended Back = StrToFloat(FloatToStrF(V, ffGeneral, 17, 0, FS), FS);
    EXPECT_EQ(static_cast<double>(Back), V);
  }
}

TEST_F(SysUtilsNumbers, PlainFormsUseTheGlobalSettings) {
  // The plain overloads read the global settings; the copy is assigned back at the end so later
  // tests see the defaults.
  TFormatSettings Saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  EXPECT_EQ(StrToFloat("2,5"), 2.5L);
  FormatSettings = Saved;
  EXPECT_EQ(FloatToStr(1.5), "1.5");
}
