/*
 * Draws and registers the panel and bevel controls. Frame3D draws nested one-pixel rings and
 * shrinks the rectangle it is given. TCustomPanel::Paint uses this to stack the outer and inner
 * bevels before filling and placing the caption inside them, and TBevel::Paint uses it for its box
 * and frame shapes. The VCL_IMPLEMENT_CLASS blocks describe properties to the type information:
 * TCustomPanel declares its own unpublished, TPanel republishes the listed names and TBevel
 * publishes its two. Setters skip unchanged values and repaint, except BorderStyle, which
 * re-creates the window so CreateParams applies the border.
 */
#include "vcl/ExtCtrls.h"

namespace vcl {

// Right and Bottom are inclusive for the loop and made exclusive again afterwards. Example: Rect
// {0,0,10,10} with Width 2 draws rings at 0..9 and 1..8 and returns Rect as {2,2,8,8}.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  TPen* Pen = Canvas->GetPen();
  const TColor Saved = Pen->GetColor();
  --Rect.Bottom;
  --Rect.Right;
  for (int I = 0; I < Width; ++I) {
    Pen->SetColor(TopColor);
    Canvas->MoveTo(Rect.Left, Rect.Bottom);
    Canvas->LineTo(Rect.Left, Rect.Top);
    Canvas->LineTo(Rect.Right, Rect.Top);
    Pen->SetColor(BottomColor);
    Canvas->LineTo(Rect.Right, Rect.Bottom);
    Canvas->LineTo(Rect.Left - 1, Rect.Bottom);
    ++Rect.Left;
    ++Rect.Top;
    --Rect.Right;
    --Rect.Bottom;
  }
  ++Rect.Bottom;
  ++Rect.Right;
  // Only the pen colour is restored.
  Pen->SetColor(Saved);
}

// Ctl3D is stored only when it does not follow the parent, and setting it clears ParentCtl3D.
VCL_IMPLEMENT_CLASS(TCustomPanel, false) {
  using C = TCustomPanel;
  P.Property("Alignment", &C::GetAlignment, &C::SetAlignment).Default(taCenter).Unpublished();
  P.Property("BevelInner", &C::GetBevelInner, &C::SetBevelInner).Default(bvNone).Unpublished();
  P.Property("BevelOuter", &C::GetBevelOuter, &C::SetBevelOuter).Default(bvRaised).Unpublished();
  P.Property("BevelWidth", &C::GetBevelWidth, &C::SetBevelWidth).Default(1).Unpublished();
  P.Property("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle).Default(bsNone).Unpublished();
  P.Property("Caption", &C::GetCaption, &C::SetCaption, TypeInfos::TCaption()).Unpublished();
  P.Property("FullRepaint", &C::GetFullRepaint, &C::SetFullRepaint).Default(true).Unpublished();
  P.Property("AutoSize", &C::GetAutoSize, &C::SetAutoSize).Default(false).Unpublished();
  P.Property("Ctl3D", &C::GetCtl3D, &C::SetCtl3D)
      .Stored([](const TObject* O) { return !static_cast<const C*>(O)->GetParentCtl3D(); })
      .Unpublished();
  P.Property("ParentCtl3D", &C::GetParentCtl3D, &C::SetParentCtl3D).Default(true).Unpublished();
  P.Event("OnCanResize", &C::FOnCanResize, "TCanResizeEvent").Unpublished();
  P.Event("OnConstrainedResize", &C::FOnConstrainedResize, "TConstrainedResizeEvent").Unpublished();
}

// The style set is replaced, not extended. The size becomes 185 by 41 and the position is kept.
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csOpaque,          csDoubleClicks, csReplicatable};
  SetBounds(GetLeft(), GetTop(), 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  // Zero or negative widths become 1 before the unchanged test.
  if (Value < 1) Value = 1;
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window style read only in CreateParams, so the window must be re-created.
  RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

// The outer and then the inner bevel each shrink R, and bvSpace leaves a band without drawing.
// Lowered puts the shadow top-left, and raised the reverse.
void TCustomPanel::Paint() {
  TCanvas* C = GetCanvas();
  TRect R = GetClientRect();
  auto Bevel = [&](TBevelCut Cut) {
    if (Cut == bvNone) return;
    if (Cut == bvSpace) {
      R = {R.Left + FBevelWidth, R.Top + FBevelWidth, R.Right - FBevelWidth, R.Bottom - FBevelWidth};
      return;
    }
    const bool Lowered = Cut == bvLowered;
    Frame3D(C, R, Lowered ? clBtnShadow : clBtnHighlight, Lowered ? clBtnHighlight : clBtnShadow,
            FBevelWidth);
  };
  Bevel(FBevelOuter);
  Bevel(FBevelInner);
  C->GetBrush()->SetStyle(bsSolid);
  C->GetBrush()->SetColor(GetColor());
  C->FillRect(R);
  const String Text = GetCaption();
  if (Text.empty()) return;
  C->SetFont(GetFont());
  const int W = C->TextWidth(Text), H = C->TextHeight(Text);
  int X = R.Left + 1;
  // Example: R.Left 2, R.Right 183 and text width 41 give X = (2 + 183 - 41) / 2 = 72.
  if (FAlignment == taCenter) X = (R.Left + R.Right - W) / 2;
  if (FAlignment == taRightJustify) X = R.Right - 1 - W;
  // With a clear brush the text does not paint its own background. The brush goes back to solid
  // afterwards.
  C->GetBrush()->SetStyle(bsClear);
  C->TextOut(X, (R.Top + R.Bottom - H) / 2, Text);
  C->GetBrush()->SetStyle(bsSolid);
}

VCL_IMPLEMENT_CLASS(TPanel, true) {
  // Makes each listed inherited property published for TPanel.
  for (const char* Name : {"Alignment",
                           "AutoSize",
                           "BevelInner",
                           "BevelOuter",
                           "BevelWidth",
                           "BorderStyle",
                           "Caption",
                           "Constraints",
                           "Ctl3D",
                           "DragCursor",
                           "DragKind",
                           "DragMode",
                           "FullRepaint",
                           "ParentCtl3D",
                           "PopupMenu",
                           "OnCanResize",
                           "OnConstrainedResize",
                           "OnContextPopup",
                           "OnDragDrop",
                           "OnDragOver",
                           "OnEndDock",
                           "OnEndDrag",
                           "OnStartDock",
                           "OnStartDrag"})
    P.Republish(Name);
}

VCL_IMPLEMENT_CLASS(TBevel, true) {
  P.Property("Shape", &TBevel::GetShape, &TBevel::SetShape).Default(bsBox);
  P.Property("Style", &TBevel::GetStyle, &TBevel::SetStyle).Default(bsLowered);
}

// The default size is 50 by 50 and the position is kept.
TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(GetLeft(), GetTop(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

// Lowered draws dark first and light second. The frame draws the Second ring from (1,1) and then
// the First ring offset one pixel up-left, giving a double line. Edge lines lie at 0 and 1, or at
// size minus 2 and 1. bsSpacer draws nothing, and no shape fills.
void TBevel::Paint() {
  TCanvas* C = GetCanvas();
  const TColor Dark = clBtnShadow, Light = clBtnHighlight;
  const TColor First = FStyle == bsLowered ? Dark : Light, Second = FStyle == bsLowered ? Light : Dark;
  const int W = GetWidth(), H = GetHeight();
  auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
    C->GetPen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
  };
  TRect R{0, 0, W, H};
  switch (FShape) {
  case bsBox:
    Frame3D(C, R, First, Second, 1);
    break;
  case bsFrame: {
    TRect Inner{1, 1, W, H};
    Frame3D(C, Inner, Second, Second, 1);
    TRect Outer{0, 0, W - 1, H - 1};
    Frame3D(C, Outer, First, First, 1);
    break;
  }
  case bsTopLine:
    Line(First, 0, 0, W, 0);
    Line(Second, 0, 1, W, 1);
    break;
  case bsBottomLine:
    Line(First, 0, H - 2, W, H - 2);
    Line(Second, 0, H - 1, W, H - 1);
    break;
  case bsLeftLine:
    Line(First, 0, 0, 0, H);
    Line(Second, 1, 0, 1, H);
    break;
  case bsRightLine:
    Line(First, W - 2, 0, W - 2, H);
    Line(Second, W - 1, 0, W - 1, H);
    break;
  case bsSpacer:
    break;
  }
}

} // namespace vcl
