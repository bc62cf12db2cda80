#pragma once
// Buttons with glyphs: the speed button (a graphic control, flat or raised, with a press state and
// groups) and the bitmap button with its standard kinds. See docs/standard-controls.md.

#include "vcl/StdCtrls.h"

#include <memory>

namespace vcl {

VCL_ENUM(TButtonState, uint8_t, bsUp, bsDisabled, bsDown, bsExclusive)
VCL_ENUM(TButtonLayout, uint8_t, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
using TNumGlyphs = Integer; // 1 to 4 images side by side in the glyph: up, disabled, down, exclusive

// A button without a window: pressed while the left mouse button is held on it, clicked when
// the button is released over it. MouseDown and MouseUp are virtual, so a descendant can repeat
// the click while the button is held.
class TSpeedButton : public TGraphicControl {
  VCL_DECLARE_CLASS(TSpeedButton, TGraphicControl)
public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  bool GetFlat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* GetGlyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* Value);
  TNumGlyphs GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs Value);
  // Down stays pressed; only buttons with a GroupIndex can stay down.
  bool GetDown() const { return FDown; }
  void SetDown(bool Value);
  Integer GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  bool GetAllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  TButtonLayout GetLayout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // The look now: bsDown while pressed by the mouse, bsExclusive while Down, bsDisabled, bsUp.
  TButtonState GetState() const { return FState; }
  bool IsMouseInControl() const { return FMouseInControl; }
  void Click() override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

  TButtonState FState = bsUp;

private:
  void UpdateExclusive();
  std::unique_ptr<TBitmap> FGlyph;
  TNumGlyphs FNumGlyphs = 1;
  bool FFlat = false;
  bool FDown = false;
  bool FDragging = false;
  bool FMouseInControl = false;
  Integer FGroupIndex = 0;
  bool FAllowAllUp = false;
  TButtonLayout FLayout = blGlyphLeft;
};

VCL_ENUM(TBitBtnKind, uint8_t, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
         bkIgnore, bkAll)

// A push button with a glyph. A Kind other than bkCustom sets the standard caption, modal
// result and Default/Cancel role; bkClose closes the form when clicked.
class TBitBtn : public TButton {
  VCL_DECLARE_CLASS(TBitBtn, TButton)
public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  TBitBtnKind GetKind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TBitmap* GetGlyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* Value);
  TNumGlyphs GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs Value) { FNumGlyphs = Value < 1 ? 1 : Value > 4 ? 4 : Value; }
  void Click() override;

protected:
  void PaintContent(TCanvas* Canvas, const TRect& Rect) override;

private:
  TBitBtnKind FKind = bkCustom;
  std::unique_ptr<TBitmap> FGlyph;
  TNumGlyphs FNumGlyphs = 1;
};

} // namespace vcl
