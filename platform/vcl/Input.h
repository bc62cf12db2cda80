#pragma once
// Input simulation: keys, characters and mouse actions delivered through the same messages as
// real input. Used by tests, scripted demo runs and the display backend. The dispatch order is
// described in docs/controls-and-focus.md.

#include "vcl/Controls.h"

namespace vcl {

class TCustomComboBox;

// One keystroke. Goes to the control that has the focus in Target's form (Target itself when
// nothing there has it): containers and the form's dialog navigation first (Tab, arrows, Enter,
// Escape the control does not want), then WM_KEYDOWN (KeyDown, then the window class's default
// action when the key survives), then, when KeyDown left the key alone and the key makes a
// character (KeyToChar), WM_CHAR (KeyPress, then the insertion), then WM_KEYUP to the control
// that has the focus by then. With Alt held the system variants are sent and no character.
void SendKey(TWinControl* Target, Word Key, TShiftState Shift = {});
// The character alone: WM_CHAR (KeyPress, then the insertion).
void SendChar(TWinControl* Target, Char C);
// Every character as the keystroke that makes it (CharToKey), or alone when no key makes it.
// Each keystroke goes to the control that has the focus at that moment.
void TypeText(TWinControl* Target, const String& Text);

// A left click at the centre of the client area: WM_LBUTTONDOWN, WM_LBUTTONUP (Click runs when
// the press started on the control). A disabled or hidden control (or one in a disabled or
// hidden container) gets nothing.
void Click(TControl* Control);
void ClickAt(TControl* Control, int X, int Y, TShiftState Shift = {});
void DblClick(TControl* Control);
void MouseEnter(TControl* Control);
void MouseLeave(TControl* Control);

// A pick with the mouse in a combo box's list: drop-down, selection, close-up. Defined with the
// combo box.
void SelectItem(TCustomComboBox* Combo, int Index);

// The character a key makes on a US keyboard layout, #0 for none: letters honour Shift,
// Ctrl+letter gives the control character (Ctrl+N is #14), Enter #13, Escape #27, Tab #9,
// Backspace #8, numeric keypad digits and operators, the decimal key '.'.
Char KeyToChar(Word Key, TShiftState Shift);
// The keystroke that makes C; false when no key of the layout does.
bool CharToKey(Char C, Word& Key, TShiftState& Shift);

// Whether mouse input reaches the control: it and every parent are visible and enabled.
bool AcceptsMouseInput(const TControl* Control);

} // namespace vcl
