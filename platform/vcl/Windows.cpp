/*
 * Implements the window-API calls over the control model. MessageBeep goes through a replaceable
 * handler held in a function-local static. SendMessage calls Perform directly on the control, or
 * on the control FindControl returns for a handle. PostMessage queues on Application. GetKeyState
 * reads a simulated shift state set by SetSimulatedShiftState, and GetFocus returns the screen's
 * active control only when its handle is allocated.
 */
#include "vcl/Windows.h"

#include "vcl/Forms.h"

namespace vcl {

namespace {
std::function<void(UINT)>& BeepHandler() {
  static std::function<void(UINT)> Handler;
  return Handler;
}
TShiftState& KeyboardShift() {
  static TShiftState Shift;
  return Shift;
}
} // namespace

void MessageBeep(UINT Type) {
  // With no handler installed, the call does nothing.
  if (BeepHandler()) BeepHandler()(Type);
}

std::function<void(UINT)> SetMessageBeepHandler(std::function<void(UINT)> Handler) {
  // The moved-from slot is overwritten on the next line, so Previous holds the only copy of the
  // old handler.
  std::function<void(UINT)> Previous = std::move(BeepHandler());
  BeepHandler() = std::move(Handler);
  return Previous;
}

LRESULT SendMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return Control ? Control->Perform(Msg, WParam, LParam) : 0;
}

LRESULT SendMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* Control = FindControl(Window);
  return Control ? Control->Perform(Msg, WParam, LParam) : 0;
}

void PostMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  Application->PostMessage(Control, Msg, WParam, LParam);
}

int16_t GetKeyState(int VirtKey) {
  const TShiftState S = KeyboardShift();
  bool Down = false;
  switch (VirtKey) {
  case VK_SHIFT:
  case VK_LSHIFT:
    Down = S.Contains(ssShift);
    break;
  case VK_CONTROL:
  case VK_LCONTROL:
    Down = S.Contains(ssCtrl);
    break;
  case VK_MENU:
  case VK_LMENU:
    Down = S.Contains(ssAlt);
    break;
  case VK_LBUTTON:
    Down = S.Contains(ssLeft);
    break;
  case VK_RBUTTON:
    Down = S.Contains(ssRight);
    break;
  case VK_MBUTTON:
    Down = S.Contains(ssMiddle);
    break;
  default:
    break;
  }
  // -128 sets the top bit of the 16-bit result, so a test for a negative value or for bit 0x8000
  // both see the key down. Keys other than the listed modifiers and mouse buttons read as up.
  return Down ? static_cast<int16_t>(-128) : 0;
}

void SetSimulatedShiftState(TShiftState Shift) { KeyboardShift() = Shift; }
TShiftState GetSimulatedShiftState() { return KeyboardShift(); }

HWND GetFocus() {
  TWinControl* C = Screen->GetActiveControl();
  return C && C->HandleAllocated() ? static_cast<HWND>(C) : nullptr;
}

} // namespace vcl
