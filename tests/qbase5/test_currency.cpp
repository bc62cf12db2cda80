/*
 * Tests the currency text conversions for three amount types. TVYKCurrency and TVYKLongCurrency
 * count hundredths, and vcl::Currency counts raw ten-thousandths. Formatting follows global
 * switches (symbol use, four positive placements, sixteen negative layouts) together with the
 * locale separators and symbol. The fixture therefore fixes "," and "." and resets everything
 * after each test. The cases cover every layout, parser round trips, rounding, blank zero, parse
 * errors, overflow and float conversion.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qbase;

namespace {

class CurrencyTest : public ::testing::Test {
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

TEST_F(CurrencyTest, EveryPlacementAndNegativeLayout) {
  const char* Positive[] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
  const char* Negative[] = {"($1,234.50)", "-$1,234.50",  "$-1,234.50",   "$1,234.50-",
                            "(1,234.50$)", "-1,234.50$",  "1,234.50-$",   "1,234.50$-",
                            "-1,234.50 $", "-$ 1,234.50", "1,234.50 $-",  "$ 1,234.50-",
                            "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)"};
  for (int F = 0; F < 4; ++F) {
    VYKCurrencyFormatType = static_cast<TCurrencyFormatType>(F);
    // F indexes Positive directly. For example, placement 2 gives "$ 1,234.50".
    EXPECT_EQ(Currency2CEStr(TVYKCurrency{123450}, 2), Positive[F]);
  }
  for (int N = 0; N < 16; ++N) {
    VYKNegativeFormatType = static_cast<TNegativeFormatType>(N);
    EXPECT_EQ(Currency2CEStr(TVYKCurrency{-123450}, 2), Negative[N]);
  }
}

TEST_F(CurrencyTest, EveryLayoutRoundTripsForEveryAmountType) {
  const Int64 Hundredths[] = {0, 1, -1, 5, -99, 100, -12345, 123456789, -2147483647, 2147483647, INT32_MIN};
  // The symbols vary in length, and one contains a dot.
  for (const char* Symbol : {"$", "EUR", "kr.", "\x80"}) {
    vcl::FormatSettings.CurrencyString = Symbol;
    for (bool Use : {true, false})
      for (int F = 0; F < 4; ++F)
        for (int N = 0; N < 16; ++N)
          for (Int64 H : Hundredths) {
            SCOPED_TRACE(testing::Message()
                         << Symbol << " use " << Use << " cf " << F << " nf " << N << " " << H);
            VYKUseCurrencySymbol = Use;
            VYKCurrencyFormatType = static_cast<TCurrencyFormatType>(F);
            VYKNegativeFormatType = static_cast<TNegativeFormatType>(N);
            const auto Small = static_cast<TVYKCurrency>(H);
            EXPECT_EQ(Str2VYKCurrency(Currency2EStr(Small, 2)), Small);
            EXPECT_EQ(Str2VYKCurrency(Currency2CEStr(Small, 2)), Small);
            // Scaling by 1000003 moves each value far beyond 32 bits while staying inside Int64.
            // The 3-place format must still parse back.
            const TVYKLongCurrency Long = H * 1000003;
            EXPECT_EQ(Str2VYKLongCurrency(Currency2EStr(Long, 2)), Long);
            EXPECT_EQ(Str2VYKLongCurrency(Currency2CEStr(Long, 3)), Long);
            // The added (H % 7) * 13 fills the last places, so the 4-place format is exercised. H
            // = 5 gives raw 565, which is 0.0565.
            const vcl::Currency C = vcl::Currency::FromRaw(H * 100 + (H % 7) * 13);
            EXPECT_EQ(Str2Currency(Currency2EStr(C, 4)), C);
            EXPECT_EQ(Str2Currency(Currency2CEStr(C, 4)), C);
          }
  }
}

TEST_F(CurrencyTest, ExtremeAmountsRoundTrip) {
  // INT64_MIN must parse although its magnitude exceeds INT64_MAX.
  for (TVYKLongCurrency V : {INT64_MAX, INT64_MIN, INT64_MIN + 1})
    for (int N = 0; N < 16; ++N) {
      VYKNegativeFormatType = static_cast<TNegativeFormatType>(N);
      EXPECT_EQ(Str2VYKLongCurrency(Currency2CEStr(V, 2)), V);
      EXPECT_EQ(Str2Currency(Currency2CEStr(vcl::Currency::FromRaw(V), 4)).Value, V);
    }
}

TEST_F(CurrencyTest, DecimalPlacesRoundHalfAwayFromZeroOrPad) {
  VYKUseCurrencySymbol = false;
  // Halves round away from zero: 12.35 gives 12.4, -12.35 gives -12.4 and 12.50 gives 13.
  EXPECT_EQ(Currency2EStr(TVYKCurrency{1235}, 1), "12.4");
  EXPECT_EQ(Currency2EStr(TVYKCurrency{-1235}, 1), "-12.4");
  EXPECT_EQ(Currency2EStr(TVYKCurrency{1234}, 0), "12");
  EXPECT_EQ(Currency2EStr(TVYKCurrency{1250}, 0), "13");
  EXPECT_EQ(Currency2EStr(TVYKCurrency{5}, 4), "0.0500");
  EXPECT_EQ(Currency2EStr(vcl::Currency::FromRaw(123456), 2), "12.35");
  // Raw -4 is -0.0004, which rounds to zero and shows no minus sign.
  EXPECT_EQ(Currency2EStr(vcl::Currency::FromRaw(-4), 2), "0.00"); // no negative zero
  EXPECT_EQ(Currency2CEStr(TVYKLongCurrency{123456789}, 2), "1,234,567.89");
}

TEST_F(CurrencyTest, BlankZeroAndSymbolSettings) {
  VYKBlankWhenZero = true;
  EXPECT_EQ(Currency2EStr(TVYKCurrency{0}, 2), "");
  EXPECT_EQ(Currency2CEStr(vcl::Currency(), 2), "");
  EXPECT_EQ(Str2VYKCurrency(""), 0);
  EXPECT_EQ(Str2Currency("  ").Value, 0);
  VYKBlankWhenZero = false;
  EXPECT_EQ(Currency2EStr(TVYKCurrency{0}, 2), "$0.00");
  VYKUseCurrencySymbol = false;
  EXPECT_EQ(Currency2EStr(TVYKCurrency{-150}, 2), "-1.50");
  vcl::FormatSettings.ThousandSeparator = '.';
  vcl::FormatSettings.DecimalSeparator = ',';
  vcl::FormatSettings.CurrencyString = "EUR";
  VYKUseCurrencySymbol = true;
  VYKCurrencyFormatType = cfNumSpCurr;
  VYKNegativeFormatType = nfMinNumSpCurr;
  EXPECT_EQ(Currency2CEStr(TVYKCurrency{-123450}, 2), "-1.234,50 EUR");
  EXPECT_EQ(Str2VYKCurrency("-1.234,50 EUR"), -123450);
}

TEST_F(CurrencyTest, ParsersRoundExtraPlacesAndRejectOtherText) {
  // Extra places are rounded half away from zero: 1.235 gives 124 hundredths and 1.2349 gives 123.
  EXPECT_EQ(Str2VYKCurrency("1.235"), 124);
  EXPECT_EQ(Str2VYKCurrency("-1.235"), -124);
  EXPECT_EQ(Str2VYKCurrency("1.2349"), 123);
  // 0.00005 rounds up to one raw ten-thousandth.
  EXPECT_EQ(Str2Currency("0.00005").Value, 1);
  EXPECT_EQ(Str2VYKCurrency("12"), 1200);
  EXPECT_EQ(Str2VYKCurrency("-$ 12"), -1200);
  for (const char* Bad : {"abc", "$", "--1", "(-1)", "1.2.3", "1$2$", "((1))", "1 2x", "-", "$1-2"}) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(Str2VYKCurrency(Bad), vcl::EConvertError);
  }
  try {
    Str2Currency("abc");
  } catch (const vcl::EConvertError& E) { EXPECT_EQ(E.Message(), "'abc' is not a valid currency value"); }
}

TEST_F(CurrencyTest, OverflowIsReportedNeverWrapped) {
  // 21474836.47 is INT32_MAX hundredths and -21474836.48 is INT32_MIN. One hundredth further
  // raises EOverflow.
  EXPECT_EQ(Str2VYKCurrency("21,474,836.47"), INT32_MAX);
  EXPECT_EQ(Str2VYKCurrency("-21474836.48"), INT32_MIN);
  EXPECT_THROW(Str2VYKCurrency("21474836.48"), vcl::EOverflow);
  EXPECT_THROW(Str2VYKCurrency("-21474836.49"), vcl::EOverflow);
  EXPECT_THROW(Str2VYKLongCurrency("92233720368547758.08"), vcl::EOverflow);
  EXPECT_THROW(Str2Currency("922337203685477.5808"), vcl::EOverflow);
  EXPECT_THROW(Str2Currency("99999999999999999999999999999"), vcl::EOverflow);
  EXPECT_THROW(Float2VYKCurrency(21474836.48L), vcl::EOverflow);
  EXPECT_THROW(Float2VYKCurrency(-1e300L), vcl::EOverflow);
  EXPECT_THROW(Float2VYKCurrency(NAN), vcl::EOverflow);
  EXPECT_THROW(Float2VYKLongCurrency(1e30L), vcl::EOverflow);
  EXPECT_EQ(Float2VYKCurrency(21474836.47L), INT32_MAX);
}

TEST_F(CurrencyTest, FloatConversionsAreInverse) {
  // 12.345 gives 1235 and -0.125 gives -13, both rounded away from zero, while 0.004 gives 0.
  EXPECT_EQ(Float2VYKCurrency(12.345L), 1235);
  EXPECT_EQ(Float2VYKCurrency(-0.125L), -13);
  EXPECT_EQ(Float2VYKCurrency(0.004L), 0);
  EXPECT_EQ(Currency2Float(TVYKCurrency{1234}), 12.34L);
  for (TVYKCurrency C : {0, 1, -1, 99, 12345, -987654321, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(Float2VYKCurrency(Currency2Float(C)), C);
    // Also after the value passed through a double, as a float field stores it.
    EXPECT_EQ(Float2VYKCurrency(static_cast<double>(Currency2Float(C))), C);
  }
  for (TVYKLongCurrency C : {TVYKLongCurrency{123456789012345}, TVYKLongCurrency{-5}})
    EXPECT_EQ(Float2VYKLongCurrency(Currency2Float(C)), C);
}

TEST_F(CurrencyTest, SystemSettingsComeFromTheLocale) {
  vcl::FormatSettings.CurrencyString = "kr";
  vcl::FormatSettings.CurrencyFormat = 3;
  vcl::FormatSettings.NegCurrFormat = 8;
  String Str;
  TCurrencyFormatType F = cfCurrNum;
  TNegativeFormatType N = nfParCurrNum;
  // Locale CurrencyFormat 3 maps to cfNumSpCurr and NegCurrFormat 8 maps to nfMinNumSpCurr, the
  // layout at index 8 in the table above.
  GetCurrencySettings(Str, F, N);
  EXPECT_EQ(Str, "kr");
  EXPECT_EQ(F, cfNumSpCurr);
  EXPECT_EQ(N, nfMinNumSpCurr);
}

} // namespace
