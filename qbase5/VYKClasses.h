#pragma once
// The suite's control bases: the panel the composite controls stand on, and the speed button
// that repeats its click while the mouse button is held on it. See docs/base-package.md.

#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace qbase {

// Base of the composite controls (a panel hosting an edit and buttons). It publishes nothing of
// its own: each composite republishes the panel properties that make sense for it, so a form
// file never carries bevels or captions the composite manages itself.
class TVYKCustomPanel : public vcl::TCustomPanel {
  VCL_DECLARE_CLASS(TVYKCustomPanel, vcl::TCustomPanel)
public:
  explicit TVYKCustomPanel(vcl::TComponent* AOwner);
};

// A speed button that, with AutoRepeat on, repeats its click while the left mouse button is held
// on it: the first repeat RepeatInterval milliseconds after the press, then one every
// RepeatInterval, on the application's timers (Application->AdvanceClock in tests). The release
// over the button clicks once more, as for any speed button. Repeating stops when the button is
// released, disabled or hidden, or destroyed; a button disabled while held does not click on
// release.
class TVYKSpeedBtn : public vcl::TSpeedButton {
  VCL_DECLARE_CLASS(TVYKSpeedBtn, vcl::TSpeedButton)
public:
  explicit TVYKSpeedBtn(vcl::TComponent* AOwner);
  ~TVYKSpeedBtn() override;

  bool GetAutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool Value);
  vcl::Cardinal GetRepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(vcl::Cardinal Value);
  // Whether a held press is repeating now (the repeat timer is counting).
  bool IsRepeating() const;

protected:
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void WndProc(vcl::TMessage& Message) override;

private:
  void TimerExpired();
  void StopRepeat();

  vcl::TTimer* FRepeatTimer = nullptr; // owned by the button: freed with it, which stops it
  bool FAutoRepeat = false;
  vcl::Cardinal FRepeatInterval = 100;
  bool FHeld = false;
};

} // namespace qbase
