#pragma once
// The behaviour of the classic single-line edit window as a model without any window: text,
// selection (anchor and caret), a one-level undo record, the text limit, the window-level
// read-only state, character case, the password display and the default key actions. The edit
// controls keep one per window; see docs/standard-controls.md.

#include "vcl/TypInfo.h"
#include "vcl/Types.h"

#include <functional>

namespace vcl {

VCL_ENUM(TEditCharCase, uint8_t, ecNormal, ecUpperCase, ecLowerCase)

class TEditBuffer {
public:
  // Every change of the text, whatever caused it.
  std::function<void()> OnChange;
  // The clipboard the cut, copy and paste actions use.
  std::function<String()> GetClipboardText;
  std::function<void(const String&)> SetClipboardText;

  const String& GetText() const { return FText; }
  // Like setting the window text: converts the case, drops the undo record, clears Modified
  // and puts the caret at the start. The text limit does not apply (as in the classic window).
  void SetText(const String& Value);
  // The text as the window shows it: the password character repeated when one is set.
  String GetDisplayText() const;

  int GetSelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
  int GetSelLength() const { return FAnchor < FCaret ? FCaret - FAnchor : FAnchor - FCaret; }
  int GetCaret() const { return FCaret; }
  int GetAnchor() const { return FAnchor; }
  String GetSelText() const { return FText.substr(GetSelStart(), GetSelLength()); }
  // The anchor goes to Start and the caret to End, both clamped to the text; -1 as Start
  // removes the selection (the caret stays), -1 as End means the end of the text.
  void SetSel(int Start, int End);
  void SetSelStart(int Value) { SetSel(Value, Value); }
  void SetSelLength(int Value) { SetSel(GetSelStart(), GetSelStart() + (Value < 0 ? 0 : Value)); }
  void SelectAll() { SetSel(0, -1); }

  // Replaces the selection as the program asks (EM_REPLACESEL): works on a read-only window,
  // honours the text limit and the character case, and becomes the undo record.
  void ReplaceSel(const String& Value);

  int GetMaxLength() const { return FMaxLength; }
  // 0 means no limit. A smaller limit does not shorten the text that is already there.
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  TEditCharCase GetCharCase() const { return FCharCase; }
  // Converts the text that is there as well, as the classic window does when re-created.
  void SetCharCase(TEditCharCase Value);
  Char GetPasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char Value) { FPasswordChar = Value; }
  bool GetModified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  bool CanUndo() const { return FUndo.Valid; }
  void ClearUndo();

  // The user's actions; each returns whether the text changed. A read-only window refuses
  // every action that would change the text; a password window refuses to copy and cut.
  bool InsertChars(const String& Chars); // typing: replaces the selection, stops at the limit
  bool Backspace();                      // deletes the selection, else the character before the caret
  bool DeleteForward();                  // deletes the selection, else the character after the caret
  bool Clear();                          // deletes the selection (WM_CLEAR)
  bool Cut();
  void Copy();
  bool Paste();
  bool Undo(); // swaps the text with the undo record, so a second Undo redoes

  // Caret keys: Shift extends the selection from the anchor.
  void MoveLeft(bool Shift);
  void MoveRight(bool Shift);
  void MoveHome(bool Shift);
  void MoveEnd(bool Shift);

  // The action of the window on a key going down (Delete, Home, End, Left, Right, Shift+Delete,
  // Shift+Insert, Ctrl+Insert); true when the key has an action.
  bool KeyDown(Word Key, bool Shift, bool Ctrl);
  // The action of the window on a character: printable characters, Backspace (#8), Ctrl+C (#3),
  // Ctrl+V (#22), Ctrl+X (#24), Ctrl+Z (#26); true when the character has an action.
  bool KeyChar(Char C);

private:
  enum class TRun { None, Typing, BackDelete, ForwardDelete };
  struct TUndoRecord {
    bool Valid = false;
    int Pos = 0;      // where the change happened
    int Inserted = 0; // how many characters the change put there
    String Deleted;   // what the change took away
  };

  String ConvertCase(const String& S) const;
  int Room() const; // characters that may still be added, honouring the selection that goes
  // The one place the text changes: replaces [Pos, Pos + Count) by S, records undo, fires OnChange.
  void Replace(int Pos, int Count, const String& S, TRun Run);
  void Collapse(int Pos);

  String FText;
  int FAnchor = 0, FCaret = 0;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
  TEditCharCase FCharCase = ecNormal;
  Char FPasswordChar = 0;
  TUndoRecord FUndo;
  TRun FRun = TRun::None;
};

} // namespace vcl
