#include "qbase5/VYKClasses.h"

namespace qbase {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TVYKCustomPanel, false) {}

TVYKCustomPanel::TVYKCustomPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

VCL_IMPLEMENT_CLASS(TVYKSpeedBtn, true) {
  using C = TVYKSpeedBtn;
  P.Property("AutoRepeat", &C::GetAutoRepeat, &C::SetAutoRepeat).Default(false);
  P.Property("RepeatInterval", &C::GetRepeatInterval, &C::SetRepeatInterval).Default(100);
}

TVYKSpeedBtn::TVYKSpeedBtn(TComponent* AOwner) : TSpeedButton(AOwner), FRepeatTimer(new TTimer(this)) {
  FRepeatTimer->SetEnabled(false);
  FRepeatTimer->SetInterval(FRepeatInterval);
  FRepeatTimer->SetOnTimer([this](TObject*) { TimerExpired(); });
}

// The timer is an owned component and would go with the button anyway; stopping it first keeps a
// due repeat from reaching a half-destroyed button.
TVYKSpeedBtn::~TVYKSpeedBtn() { StopRepeat(); }

void TVYKSpeedBtn::SetAutoRepeat(bool Value) {
  if (Value == FAutoRepeat) return;
  FAutoRepeat = Value;
  if (!Value) StopRepeat();
}

void TVYKSpeedBtn::SetRepeatInterval(Cardinal Value) {
  if (Value == FRepeatInterval) return;
  FRepeatInterval = Value;
  FRepeatTimer->SetInterval(Value);
}

bool TVYKSpeedBtn::IsRepeating() const { return FRepeatTimer->IsRunning(); }

void TVYKSpeedBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !GetEnabled()) return;
  FHeld = true;
  if (FAutoRepeat && FRepeatInterval > 0) FRepeatTimer->SetEnabled(true);
}

void TVYKSpeedBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    StopRepeat();
    FHeld = false;
    // A button disabled while held ends the press without a click: the release is reported
    // outside the button.
    if (!GetEnabled()) X = -1;
  }
  TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TVYKSpeedBtn::WndProc(TMessage& Message) {
  TSpeedButton::WndProc(Message);
  if ((Message.Msg == CM_ENABLEDCHANGED && !GetEnabled()) ||
      (Message.Msg == CM_VISIBLECHANGED && !GetVisible()))
    StopRepeat();
}

void TVYKSpeedBtn::TimerExpired() {
  if (!FHeld || GetState() != bsDown || !GetEnabled()) {
    StopRepeat();
    return;
  }
  Click();
}

void TVYKSpeedBtn::StopRepeat() {
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

namespace {
const bool Registered = [] {
  RegisterClass(TVYKSpeedBtn::StaticClass());
  return true;
}();
} // namespace

} // namespace qbase
