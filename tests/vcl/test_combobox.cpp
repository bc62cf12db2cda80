// The combo box on a real form: selection by keyboard and by a mouse pick with the classic order
// of events, the edit part of csDropDown, and owner drawing checked on pixels.
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

// Records the events of a combo box in order.
class TLoggedCombo : public TComboBox {
public:
  using TComboBox::TComboBox;
  // Each entry is an event name followed by the item index read at the moment the event ran, so a
  // test can compare the whole sequence at once, e.g. {"Click:2", "Change:2"}.
  std::vector<String> Log;

protected:
  // The entry is written before the inherited handler runs, so the logged index is the one the
  // event sees, and the assigned event handlers still fire.
  void Change() override {
    Log.push_back("Change:" + std::to_string(GetItemIndex()));
    TComboBox::Change();
  }
  void Click() override {
    Log.push_back("Click:" + std::to_string(GetItemIndex()));
    TComboBox::Click();
  }
  void DropDown() override {
    Log.push_back("DropDown");
    TComboBox::DropDown();
  }
  void CloseUp() override {
    Log.push_back("CloseUp");
    TComboBox::CloseUp();
  }
};

// Paints unselected items red on yellow and selected ones white on blue, as an owner-drawn
// combo box prepares its canvas before the default item painting.
class TColouredCombo : public TComboBox {
public:
  using TComboBox::TComboBox;
  // Holds the state passed to every DrawItem call, in call order; the tests read back() for the
  // latest paint, and clear it before a drop-down so they can count the item paints.
  std::vector<TOwnerDrawState> States;

protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override {
    States.push_back(State);
    // odFocused counts as selected too, so the focused edit part paints blue even when odSelected
    // is absent.
    const bool Sel = State.Contains(odSelected) || State.Contains(odFocused);
    // The canvas colours are set before the inherited DrawItem, so the default painting fills and
    // writes with them; the pixel checks look for yellow or blue backgrounds and red text.
    GetCanvas()->GetBrush()->SetColor(Sel ? clBlue : clYellow);
    GetCanvas()->GetFont()->SetColor(Sel ? clWhite : clRed);
    TComboBox::DrawItem(Index, Rect, State);
  }
};

// Builds a 300x200 form holding the logged combo in csDropDownList style and a TEdit below it as a
// second focus target. The combo gets focus after Show. The items are unsorted: Apple 0, Banana 1,
// Cherry 2, Blueberry 3, Date 4. Both B items sit at 1 and 3, which the first-letter test relies
// on.
class ComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Combo = new TLoggedCombo(Form.get());
    Combo->SetParent(Form.get());
    Combo->SetBounds(10, 10, 120, 21);
    Combo->SetStyle(csDropDownList);
    for (const char* S : {"Apple", "Banana", "Cherry", "Blueberry", "Date"}) Combo->GetItems()->Add(S);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 40, 120, 21);
    Form->Show();
    Combo->SetFocus();
  }
  std::unique_ptr<TForm> Form;
  TLoggedCombo* Combo = nullptr;
  TEdit* Edit = nullptr;
};

using Log = std::vector<String>;

// Keeps the low 24 bits, so whatever is stored in the top byte of a surface value cannot spoil the
// comparison with a colour constant.
TColor Pixel(const TSurface& S, int X, int Y) { return static_cast<TColor>(S.Get(X, Y) & 0xFFFFFF); }

} // namespace

// Setting ItemIndex or Text from code fires no logged event. SetText("date") finds "Date" at index
// 4 despite the case. An unknown text leaves the index alone, and an index past the five items
// gives -1 and an empty text.
TEST_F(ComboBoxTest, ProgramSelectionFiresNothingAndTextFollows) {
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->GetText(), "Cherry");
  Combo->SetText("date");
  EXPECT_EQ(Combo->GetItemIndex(), 4) << "a list style selects the item with that text";
  Combo->SetText("Mango");
  EXPECT_EQ(Combo->GetItemIndex(), 4) << "a text not in the list changes nothing";
  Combo->SetItemIndex(99);
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  EXPECT_EQ(Combo->GetText(), "");
  EXPECT_TRUE(Combo->Log.empty());
}

TEST_F(ComboBoxTest, KeyboardSelectionRunsClickThenChange) {
  struct TCase {
    int Start;
    Word Key;
    int Want;
  };
  // Each case gives the start index, the key and the expected index. From no selection (-1), Down
  // picks item 0. Next from 0 and End from 1 both reach the last item, 4. Prior from 4 and Home
  // from 3 reach 0.
  const TCase Cases[] = {{-1, VK_DOWN, 0}, {0, VK_DOWN, 1}, {2, VK_UP, 1},   {3, VK_HOME, 0},
                         {1, VK_END, 4},   {0, VK_NEXT, 4}, {4, VK_PRIOR, 0}};
  for (const TCase& C : Cases) {
    // The start index is set from code, which logs nothing, and the log is then cleared. Only the
    // key's own events are compared, and Click must come before Change.
    Combo->SetItemIndex(C.Start);
    Combo->Log.clear();
    SendKey(Combo, C.Key);
    EXPECT_EQ(Combo->GetItemIndex(), C.Want) << C.Key;
    const String I = std::to_string(C.Want);
    EXPECT_EQ(Combo->Log, (Log{"Click:" + I, "Change:" + I})) << C.Key;
  }
  // At the last item Down has nowhere to go, so the index stays at 4 and neither Click nor Change
  // fires.
  Combo->SetItemIndex(4);
  Combo->Log.clear();
  SendKey(Combo, VK_DOWN);
  EXPECT_TRUE(Combo->Log.empty()) << "no event when the selection stays";
}

// The search starts after the current item and ignores case. From Apple, "b" gives Banana (1), "B"
// then gives Blueberry (3), and "b" wraps past the end back to Banana. A letter no item starts
// with keeps the selection and fires nothing.
TEST_F(ComboBoxTest, FirstLetterSelectsTheNextItemWithIt) {
  Combo->SetItemIndex(0);
  TypeText(Combo, "b");
  EXPECT_EQ(Combo->GetText(), "Banana");
  TypeText(Combo, "B");
  EXPECT_EQ(Combo->GetText(), "Blueberry");
  TypeText(Combo, "b");
  EXPECT_EQ(Combo->GetText(), "Banana") << "the search wraps around";
  Combo->Log.clear();
  TypeText(Combo, "z");
  EXPECT_EQ(Combo->GetText(), "Banana");
  EXPECT_TRUE(Combo->Log.empty());
}

TEST_F(ComboBoxTest, MousePickDropsDownSelectsAndClosesUp) {
  // Focus is moved away first so the test can show that the mouse pick brings it back to the
  // combo.
  Edit->SetFocus();
  int Selects = 0;
  Combo->SetItemIndex(0);
  SelectItem(Combo, 2);
  EXPECT_TRUE(Combo->Focused()) << "the click on the combo box takes the focus";
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  // A mouse pick logs DropDown, Click, Change and CloseUp in that order, and the list is closed
  // again afterwards.
  EXPECT_EQ(Combo->Log, (Log{"DropDown", "Click:2", "Change:2", "CloseUp"}));
  EXPECT_FALSE(Combo->GetDroppedDown());

  // With OnSelect assigned, Select fires it instead of Change.
  Combo->SetOnSelect([&](TObject*) { ++Selects; });
  // With OnSelect assigned, the Change entry disappears from the log and the handler runs once
  // instead.
  Combo->Log.clear();
  SelectItem(Combo, 3);
  EXPECT_EQ(Combo->Log, (Log{"DropDown", "Click:3", "CloseUp"}));
  EXPECT_EQ(Selects, 1);

  Combo->Log.clear();
  // Item 3 is already selected from the previous pick, so only the list opening and closing are
  // logged.
  SelectItem(Combo, 3);
  EXPECT_EQ(Combo->Log, (Log{"DropDown", "CloseUp"})) << "picking the selected item changes nothing";
}

// F4 and Alt+Down open the list, while Return and Escape close it. Tab moves focus to the edit,
// and losing focus also closes the list.
TEST_F(ComboBoxTest, F4DropsDownAndEnterOrEscapeCloses) {
  int DropDowns = 0;
  Combo->SetOnDropDown([&](TObject*) { ++DropDowns; });
  SendKey(Combo, VK_F4);
  EXPECT_TRUE(Combo->GetDroppedDown());
  EXPECT_EQ(DropDowns, 1);
  // While the list is open, its surface has a non-zero height.
  EXPECT_GT(Combo->GetListSurface().GetHeight(), 0);
  SendKey(Combo, VK_RETURN);
  EXPECT_FALSE(Combo->GetDroppedDown());
  SendKey(Combo, VK_DOWN, {ssAlt});
  EXPECT_TRUE(Combo->GetDroppedDown());
  SendKey(Combo, VK_ESCAPE);
  EXPECT_FALSE(Combo->GetDroppedDown());
  SendKey(Combo, VK_F4);
  SendKey(Combo, VK_TAB);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_FALSE(Combo->GetDroppedDown()) << "the list closes when the focus leaves";
}

// In csDropDown style the combo has an edit part. Typing "Kiwi" over the selected "Banana" fires
// one Change per character, and the item index still reads 1 each time. Down then moves from item
// 1 to Cherry. MaxLength 3 cuts the typed "abcdef" to "abc".
TEST_F(ComboBoxTest, DropDownStyleHasAnEditPart) {
  Combo->SetStyle(csDropDown);
  Combo->SetItemIndex(1);
  Combo->SelectAll();
  Combo->Log.clear();
  TypeText(Combo, "Kiwi");
  EXPECT_EQ(Combo->GetText(), "Kiwi");
  EXPECT_EQ(Combo->Log, (Log{"Change:1", "Change:1", "Change:1", "Change:1"}));
  SendKey(Combo, VK_DOWN);
  EXPECT_EQ(Combo->GetText(), "Cherry") << "arrows still move through the list";
  Combo->SetMaxLength(3);
  Combo->SelectAll();
  TypeText(Combo, "abcdef");
  EXPECT_EQ(Combo->GetText(), "abc");
}

TEST_F(ComboBoxTest, SortedItems) {
  // Once sorted, an added item takes its alphabetical place, so "Apricot" lands at index 1 between
  // Apple and Banana, and the window style carries CBS_SORT.
  Combo->SetSorted(true);
  Combo->GetItems()->Add("Apricot");
  EXPECT_EQ(Combo->GetItems()->Strings(1), "Apricot");
  EXPECT_NE(Combo->GetWindowStyle() & CBS_SORT, 0u);
}

TEST(ComboBoxOwnerDraw, ItemsAndEditPartArePaintedByDrawItem) {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 300, 200);
  auto* Combo = new TColouredCombo(Form.get());
  Combo->SetParent(Form.get());
  Combo->SetBounds(10, 10, 120, 21);
  Combo->SetStyle(csOwnerDrawFixed);
  for (const char* S : {"One", "Two", "Three"}) Combo->GetItems()->Add(S);
  EXPECT_NE(Combo->GetWindowStyle() & CBS_OWNERDRAWFIXED, 0u);
  Form->Show();
  // Selects "Two", so the tests below can tell the selected item's paint apart from the other two.
  Combo->SetItemIndex(1);

  // Closed and unfocused: the edit part is an item drawn with odComboBoxEdit only.
  Combo->Invalidate();
  // Invalidate followed by Update paints immediately, so States and the surface reflect this paint
  // before the checks run.
  Combo->Update();
  ASSERT_FALSE(Combo->States.empty());
  EXPECT_TRUE(Combo->States.back().Contains(odComboBoxEdit));
  EXPECT_FALSE(Combo->States.back().Contains(odSelected));
  const TRect E = Combo->GetEditRect();
  const int B = Combo->GetBorderWidth();
  // The edit rectangle is in client coordinates, so the border width is added to reach surface
  // coordinates. The sample sits just inside the rectangle's right edge, away from the text.
  EXPECT_EQ(Pixel(Combo->WindowSurface().Surface(), B + E.Right - 2, B + E.Top + 1), clYellow);

  // Focused: the edit part shows selected.
  Combo->SetFocus();
  Combo->Invalidate();
  Combo->Update();
  EXPECT_TRUE(Combo->States.back().Contains(odSelected));
  EXPECT_EQ(Pixel(Combo->WindowSurface().Surface(), B + E.Right - 3, B + E.Top + 2), clBlue);

  // Dropped down: every visible item through DrawItem, the selected one highlighted.
  Combo->States.clear();
  // Opening the list must paint all three items through DrawItem, which the size check counts.
  SendKey(Combo, VK_F4);
  ASSERT_EQ(Combo->States.size(), 3u);
  const TSurface& L = Combo->GetListSurface().Surface();
  // The list is exactly three item heights plus two pixels tall; for example, an item height of 13
  // gives 41.
  EXPECT_EQ(L.Height(), 3 * Combo->GetItemHeight() + 2);
  for (int I = 0; I < 3; ++I) {
    const TRect R = Combo->GetListItemRect(I);
    const TColor Want = I == 1 ? clBlue : clYellow;
    // Away from the dotted focus frame and from the text.
    EXPECT_EQ(Pixel(L, R.Right - 3, R.Top + 2), Want) << I;
  }
  // The selected item in the open list carries exactly odSelected and odFocused, nothing else.
  EXPECT_EQ(Combo->States[1], (TOwnerDrawState{odSelected, odFocused}));
  // The item text is drawn in the font colour the handler chose.
  bool RedText = false;
  // Every pixel of item 0 is scanned, because the test only requires that some text pixel uses the
  // red font colour, not where the text sits.
  const TRect R0 = Combo->GetListItemRect(0);
  for (int Y = R0.Top; Y < R0.Bottom; ++Y)
    for (int X = R0.Left; X < R0.Right; ++X) RedText = RedText || Pixel(L, X, Y) == clRed;
  EXPECT_TRUE(RedText);

  // L refers to the list surface itself, so after Down moves the selection to item 2, the same
  // reference shows the repainted blue item.
  SendKey(Combo, VK_DOWN);
  EXPECT_EQ(Pixel(L, Combo->GetListItemRect(2).Right - 3, Combo->GetListItemRect(2).Top + 2), clBlue)
      << "the list repaints as the selection moves";
}

// With OnDrawItem assigned, the handler does all the painting: it gets index 0 once and fills the
// item lime, and that lime shows in the list.
TEST(ComboBoxOwnerDraw, OnDrawItemReplacesTheDefaultPainting) {
  auto Form = std::make_unique<TForm>(nullptr);
  auto* Combo = new TComboBox(Form.get());
  Combo->SetParent(Form.get());
  Combo->SetStyle(csOwnerDrawFixed);
  Combo->GetItems()->Add("x");
  std::vector<int> Drawn;
  // The handler receives the combo as a TWinControl and must cast it back to reach the canvas.
  Combo->SetOnDrawItem([&](TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState) {
    EXPECT_EQ(Control, Combo);
    Drawn.push_back(Index);
    static_cast<TComboBox*>(Control)->GetCanvas()->GetBrush()->SetColor(clLime);
    static_cast<TComboBox*>(Control)->GetCanvas()->FillRect(Rect);
  });
  Form->Show();
  Combo->SetFocus();
  SendKey(Combo, VK_F4);
  ASSERT_EQ(Drawn, std::vector<int>{0});
  const TRect R = Combo->GetListItemRect(0);
  EXPECT_EQ(Pixel(Combo->GetListSurface().Surface(), R.Left + 3, R.Top + 3), clLime);
}
