/*
 * Tests the qbase number-text conversions: integer and floating-point formatting with and without
 * grouping, the parsers that read those texts back, scientific format, the word parser, the text
 * helpers, IntPower and VYKSign. The formatters read the global FormatSettings and the VYK
 * switches. The fixture therefore fixes the separators to "," and "." and restores the defaults
 * after each test.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qbase;

namespace {

class ConvertTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::FormatSettings = vcl::DefaultFormatSettings();
    vcl::FormatSettings.ThousandSeparator = ',';
    vcl::FormatSettings.DecimalSeparator = '.';
    TVYKSettings::Defaults().Apply();
  }
  void TearDown() override {
    TVYKSettings::Defaults().Apply();
    vcl::FormatSettings = vcl::DefaultFormatSettings();
  }
};

TEST_F(ConvertTest, IntegerFormatsFollowTheBlankAndSignSettings) {
  struct Case {
    Int64 Value;
    bool Blank, Plus;
    const char *Plain, *Grouped;
  };
  const Case Cases[] = {
      {0, false, false, "0", "0"},
      {0, true, true, "", ""},
      {0, false, true, "0", "0"},
      {42, false, true, "+42", "+42"},
      {-42, false, true, "-42", "-42"},
      {1234567, false, false, "1234567", "1,234,567"},
      {-1234567, true, false, "-1234567", "-1,234,567"},
      {999, false, false, "999", "999"},
      {1000, false, false, "1000", "1,000"},
      {INT64_MAX, false, true, "+9223372036854775807", "+9,223,372,036,854,775,807"},
      {INT64_MIN, false, false, "-9223372036854775808", "-9,223,372,036,854,775,808"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Plain);
    // The formatters read these globals, so they are set for each case.
    VYKBlankWhenZero = C.Blank;
    VYKNumPosSign = C.Plus;
    EXPECT_EQ(Int2EStr(C.Value), C.Plain);
    EXPECT_EQ(Int2CEStr(C.Value), C.Grouped);
    // The parser must accept whatever the formatter writes. A blank zero parses back to 0.
    EXPECT_EQ(Str2Int64(Int2EStr(C.Value)), C.Value);
    EXPECT_EQ(Str2Int64(Int2CEStr(C.Value)), C.Value);
  }
}

TEST_F(ConvertTest, IntegerGroupingUsesTheLocaleSeparator) {
  vcl::FormatSettings.ThousandSeparator = '.';
  vcl::FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(Int2CEStr(-1234567), "-1.234.567");
  EXPECT_EQ(Str2Int64("-1.234.567"), -1234567);
  // A zero separator turns grouping off.
  vcl::FormatSettings.ThousandSeparator = 0;
  EXPECT_EQ(Int2CEStr(1234567), "1234567");
}

TEST_F(ConvertTest, IntegerParserAcceptsSignsBlanksAndPercent) {
  struct Case {
    const char* Text;
    Int64 Value;
  };
  // The parser accepts a trailing minus, blanks, a percent sign at either end, leading zeros and
  // separators anywhere except at the start.
  const Case Cases[] = {{"", 0},        {"   ", 0},    {" 12 ", 12}, {"+12", 12},
                        {"12-", -12},   {"- 12", -12}, {"12%", 12},  {"%12", 12},
                        {"1,2,3", 123}, {"007", 7},    {"-0", 0},    {"9223372036854775807", INT64_MAX}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(Str2Int64(C.Text), C.Value);
  }
  for (const char* Bad :
       {"abc", "-", "+", "1.5", "12a", "--1", "+-1", ",12", "9223372036854775808", "1e3", "%"}) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(Str2Int64(Bad), vcl::EConvertError);
  }
  EXPECT_EQ(Str2Int64("-9223372036854775808"), INT64_MIN);
  try {
    Str2Int64("abc");
  } catch (const vcl::EConvertError& E) { EXPECT_EQ(E.Message(), "'abc' is not a valid integer value"); }
}

TEST_F(ConvertTest, FloatFormatsRoundTripThroughTheParser) {
  const Extended Values[] = {0, 1, -1, 0.5, -0.125, 12.345, 1234567.891, -98765.4321, 1e-7, 123456789012.25};
  for (bool Plus : {false, true})
    for (Extended V : Values)
      for (Byte Places : {0, 2, 4, 6}) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<double>(V) << " places " << int(Places) << " plus " << Plus);
        VYKNumPosSign = Plus;
        const String Plain = Float2EStr(V, Places), Grouped = Float2CEStr(V, Places);
        // The allowed error is half a display step. For example, 2 places give a step of 0.01, so
        // the result must lie within 0.005.
        const Extended Step = IntPower(10, -Places);
        EXPECT_LE(std::fabs(static_cast<double>(Str2Float(Plain) - V)), Step / 2 + 1e-12L);
        // Grouping must not change the parsed value.
        EXPECT_EQ(Str2Float(Plain), Str2Float(Grouped));
        // Formatting the parsed value again gives the same text.
        EXPECT_EQ(Float2EStr(Str2Float(Plain), Places), Plain);
      }
}

TEST_F(ConvertTest, FloatFormatsShowTheExpectedTexts) {
  EXPECT_EQ(Float2EStr(-1234.5L, 2), "-1234.50");
  EXPECT_EQ(Float2CEStr(-1234.5L, 2), "-1,234.50");
  EXPECT_EQ(Float2CEStr(1234567.0L, 0), "1,234,567");
  VYKNumPosSign = true;
  EXPECT_EQ(Float2EStr(2.5L, 1), "+2.5");
  // A value that rounds to zero loses its sign, so -0.001 also shows "0.00".
  EXPECT_EQ(Float2EStr(0.001L, 2), "0.00"); // rounds to zero: no sign
  EXPECT_EQ(Float2EStr(-0.001L, 2), "0.00");
  VYKBlankWhenZero = true;
  EXPECT_EQ(Float2EStr(0, 2), "");
  EXPECT_EQ(Float2CEStr(0, 2), "");
  EXPECT_EQ(SciFloat2EStr(0, 2), "");
  EXPECT_EQ(Str2Float(""), 0);
}

TEST_F(ConvertTest, ScientificFormatRoundTrips) {
  // The mantissa is rounded to the given places and the exponent has a sign and two digits. 1234.5
  // gives 1.2345, which becomes "1.23" at 2 places and "1.235" at 3.
  EXPECT_EQ(SciFloat2EStr(1234.5L, 2), "1.23E+03");
  EXPECT_EQ(SciFloat2EStr(-1234.5L, 3), "-1.235E+03");
  EXPECT_EQ(SciFloat2EStr(0.00025L, 1), "2.5E-04");
  EXPECT_EQ(SciFloat2EStr(0, 1), "0.0E+00");
  for (Extended V : {1.5e300L, -2.25e-300L, 6.02214076e23L, 1.0L})
    EXPECT_NEAR(static_cast<double>(Str2Float(SciFloat2EStr(V, 8)) / V), 1.0, 1e-8);
}

TEST_F(ConvertTest, FloatParserAcceptsTheTextsOfTheControls) {
  struct Case {
    const char* Text;
    Extended Value;
  };
  const Case Cases[] = {
      {"12.5%", 12.5L}, {"%12.5", 12.5L},  {" -1,234.5 ", -1234.5L}, {"+3", 3},     {"3-", -3}, {".5", 0.5L},
      {"5.", 5},        {"1.5E+03", 1500}, {"1.5e-3", 0.0015L},      {"2E3", 2000}, {"", 0},    {"-0.0", 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(Str2Float(C.Text), C.Value);
  }
  for (const char* Bad :
       {"abc", "1.2.3", "-", ".", "1e", "1e+", "E5", "1..2", "1,2.3,4", "12%%", "1e999999"}) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(Str2Float(Bad), vcl::EConvertError);
  }
}

TEST_F(ConvertTest, FloatParserFollowsTheLocaleSeparators) {
  vcl::FormatSettings.ThousandSeparator = '.';
  vcl::FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(Float2CEStr(-1234.5L, 2), "-1.234,50");
  EXPECT_EQ(Str2Float("-1.234,50"), -1234.5L);
  // With "," as the decimal separator, "1,2,3" has two decimal separators.
  EXPECT_THROW(Str2Float("1,2,3"), vcl::EConvertError);
}

TEST_F(ConvertTest, WordParserGivesZeroForNoNumber) {
  struct Case {
    const char* Text;
    Word Value;
  };
  // Str2Word never throws. It caps at 65535 and gives 0 for negatives and for text that is not a
  // number.
  const Case Cases[] = {{"12", 12}, {" 7 ", 7}, {"+5", 5},  {"300", 300}, {"70000", 65535}, {"", 0},
                        {"Jan", 0}, {"-3", 0},  {"12a", 0}, {"1 2", 0},   {"0", 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(Str2Word(C.Text), C.Value);
  }
}

TEST_F(ConvertTest, TextHelpers) {
  EXPECT_EQ(PadChLeftStr("42", '0', 6), "000042");
  // A text longer than the width is returned unchanged.
  EXPECT_EQ(PadChLeftStr("1234567", '0', 6), "1234567");
  EXPECT_EQ(PadChLeftStr("", '*', 3), "***");
  EXPECT_EQ(RightAfterStr("-42", 1), "42");
  EXPECT_EQ(RightAfterStr("abc", 3), "");
  EXPECT_EQ(RightAfterStr("abc", 0), "abc");
  EXPECT_EQ(RightAfterStr("abc", 10), "");
  EXPECT_EQ(VYKProperStr("hello WORLD"), "Hello World");
  // A hyphen starts a new word but an apostrophe does not. Letters after a digit are lower-cased.
  EXPECT_EQ(VYKProperStr("o'neil-SMITH 3RD"), "O'neil-Smith 3rd");
  EXPECT_EQ(VYKProperStr("\xE9LISE \xC9T\xC9"), "\xC9lise \xC9t\xE9"); // élise ÉTÉ -> Élise Été
  EXPECT_EQ(VYKProperStr(""), "");
}

TEST(MathTest, IntPowerAndSign) {
  EXPECT_EQ(IntPower(10, 2), 100);
  EXPECT_EQ(IntPower(10, 0), 1);
  // Zero to the power zero is 1, while a negative power of zero raises EZeroDivide.
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(2, 62), 4611686018427387904.0L);
  EXPECT_EQ(IntPower(2, -2), 0.25L);
  EXPECT_EQ(IntPower(-3, 3), -27);
  EXPECT_THROW(IntPower(0, -1), vcl::EZeroDivide);
  EXPECT_EQ(VYKSign(-12.994L), -1);
  EXPECT_EQ(VYKSign(0), 0);
  EXPECT_EQ(VYKSign(-0.0L), 0);
  EXPECT_EQ(VYKSign(1e-30L), 1);
  EXPECT_EQ(VYKSign(NAN), 0);
  // The whole units of an amount after rounding at two places, as the currency edits compute them.
  auto Units = [](Extended V) {
    // 12.996 plus 0.005 gives 13.001, truncated to 13. For -12.994, the magnitude 12.994 plus
    // 0.005 gives 12.999, truncated to 12, with sign -1.
    return VYKSign(V) * static_cast<Int64>(std::trunc(std::fabs(V) + 0.5L / IntPower(10, 2)));
  };
  EXPECT_EQ(Units(12.996L), 13);
  EXPECT_EQ(Units(-12.994L), -12);
}

} // namespace
