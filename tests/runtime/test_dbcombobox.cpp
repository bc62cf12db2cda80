// The data-aware combo box bound to a text field: selection and write-back, read-only snap-back,
// keyboard rules, focus, owner-drawn colours and the program's Text writes.

#include "runtime/qdbrun5.h"
#include "vcl/EventCounter.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace vcl;
using qdb::TVYKDBComboBox;

namespace {

class DbComboBoxTest : public ::testing::Test {
protected:
  // The format settings and suite settings are reset, and beeps are counted instead of sounded.
  // The dataset holds Apple, Cherry and Kiwi while the list holds Apple, Banana and Cherry, so
  // Kiwi is a value outside the list and Banana can only be chosen. The first record is shown, so
  // ItemIndex starts at 0.
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    qbase::TVYKSettings::Defaults().Apply();
    PreviousBeep = SetMessageBeepHandler([this](UINT) { ++Beeps; });

    Data = std::make_unique<TMemDataset>(nullptr);
    Data->GetFieldDefs()->Add("FRUIT", ftString, 20);
    Data->GetFieldDefs()->Add("QTY", ftInteger);
    Data->CreateDataset();
    for (const char* Fruit : {"Apple", "Cherry", "Kiwi"}) {
      Data->Append();
      Data->FieldByName("FRUIT")->SetAsString(Fruit);
      Data->FieldByName("QTY")->SetAsInteger(1);
      Data->Post();
    }
    Data->First();
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Data.get());

    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 200);
    Combo = new TVYKDBComboBox(Form.get());
    Combo->SetName("FruitCombo");
    Combo->SetParent(Form.get());
    for (const char* Item : {"Apple", "Banana", "Cherry"}) Combo->GetItems()->Add(Item);
    Combo->SetDataSource(Source.get());
    Combo->SetDataField("FRUIT");
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetTop(40);
    Form->Show();
  }

  // The form goes before the source and the dataset so the controls release their links first.
  // Then the beep handler, the suite settings and the format settings are restored.
  void TearDown() override {
    Form.reset();
    Source.reset();
    Data.reset();
    SetMessageBeepHandler(PreviousBeep);
    Settings.reset();
    FormatSettings = SavedFormat;
  }

  TField* Fruit() const { return Data->FieldByName("FRUIT"); }
  // Null for nullptr.
  void SetFruit(const char* Value) {
    Data->Edit();
    if (Value)
      Fruit()->SetAsString(Value);
    else
      Fruit()->Clear();
    Data->Post();
  }
  void FocusCombo() {
    Combo->SetFocus();
    ASSERT_EQ(Form->GetActiveControl(), Combo);
  }

  // Member initializers run before SetUp changes the global, so this keeps the value that TearDown
  // restores.
  TFormatSettings SavedFormat = FormatSettings;
  qbase::TDialogRecorder Dialogs;
  qbase::TDialogServiceScope DialogScope{&Dialogs};
  // Reset in TearDown, which restores suite settings that tests change, such as VYKROColor and
  // VYKEnterAsTab.
  std::unique_ptr<qbase::TVYKSettingsScope> Settings = std::make_unique<qbase::TVYKSettingsScope>();
  std::function<void(UINT)> PreviousBeep;
  int Beeps = 0;
  std::unique_ptr<TMemDataset> Data;
  std::unique_ptr<TDataSource> Source;
  std::unique_ptr<TForm> Form;
  TVYKDBComboBox* Combo = nullptr;
  TEdit* Next = nullptr;
};

TEST_F(DbComboBoxTest, ConstructionFixesStyleWidthAndColours) {
  auto Fresh = std::make_unique<TVYKDBComboBox>(nullptr);
  EXPECT_EQ(Fresh->GetStyle(), csOwnerDrawFixed);
  EXPECT_EQ(Fresh->GetWidth(), 81);
  EXPECT_TRUE(Fresh->GetControlStyle().Contains(csReplicatable));
  EXPECT_EQ(Fresh->GetColorRO(), static_cast<TColor>(qbase::VYKROColor));
  EXPECT_EQ(Fresh->GetColorList(), clWindow);
  EXPECT_EQ(Fresh->GetColorHighlight(), clHighlight);
  EXPECT_EQ(Fresh->GetColorFontList(), clWindowText);
  EXPECT_EQ(Fresh->GetColorFontHighlight(), clHighlightText);
  EXPECT_TRUE(Fresh->GetTabStop());
  EXPECT_FALSE(Fresh->GetItemsLoaded());
  EXPECT_EQ(Fresh->GetVersion(), "1.2.3");
  // The version is fixed and the setter is ignored.
  Fresh->SetVersion("9.9");
  EXPECT_EQ(Fresh->GetVersion(), "1.2.3");

  // The read-only colour follows the suite-wide setting in force when the control is made.
  qbase::VYKROColor = 0x00123456;
  EXPECT_EQ(std::make_unique<TVYKDBComboBox>(nullptr)->GetColorRO(), 0x00123456);
}

TEST_F(DbComboBoxTest, AnswersDataLinkMessageWithItsLink) {
  EXPECT_EQ(Combo->Perform(CM_GETDATALINK), reinterpret_cast<LRESULT>(Combo->GetDataLink()));
  EXPECT_EQ(Combo->GetField(), Fruit());
}

struct FieldShown {
  const char* Name;
  const char* Value;
  int ItemIndex;
  const char* Text;
};

// Matching ignores case, so "banana" selects Banana and the item's own text is shown. Unlisted,
// empty and null values give -1 and empty text. Setting Banana first makes each case a real
// change.
TEST_F(DbComboBoxTest, FieldTextSelectsTheItemWithThatText) {
  const FieldShown Cases[] = {
      {"first item", "Apple", 0, "Apple"},
      {"last item", "Cherry", 2, "Cherry"},
      {"other case", "banana", 1, "Banana"},
      {"not in the list", "Kiwi", -1, ""},
      {"empty text", "", -1, ""},
      {"null", nullptr, -1, ""},
  };
  for (const FieldShown& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetFruit("Banana"); // a known selection before each case
    SetFruit(C.Value);
    EXPECT_EQ(Combo->GetItemIndex(), C.ItemIndex);
    EXPECT_EQ(Combo->GetText(), C.Text);
  }
}

// The records Apple, Cherry and Kiwi map to indexes 0, 2 and -1; Kiwi is not listed, so it shows
// as empty text.
TEST_F(DbComboBoxTest, ScrollingShowsEachRecord) {
  EXPECT_EQ(Combo->GetText(), "Apple");
  Data->Next();
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Data->Next();
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  EXPECT_EQ(Combo->GetText(), "");
}

// A pick puts the dataset into edit mode and fires OnChange, OnClick and OnDropDown. The field
// changes only when the focus leaves.
TEST_F(DbComboBoxTest, MousePickWritesTheItemWhenTheFocusLeaves) {
  TEventCounter Changes(Combo, "OnChange"), Clicks(Combo, "OnClick"), DropDowns(Combo, "OnDropDown");
  FocusCombo();
  SelectItem(Combo, 1);
  EXPECT_EQ(Combo->GetItemIndex(), 1);
  EXPECT_EQ(Combo->GetText(), "Banana");
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_EQ(Fruit()->GetAsString(), "Apple"); // written only when the focus leaves
  EXPECT_EQ(Changes.Count(), 1);
  EXPECT_GE(Clicks.Count(), 1);
  EXPECT_EQ(DropDowns.Count(), 1);

  Next->SetFocus();
  EXPECT_EQ(Form->GetActiveControl(), Next);
  EXPECT_EQ(Fruit()->GetAsString(), "Banana");
  Data->Post();
  EXPECT_EQ(Fruit()->GetAsString(), "Banana");
}

// Opening and closing the list by mouse and by F4 without a pick must not overwrite an unlisted
// value with empty text. The post is conditional because the dataset may still be browsing.
TEST_F(DbComboBoxTest, OpeningAndClosingTheListKeepsAValueOutsideTheList) {
  SetFruit("Kiwi");
  FocusCombo();
  Click(Combo); // drops the list down
  Click(Combo); // closes it without a pick
  SendKey(Combo, VK_F4);
  SendKey(Combo, VK_F4);
  Next->SetFocus();
  if (Data->GetState() == dsEdit) Data->Post();
  EXPECT_EQ(Fruit()->GetAsString(), "Kiwi");
}

// VK_DOWN moves from Apple (0) to Banana (1). 'C' finds Cherry (2) by first letter, and leaving
// the control writes it.
TEST_F(DbComboBoxTest, KeyboardSelectionOnAnEditableRecordIsWritten) {
  FocusCombo();
  SendKey(Combo, VK_DOWN);
  EXPECT_EQ(Combo->GetItemIndex(), 1);
  EXPECT_EQ(Data->GetState(), dsEdit);
  SendKey(Combo, 'C'); // first-letter search of the list
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Next->SetFocus();
  EXPECT_EQ(Fruit()->GetAsString(), "Cherry");
}

// With no item selected, write-back writes the empty text, so Modified followed by Post replaces
// Kiwi with "".
TEST_F(DbComboBoxTest, UnselectedControlWritesTheEmptyText) {
  SetFruit("Kiwi");
  ASSERT_EQ(Combo->GetItemIndex(), -1);
  Data->Edit();
  Combo->GetDataLink()->Modified();
  Data->Post();
  EXPECT_EQ(Fruit()->GetAsString(), "");
}

// A read-only control snaps a mouse pick or a key search back to the field's item (0). The dataset
// is never put into edit mode, so leaving writes nothing.
TEST_F(DbComboBoxTest, ReadOnlySelectionSnapsBackAndWritesNothing) {
  Combo->SetReadOnly(true);
  FocusCombo();
  SelectItem(Combo, 2);
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  EXPECT_EQ(Combo->GetText(), "Apple");
  EXPECT_EQ(Data->GetState(), dsBrowse);
  SendKey(Combo, 'B');
  EXPECT_EQ(Combo->GetItemIndex(), 0);

  // The focus leaves without trouble and the record is untouched.
  EXPECT_NO_THROW(Next->SetFocus());
  EXPECT_EQ(Form->GetActiveControl(), Next);
  EXPECT_EQ(Fruit()->GetAsString(), "Apple");
  EXPECT_EQ(Data->GetState(), dsBrowse);
}

// The snap-back goes to the record shown (Cherry, 2), not to the first item.
TEST_F(DbComboBoxTest, ReadOnlySnapBackFollowsTheRecordShown) {
  Combo->SetReadOnly(true);
  Data->Next(); // Cherry, shown without any drop-down since the items were loaded
  ASSERT_EQ(Combo->GetItemIndex(), 2);
  FocusCombo();
  SendKey(Combo, 'A');
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  EXPECT_EQ(Combo->GetText(), "Cherry");
  Next->SetFocus();
  EXPECT_EQ(Fruit()->GetAsString(), "Cherry");
}

// Read-only takes the control out of the tab order and paints it in the read-only colour. Clearing
// it restores the tab stop and the list colour.
TEST_F(DbComboBoxTest, ReadOnlyLeavesTheTabOrderAndTakesItsColour) {
  Combo->SetColorRO(clYellow);
  Combo->SetColorList(clAqua);
  Combo->SetReadOnly(true);
  EXPECT_TRUE(Combo->GetReadOnly());
  EXPECT_TRUE(Combo->GetDataLink()->GetReadOnly());
  EXPECT_FALSE(Combo->GetTabStop());
  EXPECT_EQ(Combo->GetColor(), clYellow);
  Combo->SetReadOnly(false);
  EXPECT_TRUE(Combo->GetTabStop());
  EXPECT_EQ(Combo->GetColor(), clAqua);
}

// The list colour is applied only when the focus leaves, not when it is set.
TEST_F(DbComboBoxTest, ListColourTakesEffectAtTheNextFocusLoss) {
  const TColor Before = Combo->GetColor();
  Combo->SetColorList(clLime);
  EXPECT_EQ(Combo->GetColor(), Before);
  FocusCombo();
  Next->SetFocus();
  EXPECT_EQ(Combo->GetColor(), clLime);
}

// With a read-only dataset, a pick is shown but cannot be written. At focus loss it is dropped
// without an error and the field's Apple (0) is shown again.
TEST_F(DbComboBoxTest, PickOnARecordThatCannotBeEditedIsDroppedAtFocusLoss) {
  Data->SetReadOnly(true);
  FocusCombo();
  SelectItem(Combo, 1); // the mouse is not refused, but nothing can be written
  EXPECT_EQ(Combo->GetItemIndex(), 1);
  EXPECT_EQ(Data->GetState(), dsBrowse);
  EXPECT_NO_THROW(Next->SetFocus());
  EXPECT_EQ(Form->GetActiveControl(), Next);
  EXPECT_EQ(Fruit()->GetAsString(), "Apple");
  EXPECT_EQ(Combo->GetItemIndex(), 0); // the field's value is shown again
}

struct ArrowCase {
  const char* Name;
  Word Key;
  bool Editable;
  int ItemIndexAfter;
};

// Each case starts on Banana (1). On an editable record the arrows move to 2 or 0. On read-only
// data Up and Down leave it at 1, while End and Home still move to 2 and 0. OnKeyDown fires
// exactly once each time.
TEST_F(DbComboBoxTest, ArrowsMoveTheSelectionOnlyWhenTheRecordCanBeEdited) {
  const ArrowCase Cases[] = {
      {"down, editable", VK_DOWN, true, 2},        {"up, editable", VK_UP, true, 0},
      {"down, read-only data", VK_DOWN, false, 1}, {"up, read-only data", VK_UP, false, 1},
      {"end, read-only data", VK_END, false, 2},   {"home, read-only data", VK_HOME, false, 0},
  };
  for (const ArrowCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Data->SetReadOnly(false);
    SetFruit("Banana");
    Data->SetReadOnly(!C.Editable);
    FocusCombo();
    TEventCounter KeyDowns(Combo, "OnKeyDown");
    SendKey(Combo, C.Key);
    EXPECT_EQ(KeyDowns.Count(), 1);
    EXPECT_EQ(Combo->GetItemIndex(), C.ItemIndexAfter);
    Next->SetFocus();
  }
}

// Enter moves the focus on, and OnKeyPress sees it as character 0.
TEST_F(DbComboBoxTest, EnterMovesTheFocusAndReachesOnKeyPressAsNul) {
  TEventCounter Presses(Combo, "OnKeyPress");
  FocusCombo();
  SendKey(Combo, VK_RETURN);
  EXPECT_EQ(Form->GetActiveControl(), Next);
  ASSERT_EQ(Presses.Count(), 1);
  EXPECT_EQ(Presses.Calls()[0].Ch, 0);
}

// The settings scope restores VYKEnterAsTab in TearDown. With it off, Enter stays put and reaches
// OnKeyPress as '\r'.
TEST_F(DbComboBoxTest, EnterStaysWhenEnterAsTabIsOff) {
  qbase::VYKEnterAsTab = false;
  TEventCounter Presses(Combo, "OnKeyPress");
  FocusCombo();
  SendKey(Combo, VK_RETURN);
  EXPECT_EQ(Form->GetActiveControl(), Combo);
  ASSERT_EQ(Presses.Count(), 1);
  EXPECT_EQ(Presses.Calls()[0].Ch, '\r');
}

// OnKeyPress sees Escape (27) before the field is reloaded. The reload brings back Apple with all
// 5 characters selected, and leaving writes Apple.
TEST_F(DbComboBoxTest, EscapeReachesOnKeyPressThenReloadsTheField) {
  TEventCounter Presses(Combo, "OnKeyPress");
  FocusCombo();
  SendKey(Combo, VK_DOWN);
  ASSERT_EQ(Combo->GetItemIndex(), 1);
  SendKey(Combo, VK_ESCAPE);
  ASSERT_GE(Presses.Count(), 1);
  EXPECT_EQ(Presses.Calls().back().Ch, 27);
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  EXPECT_EQ(Combo->GetText(), "Apple");
  EXPECT_EQ(Combo->GetSelLength(), 5); // all text selected
  Next->SetFocus();
  EXPECT_EQ(Fruit()->GetAsString(), "Apple");
}

TEST_F(DbComboBoxTest, TypingPutsTheDatasetIntoEditMode) {
  FocusCombo();
  SendKey(Combo, VK_SPACE);
  EXPECT_EQ(Data->GetState(), dsEdit);
}

// On entry the whole text is selected, which is 5 for "Apple". The enter and exit events each fire
// once, matching the focused flag.
TEST_F(DbComboBoxTest, FocusEventsAreTheControlsOwn) {
  TEventCounter Enters(Combo, "OnEnter"), Exits(Combo, "OnExit");
  FocusCombo();
  EXPECT_TRUE(Combo->GetFocusedFlag());
  EXPECT_EQ(Combo->GetSelLength(), 5);
  EXPECT_EQ(Enters.Count(), 1);
  EXPECT_EQ(Exits.Count(), 0);
  Next->SetFocus();
  EXPECT_FALSE(Combo->GetFocusedFlag());
  EXPECT_EQ(Exits.Count(), 1);
}

// The validator rejects Banana, and the EDatabaseError reaches the caller of SetFocus. The combo
// keeps the focus with "Banana" (6 characters) selected and OnExit does not fire. A later Cherry
// leaves normally and fires OnExit once.
TEST_F(DbComboBoxTest, FailedWriteKeepsTheFocusWithTheTextSelected) {
  Fruit()->OnValidate = [](TField* F) {
    if (F->GetAsString() == "Banana") DatabaseError("No bananas today");
  };
  TEventCounter Exits(Combo, "OnExit");
  FocusCombo();
  SelectItem(Combo, 1);
  try {
    Next->SetFocus();
    FAIL() << "the write was expected to fail";
  } catch (const EDatabaseError& E) { EXPECT_EQ(E.Message(), "No bananas today"); }
  EXPECT_EQ(Form->GetActiveControl(), Combo);
  EXPECT_TRUE(Combo->GetFocusedFlag());
  EXPECT_EQ(Combo->GetSelLength(), 6);
  EXPECT_EQ(Exits.Count(), 0);
  EXPECT_TRUE(Dialogs.Calls.empty()); // the caller of the focus move gets the error, not a dialog

  // A valid choice leaves normally.
  SelectItem(Combo, 2);
  Next->SetFocus();
  EXPECT_EQ(Form->GetActiveControl(), Next);
  EXPECT_EQ(Fruit()->GetAsString(), "Cherry");
  EXPECT_EQ(Exits.Count(), 1);
}

TEST_F(DbComboBoxTest, MouseEnterAndLeaveFireTheirEvents) {
  TEventCounter Enters(Combo, "OnMouseEnter"), Exits(Combo, "OnMouseExit");
  MouseEnter(Combo);
  MouseLeave(Combo);
  EXPECT_EQ(Enters.Count(), 1);
  EXPECT_EQ(Exits.Count(), 1);
}

// A listed text selects its item and puts the dataset into edit mode. The unlisted "Durian" is
// ignored after the post, leaving index 2 and browse mode.
TEST_F(DbComboBoxTest, TextWriteSelectsAListedItemAndReachesTheField) {
  Combo->SetText("Cherry");
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  EXPECT_EQ(Data->GetState(), dsEdit);
  Data->Post();
  EXPECT_EQ(Fruit()->GetAsString(), "Cherry");

  Combo->SetText("Durian");
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  EXPECT_EQ(Data->GetState(), dsBrowse);
}

// A read-only control refuses the text write entirely.
TEST_F(DbComboBoxTest, TextWriteIsRefusedWhenTheRecordCannotTakeIt) {
  Combo->SetReadOnly(true);
  Combo->SetText("Cherry");
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  EXPECT_EQ(Data->GetState(), dsBrowse);
}

TEST_F(DbComboBoxTest, TextWriteOnAnUnboundControlJustSelects) {
  auto* Plain = new TVYKDBComboBox(Form.get());
  Plain->SetParent(Form.get());
  Plain->GetItems()->Add("One");
  Plain->GetItems()->Add("Two");
  Plain->SetText("Two");
  EXPECT_EQ(Plain->GetItemIndex(), 1);
  EXPECT_EQ(Plain->GetText(), "Two");
}

// Unbound, two Down presses go from -1 through 0 to 1. Leaving keeps the selection, and Escape has
// no field to reload, so "Two" stays.
TEST_F(DbComboBoxTest, UnboundControlIsAPlainList) {
  auto* Plain = new TVYKDBComboBox(Form.get());
  Plain->SetParent(Form.get());
  Plain->SetTop(80);
  Plain->GetItems()->Add("One");
  Plain->GetItems()->Add("Two");
  Plain->SetFocus();
  SendKey(Plain, VK_DOWN);
  SendKey(Plain, VK_DOWN);
  EXPECT_EQ(Plain->GetItemIndex(), 1);
  Next->SetFocus();
  EXPECT_EQ(Plain->GetItemIndex(), 1);
  Plain->SetFocus();
  SendKey(Plain, VK_ESCAPE);
  EXPECT_EQ(Plain->GetItemIndex(), 1);
  EXPECT_EQ(Plain->GetText(), "Two");
}

// Closing drops the field, and the control clears to no selection and empty text.
TEST_F(DbComboBoxTest, ClosingTheDatasetClearsTheControl) {
  ASSERT_EQ(Combo->GetItemIndex(), 0);
  Data->Close();
  EXPECT_EQ(Combo->GetField(), nullptr);
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  EXPECT_EQ(Combo->GetText(), "");
}

// TrimmedText strips the outer spaces. ProperText capitalises the first letter and letters after a
// hyphen or space but not after an apostrophe, lowering the rest.
TEST_F(DbComboBoxTest, TextViews) {
  Combo->GetItems()->Add("  o'neil-SMITH 3RD ");
  Combo->SetItemIndex(3);
  EXPECT_EQ(Combo->TrimmedText(), "o'neil-SMITH 3RD");
  EXPECT_EQ(Combo->LowerText(), "o'neil-smith 3rd");
  EXPECT_EQ(Combo->UpperText(), "O'NEIL-SMITH 3RD");
  EXPECT_EQ(Combo->ProperText(), "O'neil-Smith 3rd");
}

// A closed dataset answers false before any lookup, so even an unknown name does not throw.
TEST_F(DbComboBoxTest, IsIntegerField) {
  EXPECT_TRUE(Combo->IsIntegerField("QTY"));
  EXPECT_FALSE(Combo->IsIntegerField("FRUIT"));
  EXPECT_FALSE(Combo->IsIntegerField(""));
  EXPECT_THROW(Combo->IsIntegerField("NOPE"), EDatabaseError);
  Data->Close();
  EXPECT_FALSE(Combo->IsIntegerField("QTY"));
  EXPECT_NO_THROW(Combo->IsIntegerField("NOPE"));
}

// An action that works on data sources, as the dataset actions do.
class TSourceAction : public TBasicAction {
public:
  using TBasicAction::TBasicAction;
  TObject* Executed = nullptr;
  // Accepts only data-source targets and records the one it was executed on.
  bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target) != nullptr; }
  void ExecuteTarget(TObject* Target) override { Executed = Target; }
};

// The combo hands the action its link's data source. Without a link there is no target, so the
// action is not executed.
TEST_F(DbComboBoxTest, ActionsReachTheDataSourceThroughTheLink) {
  TSourceAction Action(nullptr);
  EXPECT_TRUE(Combo->ExecuteAction(&Action));
  EXPECT_EQ(Action.Executed, Source.get());
  EXPECT_TRUE(Combo->UpdateAction(&Action));
  auto Unbound = std::make_unique<TVYKDBComboBox>(nullptr);
  EXPECT_FALSE(Unbound->ExecuteAction(&Action));
}

// Right-to-left alignment is used only when all three hold: a Middle East locale, bdRightToLeft
// and a string field. Dropping any one of them gives left-to-right.
TEST_F(DbComboBoxTest, RightToLeftOnlyForTextInAMiddleEastLocale) {
  const TSysLocale SavedLocale = SysLocale;
  struct Case {
    bool MiddleEast;
    TBiDiMode Mode;
    const char* Field;
    bool RightToLeft;
  };
  const Case Cases[] = {
      {false, bdRightToLeft, "FRUIT", false},
      {true, bdLeftToRight, "FRUIT", false},
      {true, bdRightToLeft, "FRUIT", true},
      {true, bdRightToLeft, "QTY", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.MiddleEast << " " << int(C.Mode) << " " << C.Field);
    SysLocale.MiddleEast = C.MiddleEast;
    Combo->SetBiDiMode(C.Mode);
    Combo->SetDataField(C.Field);
    EXPECT_EQ(Combo->UseRightToLeftAlignment(), C.RightToLeft);
  }
  SysLocale = SavedLocale;
}

// Freeing the source clears both the control's source and its field.
TEST_F(DbComboBoxTest, FreedDataSourceIsDropped) {
  Source.reset();
  EXPECT_EQ(Combo->GetDataSource(), nullptr);
  EXPECT_EQ(Combo->GetField(), nullptr);
}

// Counts LoadItems to show when the list is loaded.
class TCountingCombo : public qdb::TVYKCustomDbComboBox {
public:
  using TVYKCustomDbComboBox::TVYKCustomDbComboBox;
  // Counts LoadItems calls; CallLoaded exposes the protected Loaded for the tests.
  int Loads = 0;
  void LoadItems() override {
    ++Loads;
    TVYKCustomDbComboBox::LoadItems();
  }
  void CallLoaded() { Loaded(); }
};

// Items load at the first SetParent only. A later reparent or Loaded call does not load them
// again.
TEST_F(DbComboBoxTest, ItemsLoadOnceAtTheFirstParent) {
  auto* Counting = new TCountingCombo(Form.get());
  EXPECT_EQ(Counting->Loads, 0);
  Counting->SetParent(Form.get());
  EXPECT_EQ(Counting->Loads, 1);
  EXPECT_TRUE(Counting->GetItemsLoaded());
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Counting->SetParent(Panel);
  Counting->CallLoaded();
  EXPECT_EQ(Counting->Loads, 1);
}

// With no parent, Loaded is what triggers the single load.
TEST_F(DbComboBoxTest, ItemsLoadAtLoadedWithoutAParent) {
  auto Counting = std::make_unique<TCountingCombo>(nullptr);
  Counting->CallLoaded();
  EXPECT_EQ(Counting->Loads, 1);
}

// Colours of owner-drawn items, read from the pixels of the list and the closed control.
class DbComboBoxPaintTest : public DbComboBoxTest {
protected:
  // Every colour is distinct, so each pixel shows which colour painted it; the font colour is used
  // by read-only items.
  void SetUp() override {
    DbComboBoxTest::SetUp();
    Combo->SetColorList(clYellow);
    Combo->SetColorFontList(clBlue);
    Combo->SetColorHighlight(clNavy);
    Combo->SetColorFontHighlight(clWhite);
    Combo->SetColorRO(clSilver);
    Combo->GetFont()->SetColor(clMaroon);
  }

  // The distinct colours inside an item's rectangle of the dropped-down list, inset by one pixel
  // so that a focus rectangle does not count.
  std::set<TPixel> ListItemColours(int Index) {
    // The loops skip the outer one-pixel ring, so a set holds exactly the background and text
    // colours.
    const TRect R = Combo->GetListItemRect(Index);
    const TSurface& S = Combo->GetListSurface().Surface();
    std::set<TPixel> Colours;
    for (int Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
      for (int X = R.Left + 1; X < R.Right - 1; ++X) Colours.insert(S.Get(X, Y));
    return Colours;
  }

  // The colour of the closed control's item area, right of any text.
  TPixel EditBackground() {
    // Forces a repaint before sampling, so colour changes made just before are painted.
    Combo->Invalidate();
    Combo->Update();
    const TRect E = Combo->GetEditRect();
    const int B = Combo->GetBorderWidth();
    // Samples 3 pixels inside the edit rectangle's right edge at its vertical middle, offset by
    // the border width.
    return Combo->WindowSurface().Surface().Get(B + E.Right - 3, B + (E.Top + E.Bottom) / 2);
  }

  // Converts a colour, including a system colour, to the pixel the surface stores.
  static TPixel Px(TColor C) { return PixelFromRGB(ColorToRGB(C)); }
};

// The shown Apple (0) is drawn highlighted; the other items use the list colours.
TEST_F(DbComboBoxPaintTest, ListItemsTakeTheListAndHighlightColours) {
  Combo->SetDroppedDown(true);
  EXPECT_EQ(ListItemColours(0), (std::set<TPixel>{Px(clNavy), Px(clWhite)}));  // selected
  EXPECT_EQ(ListItemColours(1), (std::set<TPixel>{Px(clYellow), Px(clBlue)})); // unselected
  EXPECT_EQ(ListItemColours(2), (std::set<TPixel>{Px(clYellow), Px(clBlue)}));
}

// Read-only unselected items switch to the read-only colour and the control's font colour; the
// selected item keeps the highlight.
TEST_F(DbComboBoxPaintTest, ReadOnlyItemsUseTheReadOnlyColourAndTheFontColour) {
  Combo->SetReadOnly(true);
  Combo->SetDroppedDown(true);
  EXPECT_EQ(ListItemColours(0), (std::set<TPixel>{Px(clNavy), Px(clWhite)}));
  EXPECT_EQ(ListItemColours(1), (std::set<TPixel>{Px(clSilver), Px(clMaroon)}));
}

// The closed control shows the list colour, the highlight colour while focused, and the read-only
// colour once read-only.
TEST_F(DbComboBoxPaintTest, ClosedControlShowsTheItemInListOrHighlightColours) {
  EXPECT_EQ(EditBackground(), Px(clYellow));
  FocusCombo();
  EXPECT_EQ(EditBackground(), Px(clNavy));
  Next->SetFocus();
  Combo->SetReadOnly(true);
  EXPECT_EQ(EditBackground(), Px(clSilver));
}

// The user's draw handler runs after the canvas brush and font are set for the item's state.
TEST_F(DbComboBoxPaintTest, OwnerDrawHandlerReceivesThePreparedCanvas) {
  std::vector<std::pair<TColor, TColor>> Seen; // brush, font per item
  Combo->SetOnDrawItem([&](TWinControl*, int, const TRect&, TOwnerDrawState) {
    Seen.emplace_back(Combo->GetCanvas()->GetBrush()->GetColor(), Combo->GetCanvas()->GetFont()->GetColor());
  });
  Combo->SetDroppedDown(true);
  ASSERT_GE(Seen.size(), 3u);
  EXPECT_EQ(Seen[0], std::make_pair(clNavy, clWhite));
  EXPECT_EQ(Seen[1], std::make_pair(clYellow, clBlue));
}

} // namespace
