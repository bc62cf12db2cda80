/*
 * Tests the Windows-style GDI functions over a window surface: getting and releasing window device
 * contexts, solid brushes, FrameRect and FillRect, background colour, rectangle arithmetic, and
 * the counters for live objects and contexts. The fixture records both counters in SetUp, so tests
 * check balance against those values rather than absolute numbers. Pixels are read from the test
 * window's own bitmap, which a device context paints at window-relative coordinates.
 */
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A stand-in for a windowed control: a 20 x 10 window at 100,50 on the screen.
class TTestWindow : public IWindowSurface {
public:
  TTestWindow() { FBitmap.SetSize(20, 10); }
  TBitmap& WindowSurface() override { return FBitmap; }
  TRect WindowRect() const override { return Rect(100, 50, 120, 60); }
  TBitmap FBitmap;
};

class GdiTest : public ::testing::Test {
protected:
  TTestWindow Wnd;
  int Objects0 = 0, DCs0 = 0;
  void SetUp() override {
    Objects0 = GdiObjectCount();
    DCs0 = DcCount();
  }
  TColor At(int X, int Y) { return Wnd.FBitmap.GetCanvas()->GetPixels(X, Y); }
};

} // namespace

TEST_F(GdiTest, FlatFrameSequencePaintsAndReleasesEverything) {
  // Each brush counts as one GDI object until it is deleted.
  HBRUSH Border = CreateSolidBrush(ColorToRGB(clWindowText));
  HBRUSH Fill = CreateSolidBrush(ColorToRGB(0x00CCBDB5));
  EXPECT_EQ(GdiObjectCount(), Objects0 + 2);
  HDC DC = GetWindowDC(&Wnd);
  ASSERT_NE(DC, nullptr);
  EXPECT_EQ(DcCount(), DCs0 + 1);

  TRect R;
  ASSERT_TRUE(GetWindowRect(&Wnd, &R));
  EXPECT_EQ(R, Rect(100, 50, 120, 60));
  // A window context draws from 0,0, so the screen rectangle is shifted to window coordinates.
  OffsetRect(&R, -R.Left, -R.Top);
  EXPECT_EQ(R, Rect(0, 0, 20, 10));
  // SetBkColor returns the previous colour, white for a new context.
  EXPECT_EQ(SetBkColor(DC, ColorToRGB(0x00CCBDB5)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(DC), 0x00CCBDB5u);
  EXPECT_TRUE(FrameRect(DC, &R, Border));
  InflateRect(&R, -1, -1);
  EXPECT_EQ(R, Rect(1, 1, 19, 9));
  EXPECT_TRUE(FrameRect(DC, &R, Fill));
  InflateRect(&R, -1, -1);
  EXPECT_TRUE(FrameRect(DC, &R, Fill));

  // The outer ring uses the border brush and the next two rings the fill brush; (3,3) lies inside
  // all three and stays white.
  EXPECT_EQ(At(0, 0), clBlack);
  EXPECT_EQ(At(19, 9), clBlack);
  EXPECT_EQ(At(1, 1), 0x00CCBDB5);
  EXPECT_EQ(At(2, 5), 0x00CCBDB5);
  EXPECT_EQ(At(3, 3), clWhite);

  // ReleaseDC returns 1 on success, and both counters go back to their starting values.
  EXPECT_EQ(ReleaseDC(&Wnd, DC), 1);
  EXPECT_TRUE(DeleteObject(Border));
  EXPECT_TRUE(DeleteObject(Fill));
  EXPECT_EQ(GdiObjectCount(), Objects0);
  EXPECT_EQ(DcCount(), DCs0);
}

TEST_F(GdiTest, FillRectAndCanvasOfADeviceContext) {
  HBRUSH B = CreateSolidBrush(RGB(1, 2, 3));
  HDC DC = GetWindowDC(&Wnd);
  TRect R = Rect(2, 2, 4, 4);
  EXPECT_TRUE(FillRect(DC, &R, B));
  EXPECT_EQ(At(3, 3), static_cast<TColor>(RGB(1, 2, 3)));
  // FillRect excludes the right and bottom edges, so (4,4) stays white.
  EXPECT_EQ(At(4, 4), clWhite);
  // DCCanvas exposes the context's TCanvas, and drawing through it lands in the window's bitmap.
  ASSERT_NE(DCCanvas(DC), nullptr);
  DCCanvas(DC)->SetPixels(0, 0, clRed);
  EXPECT_EQ(At(0, 0), clRed);
  ReleaseDC(&Wnd, DC);
  DeleteObject(B);
}

TEST_F(GdiTest, StaleAndForeignHandlesAreRefused) {
  HBRUSH B = CreateSolidBrush(0);
  HDC DC = GetWindowDC(&Wnd);
  TTestWindow Other;
  // Releasing through the wrong window returns 0 and leaves the context live.
  EXPECT_EQ(ReleaseDC(&Other, DC), 0); // not this window's context
  EXPECT_EQ(DcCount(), DCs0 + 1);
  EXPECT_EQ(ReleaseDC(&Wnd, DC), 1);
  EXPECT_EQ(ReleaseDC(&Wnd, DC), 0); // twice
  TRect R = Rect(0, 0, 1, 1);
  // Once released the handle is refused: drawing returns 0, SetBkColor gives CLR_INVALID and no
  // canvas is returned.
  EXPECT_EQ(FrameRect(DC, &R, B), 0);
  EXPECT_EQ(SetBkColor(DC, 0), CLR_INVALID);
  EXPECT_EQ(DCCanvas(DC), nullptr);
  EXPECT_TRUE(DeleteObject(B));
  // A second delete and a null handle both fail.
  EXPECT_FALSE(DeleteObject(B));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(GetWindowDC(nullptr), nullptr);
  EXPECT_FALSE(GetWindowRect(nullptr, &R));
  EXPECT_EQ(GdiObjectCount(), Objects0);
  EXPECT_EQ(DcCount(), DCs0);
  EXPECT_EQ(At(0, 0), clWhite);
}

TEST_F(GdiTest, CountersSeeAForgottenRelease) {
  HDC DC = GetWindowDC(&Wnd);
  HBRUSH B = CreateSolidBrush(0);
  // The counters show the live context and brush until they are released.
  EXPECT_EQ(DcCount() - DCs0, 1);
  EXPECT_EQ(GdiObjectCount() - Objects0, 1);
  ReleaseDC(&Wnd, DC);
  DeleteObject(B);
}
