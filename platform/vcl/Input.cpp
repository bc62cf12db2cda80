/*
 * Simulates keyboard and mouse input by sending the same messages a real device would produce
 * straight to controls. Keystrokes go to the active control of the target's parent form. While
 * each simulated action runs, TShiftScope sets the simulated modifier state and then restores it.
 * KeyToChar and CharToKey translate in both directions between virtual keys and characters of a US
 * layout, and TypeText joins them: it sends every character as its keystroke, or as a bare WM_CHAR
 * when no key makes it.
 */
#include "vcl/Input.h"

#include "vcl/Forms.h"
#include "vcl/Windows.h"

#include <cstring>

namespace vcl {

namespace {

// Indexed by digit, this gives the character Shift makes with that digit key, so '2' gives '@'.
const char* const ShiftedDigits = ")!@#$%^&*(";

struct TOemKey {
  Word Key;
  Char Plain;
  Char Shifted;
};
// These are the punctuation keys with their plain and shifted characters. KeyToChar and CharToKey
// both read this table.
const TOemKey OemKeys[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};

// The modifiers stay pressed on the simulated keyboard while one simulated action runs.
class TShiftScope {
public:
  // The destructor puts back the saved state on every exit from the scope, exceptions included.
  explicit TShiftScope(TShiftState Shift) : FSaved(GetSimulatedShiftState()) {
    SetSimulatedShiftState(Shift);
  }
  ~TShiftScope() { SetSimulatedShiftState(FSaved); }

private:
  TShiftState FSaved;
};

// This is evaluated again for key-up, because focus can move while key-down and the character are
// handled.
TWinControl* KeyTarget(TWinControl* Target) {
  TCustomForm* Form = GetParentForm(Target);
  if (Form && Form->GetActiveControl()) return Form->GetActiveControl();
  return Target;
}

} // namespace

Char KeyToChar(Word Key, TShiftState Shift) {
  // Any Alt combination produces no character.
  if (Shift.Contains(ssAlt)) return 0;
  const bool S = Shift.Contains(ssShift), C = Shift.Contains(ssCtrl);
  if (Key >= 'A' && Key <= 'Z') {
    // Ctrl+letter gives the control code: 'N' (78) gives 78 - 65 + 1 = 14.
    if (C) return static_cast<Char>(Key - 'A' + 1);
    // Without Shift, adding 32 lowers the letter: 'A' (65) becomes 'a' (97).
    return static_cast<Char>(S ? Key : Key + 32);
  }
  // This check comes before the digit checks, so Ctrl with any key not listed, digits included,
  // gives #0. The one exception is Ctrl+Shift+6.
  if (C) {
    switch (Key) {
    case VK_OEM_4:
      return 27;
    case VK_OEM_5:
      return 28;
    case VK_OEM_6:
      return 29;
    case VK_RETURN:
      return 10;
    case VK_BACK:
      return 127;
    case VK_SPACE:
      return ' ';
    case '6':
      return S ? 30 : 0;
    case VK_OEM_MINUS:
      return S ? 31 : 0;
    default:
      return 0;
    }
  }
  if (Key >= '0' && Key <= '9') return S ? ShiftedDigits[Key - '0'] : static_cast<Char>(Key);
  // Numeric keypad digits ignore Shift.
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<Char>('0' + (Key - VK_NUMPAD0));
  switch (Key) {
  case VK_SPACE:
    return ' ';
  case VK_RETURN:
    return 13;
  case VK_ESCAPE:
    return 27;
  case VK_TAB:
    return 9;
  case VK_BACK:
    return 8;
  case VK_MULTIPLY:
    return '*';
  case VK_ADD:
    return '+';
  case VK_SUBTRACT:
    return '-';
  case VK_DECIMAL:
    return '.';
  case VK_DIVIDE:
    return '/';
  default:
    break;
  }
  for (const TOemKey& K : OemKeys)
    if (K.Key == Key) return S ? K.Shifted : K.Plain;
  return 0;
}

bool CharToKey(Char Ch, Word& Key, TShiftState& Shift) {
  const Byte B = Ord(Ch);
  // Shift is cleared first so that every successful path reports only the modifiers it sets. Key
  // is left untouched when the result is false.
  Shift = {};
  if (B >= 'a' && B <= 'z') {
    Key = static_cast<Word>(B - 32);
    return true;
  }
  if (B >= 'A' && B <= 'Z') {
    Key = B;
    Shift = {ssShift};
    return true;
  }
  if (B >= '0' && B <= '9') {
    Key = B;
    return true;
  }
  switch (B) {
  case ' ':
    Key = VK_SPACE;
    return true;
  case 13:
    Key = VK_RETURN;
    return true;
  case 27:
    Key = VK_ESCAPE;
    return true;
  case 9:
    Key = VK_TAB;
    return true;
  case 8:
    Key = VK_BACK;
    return true;
  // #10 maps to Ctrl+Enter, which KeyToChar turns back into #10.
  case 10:
    Key = VK_RETURN;
    Shift = {ssCtrl};
    return true;
  default:
    break;
  }
  const struct {
    Byte Ch;
    Word Key;
    TShiftState Shift;
  } CtrlKeys[] = {{28, VK_OEM_5, {ssCtrl}},
                  {29, VK_OEM_6, {ssCtrl}},
                  {30, '6', {ssCtrl, ssShift}},
                  {31, VK_OEM_MINUS, {ssCtrl, ssShift}}};
  for (const auto& K : CtrlKeys)
    if (K.Ch == B) {
      Key = K.Key;
      Shift = K.Shift;
      return true;
    }
  // This is the remaining range of control codes: #14 becomes Ctrl+N. #127 has no mapping, so
  // TypeText sends it as a bare character.
  if (B >= 1 && B <= 26) {
    Key = static_cast<Word>('A' + B - 1);
    Shift = {ssCtrl};
    return true;
  }
  // strchr also finds the terminating zero, so #0 is excluded. '@' sits at index 2 and becomes
  // Shift+'2'.
  if (const char* P = std::strchr(ShiftedDigits, Ch); P && Ch) {
    Key = static_cast<Word>('0' + (P - ShiftedDigits));
    Shift = {ssShift};
    return true;
  }
  for (const TOemKey& K : OemKeys) {
    if (K.Plain == Ch) {
      Key = K.Key;
      return true;
    }
    if (K.Shifted == Ch) {
      Key = K.Key;
      Shift = {ssShift};
      return true;
    }
  }
  return false;
}

void SendKey(TWinControl* Target, Word Key, TShiftState Shift) {
  TShiftScope Scope(Shift);
  const bool Sys = Shift.Contains(ssAlt);
  TWinControl* W = KeyTarget(Target);
  const LPARAM KeyData = ShiftStateToKeyData(Shift);
  // A nonzero result from the notification means a container or the form's navigation took the
  // key. Then neither WM_KEYDOWN nor WM_CHAR is sent, but key-up still is.
  if (W->Perform(Sys ? CN_SYSKEYDOWN : CN_KEYDOWN, Key, KeyData) == 0) {
    TMessage Down{Sys ? WM_SYSKEYDOWN : WM_KEYDOWN, Key, KeyData, 0};
    // The message is dispatched through WndProc on a local TMessage, so a handler that clears
    // WParam can be seen on the next line.
    W->WndProc(Down);
    // A key that KeyDown cleared makes no character.
    if (Down.WParam != 0 && !Sys) {
      Char C = KeyToChar(Key, Shift);
      if (C != 0) W->Perform(WM_CHAR, Ord(C), KeyData);
    }
  }
  KeyTarget(Target)->Perform(Sys ? WM_SYSKEYUP : WM_KEYUP, Key, ShiftStateToKeyData(Shift, true));
}

void SendChar(TWinControl* Target, Char C) {
  KeyTarget(Target)->Perform(WM_CHAR, Ord(C), ShiftStateToKeyData({}));
}

void TypeText(TWinControl* Target, const String& Text) {
  for (Char C : Text) {
    Word Key = 0;
    TShiftState Shift;
    if (CharToKey(C, Key, Shift))
      SendKey(Target, Key, Shift);
    else
      SendChar(Target, C);
  }
}

// The loop walks from the control up through its parents. Any disabled level blocks input. A
// hidden level blocks it too, unless it is a form without a parent.
bool AcceptsMouseInput(const TControl* Control) {
  for (const TControl* C = Control; C; C = C->GetParent()) {
    if (!C->GetEnabled()) return false;
    if (!C->GetVisible() && !(C->GetParent() == nullptr && dynamic_cast<const TCustomForm*>(C))) return false;
  }
  return true;
}

void ClickAt(TControl* Control, int X, int Y, TShiftState Shift) {
  if (!AcceptsMouseInput(Control)) return;
  TShiftState Pressed = Shift;
  Pressed.Include(ssLeft);
  TShiftScope Scope(Pressed);
  const LPARAM Pos = MakeLParam(X, Y);
  Control->Perform(WM_LBUTTONDOWN, ShiftStateToMouseKeys(Pressed), Pos);
  // ssLeft is dropped before the release, so WM_LBUTTONUP handlers see the button already up. The
  // scope later restores the state from before the click.
  SetSimulatedShiftState(Shift);
  Control->Perform(WM_LBUTTONUP, ShiftStateToMouseKeys(Shift), Pos);
}

void Click(TControl* Control) {
  // This gives the integer centre, so a client area of 75 by 23 is clicked at (37, 11).
  ClickAt(Control, Control->GetClientWidth() / 2, Control->GetClientHeight() / 2);
}

// The sequence is press, release, double-click, release, all at the same centre point. The
// acceptance check here stops the whole sequence, not just the first click.
void DblClick(TControl* Control) {
  if (!AcceptsMouseInput(Control)) return;
  const int X = Control->GetClientWidth() / 2, Y = Control->GetClientHeight() / 2;
  Click(Control);
  TShiftScope Scope({ssLeft});
  const LPARAM Pos = MakeLParam(X, Y);
  Control->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, Pos);
  Control->Perform(WM_LBUTTONUP, 0, Pos);
}

void MouseEnter(TControl* Control) {
  if (AcceptsMouseInput(Control)) Control->Perform(CM_MOUSEENTER);
}

// Unlike MouseEnter, this is sent without checking AcceptsMouseInput, so a control that became
// disabled or hidden still gets the leave.
void MouseLeave(TControl* Control) { Control->Perform(CM_MOUSELEAVE); }

} // namespace vcl
