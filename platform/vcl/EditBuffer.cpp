/*
 * Implements the windowless edit model. Every action that changes the text goes through Replace,
 * which splices FText, keeps the one-level undo record, puts the caret after the inserted text,
 * sets Modified and fires OnChange only when the removed and inserted strings differ. Consecutive
 * typing, backspacing or forward deleting merge into one undo record through FRun. Each caret
 * move, selection change, undo and plain replacement resets FRun to None. InsertChars, ReplaceSel
 * and Paste convert the case first and then trim to Room(), and KeyDown and KeyChar map keys onto
 * these actions.
 */
#include "vcl/EditBuffer.h"

#include "vcl/SysUtils.h"

#include <algorithm>

namespace vcl {

namespace {
// Virtual keys the window acts on (the values of the classic key codes).
constexpr Word KeyEnd = 0x23, KeyHome = 0x24, KeyLeft = 0x25, KeyRight = 0x27, KeyInsert = 0x2D,
               KeyDelete = 0x2E;
} // namespace

// Changed compares after case conversion, so the same text in another case under ecUpperCase fires
// no OnChange. Modified is cleared and the caret reset even when nothing changed.
void TEditBuffer::SetText(const String& Value) {
  String NewText = ConvertCase(Value);
  bool Changed = NewText != FText;
  FText = std::move(NewText);
  FAnchor = FCaret = 0;
  ClearUndo();
  FModified = false;
  if (Changed && OnChange) OnChange();
}

String TEditBuffer::GetDisplayText() const {
  if (FPasswordChar != 0) return String(FText.size(), FPasswordChar);
  return FText;
}

// Every explicit selection ends the undo run. Example with 5 characters: SetSel(2, -1) gives
// anchor 2 and caret 5, while SetSel(7, 1) gives anchor 5 and caret 1, a reversed selection.
void TEditBuffer::SetSel(int Start, int End) {
  const int Len = static_cast<int>(FText.size());
  FRun = TRun::None;
  if (Start == -1) {
    FAnchor = FCaret;
    return;
  }
  if (End < 0) End = Len;
  FAnchor = std::clamp(Start, 0, Len);
  FCaret = std::clamp(End, 0, Len);
}

// There is no read-only check here, unlike InsertChars. It returns when nothing would be inserted
// or removed, so no empty undo record is made, and TRun::None keeps the change from merging into
// typing.
void TEditBuffer::ReplaceSel(const String& Value) {
  String S = ConvertCase(Value);
  int Free = Room();
  if (static_cast<int>(S.size()) > Free) S.resize(static_cast<size_t>(Free));
  if (S.empty() && GetSelLength() == 0) return;
  Replace(GetSelStart(), GetSelLength(), S, TRun::None);
}

// Conversion is per character and keeps the length, so the selection indexes stay valid. The
// change is not recorded for undo and does not set Modified.
void TEditBuffer::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  String NewText = ConvertCase(FText);
  if (NewText == FText) return;
  FText = std::move(NewText);
  if (OnChange) OnChange();
}

// Resetting FRun keeps the next keystroke from being judged a continuation.
void TEditBuffer::ClearUndo() {
  FUndo = TUndoRecord{};
  FRun = TRun::None;
}

// Truncation follows case conversion. With limit 5, 4 characters and no selection, typing "abc"
// inserts only "a". With no room it returns false and leaves the selection alone.
bool TEditBuffer::InsertChars(const String& Chars) {
  if (FReadOnly) return false;
  String S = ConvertCase(Chars);
  int Free = Room();
  if (static_cast<int>(S.size()) > Free) S.resize(static_cast<size_t>(Free));
  if (S.empty()) return false;
  Replace(GetSelStart(), GetSelLength(), S, TRun::Typing);
  return true;
}

// A selection is deleted as a step of its own (TRun::None). Only single characters form a
// BackDelete run, which Replace grows leftward.
bool TEditBuffer::Backspace() {
  if (FReadOnly) return false;
  if (GetSelLength() > 0) {
    Replace(GetSelStart(), GetSelLength(), String(), TRun::None);
    return true;
  }
  if (FCaret == 0) return false;
  Replace(FCaret - 1, 1, String(), TRun::BackDelete);
  return true;
}

// Single-character deletes form a ForwardDelete run. Its record keeps its position and grows
// Deleted at the end.
bool TEditBuffer::DeleteForward() {
  if (FReadOnly) return false;
  if (GetSelLength() > 0) {
    Replace(GetSelStart(), GetSelLength(), String(), TRun::None);
    return true;
  }
  if (FCaret >= static_cast<int>(FText.size())) return false;
  Replace(FCaret, 1, String(), TRun::ForwardDelete);
  return true;
}

// Unlike Backspace, Clear has no single-character fallback without a selection.
bool TEditBuffer::Clear() {
  if (FReadOnly || GetSelLength() == 0) return false;
  Replace(GetSelStart(), GetSelLength(), String(), TRun::None);
  return true;
}

// Without a SetClipboardText handler the selection is still deleted and true returned.
bool TEditBuffer::Cut() {
  if (FReadOnly || FPasswordChar != 0 || GetSelLength() == 0) return false;
  if (SetClipboardText) SetClipboardText(GetSelText());
  Replace(GetSelStart(), GetSelLength(), String(), TRun::None);
  return true;
}

void TEditBuffer::Copy() {
  if (FPasswordChar != 0 || GetSelLength() == 0) return;
  if (SetClipboardText) SetClipboardText(GetSelText());
}

// The order is cut at the first line break, convert the case, then trim to Room. Example:
// clipboard "ab\ncd" into empty text with limit 10 inserts "ab". A clipboard starting with a line
// break inserts nothing and returns false.
bool TEditBuffer::Paste() {
  if (FReadOnly || !GetClipboardText) return false;
  String S = GetClipboardText();
  // A single-line window takes the clipboard text up to its first line break.
  if (size_t Brk = S.find_first_of("\r\n"); Brk != String::npos) S.resize(Brk);
  S = ConvertCase(S);
  int Free = Room();
  if (static_cast<int>(S.size()) > Free) S.resize(static_cast<size_t>(Free));
  if (S.empty()) return false;
  Replace(GetSelStart(), GetSelLength(), S, TRun::None);
  return true;
}

// Swaps the range the record covers with its Deleted string and stores the inverse. Example:
// typing "abc" into empty text leaves {0, 3, ""}. Undo removes "abc" and stores {0, 0, "abc"}, and
// a second Undo reinserts it selected.
bool TEditBuffer::Undo() {
  if (FReadOnly || !FUndo.Valid) return false;
  TUndoRecord U = FUndo;
  String Removed = FText.substr(static_cast<size_t>(U.Pos), static_cast<size_t>(U.Inserted));
  FText.replace(static_cast<size_t>(U.Pos), static_cast<size_t>(U.Inserted), U.Deleted);
  FUndo = TUndoRecord{true, U.Pos, static_cast<int>(U.Deleted.size()), Removed};
  FRun = TRun::None;
  // The restored text comes back selected.
  FAnchor = U.Pos;
  FCaret = U.Pos + static_cast<int>(U.Deleted.size());
  FModified = true;
  if (Removed != U.Deleted && OnChange) OnChange();
  return true;
}

// Shift moves only the caret, so the selection grows or shrinks from the fixed anchor. Without
// Shift, a selection collapses to its left edge instead of stepping further.
void TEditBuffer::MoveLeft(bool Shift) {
  if (Shift) {
    FCaret = std::max(0, FCaret - 1);
    FRun = TRun::None;
  } else {
    Collapse(GetSelLength() > 0 ? GetSelStart() : std::max(0, FCaret - 1));
  }
}

// Without Shift, a selection collapses to its right edge (start plus length).
void TEditBuffer::MoveRight(bool Shift) {
  const int Len = static_cast<int>(FText.size());
  if (Shift) {
    FCaret = std::min(Len, FCaret + 1);
    FRun = TRun::None;
  } else {
    Collapse(GetSelLength() > 0 ? GetSelStart() + GetSelLength() : std::min(Len, FCaret + 1));
  }
}

void TEditBuffer::MoveHome(bool Shift) {
  if (Shift) {
    FCaret = 0;
    FRun = TRun::None;
  } else {
    Collapse(0);
  }
}

void TEditBuffer::MoveEnd(bool Shift) {
  const int Len = static_cast<int>(FText.size());
  if (Shift) {
    FCaret = Len;
    FRun = TRun::None;
  } else {
    Collapse(Len);
  }
}

// Delete always reports handled, even when nothing was deleted. Insert counts only with exactly
// one of Shift or Ctrl, so Ctrl+Shift+Insert returns false.
bool TEditBuffer::KeyDown(Word Key, bool Shift, bool Ctrl) {
  switch (Key) {
  case KeyDelete:
    if (Shift && !Ctrl)
      Cut();
    else
      DeleteForward();
    return true;
  case KeyInsert:
    if (Shift && !Ctrl) {
      Paste();
      return true;
    }
    if (Ctrl && !Shift) {
      Copy();
      return true;
    }
    return false;
  case KeyHome:
    MoveHome(Shift);
    return true;
  case KeyEnd:
    MoveEnd(Shift);
    return true;
  case KeyLeft:
    MoveLeft(Shift);
    return true;
  case KeyRight:
    MoveRight(Shift);
    return true;
  default:
    return false;
  }
}

// Other values below 32 return false. Each printable character goes in as one-character typing, so
// a run of them becomes one undo step.
bool TEditBuffer::KeyChar(Char C) {
  switch (Ord(C)) {
  case 3:
    Copy();
    return true;
  case 8:
    Backspace();
    return true;
  case 22:
    Paste();
    return true;
  case 24:
    Cut();
    return true;
  case 26:
    Undo();
    return true;
  default:
    if (Ord(C) < 32) return false;
    InsertChars(String(1, C));
    return true;
  }
}

String TEditBuffer::ConvertCase(const String& S) const {
  if (FCharCase == ecNormal) return S;
  String R = S;
  for (Char& C : R) C = FCharCase == ecUpperCase ? AnsiUpperChar(C) : AnsiLowerChar(C);
  return R;
}

// The selection counts as free because it will be replaced. Example: limit 10 and 8 characters
// with 3 selected leaves 5 kept and room 5. The result is clamped to 0 when SetText or a lower
// limit left the text over the limit.
int TEditBuffer::Room() const {
  if (FMaxLength == 0) return INT32_MAX;
  int Kept = static_cast<int>(FText.size()) - GetSelLength();
  return std::max(0, FMaxLength - Kept);
}

// Typing merges only with no deletion and at the end of the previous insert, so typing over a
// selection starts a new record. BackDelete merges when the removed range ends at the record
// start. Example: backspace at caret 5 gives {4, 0, "e"}, and the next one removes [3, 4), making
// Deleted "de" and Pos 3.
void TEditBuffer::Replace(int Pos, int Count, const String& S, TRun Run) {
  String Removed = FText.substr(static_cast<size_t>(Pos), static_cast<size_t>(Count));
  const int Inserted = static_cast<int>(S.size());
  bool Coalesced = false;
  if (FUndo.Valid && Run != TRun::None && Run == FRun) {
    if (Run == TRun::Typing && Count == 0 && Pos == FUndo.Pos + FUndo.Inserted) {
      FUndo.Inserted += Inserted;
      Coalesced = true;
    } else if (Run == TRun::BackDelete && FUndo.Inserted == 0 && Pos + Count == FUndo.Pos) {
      FUndo.Deleted = Removed + FUndo.Deleted;
      FUndo.Pos = Pos;
      Coalesced = true;
    } else if (Run == TRun::ForwardDelete && FUndo.Inserted == 0 && Pos == FUndo.Pos) {
      FUndo.Deleted += Removed;
      Coalesced = true;
    }
  }
  if (!Coalesced) FUndo = TUndoRecord{true, Pos, Inserted, Removed};
  // FRun is stored only after the merge test, so the next call compares against this one.
  FRun = Run;
  FText.replace(static_cast<size_t>(Pos), static_cast<size_t>(Count), S);
  FAnchor = FCaret = Pos + Inserted;
  FModified = true;
  if (Removed != S && OnChange) OnChange();
}

void TEditBuffer::Collapse(int Pos) {
  FAnchor = FCaret = Pos;
  FRun = TRun::None;
}

} // namespace vcl
