/*
 * Exercises TCanvas drawing on an in-memory TBitmap: fills, frames, lines and pens, XOR modes,
 * origin and clipping, text metrics and glyphs, bitmap copies with transparency, and bitmap
 * resizing. The CanvasTest fixture sizes a fresh 40 x 30 bitmap before each test and keeps its
 * canvas in C, so every test starts on an all-white surface. Its helpers read the bitmap's surface
 * directly rather than through the canvas, so checks ignore any origin or clip a test has set.
 * Counting the pixels of one colour inside a rectangle is the main way results are checked.
 */
#include "vcl/BitmapFont.h"
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

class CanvasTest : public ::testing::Test {
protected:
  TBitmap Bmp;
  TCanvas* C = nullptr;
  void SetUp() override {
    Bmp.SetSize(40, 30);
    C = Bmp.GetCanvas();
  }
  // Masks off the top byte of the stored pixel, so an alpha value in the surface does not disturb
  // comparisons with TColor constants.
  TColor At(int X, int Y) const { return static_cast<TColor>(Bmp.Surface().Get(X, Y) & 0xFFFFFF); }
  // Counts with R's right and bottom edges excluded, matching the half-open rectangles the canvas
  // fills.
  int CountOf(TColor Color, const TRect& R) const {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) N += At(X, Y) == Color;
    return N;
  }
  int CountOf(TColor Color) const { return CountOf(Color, {0, 0, Bmp.GetWidth(), Bmp.GetHeight()}); }
};

} // namespace

TEST_F(CanvasTest, NewBitmapIsWhite) {
  EXPECT_EQ(CountOf(clWhite), 40 * 30);
  EXPECT_FALSE(Bmp.Empty());
  EXPECT_EQ(C->GetPixels(0, 0), clWhite);
  // Reads outside the surface return -1 instead of failing; x = 40 is already one past the last
  // column.
  EXPECT_EQ(C->GetPixels(40, 0), -1);
  EXPECT_EQ(C->GetPixels(-1, 5), -1);
}

TEST_F(CanvasTest, FillRectExcludesRightAndBottomEdge) {
  C->GetBrush()->SetColor(clRed);
  C->FillRect(Rect(2, 3, 6, 5));
  // The fill covers x 2..5 and y 3..4, 4 x 2 pixels: the right edge 6 and bottom edge 5 are not
  // painted.
  EXPECT_EQ(CountOf(clRed), 4 * 2);
  EXPECT_EQ(CountOf(clRed, Rect(2, 3, 6, 5)), 8);
  // With a clear brush FillRect paints nothing, so a blue fill over the whole bitmap leaves no
  // blue pixel.
  C->GetBrush()->SetStyle(bsClear);
  C->GetBrush()->SetColor(clBlue);
  C->FillRect(Rect(0, 0, 40, 30));
  EXPECT_EQ(CountOf(clBlue), 0);
}

TEST_F(CanvasTest, SystemColoursArePaintedAsTheirRgb) {
  C->GetBrush()->SetColor(clBtnFace);
  C->FillRect(Rect(0, 0, 1, 1));
  // System colour constants are translated to fixed RGB values when painted, so reading back gives
  // that RGB and not the constant.
  EXPECT_EQ(C->GetPixels(0, 0), static_cast<TColor>(RGB(212, 208, 200)));
  C->SetPixels(1, 0, clHighlight);
  EXPECT_EQ(C->GetPixels(1, 0), static_cast<TColor>(RGB(10, 36, 106)));
}

TEST_F(CanvasTest, FrameRectDrawsOnePixelBorder) {
  C->GetBrush()->SetColor(clNavy);
  // FrameRect takes its colour from the brush, not the pen.
  C->FrameRect(Rect(1, 1, 5, 4));
  // 4 x 3 rectangle: a ring of 4 + 4 + 1 + 1 pixels, interior untouched.
  EXPECT_EQ(CountOf(clNavy), 10);
  EXPECT_EQ(At(2, 2), clWhite);
  // (4,3) is the bottom-right corner inside the half-open rectangle; (5,3), just past it, stays
  // white.
  EXPECT_EQ(At(4, 3), clNavy);
  EXPECT_EQ(At(5, 3), clWhite);
}

TEST_F(CanvasTest, RectangleOutlinesWithPenAndFillsWithBrush) {
  C->GetPen()->SetColor(clBlack);
  C->GetBrush()->SetColor(clYellow);
  C->Rectangle(0, 0, 5, 4);
  // The 5 x 4 outline has top and bottom rows of 5 plus 2 side pixels on each of the two middle
  // rows, 14 in all; the 3 x 2 interior takes the brush.
  EXPECT_EQ(CountOf(clBlack), 5 + 5 + 2 + 2);
  EXPECT_EQ(CountOf(clYellow), 3 * 2);
  EXPECT_EQ(At(5, 0), clWhite);
  C->GetPen()->SetStyle(psClear);
  C->GetBrush()->SetColor(clLime);
  C->Rectangle(10, 10, 14, 13);
  // Even with the pen cleared, the brush covers only 3 x 2 of the 4 x 3 rectangle.
  EXPECT_EQ(CountOf(clLime), 3 * 2);
}

TEST_F(CanvasTest, LineToExcludesEndPointAndMovesPen) {
  C->GetPen()->SetColor(clRed);
  C->MoveTo(2, 2);
  C->LineTo(10, 2);
  // From x 2 up to 10 exclusive: 8 pixels.
  EXPECT_EQ(CountOf(clRed), 8);
  EXPECT_EQ(At(10, 2), clWhite);
  EXPECT_EQ(C->GetPenPos(), Point(10, 2));
  C->LineTo(10, 12);
  // The first segment left (10,2) white, so the vertical segment paints y 2..11, 10 more pixels: 8
  // + 10 = 18.
  EXPECT_EQ(CountOf(clRed), 18);
  C->MoveTo(20, 0);
  C->LineTo(25, 5); // diagonal
  // Each step of the diagonal moves one pixel right and one down, covering (20,0) to (24,4).
  for (int I = 0; I < 5; ++I) EXPECT_EQ(At(20 + I, I), clRed);
}

TEST_F(CanvasTest, WidePenAndDottedPen) {
  C->GetPen()->SetColor(clBlue);
  C->GetPen()->SetWidth(3);
  C->MoveTo(5, 5);
  C->LineTo(15, 5);
  // The overlapping stamps for x 5..14 cover x 4..15 and y 4..6: 12 x 3 = 36.
  EXPECT_EQ(CountOf(clBlue), (10 + 2) * 3); // 10 points, each a centred 3 x 3 stamp
  C->GetPen()->SetWidth(1);
  C->GetPen()->SetColor(clRed);
  C->GetPen()->SetStyle(psDot);
  C->MoveTo(0, 20);
  C->LineTo(12, 20);
  EXPECT_EQ(CountOf(clRed), 6); // 3 on, 3 off
  // The 12 pixels run x 0..11 in groups of 3, so x 0..2 and 6..8 are red and x 3 starts the first
  // gap.
  EXPECT_EQ(At(3, 20), clWhite);
}

TEST_F(CanvasTest, XorPenAndFocusRectUndoThemselves) {
  C->GetBrush()->SetColor(clTeal);
  C->FillRect(Rect(0, 0, 40, 30));
  C->GetPen()->SetMode(pmXor);
  C->GetPen()->SetColor(clWhite);
  C->MoveTo(0, 0);
  C->LineTo(10, 0);
  // XOR with white complements the teal fill; drawing the same line again restores it, which the
  // final count relies on.
  EXPECT_EQ(At(0, 0), static_cast<TColor>(0xFFFFFF ^ 0x808000));
  C->MoveTo(0, 0);
  C->LineTo(10, 0);
  // DrawFocusRect also XORs, so the second identical call restores every pixel the first one
  // changed.
  C->DrawFocusRect(Rect(2, 2, 12, 9));
  EXPECT_LT(CountOf(clTeal), 40 * 30);
  C->DrawFocusRect(Rect(2, 2, 12, 9));
  EXPECT_EQ(CountOf(clTeal), 40 * 30);
}

TEST_F(CanvasTest, OriginAndClipConfineAControlToItsRegion) {
  C->SetOrigin(Point(10, 5));
  C->SetClipRect(Rect(0, 0, 8, 6)); // device 10,5 .. 18,11
  EXPECT_EQ(C->GetClipRect(), Rect(0, 0, 8, 6));
  C->GetBrush()->SetColor(clRed);
  // The oversized fill is cut to the clip, which the origin places at device 10,5: 8 x 6 = 48
  // pixels, all inside that device rectangle.
  C->FillRect(Rect(-5, -5, 100, 100));
  EXPECT_EQ(CountOf(clRed), 8 * 6);
  EXPECT_EQ(CountOf(clRed, Rect(10, 5, 18, 11)), 48);
  // GetPixels takes logical coordinates: (0,0) maps to device (10,5).
  EXPECT_EQ(C->GetPixels(0, 0), clRed);
  EXPECT_EQ(C->GetPixels(8, 0), -1); // outside the clip
  // Logical (-1,0) is device (9,5), outside the clip, so the write is dropped.
  C->SetPixels(-1, 0, clBlue);
  EXPECT_EQ(At(9, 5), clWhite);
  C->IntersectClipRect(Rect(2, 2, 20, 20));
  // The new clip is the intersection of the old one with the given rectangle, in logical
  // coordinates.
  EXPECT_EQ(C->GetClipRect(), Rect(2, 2, 8, 6));
  C->ResetClipRect();
  // Resetting gives the whole 40 x 30 surface, shifted into logical coordinates by the 10,5
  // origin.
  EXPECT_EQ(C->GetClipRect(), Rect(-10, -5, 30, 25));
}

TEST_F(CanvasTest, TextMetricsFollowTheFont) {
  // The default font gives 6 pixels per character and a height of 13, reported even for empty
  // text.
  EXPECT_EQ(C->TextWidth("Hello"), 5 * 6);
  EXPECT_EQ(C->TextHeight("Hello"), 13);
  EXPECT_EQ(C->TextExtent(""), (TSize{0, 13}));
  C->GetFont()->SetStyle({fsBold});
  // Bold widens each character by one pixel.
  EXPECT_EQ(C->TextWidth("Hello"), 5 * 7);
  C->GetFont()->SetStyle({});
  C->GetFont()->SetSize(16); // 21 pixels: twice the design
  // Both dimensions double: two 12-pixel characters across, 26 rows down.
  EXPECT_EQ(C->TextExtent("ab"), (TSize{24, 26}));
}

TEST_F(CanvasTest, TextOutDrawsGlyphsOnBrushBackground) {
  C->GetFont()->SetColor(clBlack);
  C->GetBrush()->SetColor(clYellow);
  // TextOut fills a 6 x 13 cell with the brush, inks the glyph, and leaves the pen position at the
  // end of the text, x 1 + 6.
  C->TextOut(1, 2, "I");
  // 'I' of the built-in font: 3 + 5 + 3 ink pixels.
  EXPECT_EQ(CountOf(clBlack), 11);
  EXPECT_EQ(CountOf(clYellow), 6 * 13 - 11);
  EXPECT_EQ(At(1 + 2, 2 + detail::GlyphBaseline - 1), clBlack); // bottom bar, middle column
  EXPECT_EQ(C->GetPenPos(), Point(7, 2));
  C->GetBrush()->SetStyle(bsClear);
  // With bsClear only the glyph is inked, so black doubles to 22 and yellow stays as it was.
  C->TextOut(20, 2, "I");
  EXPECT_EQ(CountOf(clBlack), 22);
  EXPECT_EQ(CountOf(clYellow), 6 * 13 - 11);
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle) {
  C->GetFont()->SetColor(clBlack);
  C->GetBrush()->SetColor(clAqua);
  // Four characters would be 24 pixels wide, but nothing lands outside the 9 x 13 rectangle, and
  // every pixel inside it is background or ink.
  C->TextRect(Rect(0, 0, 9, 13), 0, 0, "WWWW");
  EXPECT_EQ(CountOf(clAqua) + CountOf(clBlack), 9 * 13);
  EXPECT_EQ(CountOf(clBlack, Rect(9, 0, 40, 30)), 0);
  EXPECT_GT(CountOf(clBlack), 0);
}

TEST_F(CanvasTest, HighCharactersDrawTheirBaseLetterWithAMark) {
  // Renders Text alone on a 6 x 13 bitmap and returns a row-major ink mask, index Y * 6 + X, so
  // glyphs can be compared cell by cell.
  auto Ink = [this](const String& Text) {
    TBitmap B;
    B.SetSize(6, 13);
    B.GetCanvas()->GetFont()->SetColor(clBlack);
    B.GetCanvas()->TextOut(0, 0, Text);
    std::vector<bool> P;
    for (int Y = 0; Y < 13; ++Y)
      for (int X = 0; X < 6; ++X) P.push_back((B.Surface().Get(X, Y) & 0xFFFFFF) == 0);
    return P;
  };
  std::vector<bool> E = Ink("e"), EAcute = Ink("\xE9"), CapE = Ink("E"), CapEGrave = Ink("\xC8");
  // Same body from the x-height down, extra ink above it.
  for (int I = detail::GlyphXHeightRow * 6; I < 13 * 6; ++I) EXPECT_EQ(E[I], EAcute[I]) << I;
  EXPECT_NE(E, EAcute);
  // For capitals the shared body begins seven rows above the baseline, so the accent must lie
  // above that row.
  for (int I = (detail::GlyphBaseline - 7) * 6; I < 13 * 6; ++I) EXPECT_EQ(CapE[I], CapEGrave[I]) << I;
  EXPECT_NE(CapE, CapEGrave);
  EXPECT_EQ(Ink("\xA0"), Ink(" ")); // no-break space
  EXPECT_NE(Ink("\x81"), Ink(" ")); // unassigned: the missing-glyph box
}

TEST_F(CanvasTest, UnderlineAddsARuleUnderTheText) {
  C->GetFont()->SetColor(clBlack);
  C->GetBrush()->SetStyle(bsClear);
  C->GetFont()->SetStyle({fsUnderline});
  C->TextOut(0, 0, "  ");
  // Spaces have no ink, so all 12 black pixels form the underline: one row, two cells wide, just
  // below the baseline.
  EXPECT_EQ(CountOf(clBlack), 12);
  EXPECT_EQ(CountOf(clBlack, Rect(0, detail::GlyphBaseline + 1, 12, detail::GlyphBaseline + 2)), 12);
}

TEST_F(CanvasTest, DrawCopiesBitmapAndHonoursTransparency) {
  TBitmap Src;
  Src.SetSize(4, 4);
  Src.GetCanvas()->GetBrush()->SetColor(clFuchsia);
  Src.GetCanvas()->FillRect(Rect(0, 0, 4, 4));
  Src.GetCanvas()->SetPixels(1, 1, clGreen);
  // Without transparency every pixel is copied: 15 fuchsia plus the green one at (6,6).
  C->Draw(5, 5, &Src);
  EXPECT_EQ(CountOf(clFuchsia), 15);
  EXPECT_EQ(At(6, 6), clGreen);

  EXPECT_EQ(Src.GetTransparentColor(), clFuchsia); // bottom-left pixel in tmAuto
  Src.SetTransparent(true);
  // Now fuchsia pixels are skipped, so the count stays 15 and (20,5) keeps its white background.
  C->Draw(20, 5, &Src);
  EXPECT_EQ(CountOf(clFuchsia), 15);
  EXPECT_EQ(At(21, 6), clGreen);
  EXPECT_EQ(At(20, 5), clWhite);

  // Setting a colour switches the mode to tmFixed; with green transparent, 15 more fuchsia pixels
  // are copied (30) and (31,6) stays white.
  Src.SetTransparentColor(clGreen);
  EXPECT_EQ(Src.GetTransparentMode(), tmFixed);
  C->Draw(30, 5, &Src);
  EXPECT_EQ(CountOf(clFuchsia), 30);
  EXPECT_EQ(At(31, 6), clWhite);
}

TEST_F(CanvasTest, CopyRectComposesSurfaces) {
  TBitmap Part;
  Part.SetSize(3, 2);
  Part.GetCanvas()->GetBrush()->SetColor(clMaroon);
  Part.GetCanvas()->FillRect(Rect(0, 0, 3, 2));
  // The 3 x 2 source stretched into the 6 x 4 destination gives 24 maroon pixels, all inside it.
  C->CopyRect(Rect(4, 4, 10, 8), Part.GetCanvas(), Rect(0, 0, 3, 2)); // scaled x2
  EXPECT_EQ(CountOf(clMaroon), 24);
  EXPECT_EQ(CountOf(clMaroon, Rect(4, 4, 10, 8)), 24);
}

TEST(Canvas, DrawingWithoutSurfaceRaises) {
  TCanvas C;
  // A canvas not attached to a bitmap has no handle: drawing raises EInvalidOperation, while text
  // measuring still works.
  EXPECT_FALSE(C.HandleAllocated());
  EXPECT_THROW(C.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
  EXPECT_EQ(C.TextWidth("abc"), 18); // measuring needs no surface
}

TEST(Bitmap, SizeFormatAndResizeKeepPixels) {
  TBitmap B;
  int Changes = 0;
  // Counts OnChange notifications; the calls below must produce exactly three.
  B.OnChange = [&](TObject*) { ++Changes; };
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.GetPixelFormat(), pfDevice);
  B.SetSize(3, 2);
  B.GetCanvas()->SetPixels(2, 1, clRed);
  B.SetWidth(5);
  // Widening keeps existing pixels and fills the new columns with white.
  EXPECT_EQ(B.GetCanvas()->GetPixels(2, 1), clRed);
  EXPECT_EQ(B.GetCanvas()->GetPixels(4, 1), clWhite);
  B.SetPixelFormat(pf32bit);
  // An unsupported format raises EInvalidGraphic and the previous format stays.
  EXPECT_THROW(B.SetPixelFormat(pf8bit), EInvalidGraphic);
  EXPECT_EQ(B.GetPixelFormat(), pf32bit);
  B.SetSize(5, 2);
  EXPECT_EQ(Changes, 3);
  // Dormant leaves the bitmap empty.
  B.Dormant();
  EXPECT_TRUE(B.Empty());
}
