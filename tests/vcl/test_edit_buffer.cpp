// The single-line edit window's model on its own: every action of the controls' tests goes
// through here as well, these cases pin the rules down without forms.
#include "vcl/EditBuffer.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Key codes handed to KeyDown; the values are the Windows virtual-key codes for End, Home, Left,
// Right, Insert and Delete.
constexpr Word KEnd = 0x23, KHome = 0x24, KLeft = 0x25, KRight = 0x27, KInsert = 0x2D, KDelete = 0x2E;

// Each test gets a fresh buffer whose change notifications and clipboard calls are routed into
// this fixture's fields, so a test can count changes and read or preset the clipboard without the
// process-wide one.
class EditBufferTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Changes goes up by one for every OnChange call, which lets tests assert that refused or
    // no-op actions fire nothing.
    B.OnChange = [this] { ++Changes; };
    // The buffer's clipboard is the Clip field: tests preset Clip before a paste and read it after
    // a copy or cut.
    B.GetClipboardText = [this] { return Clip; };
    B.SetClipboardText = [this](const String& S) { Clip = S; };
  }
  // Type goes through KeyChar one character at a time, so control characters such as '\b' take the
  // same path as real keystrokes and count as one typing run for undo.
  void Type(const String& S) {
    for (Char C : S) B.KeyChar(C);
  }
  TEditBuffer B;
  String Clip;
  int Changes = 0;
};

} // namespace

// One row: start text and selection, what happens, resulting text and selection.
struct TEditCase {
  const char* Name;
  const char* Text;
  // Both values are passed straight to SetSel, so a row may give them in either order: "delete
  // removes the selection" uses 4, 1 with the caret before the anchor.
  int SelStart, SelEnd; // anchor, caret
  std::function<void(TEditBuffer&)> Act;
  const char* Want;
  // Expected selection is start and length, not anchor and caret: shift+home from caret 3 in
  // "abcd" expects start 0, length 3.
  int WantSelStart, WantSelLength;
};

// Every row reuses the one fixture buffer; SetText and SetSel reset text and selection before each
// action.
TEST_F(EditBufferTest, KeyActionTable) {
  // Builds an action that types each character of a C string, so "\b" exercises backspace.
  auto Chars = [](const char* S) {
    return [S](TEditBuffer& E) {
      for (const char* P = S; *P; ++P) E.KeyChar(*P);
    };
  };
  // Builds an action that sends one KeyDown; Shift and Ctrl default to off.
  auto Key = [](Word K, bool Shift = false, bool Ctrl = false) {
    return [=](TEditBuffer& E) { E.KeyDown(K, Shift, Ctrl); };
  };
  // First row traced: "hello" with 1..4 selected loses "ell"; typing "EY" gives "hEYo" with the
  // caret at 3 and nothing selected.
  const TEditCase Cases[] = {
      {"typing replaces the selection", "hello", 1, 4, Chars("EY"), "hEYo", 3, 0},
      {"typing at the caret", "abc", 3, 3, Chars("de"), "abcde", 5, 0},
      {"backspace before the caret", "abc", 2, 2, Chars("\b"), "ac", 1, 0},
      {"backspace at the start does nothing", "abc", 0, 0, Chars("\b"), "abc", 0, 0},
      {"backspace deletes the selection", "abcdef", 1, 4, Chars("\b"), "aef", 1, 0},
      {"delete after the caret", "abc", 1, 1, Key(KDelete), "ac", 1, 0},
      {"delete at the end does nothing", "abc", 3, 3, Key(KDelete), "abc", 3, 0},
      {"delete removes the selection", "abcdef", 4, 1, Key(KDelete), "aef", 1, 0},
      {"home", "abc", 2, 2, Key(KHome), "abc", 0, 0},
      {"end", "abc", 1, 1, Key(KEnd), "abc", 3, 0},
      {"shift+home selects to the start", "abcd", 3, 3, Key(KHome, true), "abcd", 0, 3},
      {"shift+end selects to the end", "abcd", 1, 1, Key(KEnd, true), "abcd", 1, 3},
      {"left collapses a selection to its start", "abcd", 1, 3, Key(KLeft), "abcd", 1, 0},
      {"right collapses a selection to its end", "abcd", 1, 3, Key(KRight), "abcd", 3, 0},
      {"left moves one", "abcd", 2, 2, Key(KLeft), "abcd", 1, 0},
      {"left stops at the start", "abcd", 0, 0, Key(KLeft), "abcd", 0, 0},
      {"right stops at the end", "ab", 2, 2, Key(KRight), "ab", 2, 0},
      {"shift+left extends from the anchor", "abcd", 2, 2,
       [](TEditBuffer& E) {
         // The anchor stays at 2 while the caret walks 2, 1, 0, giving start 0 and length 2.
         E.KeyDown(KLeft, true, false);
         E.KeyDown(KLeft, true, false);
       },
       "abcd", 0, 2},
      {"shift+right then shift+left shrinks", "abcd", 1, 1,
       [](TEditBuffer& E) {
         // Anchor 1; the caret goes to 2, then 3, then back to 2, so the selection shrinks to
         // start 1, length 1.
         E.KeyDown(KRight, true, false);
         E.KeyDown(KRight, true, false);
         E.KeyDown(KLeft, true, false);
       },
       "abcd", 1, 1},
  };
  // Each failure message carries the row's Name, so a failing row can be told apart from the
  // others.
  for (const auto& C : Cases) {
    B.SetText(C.Text);
    B.SetSel(C.SelStart, C.SelEnd);
    C.Act(B);
    EXPECT_EQ(B.GetText(), C.Want) << C.Name;
    EXPECT_EQ(B.GetSelStart(), C.WantSelStart) << C.Name;
    EXPECT_EQ(B.GetSelLength(), C.WantSelLength) << C.Name;
  }
}

TEST_F(EditBufferTest, ClipboardKeysAndCharacters) {
  B.SetText("hello world");
  B.SetSel(0, 5);
  B.KeyChar(3); // Ctrl+C
  EXPECT_EQ(Clip, "hello");
  EXPECT_EQ(B.GetText(), "hello world");
  B.SetSel(5, 11);
  B.KeyChar(24); // Ctrl+X
  EXPECT_EQ(Clip, " world");
  EXPECT_EQ(B.GetText(), "hello");
  // An empty selection at 0 makes the paste an insert before "hello"; the caret lands after the
  // six pasted characters, at 6.
  B.SetSel(0, 0);
  B.KeyChar(22); // Ctrl+V
  EXPECT_EQ(B.GetText(), " worldhello");
  EXPECT_EQ(B.GetSelStart(), 6);

  // The same three actions again through the Windows-style keys instead of control characters.
  B.SetText("abc");
  B.SetSel(1, 2);
  B.KeyDown(KInsert, false, true); // Ctrl+Insert copies
  EXPECT_EQ(Clip, "b");
  B.KeyDown(KDelete, true, false); // Shift+Delete cuts
  EXPECT_EQ(B.GetText(), "ac");
  Clip = "XY";
  B.KeyDown(KInsert, true, false); // Shift+Insert pastes
  EXPECT_EQ(B.GetText(), "aXYc");
  // KeyDown reports whether the key was handled; a plain Insert is not.
  EXPECT_FALSE(B.KeyDown(KInsert, false, false)) << "plain Insert has no action";
}

// The buffer starts empty here; of "one\r\ntwo" only the text before the CR LF is inserted.
TEST_F(EditBufferTest, PasteStopsAtTheFirstLineBreak) {
  Clip = "one\r\ntwo";
  B.Paste();
  EXPECT_EQ(B.GetText(), "one");
}

TEST_F(EditBufferTest, UndoAfterTypingRestoresTheSelectedTextAndRedoesOnSecondUndo) {
  B.SetText("hello");
  EXPECT_FALSE(B.CanUndo()) << "setting the text leaves nothing to undo";
  B.SetSel(1, 4);
  Type("XYZ");
  EXPECT_EQ(B.GetText(), "hXYZo");
  EXPECT_TRUE(B.CanUndo());
  B.KeyChar(26); // Ctrl+Z: the whole run of typing goes at once
  EXPECT_EQ(B.GetText(), "hello");
  // Undo restores the selection as well as the text: "ell" is selected again, start 1, length 3.
  EXPECT_EQ(B.GetSelStart(), 1);
  EXPECT_EQ(B.GetSelLength(), 3);
  B.Undo(); // one level only: the second undo takes the first back
  EXPECT_EQ(B.GetText(), "hXYZo");
}

TEST_F(EditBufferTest, UndoAfterPasteAndAfterBackspaces) {
  B.SetText("abc");
  B.SetSel(3, 3);
  Type("d");
  Clip = "PASTE";
  B.Paste(); // a paste starts a new undo record
  EXPECT_EQ(B.GetText(), "abcdPASTE");
  B.Undo();
  EXPECT_EQ(B.GetText(), "abcd");

  B.SetText("12345");
  B.SetSel(5, 5);
  // Three backspaces from the end of "12345" remove "5", "4" and "3".
  Type("\b\b\b");
  EXPECT_EQ(B.GetText(), "12");
  B.Undo();
  EXPECT_EQ(B.GetText(), "12345") << "a run of backspaces is one undo step";

  B.SetText("12345");
  B.SetSel(1, 1);
  // Delete at caret 1 removes "2", then "3", since the caret stays put.
  B.KeyDown(KDelete, false, false);
  B.KeyDown(KDelete, false, false);
  EXPECT_EQ(B.GetText(), "145");
  B.Undo();
  EXPECT_EQ(B.GetText(), "12345") << "a run of deletes is one undo step";
}

// After the caret move, typing "X" starts a new run, so one undo removes only "X" and keeps "ab".
TEST_F(EditBufferTest, CaretMoveEndsATypingRun) {
  B.SetText("");
  Type("ab");
  B.KeyDown(KLeft, false, false);
  Type("X");
  EXPECT_EQ(B.GetText(), "aXb");
  B.Undo();
  EXPECT_EQ(B.GetText(), "ab");
}

TEST_F(EditBufferTest, MaxLengthLimitsTypingAndPasteButNotTheExistingText) {
  B.SetText("abcdef");
  // Lowering the limit below the current length does not cut the text.
  B.SetMaxLength(4);
  EXPECT_EQ(B.GetText(), "abcdef") << "a smaller limit keeps the text";
  B.SetText("ab");
  B.SetSel(2, 2);
  // With the limit at 4, only "cd" fits after "ab"; "ef" is dropped.
  Type("cdef");
  EXPECT_EQ(B.GetText(), "abcd");
  B.SetSel(1, 3); // replacing two selected characters leaves room for two
  Clip = "WXYZ";
  B.Paste();
  // Room is limit minus length plus the selected count, 4 - 4 + 2 = 2, so "WX" replaces "bc".
  EXPECT_EQ(B.GetText(), "aWXd");
  B.SetSel(4, 4);
  int Before = Changes;
  // At length 4 with no selection the room is 0: Paste returns false and fires no OnChange.
  EXPECT_FALSE(B.Paste()) << "no room, nothing pasted";
  EXPECT_EQ(Changes, Before);
  B.SetMaxLength(0);
  Type("long");
  EXPECT_EQ(B.GetText(), "aWXdlong") << "0 lifts the limit";
}

TEST_F(EditBufferTest, ReadOnlyWindowRefusesEveryChangeButCopies) {
  B.SetText("fixed");
  B.SetReadOnly(true);
  B.SetSel(0, 2);
  Clip = "new";
  int Before = Changes;
  // Each of these would change the text if the window were writable; the checks below show none
  // did.
  Type("x\b");
  B.KeyChar(22);
  B.KeyChar(24);
  B.KeyDown(KDelete, false, false);
  B.KeyDown(KDelete, true, false);
  B.KeyDown(KInsert, true, false);
  EXPECT_FALSE(B.Clear());
  EXPECT_EQ(B.GetText(), "fixed");
  EXPECT_EQ(Changes, Before);
  // Copy is still allowed; the selection 0..2 from before the refused actions is unchanged, so
  // "fi" is copied.
  B.KeyChar(3);
  EXPECT_EQ(Clip, "fi");
  // Undo is refused too, and the record survives for when the window is writable again.
  B.SetReadOnly(false);
  // Typing replaces the still-selected "fi", giving "Zxed" and an undo record.
  Type("Z");
  B.SetReadOnly(true);
  EXPECT_FALSE(B.Undo());
  EXPECT_EQ(B.GetText(), "Zxed");
  B.SetReadOnly(false);
  EXPECT_TRUE(B.Undo());
  EXPECT_EQ(B.GetText(), "fixed");
  // The program may still replace the selection of a read-only window.
  B.SetReadOnly(true);
  B.SetSel(0, 5);
  // ReplaceSel is the program's path and ignores read-only, unlike keyboard and clipboard edits.
  B.ReplaceSel("prog");
  EXPECT_EQ(B.GetText(), "prog");
}

TEST_F(EditBufferTest, CharCaseConvertsTypedPastedAndAssignedText) {
  B.SetCharCase(ecUpperCase);
  B.SetText("abc");
  EXPECT_EQ(B.GetText(), "ABC");
  B.SetSel(3, 3);
  Type("d\xe9"); // e acute becomes its capital in Windows-1252
  EXPECT_EQ(B.GetText(), "ABCD\xc9");
  // Switching the case mode converts the text already held, not just later input.
  B.SetCharCase(ecLowerCase);
  EXPECT_EQ(B.GetText(), "abcd\xe9");
  Clip = "XY";
  // The pasted "XY" is lowercased and lands at the caret, which the case switch left at the end.
  B.Paste();
  EXPECT_EQ(B.GetText(), "abcd\xe9xy");
}

TEST_F(EditBufferTest, PasswordDisplayAndNoCopyOrCut) {
  B.SetText("secret");
  B.SetPasswordChar('*');
  // The display shows one password character per real character, while GetText keeps the real
  // text.
  EXPECT_EQ(B.GetDisplayText(), "******");
  B.SelectAll();
  Clip = "keep";
  // With a password character set, copy and cut do nothing: Clip and the text stay as they were.
  B.KeyChar(3);
  B.KeyChar(24);
  EXPECT_EQ(Clip, "keep");
  EXPECT_EQ(B.GetText(), "secret");
}

TEST_F(EditBufferTest, ChangeCountsAndModified) {
  B.SetText("a");
  // Change count trace: first SetText 1, same text stays 1, typing "bc" makes 3, backspace 4, undo
  // 5.
  EXPECT_EQ(Changes, 1);
  B.SetText("a");
  EXPECT_EQ(Changes, 1) << "the same text is no change";
  EXPECT_FALSE(B.GetModified());
  B.SetSel(1, 1);
  Type("bc");
  EXPECT_EQ(Changes, 3);
  EXPECT_TRUE(B.GetModified());
  B.KeyChar('\b');
  B.Undo();
  EXPECT_EQ(Changes, 5);
  B.KeyDown(KHome, false, false);
  EXPECT_EQ(Changes, 5) << "caret moves change nothing";
  B.SetText("z");
  // SetText clears the modified flag that typing set.
  EXPECT_FALSE(B.GetModified());
}

TEST_F(EditBufferTest, SetSelClampsAndMinusOneRemovesTheSelection) {
  B.SetText("abc");
  // Both ends are clamped into 0..3, selecting all of "abc".
  B.SetSel(-5, 99);
  EXPECT_EQ(B.GetSelStart(), 0);
  EXPECT_EQ(B.GetSelLength(), 3);
  B.SetSel(-1, 0);
  EXPECT_EQ(B.GetSelLength(), 0);
  // A start of -1 drops the selection; the caret here stays at 3.
  EXPECT_EQ(B.GetCaret(), 3);
  B.SetSel(1, -1);
  // An end of -1 selects from the start to the end of the text, so 1, -1 gives "bc".
  EXPECT_EQ(B.GetSelText(), "bc");
}
