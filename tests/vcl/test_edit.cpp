// The edit control on a real form, driven by the input simulation: keys, characters, clipboard
// keys, focus moves and clicks go through the same dispatch as real input.
#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Input.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

// An edit that right-aligns through the alignment hook, as the data-aware edits do.
class TAlignedEdit : public TEdit {
public:
  using TEdit::TEdit;
  // Read through GetEditAlignment when the window style is built. A change only takes effect in a
  // new window, hence RecreateWnd, which is skipped when the value stays the same.
  TAlignment Alignment = taLeftJustify;
  void SetAlignment(TAlignment Value) {
    if (Value == Alignment) return;
    Alignment = Value;
    RecreateWnd();
  }

protected:
  TAlignment GetEditAlignment() const override { return Alignment; }
};

// Two edits sit on a form, with Edit focused and its OnChange counted in Changes. The clipboard is
// emptied so no test sees text copied by an earlier one.
class EditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 120, 21);
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(10, 40, 120, 21);
    Edit->SetOnChange([this](TObject*) { ++Changes; });
    Form->Show();
    Edit->SetFocus();
    Clipboard()->SetAsText("");
  }
  void Key(Word K, TShiftState Shift = {}) { SendKey(Edit, K, Shift); }
  // Changes is reset last, so the OnChange fired by SetText itself is not counted.
  void Start(const String& Text, int SelStart, int SelLength) {
    Edit->SetText(Text);
    Edit->SetSelStart(SelStart);
    Edit->SetSelLength(SelLength);
    Changes = 0;
  }

  std::unique_ptr<TForm> Form;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
};

// Paints the window now: border first, then the client area.
void PaintNow(TWinControl* C) {
  C->Invalidate();
  C->Update();
}

// Only the low 24 bits of the surface value are kept, for comparison with colour constants.
TColor PixelColor(TWinControl* C, int X, int Y) {
  return static_cast<TColor>(C->WindowSurface().Surface().Get(X, Y) & 0xFFFFFF);
}

} // namespace

// The selection "ell" of "hello" is replaced by the first typed character, giving "hEo". Then "Y"
// is inserted at the caret, giving "hEYo" with the caret at 3. That is one OnChange per character,
// two in all.
TEST_F(EditTest, TypingReplacesTheSelectionAndFiresOnChangePerCharacter) {
  Start("hello", 1, 3);
  TypeText(Edit, "EY");
  EXPECT_EQ(Edit->GetText(), "hEYo");
  EXPECT_EQ(Edit->GetSelStart(), 3);
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Edit->GetModified());
}

TEST_F(EditTest, KeyTable) {
  struct TCase {
    const char* Name;
    const char* Text;
    int SelStart, SelLength;
    Word Key;
    TShiftState Shift;
    const char* Want;
    int WantStart, WantLength;
    int WantChanges;
  };
  // Each case gives the text, start selection, key and shift, then the expected text, selection
  // and change count. For example, Backspace over (1, 3) in "abcdef" removes "bcd", leaving "aef"
  // with the caret at 1. Shift+Left from 2 selects (1, 1). Left and Right collapse a selection to
  // its start (1) or its end (3). Delete at the end changes nothing and fires no OnChange.
  const TCase Cases[] = {
      {"backspace", "abc", 2, 0, VK_BACK, {}, "ac", 1, 0, 1},
      {"backspace over a selection", "abcdef", 1, 3, VK_BACK, {}, "aef", 1, 0, 1},
      {"delete", "abc", 1, 0, VK_DELETE, {}, "ac", 1, 0, 1},
      {"delete at the end", "abc", 3, 0, VK_DELETE, {}, "abc", 3, 0, 0},
      {"home", "abc", 2, 0, VK_HOME, {}, "abc", 0, 0, 0},
      {"end", "abc", 0, 0, VK_END, {}, "abc", 3, 0, 0},
      {"shift+home", "abcd", 3, 0, VK_HOME, {ssShift}, "abcd", 0, 3, 0},
      {"shift+end", "abcd", 1, 0, VK_END, {ssShift}, "abcd", 1, 3, 0},
      {"left", "abcd", 2, 0, VK_LEFT, {}, "abcd", 1, 0, 0},
      {"right", "abcd", 2, 0, VK_RIGHT, {}, "abcd", 3, 0, 0},
      {"shift+left", "abcd", 2, 0, VK_LEFT, {ssShift}, "abcd", 1, 1, 0},
      {"shift+right", "abcd", 2, 0, VK_RIGHT, {ssShift}, "abcd", 2, 1, 0},
      {"left collapses a selection", "abcd", 1, 2, VK_LEFT, {}, "abcd", 1, 0, 0},
      {"right collapses a selection", "abcd", 1, 2, VK_RIGHT, {}, "abcd", 3, 0, 0},
  };
  for (const TCase& C : Cases) {
    Start(C.Text, C.SelStart, C.SelLength);
    Key(C.Key, C.Shift);
    EXPECT_EQ(Edit->GetText(), C.Want) << C.Name;
    EXPECT_EQ(Edit->GetSelStart(), C.WantStart) << C.Name;
    EXPECT_EQ(Edit->GetSelLength(), C.WantLength) << C.Name;
    EXPECT_EQ(Changes, C.WantChanges) << C.Name;
  }
}

// Ctrl+C copies "hello", and End then Ctrl+V appends it. Ctrl+X cuts "bc". Ctrl+Insert copies "de"
// without editing, Shift+Delete cuts it ("abcf"), and Home then Shift+Insert pastes it at the
// front, giving "deabcf". The two changes counted are the cut and the paste after the last Start.
TEST_F(EditTest, ClipboardKeys) {
  Start("hello world", 0, 5);
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->GetAsText(), "hello");
  Key(VK_END);
  Key('V', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "hello worldhello");
  Start("abcdef", 1, 2);
  Key('X', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "adef");
  EXPECT_EQ(Clipboard()->GetAsText(), "bc");
  Start("abcdef", 3, 2);
  Key(VK_INSERT, {ssCtrl});
  EXPECT_EQ(Clipboard()->GetAsText(), "de");
  EXPECT_EQ(Edit->GetText(), "abcdef");
  Key(VK_DELETE, {ssShift});
  EXPECT_EQ(Edit->GetText(), "abcf");
  Key(VK_HOME);
  Key(VK_INSERT, {ssShift});
  EXPECT_EQ(Edit->GetText(), "deabcf");
  EXPECT_EQ(Changes, 2);
}

// The undo buffer holds one step, so a second Ctrl+Z swaps the typed " you" back in. Undoing the
// paste of "XYZ" over the selected "b" restores "abc" with "b" selected; the paste and the undo
// make two changes. SetText and ClearUndo both empty the buffer.
TEST_F(EditTest, UndoAfterTypingAndAfterPaste) {
  Start("hello", 5, 0);
  TypeText(Edit, " you");
  Key('Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "hello");
  EXPECT_TRUE(Edit->CanUndo());
  Key('Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "hello you") << "the second undo takes the first back";

  Clipboard()->SetAsText("XYZ");
  Start("abc", 1, 1);
  Key('V', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "aXYZc");
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_EQ(Edit->GetSelText(), "b") << "the restored text comes back selected";
  EXPECT_EQ(Changes, 2);

  Edit->SetText("new");
  EXPECT_FALSE(Edit->CanUndo()) << "setting the text empties the undo buffer";
  Edit->SetSelStart(3);
  TypeText(Edit, "!");
  Edit->ClearUndo();
  EXPECT_FALSE(Edit->CanUndo());
}

// Lowering MaxLength does not cut the existing text. With a limit of 4, typing "cdef" after "ab"
// accepts only c and d. Pasting "123456" over the selected "b" of "abcd" leaves room for one
// character, giving "a1cd". At full length a paste adds nothing.
TEST_F(EditTest, MaxLengthOnTypingAndPaste) {
  Start("abcdef", 6, 0);
  Edit->SetMaxLength(4);
  EXPECT_EQ(Edit->GetText(), "abcdef") << "a smaller limit keeps the text";
  Start("ab", 2, 0);
  TypeText(Edit, "cdef");
  EXPECT_EQ(Edit->GetText(), "abcd");
  EXPECT_EQ(Changes, 2);
  Clipboard()->SetAsText("123456");
  Edit->SetSelStart(1);
  Edit->SetSelLength(1);
  Key(VK_INSERT, {ssShift});
  EXPECT_EQ(Edit->GetText(), "a1cd") << "the paste takes as much as fits";
  Edit->SetSelStart(4);
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->GetText(), "a1cd");
}

// SetReadOnly makes the window read-only at once; the ES_READONLY bit only shows after the next
// RecreateWnd. Every user editing path, including the keys and WM_PASTE, WM_CUT, WM_CLEAR and
// WM_UNDO, leaves the text unchanged and fires no OnChange. Copy still works. SetSelText from code
// still edits, leaving the caret after "FI", where the later "z" goes.
TEST_F(EditTest, ReadOnlyWindowRefusesInputButCopies) {
  Start("fixed", 0, 2);
  Edit->SetReadOnly(true);
  EXPECT_TRUE(Edit->GetWindowReadOnly());
  // The style bits are those of the last CreateParams; the next window carries ES_READONLY.
  Edit->RecreateWnd();
  EXPECT_NE(Edit->GetWindowStyle() & ES_READONLY, 0u);
  EXPECT_TRUE(Edit->GetWindowReadOnly());
  Clipboard()->SetAsText("clip");
  TypeText(Edit, "xy");
  Key(VK_BACK);
  Key(VK_DELETE);
  Key('V', {ssCtrl});
  Key('X', {ssCtrl});
  Key(VK_INSERT, {ssShift});
  Key(VK_DELETE, {ssShift});
  Edit->Perform(WM_PASTE);
  Edit->Perform(WM_CUT);
  Edit->Perform(WM_CLEAR);
  Edit->Perform(WM_UNDO);
  EXPECT_EQ(Edit->GetText(), "fixed");
  EXPECT_EQ(Changes, 0);
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->GetAsText(), "fi");
  // The program may still change the text.
  Edit->SetSelText("FI");
  EXPECT_EQ(Edit->GetText(), "FIxed");

  Edit->SetWindowReadOnly(false);
  TypeText(Edit, "z");
  EXPECT_EQ(Edit->GetText(), "FIzxed");
}

TEST_F(EditTest, ReadOnlyStyleFromADescendantMakesTheWindowReadOnly) {
  // EM_SETREADONLY and the style are the same state, whoever sets them.
  Edit->Perform(EM_SETREADONLY, 1);
  Start("abc", 3, 0);
  TypeText(Edit, "d");
  EXPECT_EQ(Edit->GetText(), "abc");
  Edit->Perform(EM_SETREADONLY, 0);
  TypeText(Edit, "d");
  EXPECT_EQ(Edit->GetText(), "abcd");
}

// With ecUpperCase, typed letters are stored in upper case and the style carries ES_UPPERCASE.
// Switching to ecLowerCase converts the existing text. With a password character, the display
// shows one star per character, and Ctrl+C leaves the clipboard empty.
TEST_F(EditTest, CharCaseAndPassword) {
  Edit->SetCharCase(ecUpperCase);
  Start("", 0, 0);
  TypeText(Edit, "abc");
  EXPECT_EQ(Edit->GetText(), "ABC");
  EXPECT_NE(Edit->GetWindowStyle() & ES_UPPERCASE, 0u);
  Edit->SetCharCase(ecLowerCase);
  EXPECT_EQ(Edit->GetText(), "abc");

  Edit->SetCharCase(ecNormal);
  Edit->SetPasswordChar('*');
  EXPECT_NE(Edit->GetWindowStyle() & ES_PASSWORD, 0u);
  Start("secret", 0, 6);
  EXPECT_EQ(Edit->GetDisplayText(), "******");
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->GetAsText(), "") << "a password cannot be copied";
}

// OnKeyDown sets the key to 0, which cancels Delete. OnKeyPress drops 'x' and turns 'a' into 'A',
// so only "A" is inserted at caret 1 of "abc".
TEST_F(EditTest, KeyHandlersRunBeforeTheWindowActs) {
  Start("abc", 1, 0);
  Edit->SetOnKeyDown([](TObject*, Word& K, TShiftState) {
    if (K == VK_DELETE) K = 0;
  });
  Edit->SetOnKeyPress([](TObject*, Char& C) {
    if (C == 'x') C = 0;
    if (C == 'a') C = 'A';
  });
  Key(VK_DELETE);
  TypeText(Edit, "xa");
  EXPECT_EQ(Edit->GetText(), "aAbc");
}

// Tabbing into Other selects all 10 characters of its text. With AutoSelect off, the caret set at
// 2 survives a focus round trip and nothing is selected.
TEST_F(EditTest, AutoSelectOnFocusArrival) {
  Other->SetText("other text");
  SendKey(Edit, VK_TAB);
  ASSERT_TRUE(Other->Focused());
  EXPECT_EQ(Other->GetSelLength(), 10);
  Other->SetAutoSelect(false);
  Other->SetSelStart(2);
  SendKey(Other, VK_TAB);
  SendKey(Edit, VK_TAB);
  ASSERT_TRUE(Other->Focused());
  EXPECT_EQ(Other->GetSelLength(), 0);
}

TEST_F(EditTest, ClickingFocusesAndPutsTheCaretUnderTheMouse) {
  Other->SetText("abcdef");
  ASSERT_FALSE(Other->Focused());
  TCanvas Probe;
  Probe.SetFont(Other->GetFont());
  // CharW is measured with Other's font, so the click positions follow the font. x = 1 + 3*CharW +
  // 1 puts the caret at 3, and the same offset with 5 plus Shift extends the selection to "de". A
  // click far right of the text puts the caret at the end, 6.
  const int CharW = Probe.TextWidth("a");
  ClickAt(Other, 1 + 3 * CharW + 1, 5);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Other->GetSelStart(), 3) << "a click does not select all";
  EXPECT_EQ(Other->GetSelLength(), 0);
  ClickAt(Other, 1 + 5 * CharW + 1, 5, {ssShift});
  EXPECT_EQ(Other->GetSelText(), "de") << "Shift+click extends the selection";
  ClickAt(Other, 200, 5);
  EXPECT_EQ(Other->GetSelStart(), 6);
}

// With AutoSize on, a font change sets the height to TextHeight("Wg") + 8 for the new font. The
// probe is refreshed after size 20, so the last check compares with that height, which stays once
// AutoSize is off.
TEST_F(EditTest, AutoSizeFollowsTheFont) {
  TCanvas Probe;
  Probe.SetFont(Edit->GetFont());
  EXPECT_EQ(Edit->GetHeight(), 21) << "set by the fixture";
  Edit->GetFont()->SetSize(20);
  Probe.SetFont(Edit->GetFont());
  EXPECT_EQ(Edit->GetHeight(), Probe.TextHeight("Wg") + 8);
  Edit->SetAutoSize(false);
  Edit->GetFont()->SetSize(8);
  EXPECT_EQ(Edit->GetHeight(), Probe.TextHeight("Wg") + 8) << "without AutoSize the height stays";
}

// Default styles carry ES_AUTOHSCROLL, no alignment bits and a client edge. Ctl3D off swaps the
// client edge for WS_BORDER, and bsNone removes the border. Each alignment change costs exactly
// one new window and keeps the text.
TEST_F(EditTest, StyleBitsFromCreateParams) {
  const DWORD Style = Edit->GetWindowStyle();
  EXPECT_NE(Style & ES_AUTOHSCROLL, 0u);
  EXPECT_EQ(Style & (ES_RIGHT | ES_CENTER), 0u);
  EXPECT_NE(Edit->GetWindowExStyle() & WS_EX_CLIENTEDGE, 0u);
  Edit->SetCtl3D(false);
  EXPECT_EQ(Edit->GetWindowExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_NE(Edit->GetWindowStyle() & WS_BORDER, 0u);
  Edit->SetBorderStyle(bsNone);
  EXPECT_EQ(Edit->GetWindowStyle() & WS_BORDER, 0u);

  auto* Aligned = new TAlignedEdit(Form.get());
  Aligned->SetParent(Form.get());
  Aligned->SetText("keep");
  const int Before = Aligned->GetRecreateCount();
  Aligned->SetAlignment(taRightJustify);
  EXPECT_EQ(Aligned->GetRecreateCount(), Before + 1);
  EXPECT_NE(Aligned->GetWindowStyle() & ES_RIGHT, 0u);
  Aligned->SetAlignment(taCenter);
  EXPECT_NE(Aligned->GetWindowStyle() & ES_CENTER, 0u);
  EXPECT_EQ(Aligned->GetText(), "keep") << "the text survives the new window";
}

// The sunken border is two rings. The outer ring is shadow on the top and left and highlight on
// the bottom and right; the inner ring is dark shadow and light. System colours are compared
// through ColorToRGB, and the centre shows the yellow client colour.
TEST_F(EditTest, PaintsASunkenBorderThenTheClientArea) {
  Edit->SetColor(clYellow);
  Edit->SetText("");
  PaintNow(Edit);
  const int W = Edit->GetWidth(), H = Edit->GetHeight();
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 0, 0)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 5, 0)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 0, 5)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, W - 1, 5)), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 5, H - 1)), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 5, 1)), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 1, 5)), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, W - 2, 5)), ColorToRGB(cl3DLight));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, 5, H - 2)), ColorToRGB(cl3DLight));
  EXPECT_EQ(ColorToRGB(PixelColor(Edit, W / 2, H / 2)), ColorToRGB(clYellow));
}

TEST_F(EditTest, PaintsTheSelectionWhileFocusedOrWithoutHideSelection) {
  // Counts the surface pixels in the highlight colour, which appear only where a selection is
  // painted.
  auto HighlightPixels = [](TWinControl* C) {
    const TSurface& S = C->WindowSurface().Surface();
    int N = 0;
    for (int Y = 0; Y < S.Height(); ++Y)
      for (int X = 0; X < S.Width(); ++X)
        if ((S.Get(X, Y) & 0xFFFFFF) == ColorToRGB(clHighlight)) ++N;
    return N;
  };
  Start("WWWW", 0, 4);
  PaintNow(Edit);
  EXPECT_GT(HighlightPixels(Edit), 0);
  Other->SetFocus();
  PaintNow(Edit);
  // Without focus the selection is not painted; HideSelection false paints it anyway.
  EXPECT_EQ(HighlightPixels(Edit), 0) << "the selection hides without the focus";
  Edit->SetHideSelection(false);
  Edit->SetSelStart(0);
  Edit->SetSelLength(4);
  PaintNow(Edit);
  EXPECT_GT(HighlightPixels(Edit), 0);
}

// The edit is parented to a grid and still takes focus and typed text there.
TEST_F(EditTest, AnEditCanServeAsTheCellEditorOfAGrid) {
  auto* Grid = new TStringGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(10, 80, 200, 100);
  auto* Cell = new TEdit(Form.get());
  Cell->SetParent(Grid);
  EXPECT_TRUE(Cell->GetParent()->InheritsFrom(TCustomGrid::StaticClass()));
  Cell->SetFocus();
  TypeText(Cell, "in grid");
  EXPECT_EQ(Cell->GetText(), "in grid");
}

// MaxLength defaults to 0, and AutoSelect and TabStop to 1, all unstored until changed. The listed
// properties are published on TEdit but not on TCustomEdit, and TEdit is registered for FindClass.
TEST_F(EditTest, PublishedPropertiesWithClassicDefaultsStream) {
  EXPECT_EQ(GetOrdProp(Edit, "MaxLength"), 0);
  EXPECT_EQ(GetOrdProp(Edit, "AutoSelect"), 1);
  EXPECT_EQ(GetOrdProp(Edit, "TabStop"), 1);
  EXPECT_FALSE(IsStoredProp(Edit, "AutoSelect"));
  EXPECT_FALSE(IsStoredProp(Edit, "TabStop"));
  EXPECT_FALSE(IsStoredProp(Edit, "CharCase"));
  SetOrdProp(Edit, "MaxLength", 8);
  SetEnumProp(Edit, "CharCase", "ecUpperCase");
  EXPECT_TRUE(IsStoredProp(Edit, "MaxLength"));
  EXPECT_EQ(Edit->GetCharCase(), ecUpperCase);
  for (const char* Name :
       {"AutoSize", "BorderStyle", "Ctl3D", "DragCursor", "ImeMode", "Constraints", "PopupMenu", "OnDragDrop",
        "HideSelection", "OEMConvert", "ParentCtl3D", "PasswordChar", "ReadOnly", "Text", "OnChange"})
    EXPECT_TRUE(IsPublishedProp(Edit, Name)) << Name;
  EXPECT_FALSE(IsPublishedProp(TCustomEdit::StaticClass(), "MaxLength"))
      << "TCustomEdit keeps them protected";
  EXPECT_EQ(FindClass("TEdit"), TEdit::StaticClass());
}
