/*
 * Tests the data-aware edit TDORUVUDbEdit against a three-record dataset built by DbEditTest:
 * NAME, PRICE and a required CODE field holding Alice, Bob (null price) and Carol, with one edit
 * bound to NAME, one to PRICE, and a plain TEdit that takes the focus on exit. The tests follow a
 * value from record scroll through display text, edit text, typing, the exit that writes the
 * field, and Post. They then cover null handling, special keys, write failures, colours, the flat
 * frame, window styles, streaming and text clean-up. Some tests change suite-wide qbase switches,
 * and the tests that do not set them rely on their defaults, such as Escape as undo and Enter as
 * Tab.
 */
#include "DbTestSupport.h"

#include "qbase5/VYKConvert.h"
#include "runtime/DbEdit.h"
#include "vcl/Clipbrd.h"
#include "vcl/EventCounter.h"
#include "vcl/Grids.h"
#include "vcl/Input.h"
#include "vcl/Streaming.h"

using namespace vcl;
using namespace qdb;

namespace {

class DbEditTest : public qdbtest::TDbFormFixture {
protected:
  // Field definitions must exist before CreateDataset. The two PRICE masks drive every price text
  // below: "#,##0.00" shows 1234.5 as "1,234.50" while unfocused, and "0.##" shows it as "1234.5"
  // while focused. After the appends the cursor sits on the last row, so First() brings Alice back
  // as the current record.
  void SetUp() override {
    TDbFormFixture::SetUp();
    auto* Defs = Data->GetFieldDefs();
    Defs->Add("NAME", ftString, 20);
    Defs->Add("PRICE", ftFloat);
    // Marked required so that the Ctrl+N test can show a clear that the field refuses.
    Defs->Add("CODE", ftString, 10, /*Required*/ true);
    Data->CreateDataset();
    auto* Price = static_cast<TNumericField*>(Data->FieldByName("PRICE"));
    Price->SetDisplayFormat("#,##0.00");
    Price->SetEditFormat("0.##");
    AddRow("Alice", 1234.5, "A1");
    // Passing nullopt skips SetAsFloat, so Bob's PRICE stays null; the null tests step to this
    // record with Next().
    AddRow("Bob", std::nullopt, "B2");
    AddRow("Carol", 2.25, "C3");
    Data->First();
    Name = Place<TDORUVUDbEdit>("EditName");
    Name->SetDataSource(Source.get());
    Name->SetDataField("NAME");
    Price = nullptr;
    PriceEdit = Place<TDORUVUDbEdit>("EditPrice");
    PriceEdit->SetDataSource(Source.get());
    PriceEdit->SetDataField("PRICE");
    // A non-data control to move the focus to, so that leaving a bound edit triggers its write.
    Other = Place<TEdit>("Other");
    Form->Show();
  }

  // Each row is appended and posted on its own, so the dataset is back in dsBrowse after every
  // call.
  void AddRow(const String& N, std::optional<double> P, const String& Code) {
    Data->Append();
    Data->FieldByName("NAME")->SetAsString(N);
    if (P) Data->FieldByName("PRICE")->SetAsFloat(*P);
    Data->FieldByName("CODE")->SetAsString(Code);
    Data->Post();
  }

  TField* Field(const String& N) { return Data->FieldByName(N); }

  TDORUVUDbEdit* Name = nullptr;
  TDORUVUDbEdit* PriceEdit = nullptr;
  TEdit* Other = nullptr;
};

// PriceEdit reads 1234.5, so this test shows which mask applies in each focus state and when the
// field receives the typed value.
TEST_F(DbEditTest, RoadOfOneValueFromScrollToRecordWrite) {
  EXPECT_EQ(PriceEdit->GetText(), "1,234.50"); // display text while not focused
  PriceEdit->SetFocus();
  EXPECT_EQ(PriceEdit->GetText(), "1234.5"); // edit text while focused
  // Entering the control selects all six characters of "1234.5", so typed keys replace the whole
  // value.
  EXPECT_EQ(PriceEdit->GetSelLength(), 6);
  // In browse mode the window itself is read-only; the first accepted key puts the dataset into
  // dsEdit and lifts it.
  EXPECT_TRUE(PriceEdit->GetWindowReadOnly());
  EXPECT_EQ(Data->GetState(), dsBrowse);

  TypeText(PriceEdit, "99.5");
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_FALSE(PriceEdit->GetWindowReadOnly());
  EXPECT_EQ(PriceEdit->GetText(), "99.5");
  // Typing changes only the control; the field still holds the old value until the focus leaves.
  EXPECT_EQ(Field("PRICE")->GetAsFloat(), 1234.5); // nothing written before the exit

  Other->SetFocus();
  EXPECT_EQ(Field("PRICE")->GetAsFloat(), 99.5);
  // On exit the field takes 99.5 and the text is redrawn with the display mask, giving "99.50".
  EXPECT_EQ(PriceEdit->GetText(), "99.50");
  Data->Post();
  EXPECT_TRUE(PriceEdit->GetWindowReadOnly());

  // Scrolling redisplays the bound controls from the new current record.
  Data->Next();
  EXPECT_EQ(Name->GetText(), "Bob");
}

TEST_F(DbEditTest, NullFieldShowsNullTextOrBlank) {
  Data->Next(); // Bob: no price
  EXPECT_TRUE(PriceEdit->GetNull());
  EXPECT_EQ(PriceEdit->GetText(), "");
  // A null field shows NullStr, and BlankWhenNull overrides it for as long as it is set, as the
  // toggle back shows.
  PriceEdit->SetNullStr("(none)");
  EXPECT_EQ(PriceEdit->GetText(), "(none)");
  PriceEdit->SetBlankWhenNull(true);
  EXPECT_EQ(PriceEdit->GetText(), "");
  PriceEdit->SetBlankWhenNull(false);
  EXPECT_EQ(PriceEdit->GetText(), "(none)");

  // NullStr affects only null values; Carol's 2.25 is then shown with the edit mask because
  // PriceEdit still has the focus from nothing... it is unfocused here, and "2.25" is what the
  // display mask also yields for this value.
  Name->SetNullStr("(none)"); // not null: the text stays
  EXPECT_EQ(Name->GetText(), "Bob");
  Data->Next();
  EXPECT_FALSE(PriceEdit->GetNull());
  EXPECT_EQ(PriceEdit->GetText(), "2.25");
}

// With the default AllowKbdNull, Ctrl+N clears the field, starts an edit and fires OnNull once;
// the text goes blank because no NullStr was set.
TEST_F(DbEditTest, CtrlNMakesTheValueNullAndFiresOnNull) {
  TEventCounter Nulls(Name, "OnNull");
  Name->SetFocus();
  SendKey(Name, 'N', {ssCtrl});
  EXPECT_TRUE(Name->GetNull());
  EXPECT_TRUE(Field("NAME")->IsNull());
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_EQ(Nulls.Count(), 1);
  EXPECT_EQ(Name->GetText(), "");
}

TEST_F(DbEditTest, CtrlNWithoutAllowKbdNullReachesOnKeyPressAndChangesNothing) {
  Name->SetAllowKbdNull(false);
  TEventCounter Nulls(Name, "OnNull");
  TEventCounter Keys(Name, "OnKeyPress");
  Name->SetFocus();
  SendKey(Name, 'N', {ssCtrl});
  ASSERT_EQ(Keys.Count(), 1);
  // Ctrl+N arrives as its control character 0x0E when the edit does not consume it.
  EXPECT_EQ(Keys.Calls()[0].Ch, '\x0E');
  EXPECT_FALSE(Name->GetNull());
  EXPECT_EQ(Field("NAME")->GetAsString(), "Alice");
  EXPECT_EQ(Nulls.Count(), 0);
  EXPECT_EQ(Data->GetState(), dsBrowse);
}

// On a required field the edit still fires OnNull but keeps the value, and passes a zero key to
// OnKeyPress so the keystroke has no further effect.
TEST_F(DbEditTest, CtrlNOnRequiredFieldKeepsTheValueButFiresOnNull) {
  auto* Code = Place<TDORUVUDbEdit>("EditCode");
  Code->SetDataSource(Source.get());
  Code->SetDataField("CODE");
  TEventCounter Nulls(Code, "OnNull");
  TEventCounter Keys(Code, "OnKeyPress");
  Code->SetFocus();
  SendKey(Code, 'N', {ssCtrl});
  EXPECT_FALSE(Code->GetNull());
  EXPECT_EQ(Field("CODE")->GetAsString(), "A1");
  EXPECT_EQ(Nulls.Count(), 1);
  ASSERT_EQ(Keys.Count(), 1);
  EXPECT_EQ(Keys.Calls()[0].Ch, '\0'); // swallowed
}

TEST_F(DbEditTest, SetNullOnAlreadyNullFieldDoesNotEdit) {
  Data->Next(); // no price
  // Both calls only flip the control's null flag; the field is already null, so no edit is
  // started.
  PriceEdit->SetNull(false);
  EXPECT_FALSE(PriceEdit->GetNull());
  PriceEdit->SetNull(true);
  EXPECT_TRUE(PriceEdit->GetNull());
  EXPECT_EQ(Data->GetState(), dsBrowse);
}

// Setting the null state to the value it already has leaves text written by the program on screen.
TEST_F(DbEditTest, SetNullToTheSameValueDoesNotRedisplay) {
  Name->SetText("typed by the program");
  Name->SetNull(false);
  EXPECT_EQ(Name->GetText(), "typed by the program");
}

// The field's validation rejects the clear, and the exception is not passed on. The control still
// reports null and shows blank while the field keeps "Alice", so the control and the record differ
// afterwards.
TEST_F(DbEditTest, SetNullSwallowsAFieldThatRefusesTheClear) {
  Field("NAME")->OnValidate = [](TField*) { throw EDatabaseError("refused"); };
  EXPECT_NO_THROW(Name->SetNull(true));
  EXPECT_TRUE(Name->GetNull());
  EXPECT_EQ(Field("NAME")->GetAsString(), "Alice");
  EXPECT_EQ(Name->GetText(), "");
}

// With VYKESCAsUndo at its default, Escape undoes the typed "x" and reaches OnKeyPress as zero.
TEST_F(DbEditTest, EscapeUndoesTheLastEditWhenEscapeIsUndo) {
  TEventCounter Keys(Name, "OnKeyPress");
  Name->SetFocus();
  TypeText(Name, "x");
  EXPECT_EQ(Name->GetText(), "x");
  Keys.Clear();
  SendKey(Name, VK_ESCAPE);
  EXPECT_EQ(Name->GetText(), "Alice");
  ASSERT_EQ(Keys.Count(), 1);
  EXPECT_EQ(Keys.Calls()[0].Ch, '\0');
}

// With Escape not acting as undo, the key reaches OnKeyPress as 0x1B, and the text is reloaded
// from the field with all five characters of "Alice" selected.
TEST_F(DbEditTest, EscapeReloadsTheFieldWhenEscapeIsNotUndo) {
  qbase::VYKESCAsUndo = false;
  TEventCounter Keys(Name, "OnKeyPress");
  Name->SetFocus();
  TypeText(Name, "xy");
  Keys.Clear();
  SendKey(Name, VK_ESCAPE);
  ASSERT_EQ(Keys.Count(), 1);
  EXPECT_EQ(Keys.Calls()[0].Ch, '\x1B');
  EXPECT_EQ(Name->GetText(), "Alice");
  EXPECT_EQ(Name->GetSelLength(), 5);
}

// A handler that zeroes the key stops the keystroke before it can start an edit or change the
// text.
TEST_F(DbEditTest, KeyClearedByOnKeyPressDoesNotEnterEditMode) {
  Name->SetOnKeyPress([](TObject*, Char& Key) { Key = 0; });
  Name->SetFocus();
  TypeText(Name, "zz");
  EXPECT_EQ(Data->GetState(), dsBrowse);
  EXPECT_EQ(Name->GetText(), "Alice");
}

// Focus moves only when VYKArrowsAsTab is on and no Shift, Ctrl or Alt is held. Down goes from
// EditPrice to Other and Up back to EditName, which is the order the fixture placed them in; every
// other case leaves the focus on EditPrice.
TEST_F(DbEditTest, ArrowsMoveTheFocusOnlyWithoutShiftKeys) {
  struct Case {
    bool ArrowsAsTab;
    Word Key;
    TShiftState Shift;
    const char* Expected;
  };
  const Case Cases[] = {
      {true, VK_DOWN, {}, "Other"},
      {true, VK_UP, {}, "EditName"},
      {true, VK_DOWN, {ssShift}, "EditPrice"},
      {true, VK_UP, {ssCtrl}, "EditPrice"},
      {true, VK_DOWN, {ssAlt}, "EditPrice"},
      {false, VK_DOWN, {}, "EditPrice"},
  };
  for (const Case& C : Cases) {
    // The switch is global and is set for every case, so the last case leaves it false for
    // whatever runs next.
    qbase::VYKArrowsAsTab = C.ArrowsAsTab;
    PriceEdit->SetFocus();
    SendKey(PriceEdit, C.Key, C.Shift);
    ASSERT_NE(Form->GetActiveControl(), nullptr);
    EXPECT_EQ(Form->GetActiveControl()->GetName(), C.Expected) << C.Key << " arrows-as-tab " << C.ArrowsAsTab;
  }
}

// Enter acts as Tab by default; once VYKEnterAsTab is false it leaves the focus where it is.
TEST_F(DbEditTest, EnterMovesToTheNextControlWhenEnterIsTab) {
  Name->SetFocus();
  SendKey(Name, VK_RETURN);
  EXPECT_EQ(Form->GetActiveControl(), PriceEdit);
  qbase::VYKEnterAsTab = false;
  SendKey(PriceEdit, VK_RETURN);
  EXPECT_EQ(Form->GetActiveControl(), PriceEdit);
}

// Ctrl+Insert copies and must not start an edit. Shift+Insert pastes "Zed" and does start one.
// After Cancel, the control is refocused and fully selected so that Delete empties it from a
// browse state.
TEST_F(DbEditTest, DeleteAndShiftInsertEditButCtrlInsertDoesNot) {
  Name->SetFocus();
  SendKey(Name, VK_INSERT, {ssCtrl});
  EXPECT_EQ(Data->GetState(), dsBrowse);
  Clipboard()->SetAsText("Zed");
  SendKey(Name, VK_INSERT, {ssShift});
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_EQ(Name->GetText(), "Zed");
  Data->Cancel();
  Name->SetFocus();
  Name->SelectAll();
  SendKey(Name, VK_DELETE);
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_EQ(Name->GetText(), "");
}

// A paste sent as a window message, not as keys, still clears the null state and starts an edit.
TEST_F(DbEditTest, PasteClearsTheNullState) {
  Data->Next();
  PriceEdit->SetFocus();
  ASSERT_TRUE(PriceEdit->GetNull());
  Clipboard()->SetAsText("7");
  PriceEdit->Perform(WM_PASTE);
  EXPECT_FALSE(PriceEdit->GetNull());
  EXPECT_EQ(Data->GetState(), dsEdit);
  EXPECT_EQ(PriceEdit->GetText(), "7");
}

// Failures is how many validation calls throw before one succeeds; Raises says whether the exit is
// expected to reach the caller with an error.
struct TWriteFailureCase {
  int Failures;
  bool Raises;
};

class DbEditWriteFailure : public DbEditTest, public ::testing::WithParamInterface<TWriteFailureCase> {};

// Leaving tries the write, and after a failure it retries once. With 0 or 1 failures the focus
// moves on and Attempts ends at Failures + 1. With 2 or 5, the second attempt's error propagates,
// no third attempt is made, the field keeps "Alice", and the focus stays on Name with all four
// characters of "Dora" selected.
TEST_P(DbEditWriteFailure, IsRetriedOnceThenTheFocusStaysAndTheErrorIsRaised) {
  int Attempts = 0;
  const int Failures = GetParam().Failures;
  // Attempts is captured by reference, so it counts every validation call across the write and its
  // retry.
  Field("NAME")->OnValidate = [&](TField*) {
    if (++Attempts <= Failures) throw EDatabaseError("attempt " + std::to_string(Attempts) + " failed");
  };
  Name->SetFocus();
  TypeText(Name, "Dora");
  if (GetParam().Raises) {
    try {
      Other->SetFocus();
      FAIL() << "the second failure must reach the caller";
    } catch (const EDatabaseError& E) { EXPECT_EQ(E.Message(), "attempt 2 failed"); }
    EXPECT_EQ(Form->GetActiveControl(), Name);
    EXPECT_EQ(Name->GetSelLength(), 4);
    EXPECT_EQ(Field("NAME")->GetAsString(), "Alice");
    EXPECT_EQ(Attempts, 2);
  } else {
    Other->SetFocus();
    EXPECT_EQ(Form->GetActiveControl(), Other);
    EXPECT_EQ(Field("NAME")->GetAsString(), "Dora");
    EXPECT_EQ(Attempts, Failures + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Attempts, DbEditWriteFailure,
                         ::testing::Values(TWriteFailureCase{0, false}, TWriteFailureCase{1, false},
                                           TWriteFailureCase{2, true}, TWriteFailureCase{5, true}));

// Read-only takes the control out of the tab order and uses ColorRO even while it has the focus;
// typed keys are ignored and the dataset stays in browse mode.
TEST_F(DbEditTest, ReadOnlyLeavesTheTabOrderAndShowsTheReadOnlyColour) {
  Name->SetReadOnly(true);
  EXPECT_FALSE(Name->GetTabStop());
  EXPECT_EQ(Name->GetColor(), Name->GetColorRO());
  Name->SetFocus();
  EXPECT_EQ(Name->GetColor(), Name->GetColorRO()); // also while focused
  TypeText(Name, "x");
  EXPECT_EQ(Data->GetState(), dsBrowse);
  EXPECT_EQ(Name->GetText(), "Alice");
  Name->SetReadOnly(false);
  EXPECT_TRUE(Name->GetTabStop());
}

// The colour comes from the control's state: ColorDisabled while disabled, ColorFocus while
// focused, otherwise ColorRW. A colour property that matches the current state is applied at once,
// while one for another state only takes effect when that state is entered.
TEST_F(DbEditTest, ColourFollowsTheFirstMatchingState) {
  Name->SetColorFocus(clYellow);
  Name->SetColorRW(clAqua);
  Name->SetColorDisabled(clGray);
  EXPECT_EQ(Name->GetColor(), clAqua);
  Name->SetFocus();
  EXPECT_EQ(Name->GetColor(), clYellow);
  Other->SetFocus();
  EXPECT_EQ(Name->GetColor(), clAqua);
  Name->SetEnabled(false);
  EXPECT_EQ(Name->GetColor(), clGray);
  Name->SetColorDisabled(clMaroon); // applied at once on a disabled control
  EXPECT_EQ(Name->GetColor(), clMaroon);
  Name->SetEnabled(true);
  EXPECT_EQ(Name->GetColor(), clAqua);
  Name->SetColorDisabled(clNavy); // nothing visible on an enabled control
  EXPECT_EQ(Name->GetColor(), clAqua);
}

TEST_F(DbEditTest, DefaultColoursLookTheSameFocusedAndNot) {
  EXPECT_EQ(Name->GetColor(), clWindow);
  Name->SetFocus();
  EXPECT_EQ(Name->GetColor(), clWindow);
  // Checked against the same published default that the property test reads from the type
  // information.
  EXPECT_EQ(Name->GetColorRO(), static_cast<TColor>(0x00CCBDB5));
}

// Inside a string grid the unfocused cell uses clHighlight on clHighlightText whatever ColorRW
// says, and the focused cell uses clWindow on clWindowText. UpdateColors is called after the
// reparent so that the check sees the grid look.
TEST_F(DbEditTest, InsideAGridTheHighlightColoursReplaceTheColourProperties) {
  auto* Grid = Place<TStringGrid>("Grid");
  auto* Cell = new TDORUVUDbEdit(Form.get());
  Cell->SetParent(Grid);
  Cell->SetColorRW(clAqua);
  Cell->UpdateColors();
  EXPECT_EQ(Cell->GetColor(), clHighlight);
  EXPECT_EQ(Cell->GetFont()->GetColor(), clHighlightText);
  Cell->SetFocus();
  EXPECT_EQ(Cell->GetColor(), clWindow);
  EXPECT_EQ(Cell->GetFont()->GetColor(), clWindowText);
}

// Reads one pixel from the control's window surface, so the frame tests compare against ColorToRGB
// values rather than colour constants.
TColor PixelAt(TWinControl* C, int X, int Y) { return C->WindowSurface().GetCanvas()->GetPixels(X, Y); }

// Pixel (0,0) is the flat border and (1,1) and (2,2) are the inner fill. Mouse-over switches both
// to the focus colours, as focusing does, and leaving restores the resting ones. The GDI object
// and DC counts must match after all the repaints. Turning Flat off recreates the window exactly
// once.
TEST_F(DbEditTest, FlatFrameIsDrawnWithTheBorderColourAndReleasesEveryHandle) {
  Name->SetColorBorderUnfocus(clRed);
  Name->SetColorBorderFocus(clBlue);
  Name->SetColorRW(clLime);
  Name->SetColorFocus(clYellow);
  int Objects = GdiObjectCount(), DCs = DcCount();
  Name->SetFlat(true);
  EXPECT_EQ(PixelAt(Name, 0, 0), ColorToRGB(clRed));
  EXPECT_EQ(PixelAt(Name, 1, 1), ColorToRGB(clLime));
  EXPECT_EQ(PixelAt(Name, 2, 2), ColorToRGB(clLime));
  EXPECT_EQ(Name->GetColor(), clLime);
  MouseEnter(Name); // hot look
  EXPECT_EQ(PixelAt(Name, 0, 0), ColorToRGB(clBlue));
  EXPECT_EQ(PixelAt(Name, 1, 1), ColorToRGB(clYellow));
  EXPECT_EQ(Name->GetColor(), clYellow);
  MouseLeave(Name);
  EXPECT_EQ(PixelAt(Name, 0, 0), ColorToRGB(clRed));
  Name->SetFocus();
  EXPECT_EQ(PixelAt(Name, 0, 0), ColorToRGB(clBlue));
  EXPECT_EQ(GdiObjectCount(), Objects);
  EXPECT_EQ(DcCount(), DCs);

  int Recreated = Name->GetRecreateCount();
  Name->SetFlat(false);
  EXPECT_EQ(Name->GetRecreateCount(), Recreated + 1);
}

// At design time a mouse-over must not give the hot look, even when FlattenControl repaints
// afterwards.
TEST_F(DbEditTest, FlatFrameKeepsTheRestingLookAtDesignTime) {
  Name->SetColorBorderUnfocus(clRed);
  Name->SetFlat(true);
  Form->SetDesigning(true);
  MouseEnter(Name);
  Name->FlattenControl();
  EXPECT_EQ(PixelAt(Name, 0, 0), ColorToRGB(clRed));
}

TEST_F(DbEditTest, MouseEventsFire) {
  TEventCounter Enter(Name, "OnMouseEnter"), Leave(Name, "OnMouseExit");
  MouseEnter(Name);
  MouseLeave(Name);
  EXPECT_EQ(Enter.Count(), 1);
  EXPECT_EQ(Leave.Count(), 1);
  // After leaving, the control no longer reports the mouse over it.
  EXPECT_FALSE(Name->GetMouseOver());
}

// Each change of alignment recreates the window once with ES_RIGHT or ES_CENTER, and left
// alignment uses neither. Setting the alignment the control already has does not recreate the
// window.
TEST_F(DbEditTest, AlignmentRecreatesTheWindowWithTheEditStyle) {
  struct Case {
    TAlignment A;
    DWORD Bits;
  };
  for (Case C : {Case{taRightJustify, ES_RIGHT}, Case{taCenter, ES_CENTER}, Case{taLeftJustify, 0}}) {
    int Before = Name->GetRecreateCount();
    Name->SetAlignment(C.A);
    EXPECT_EQ(Name->GetRecreateCount(), Before + 1);
    EXPECT_EQ(Name->GetWindowStyle() & (ES_RIGHT | ES_CENTER), C.Bits);
  }
  int Before = Name->GetRecreateCount();
  Name->SetAlignment(taLeftJustify);
  EXPECT_EQ(Name->GetRecreateCount(), Before);
}

// The read-only state is carried into ES_READONLY when a new window is made.
TEST_F(DbEditTest, ReadOnlyAddsTheReadOnlyStyleToANewWindow) {
  Name->SetReadOnly(true);
  Name->SetAlignment(taCenter); // recreates the window
  EXPECT_NE(Name->GetWindowStyle() & ES_READONLY, 0u);
}

// With no field bound, DataChange shows nothing at run time and the component's name at design
// time.
TEST_F(DbEditTest, WithoutAFieldTheTextIsTheNameAtDesignTimeAndEmptyAtRunTime) {
  auto* Loose = Place<TDORUVUDbEdit>("Loose");
  Loose->DataChange(Loose);
  EXPECT_EQ(Loose->GetText(), "");
  Form->SetDesigning(true);
  Loose->DataChange(Loose);
  EXPECT_EQ(Loose->GetText(), "Loose");
}

// Destroying the data source unbinds the edit. Typing into it then changes nothing, and leaving it
// writes nothing and raises nothing.
TEST_F(DbEditTest, RemovingTheDataSourceClearsTheBinding) {
  Source.reset();
  EXPECT_EQ(Name->GetDataSource(), nullptr);
  EXPECT_EQ(Name->GetField(), nullptr);
  Name->SetFocus();
  EXPECT_EQ(Name->GetText(), "");
  TypeText(Name, "x"); // nothing to edit: the window stays read-only
  EXPECT_EQ(Name->GetText(), "");
  EXPECT_NO_THROW(Other->SetFocus());
}

TEST_F(DbEditTest, AnswersTheDataLinkMessage) {
  // The data-link message returns the edit's own link as the message result.
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(Name->Perform(CM_GETDATALINK)), Name->GetDataLink());
}

// NAME is 20 characters long, so ResetMaxLength drops a limit of 20 to 0 and keeps any other
// limit.
TEST_F(DbEditTest, MaxLengthEqualToTheFieldSizeIsDropped) {
  Name->SetMaxLength(20);
  Name->ResetMaxLength();
  EXPECT_EQ(Name->GetMaxLength(), 0);
  Name->SetMaxLength(5);
  Name->ResetMaxLength();
  EXPECT_EQ(Name->GetMaxLength(), 5);
}

// Version reports a fixed suite version, ignores writes and is never stored.
TEST_F(DbEditTest, VersionReadsTheSuiteVersionAndIgnoresWrites) {
  SetStrProp(Name, "Version", "9.9");
  EXPECT_EQ(GetStrProp(Name, "Version"), "1.2.3");
  EXPECT_FALSE(IsStoredProp(Name, "Version"));
}

// NullStr is stored only while BlankWhenNull is off and its value differs from qbase::VYKNullStr.
// That is why an empty NullStr is written once the suite default becomes "(none)".
TEST_F(DbEditTest, NullStrIsStoredOnlyWhenItDiffersFromTheSuiteDefault) {
  EXPECT_FALSE(IsStoredProp(Name, "NullStr"));
  Name->SetNullStr("(none)");
  EXPECT_TRUE(IsStoredProp(Name, "NullStr"));
  Name->SetBlankWhenNull(true);
  EXPECT_FALSE(IsStoredProp(Name, "NullStr"));
  Name->SetBlankWhenNull(false);
  qbase::VYKNullStr = "(none)";
  EXPECT_FALSE(IsStoredProp(Name, "NullStr"));
  Name->SetNullStr(""); // differs from the suite default: must survive a round trip
  EXPECT_TRUE(IsStoredProp(Name, "NullStr"));
}

// ---- form files ---------------------------------------------------------------------------------

class TEditForm : public TForm {
  // A form subclass declared through the class macros, so that the streaming test writes and reads
  // a form of its own class.
  VCL_DECLARE_CLASS(TEditForm, TForm)
public:
  using TForm::TForm;
};
VCL_IMPLEMENT_CLASS(TEditForm, true) {}

TEST(DbEditStreaming, DefaultsAreNotWrittenAndChangesSurviveARoundTrip) {
  EXPECT_EQ(GetClass("TDORUVUDbEdit"), TDORUVUDbEdit::StaticClass()); // registered when the library loads
  // TDataSource is registered so that reading the text back can create Src by its class name.
  RegisterClass(TDataSource::StaticClass());
  auto Form = std::make_unique<TEditForm>(nullptr);
  Form->SetName("EditForm");
  auto* Src = new TDataSource(Form.get());
  Src->SetName("Src");
  auto* E = new TDORUVUDbEdit(Form.get());
  E->SetName("Edit1");
  E->SetParent(Form.get());
  E->SetDataSource(Src);
  E->SetDataField("NAME");
  String Plain = WriteComponentText(Form.get());
  // "Null " keeps its trailing space so that it matches only a Null property line, not "NullStr"
  // or "OnNull"; none of these defaults may appear in the text.
  for (const char* Absent : {"NullStr", "ColorRO", "Version", "Null ", "TrimTrailing", "InfoPower", "Flat"})
    EXPECT_EQ(Plain.find(Absent), String::npos) << Absent << "\n" << Plain;
  EXPECT_NE(Plain.find("DataField = 'NAME'"), String::npos) << Plain;
  EXPECT_NE(Plain.find("DataSource = Src"), String::npos) << Plain;

  E->SetTrimTrailing(false);
  E->SetNullStr("<null>");
  E->SetColorFocus(clYellow);
  E->SetFlat(true);
  E->SetAlignment(taRightJustify);
  E->SetReadOnly(true);
  String Changed = WriteComponentText(Form.get());
  for (const char* Present : {"TrimTrailing = False", "NullStr = '<null>'", "ColorFocus = clYellow",
                              "Flat = True", "Alignment = taRightJustify", "ReadOnly = True"})
    EXPECT_NE(Changed.find(Present), String::npos) << Present << "\n" << Changed;

  // Reading into a fresh form must resolve "DataSource = Src" to the copy's own Src, and writing
  // the copy must give back identical text.
  auto Copy = std::make_unique<TEditForm>(nullptr);
  ReadComponentText(Copy.get(), Changed);
  auto* E2 = static_cast<TDORUVUDbEdit*>(Copy->FindComponent("Edit1"));
  ASSERT_NE(E2, nullptr);
  EXPECT_EQ(E2->GetDataSource(), Copy->FindComponent("Src"));
  EXPECT_EQ(E2->GetNullStr(), "<null>");
  EXPECT_TRUE(E2->GetReadOnly());
  EXPECT_EQ(WriteComponentText(Copy.get()), Changed);
}

// ---- plain text edit ----------------------------------------------------------------------------

struct TCleanUpCase {
  const char* Typed;
  bool Trailing, Leading, Proper;
  // Stored is what both the field and the control must hold after the exit applies the clean-up
  // options to Typed.
  const char* Stored;
};

class DbEditCleanUp : public DbEditTest, public ::testing::WithParamInterface<TCleanUpCase> {};

// The clean-up runs only on exit. For "john SMITH  ", the trailing spaces are trimmed and
// ProperAdjust gives "John Smith". OnChange fires again after the exit only when the stored text
// differs from what was typed, because only then is the control rewritten.
TEST_P(DbEditCleanUp, TextIsCleanedOnTheWayToTheField) {
  const TCleanUpCase& C = GetParam();
  Name->SetTrimTrailing(C.Trailing);
  Name->SetTrimLeading(C.Leading);
  Name->SetProperAdjust(C.Proper);
  TEventCounter Changes(Name, "OnChange");
  Name->SetFocus();
  TypeText(Name, C.Typed);
  int Typed = Changes.Count();
  Other->SetFocus();
  EXPECT_EQ(Field("NAME")->GetAsString(), C.Stored);
  EXPECT_EQ(Name->GetText(), C.Stored);
  // The control's text is rewritten only when the clean-up changed it.
  EXPECT_EQ(Changes.Count() > Typed, String(C.Typed) != C.Stored);
}

INSTANTIATE_TEST_SUITE_P(Options, DbEditCleanUp,
                         ::testing::Values(TCleanUpCase{"abc  ", true, false, false, "abc"},
                                           TCleanUpCase{"  abc", true, false, false, "  abc"},
                                           TCleanUpCase{"  abc  ", true, true, false, "abc"},
                                           TCleanUpCase{"  abc  ", false, false, false, "  abc  "},
                                           TCleanUpCase{"john SMITH  ", true, false, true, "John Smith"}));

// Typing the text the field already holds, then leaving, must not write the field.
TEST_F(DbEditTest, UnchangedTextIsNotWrittenAgain) {
  int Writes = 0;
  Field("NAME")->OnChange = [&](TField*) { ++Writes; };
  Name->SetFocus();
  TypeText(Name, "Alice");
  Other->SetFocus();
  EXPECT_EQ(Writes, 0);
}

// Each view is computed from the current text without changing it. TrimmedText trims both ends,
// and ProperText matches VYKProperStr of that trimmed text.
TEST_F(DbEditTest, TextViews) {
  Name->SetText("  mIXed Case  ");
  EXPECT_EQ(Name->TrimmedText(), "mIXed Case");
  EXPECT_EQ(Name->LowerText(), "mixed case");
  EXPECT_EQ(Name->UpperText(), "MIXED CASE");
  EXPECT_EQ(Name->ProperText(), qbase::VYKProperStr("mIXed Case"));
  EXPECT_EQ(Name->GetText(), "  mIXed Case  ");
}

TEST(DbEditPublished, ConcreteEditRepublishesTheInheritedSurface) {
  TDORUVUDbEdit E(nullptr);
  for (const char* Prop :
       {"InfoPower", "AllowKbdNull",     "BlankWhenNull",      "DataField",     "DataSource",
        "Null",      "NullStr",          "ReadOnly",           "Version",       "OnEnter",
        "OnExit",    "OnNull",           "OnMouseEnter",       "OnMouseExit",   "Flat",
        "Alignment", "ColorBorderFocus", "ColorBorderUnfocus", "ColorDisabled", "ColorFocus",
        "ColorRO",   "ColorRW",          "TrimTrailing",       "TrimLeading",   "ProperAdjust",
        "CharCase",  "MaxLength",        "PasswordChar",       "TabOrder",      "TabStop",
        "Font",      "OnChange",         "OnKeyPress"})
    EXPECT_TRUE(IsPublishedProp(&E, Prop)) << Prop;
  // ColorRO carries its default in the type information, and this is what keeps it out of the
  // streamed text.
  EXPECT_EQ(GetPropInfo(&E, "ColorRO")->PropType->Name, "TColor");
  EXPECT_EQ(GetPropInfo(&E, "ColorRO")->OrdDefault, 0x00CCBDB5);
}

} // namespace

namespace {
// Right-to-left alignment needs both a Middle East locale and bdRightToLeft, and it applies to the
// string field NAME but not to the float field PRICE. SysLocale is global, so it is saved and
// restored.
TEST_F(DbEditTest, RightToLeftAlignmentFollowsTheFieldType) {
  auto Saved = SysLocale;
  SysLocale.MiddleEast = true;
  Name->SetBiDiMode(bdRightToLeft);
  PriceEdit->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(Name->UseRightToLeftAlignment());
  EXPECT_FALSE(PriceEdit->UseRightToLeftAlignment()); // numbers keep their alignment
  SysLocale.MiddleEast = false;
  EXPECT_FALSE(Name->UseRightToLeftAlignment());
  SysLocale = Saved;
}
} // namespace
