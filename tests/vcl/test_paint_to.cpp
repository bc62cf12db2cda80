#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(PaintTo, ComposesChildrenAtTheirPlacesClippedToTheirParents) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 120);
  Form.SetColor(clSilver);
  auto* Panel = new TPanel(&Form);
  Panel->SetParent(&Form);
  Panel->SetBounds(20, 10, 60, 40);
  Panel->SetColor(clNavy);
  auto* Inner = new TEdit(&Form);
  Inner->SetParent(Panel);
  Inner->SetBounds(30, 20, 100, 30); // reaches past the panel's right edge
  Inner->SetColor(clYellow);

  TBitmap Shot;
  Form.PaintTo(Shot);
  ASSERT_EQ(Shot.GetWidth(), 200);
  ASSERT_EQ(Shot.GetHeight(), 120);
  int B = Form.GetBorderWidth();
  TCanvas* C = Shot.GetCanvas();
  EXPECT_EQ(C->GetPixels(B + 5, B + 5), ColorToRGB(clSilver));
  // Inside the panel, away from its bevel and the edit.
  EXPECT_EQ(C->GetPixels(B + 20 + 10, B + 10 + 10), ColorToRGB(clNavy));
  // Inside the edit's client area.
  int PB = Panel->GetBorderWidth(), EB = Inner->GetBorderWidth();
  EXPECT_EQ(C->GetPixels(B + 20 + PB + 30 + EB + 3, B + 10 + PB + 20 + EB + 3), ColorToRGB(clYellow));
  // Past the panel's right edge the edit is clipped away: the form shows.
  EXPECT_EQ(C->GetPixels(B + 20 + 60 + 5, B + 10 + PB + 20 + EB + 3), ColorToRGB(clSilver));
}

TEST(PaintTo, HiddenChildrenAreLeftOut) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 100, 80);
  Form.SetColor(clSilver);
  auto* Hidden = new TPanel(&Form);
  Hidden->SetParent(&Form);
  Hidden->SetBounds(10, 10, 40, 40);
  Hidden->SetColor(clRed);
  Hidden->SetVisible(false);
  TBitmap Shot;
  Form.PaintTo(Shot);
  int B = Form.GetBorderWidth();
  EXPECT_EQ(Shot.GetCanvas()->GetPixels(B + 25, B + 25), ColorToRGB(clSilver));
}
