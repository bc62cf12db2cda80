/*
 * Tests Currency as an integer count of ten-thousandths with exact arithmetic, rounding half to
 * even and raised exceptions on overflow and zero division, plus set membership and arithmetic for
 * TCharSet and Set of an enum.
 */
#include "vcl/Types.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(Currency, ArithmeticIsExactInTenThousandths) {
  Currency A = Currency::FromExtended(0.1L), B = Currency::FromExtended(0.2L);
  EXPECT_EQ((A + B).Value, 3000);
  // The raw values 1000 and 2000 multiply to 2,000,000, which scaled back by 10000 gives 200.
  EXPECT_EQ((A * B).Value, 200); // 0.02
  EXPECT_EQ((Currency::FromInt(1) / Currency::FromInt(3)).Value, 3333);
  EXPECT_EQ((Currency::FromInt(2) / Currency::FromInt(3)).Value, 6667);
}

TEST(Currency, RoundsHalfToEven) {
  struct Case {
    long double In;
    int64_t Raw;
  };
  // 0.00005 is half a unit and rounds to even 0; 0.00015 is 1.5 units and rounds to 2.
  for (Case C : {Case{0.00005L, 0}, Case{0.00015L, 2}, Case{-0.00025L, -2}, Case{1.23456L, 12346}}) {
    EXPECT_EQ(Currency::FromExtended(C.In).Value, C.Raw) << static_cast<double>(C.In);
  }
  // 0.0005 * 0.0005 = 0.00000025: below half a unit, rounds to zero.
  EXPECT_EQ((Currency::FromRaw(5) * Currency::FromRaw(5)).Value, 0);
}

TEST(Currency, OverflowRaisesInsteadOfWrapping) {
  EXPECT_THROW(MaxCurrency + Currency::FromRaw(1), EOverflow);
  EXPECT_THROW(-MinCurrency, EOverflow);
  EXPECT_THROW(Currency::FromExtended(1e20L), EOverflow);
  EXPECT_THROW(Currency::FromInt(1) / Currency(), EZeroDivide);
}

TEST(CharSet, ComparesCharactersAsUnsigned) {
  // '\xE9' is negative as a signed char; membership must still hold. Count is 10 digits plus 2.
  TCharSet S = TCharSet::Range('0', '9') + TCharSet{'\xE9', '-'};
  EXPECT_TRUE(S.Contains('5'));
  EXPECT_TRUE(S.Contains('\xE9'));
  EXPECT_FALSE(S.Contains('a'));
  EXPECT_EQ(S.Count(), 12u);
  EXPECT_FALSE((S - TCharSet{'-'}).Contains('-'));
}

enum TSample : uint8_t { sA, sB, sC };

TEST(EnumSet, SetOperations) {
  Set<TSample> S{sA, sC};
  EXPECT_TRUE(S.Contains(sA));
  EXPECT_FALSE(S.Contains(sB));
  EXPECT_EQ((S * Set<TSample>{sC, sB}), Set<TSample>{sC});
  EXPECT_TRUE((S - S).Empty());
}
