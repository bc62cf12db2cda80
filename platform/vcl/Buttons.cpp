/*
 * Draws and drives two kinds of glyph button. A glyph bitmap holds one to four images side by
 * side, and DrawGlyph paints one of them by index, leaving out its transparent colour.
 * TSpeedButton keeps its current look in FState. The mouse handlers, SetDown and the
 * enabled-change message update FState and then request a repaint, and Paint reads FState to pick
 * the frame, the glyph image and a one-pixel press offset. Buttons with the same nonzero
 * GroupIndex under one parent act as a radio group through UpdateExclusive. TBitBtn adds glyph
 * painting, standard kinds and closing the form to TButton.
 */
#include "vcl/Buttons.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {
// Draws image Index of a glyph holding Count images side by side, leaving out the pixels of the
// transparent colour (the bottom-left pixel of the image, as the classic glyphs do).
void DrawGlyph(TCanvas* C, const TBitmap* Glyph, int Count, int Index, int X, int Y) {
  if (!Glyph || Glyph->Empty()) return;
  // Each image is the glyph's width divided by Count; e.g. a 64-pixel glyph with Count 4 gives W
  // 16, and image 2 starts at x 32.
  const int W = Glyph->GetWidth() / Count, H = Glyph->GetHeight();
  // An index past the images present falls back to image 0, so a one-image glyph serves every
  // state.
  if (Index >= Count) Index = 0;
  const TSurface& S = Glyph->Surface();
  // The key colour is the bottom-left pixel of the chosen image, not of the whole bitmap.
  const TPixel Transparent = S.Get(Index * W, H - 1);
  for (int GY = 0; GY < H; ++GY)
    for (int GX = 0; GX < W; ++GX) {
      const TPixel P = S.Get(Index * W + GX, GY);
      // Only the low 24 bits are compared, so a pixel that matches the key in RGB is skipped
      // whatever its top byte holds.
      if ((P & 0xFFFFFF) != (Transparent & 0xFFFFFF))
        C->SetPixels(X + GX, Y + GY, static_cast<TColor>(P & 0xFFFFFF));
    }
}

// Gives 0 without a glyph, which also removes the glyph-to-text spacing from the layout.
int GlyphWidth(const TBitmap* Glyph, int Count) {
  return Glyph && !Glyph->Empty() ? Glyph->GetWidth() / Count : 0;
}
} // namespace

VCL_IMPLEMENT_CLASS(TSpeedButton, true) {
  using C = TSpeedButton;
  P.Property("AllowAllUp", &C::GetAllowAllUp, &C::SetAllowAllUp).Default(false);
  P.Property("Caption", &C::GetCaption, &C::SetCaption, TypeInfos::TCaption());
  P.Property("Down", &C::GetDown, &C::SetDown).Default(false);
  P.Property("Flat", &C::GetFlat, &C::SetFlat).Default(false);
  P.Property("Glyph", &C::GetGlyph, &C::SetGlyph);
  P.Property("GroupIndex", &C::GetGroupIndex, &C::SetGroupIndex).Default(0);
  P.Property("Layout", &C::GetLayout, &C::SetLayout).Default(blGlyphLeft);
  // NumGlyphs is published as an ordinal limited to 1..4, the same range SetNumGlyphs clamps to.
  P.Property("NumGlyphs", &C::GetNumGlyphs, &C::SetNumGlyphs,
             MakeOrdTypeInfo("TNumGlyphs", tkInteger, otSByte, 1, 4))
      .Default(1);
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  // No click events from the framework: MouseUp decides whether the release was a click.
  FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
  // Keeps the current position and sets the default 23 x 22 size.
  SetBounds(GetLeft(), GetTop(), 23, 22);
  SetParentColor(false);
  SetColor(clBtnFace);
  // Any change to the glyph bitmap, including Assign and SetSize, repaints the button.
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

// Members are destroyed after this body runs, so the callback that captures this is cleared first;
// otherwise the bitmap could call into a half-destroyed button.
TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

// The bitmap is copied, so the caller keeps ownership of Value; a null Value empties the glyph
// instead.
void TSpeedButton::SetGlyph(const TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->SetSize(0, 0);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
  // Clamps to 1..4; e.g. 0 becomes 1 and 7 becomes 4.
  Value = Value < 1 ? 1 : Value > 4 ? 4 : Value;
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  // A button without a group can never stay down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // A down button can be raised here only when AllowAllUp is set. Otherwise it stays down until
  // UpdateExclusive, run for another button of its group, raises it.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  if (Value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetGroupIndex(Integer Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  // Joining a group while down raises the group's other down buttons, but this button itself is
  // not repainted here.
  UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FDown || !GetParent()) return;
  for (int I = 0; I < GetParent()->GetControlCount(); ++I) {
    auto* Other = dynamic_cast<TSpeedButton*>(GetParent()->GetControls(I));
    // Other controls and buttons of other groups are skipped. The fields are written directly, so
    // the other button's AllowAllUp cannot refuse the change.
    if (!Other || Other == this || Other->FGroupIndex != FGroupIndex || !Other->FDown) continue;
    Other->FDown = false;
    Other->FState = bsUp;
    Other->Invalidate();
  }
}

void TSpeedButton::Click() { inherited::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !GetEnabled()) return;
  // A button that is already down keeps its bsExclusive look while it is held.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  // Records that the press began on this button, so MouseUp ignores releases of presses that began
  // elsewhere.
  FDragging = true;
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (!FDragging || Button != mbLeft) return;
  FDragging = false;
  // The release counts as a click only inside the button; a press dragged off and released outside
  // just restores the look.
  const bool DoClick = X >= 0 && X < GetWidth() && Y >= 0 && Y <= GetHeight();
  if (FGroupIndex == 0) {
    FState = bsUp;
  } else if (DoClick) {
    // SetDown may refuse to raise the button, so the state is read back from FDown afterwards.
    SetDown(!FDown);
    FState = FDown ? bsExclusive : bsUp;
  } else {
    FState = FDown ? bsExclusive : bsUp;
  }
  Invalidate();
  // Click runs after Down is updated, so handlers see the new state.
  if (DoClick) Click();
}

void TSpeedButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    // Only enter and leave notices whose LParam is zero or points at this button change the hover
    // flag.
    if (Message.LParam == 0 || Message.LParam == reinterpret_cast<LPARAM>(this)) {
      FMouseInControl = Message.Msg == CM_MOUSEENTER;
      // Only the flat look depends on hover, so a raised button is not repainted.
      if (FFlat) Invalidate();
    }
    break;
  case CM_ENABLEDCHANGED:
    FState = !GetEnabled() ? bsDisabled : FDown ? bsExclusive : bsUp;
    break;
  default:
    break;
  }
  inherited::WndProc(Message);
}

void TSpeedButton::Paint() {
  TCanvas* C = GetCanvas();
  TRect R{0, 0, GetWidth(), GetHeight()};
  const bool Pressed = FState == bsDown || FState == bsExclusive;
  C->GetBrush()->SetStyle(bsSolid);
  C->GetBrush()->SetColor(GetColor());
  C->FillRect(R);
  // A raised button gets a two-ring frame, or one sunken ring when pressed. A flat button gets one
  // ring only when pressed, or when hovered while enabled.
  if (!FFlat) {
    if (Pressed) {
      Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    } else {
      Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
      Frame3D(C, R, cl3DLight, clBtnShadow, 1);
    }
  } else if (Pressed || (FMouseInControl && GetEnabled())) {
    Frame3D(C, R, Pressed ? clBtnShadow : clBtnHighlight, Pressed ? clBtnHighlight : clBtnShadow, 1);
  }
  const int Offset = Pressed ? 1 : 0;
  const int GW = GlyphWidth(FGlyph.get(), FNumGlyphs), GH = FGlyph->GetHeight();
  const String Text = GetCaption();
  C->SetFont(GetFont());
  if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
  const int TW = Text.empty() ? 0 : C->TextWidth(Text), TH = Text.empty() ? 0 : C->TextHeight(Text);
  const int Spacing = GW > 0 && TW > 0 ? 4 : 0;
  const int Total = GW + Spacing + TW;
  // Glyph, spacing and caption are centred as one row; e.g. width 75, glyph 16, spacing 4 and text
  // 30 give Total 50 and X 12, or 13 when pressed.
  const int X = (GetWidth() - Total) / 2 + Offset;
  // Images in the glyph: 0 up, 1 disabled, 2 held by the mouse, 3 down. A disabled button uses
  // image 1 even when it is Down.
  const int Index = !GetEnabled() ? 1 : FState == bsDown ? 2 : FState == bsExclusive ? 3 : 0;
  DrawGlyph(C, FGlyph.get(), FNumGlyphs, Index, X, (GetHeight() - GH) / 2 + Offset);
  if (TW > 0) {
    // A clear brush keeps the text from painting a box over the face; the solid style is restored
    // for later fills.
    C->GetBrush()->SetStyle(bsClear);
    C->TextOut(X + GW + Spacing, (GetHeight() - TH) / 2 + Offset, Text);
    C->GetBrush()->SetStyle(bsSolid);
  }
}

VCL_IMPLEMENT_CLASS(TBitBtn, true) {
  using C = TBitBtn;
  P.Property("Glyph", &C::GetGlyph, &C::SetGlyph);
  P.Property("Kind", &C::GetKind, &C::SetKind).Default(bkCustom);
  P.Property("NumGlyphs", &C::GetNumGlyphs, &C::SetNumGlyphs,
             MakeOrdTypeInfo("TNumGlyphs", tkInteger, otSByte, 1, 4))
      .Default(1);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TBitBtn::~TBitBtn() { FGlyph->OnChange = nullptr; }

void TBitBtn::SetGlyph(const TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->SetSize(0, 0);
  Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  // bkCustom changes only the kind and keeps the caption, modal result and roles already set.
  if (Value == bkCustom) return;
  struct TKindInfo {
    const char* Caption;
    TModalResult Result;
  };
  // Indexed by the kind's ordinal, so the entries must follow the order of TBitBtnKind.
  static constexpr TKindInfo Kinds[] = {{"", mrNone},          {"OK", mrOk},       {"Cancel", mrCancel},
                                        {"&Help", mrNone},     {"&Yes", mrYes},    {"&No", mrNo},
                                        {"&Close", mrNone},    {"Abort", mrAbort}, {"&Retry", mrRetry},
                                        {"&Ignore", mrIgnore}, {"&All", mrAll}};
  SetCaption(Kinds[Value].Caption);
  SetModalResult(Kinds[Value].Result);
  // OK and Yes become the default button, and Cancel and No the cancel button; any other kind
  // clears both roles.
  SetDefault(Value == bkOK || Value == bkYes);
  SetCancel(Value == bkCancel || Value == bkNo);
}

void TBitBtn::PaintContent(TCanvas* C, const TRect& R) {
  String Text;
  // Strips accelerator marks: a lone & is dropped and && gives one &; e.g. "&Yes" draws as "Yes"
  // and "A&&B" as "A&B".
  for (size_t I = 0; I < GetCaption().size(); ++I) {
    const Char Ch = GetCaption()[I];
    if (Ch == '&' && !(I + 1 < GetCaption().size() && GetCaption()[I + 1] == '&')) continue;
    if (Ch == '&') ++I;
    Text += Ch;
  }
  const int Offset = IsPressed() ? 1 : 0;
  const int GW = GlyphWidth(FGlyph.get(), FNumGlyphs), GH = FGlyph->GetHeight();
  const int TW = Text.empty() ? 0 : C->TextWidth(Text);
  const int Spacing = GW > 0 && TW > 0 ? 4 : 0;
  const int X = (R.Width() - GW - Spacing - TW) / 2 + Offset;
  // Only image 0 (enabled) or image 1 (disabled) is ever drawn here.
  DrawGlyph(C, FGlyph.get(), FNumGlyphs, GetEnabled() ? 0 : 1, X, (R.Height() - GH) / 2 + Offset);
  if (TW > 0) C->TextOut(X + GW + Spacing, (R.Height() - C->TextHeight(Text)) / 2 + Offset, Text);
}

void TBitBtn::Click() {
  // bkClose closes the parent form instead of running the inherited Click; with no parent form it
  // acts as a plain button.
  if (FKind == bkClose) {
    if (TCustomForm* Form = GetParentForm(this)) {
      Form->Close();
      return;
    }
  }
  inherited::Click();
}

} // namespace vcl
