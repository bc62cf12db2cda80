#pragma once
// The few calls of the classic window API that controls make, over the headless window model:
// messages to windows, the message beep, the simulated keyboard state and the focus window.

#include "vcl/Controls.h"

#include <functional>

namespace vcl {

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;

// Sounds through a replaceable handler; the default does nothing (there is no speaker headless).
void MessageBeep(UINT Type);
// Installs a handler for MessageBeep and returns the previous one (null: the silent default).
std::function<void(UINT)> SetMessageBeepHandler(std::function<void(UINT)> Handler);

// Delivers the message at once through the control's WndProc and returns its result.
LRESULT SendMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// The same for a window handle; 0 when the handle names no live window.
LRESULT SendMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Queues the message; Application->ProcessMessages delivers it if the window still exists.
void PostMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam);

// State of a key of the simulated keyboard: negative while held (the modifiers pressed by the
// input simulation for the key being sent), 0 otherwise.
int16_t GetKeyState(int VirtKey);
// Used by the input simulation: the modifier keys held from now on.
void SetSimulatedShiftState(TShiftState Shift);
TShiftState GetSimulatedShiftState();

// The control that has the keyboard focus (the active form's active control), as a window.
HWND GetFocus();

} // namespace vcl
