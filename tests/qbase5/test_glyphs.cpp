/*
 * Checks the four glyph loaders by turning each filled bitmap into rows of characters with
 * Picture, then comparing size, transparent border, amount of ink and shape. Each test fills its
 * own bitmap, so no state is shared between tests.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qbase;

namespace {

// The glyph as rows of '.' (transparent), '#' (black) and 'N' (navy).
std::vector<std::string> Picture(const vcl::TBitmap& B) {
  std::vector<std::string> Rows;
  for (int Y = 0; Y < B.GetHeight(); ++Y) {
    std::string Row;
    for (int X = 0; X < B.GetWidth(); ++X) {
      const vcl::TColor C = B.GetCanvas()->GetPixels(X, Y);
      // Any colour other than the three expected becomes '?', and the border test rejects that, so
      // a stray colour in a glyph shows up as a failing row.
      Row += C == GlyphTransparentColor ? '.' : C == vcl::clBlack ? '#' : C == vcl::clNavy ? 'N' : '?';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

TEST(GlyphsTest, EachGlyphHasItsSizeAndATransparentBorder) {
  struct Case {
    void (*Load)(vcl::TBitmap*);
    int Width, Height;
  };
  const Case Cases[] = {
      {LoadUpBtn, 9, 6}, {LoadDownBtn, 9, 6}, {LoadCalc1Btn, 15, 15}, {LoadCalc2Btn, 15, 15}};
  for (const Case& C : Cases) {
    vcl::TBitmap B;
    C.Load(&B);
    ASSERT_EQ(B.GetWidth(), C.Width);
    ASSERT_EQ(B.GetHeight(), C.Height);
    EXPECT_TRUE(B.GetTransparent());
    EXPECT_EQ(B.GetTransparentColor(), GlyphTransparentColor);
    const std::vector<std::string> P = Picture(B);
    // The first and last rows, together with the first and last column checked below, must be
    // fully transparent. This gives a one-pixel frame.
    EXPECT_EQ(P.front(), std::string(static_cast<size_t>(C.Width), '.'));
    EXPECT_EQ(P.back(), std::string(static_cast<size_t>(C.Width), '.'));
    int Ink = 0;
    for (const std::string& Row : P) {
      EXPECT_EQ(Row.find('?'), std::string::npos) << Row;
      EXPECT_EQ(Row.front(), '.');
      EXPECT_EQ(Row.back(), '.');
      for (char Ch : Row) Ink += Ch != '.';
    }
    // Ink counts every non-transparent pixel, so more than 8 rules out a blank or nearly blank
    // glyph.
    EXPECT_GT(Ink, 8);
  }
}

TEST(GlyphsTest, ArrowsPointUpAndDown) {
  vcl::TBitmap Up, Down;
  LoadUpBtn(&Up);
  LoadDownBtn(&Down);
  std::vector<std::string> U = Picture(Up), D = Picture(Down);
  EXPECT_EQ(U[1], "....#....");
  EXPECT_EQ(U[4], ".#######.");
  // Reversing the rows of the down arrow must give the up arrow exactly, so the two arrows are
  // vertical mirror images.
  std::reverse(D.begin(), D.end());
  EXPECT_EQ(U, D);
}

TEST(GlyphsTest, CalculatorGlyphsDifferAndRefillAnUsedBitmap) {
  vcl::TBitmap B;
  // The bitmap starts at 40 by 3, so the checks show that a loader resizes a bitmap that already
  // has other dimensions.
  B.SetSize(40, 3);
  LoadCalc1Btn(&B);
  const std::vector<std::string> First = Picture(B);
  LoadCalc2Btn(&B);
  EXPECT_NE(Picture(B), First);
  EXPECT_EQ(B.GetWidth(), 15);
  EXPECT_NE(First[3].find('N'), std::string::npos); // the display
  LoadUpBtn(nullptr);                               // nothing to fill
}

} // namespace
