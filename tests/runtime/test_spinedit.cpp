/*
 * Tests the spin edit composite, a panel that owns an inner integer edit and two speed buttons.
 * SetUp places one spin edit on a shown form, and BindTo attaches it to a one-record dataset whose
 * integer field QTY holds the start value; tests then click buttons, send keys to the inner edit,
 * move the focus away, and check the inner edit, the field and the dataset state. TEventCounter
 * counts how often a named event of the composite fires and with which senders. Other tests cover
 * layout, range and wrap rules, null and read-only behavior, the global qbase::VYKArrowsAsTab that
 * the composite switches off while it has the focus, and form-file streaming.
 */
#include "typed_edit_support.h"

#include "vcl/EventCounter.h"

#include <optional>

using namespace vcl;
using namespace qdb;
using typed_edit_test::TypedEditFixture;

namespace {

class SpinEditTest : public TypedEditFixture {
protected:
  // Spin is owned by the form, so the fixture never deletes it; the form is sized and shown so the
  // edit can take the focus.
  void SetUp() override {
    TypedEditFixture::SetUp();
    Form->SetBounds(0, 0, 300, 200);
    Spin = new TVYKDBIntSpinEdit(Form.get());
    // The form-file tests find the component by this name.
    Spin->SetName("Spin1");
    Spin->SetParent(Form.get());
    Spin->SetLeft(10);
    Form->Show();
  }

  // An integer field QTY holding Initial (null when absent), the spin edit bound to it.
  void BindTo(std::optional<Integer> Initial) {
    DefineFields({{"QTY", ftInteger}});
    AddRecord([&](TDataSet& D) {
      if (Initial) D.FieldByName("QTY")->SetAsInteger(*Initial);
    });
    Spin->SetDataSource(Source.get());
    Spin->SetDataField("QTY");
  }

  TVYKDbIntEdit* Edit() const { return Spin->GetEdit(); }
  qbase::TVYKSpeedBtn* Up() const { return Spin->GetUpButton(); }
  qbase::TVYKSpeedBtn* Down() const { return Spin->GetDownButton(); }
  static TRect Bounds(const TControl* C) { return C->GetBoundsRect(); }

  TVYKDBIntSpinEdit* Spin = nullptr;
};

// ---- construction and layout -----------------------------------------------------------------

TEST_F(SpinEditTest, ANewSpinEditHasItsPartsInPlace) {
  // At the default 87 by 21 the edit takes 71 pixels and the buttons share the last 16, the up
  // button 11 rows and the down button 10. The panel's own tab stop is off while the composite's
  // TabStop reads true, and the range starts at 0 to 100 with steps of 1 and 10.
  EXPECT_EQ(Spin->GetWidth(), 87);
  EXPECT_EQ(Spin->GetHeight(), 21);
  EXPECT_EQ(Bounds(Edit()), (TRect{0, 0, 71, 21}));
  EXPECT_EQ(Bounds(Up()), (TRect{71, 0, 87, 11}));
  EXPECT_EQ(Bounds(Down()), (TRect{71, 11, 87, 21}));
  EXPECT_EQ(Edit()->GetParent(), Spin);
  EXPECT_EQ(Up()->GetOwner(), Spin);
  EXPECT_EQ(Edit()->GetAlignment(), taRightJustify);
  EXPECT_EQ(Spin->GetCaption(), " ");
  EXPECT_EQ(Spin->GetBevelOuter(), bvNone);
  EXPECT_FALSE(Spin->TWinControl::GetTabStop());
  EXPECT_TRUE(Spin->GetTabStop());
  EXPECT_TRUE(Up()->GetAutoRepeat());
  EXPECT_EQ(Up()->GetRepeatInterval(), 400u);
  EXPECT_EQ(Down()->GetRepeatInterval(), 400u);
  EXPECT_FALSE(Up()->GetGlyph()->Empty());
  EXPECT_EQ(Spin->GetMin(), 0);
  EXPECT_EQ(Spin->GetMax(), 100);
  EXPECT_EQ(Spin->GetStep(), 1);
  EXPECT_EQ(Spin->GetPageStep(), 10);
  EXPECT_EQ(Spin->GetNullStr(), "(null)");
}

// The edit gets the width minus 16; the up button gets half the height rounded up and the down
// button the rest: 25 splits 13 and 12, 30 splits 15 and 15, 21 splits 11 and 10. Each SetBounds
// fires OnResize once.
TEST_F(SpinEditTest, ResizingSplitsTheHeightBetweenTheButtons) {
  struct Case {
    int Width, Height, EditWidth, UpHeight, DownHeight;
  };
  for (const Case& C : {Case{87, 25, 71, 13, 12}, Case{120, 30, 104, 15, 15}, Case{60, 21, 44, 11, 10}}) {
    TEventCounter Resized(Spin, "OnResize");
    Spin->SetBounds(10, 10, C.Width, C.Height);
    EXPECT_EQ(Bounds(Edit()), (TRect{0, 0, C.EditWidth, C.Height})) << C.Height;
    EXPECT_EQ(Bounds(Up()), (TRect{C.EditWidth, 0, C.EditWidth + 16, C.UpHeight})) << C.Height;
    EXPECT_EQ(Bounds(Down()), (TRect{C.EditWidth, C.UpHeight, C.EditWidth + 16, C.Height})) << C.Height;
    EXPECT_EQ(Resized.Count(), 1);
  }
}

// ---- steps -----------------------------------------------------------------------------------

struct StepCase {
  const char* Name;
  bool Up;
  bool Wrap;
  Integer Start, Step;
  // Values lists the expected number after each click or page key; the case's Step is used as Step
  // for clicks and as PageStep for page keys.
  std::vector<Integer> Values; // after each click
};

class SpinSteps : public SpinEditTest, public ::testing::WithParamInterface<StepCase> {};

// A click asks the dataset for edit mode, and leaving posts the last value to QTY.
TEST_P(SpinSteps, ButtonClicks) {
  const StepCase& C = GetParam();
  BindTo(C.Start);
  Spin->SetStep(C.Step);
  Spin->SetWrap(C.Wrap);
  for (Integer Expected : C.Values) {
    Click(C.Up ? Up() : Down());
    EXPECT_EQ(Edit()->GetAsInteger(), Expected);
  }
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), C.Values.back());
}

TEST_P(SpinSteps, PageKeys) {
  const StepCase& C = GetParam();
  BindTo(C.Start);
  Spin->SetPageStep(C.Step);
  Spin->SetWrap(C.Wrap);
  Edit()->SetFocus();
  for (Integer Expected : C.Values) {
    SendKey(Edit(), C.Up ? VK_PRIOR : VK_NEXT);
    EXPECT_EQ(Edit()->GetAsInteger(), Expected);
  }
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), C.Values.back());
}

// With the field read-only, neither page key nor its Ctrl form changes the value or puts the
// dataset into edit mode.
TEST_F(SpinEditTest, PageKeysOnAReadOnlyFieldChangeNothing) {
  BindTo(20);
  Field("QTY")->SetReadOnly(true);
  Edit()->SetFocus();
  SendKey(Edit(), VK_PRIOR);
  SendKey(Edit(), VK_NEXT, {ssCtrl});
  EXPECT_EQ(Edit()->GetAsInteger(), 20);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// The range is 0 to 100. A step that would pass a bound stops at it first, and only a step from
// the bound or beyond it wraps: 90 up by 30 gives 100, then wraps to 0, then 30. A start of 150 is
// already past Max, so it wraps straight to 0, or stays at 100 without Wrap; -20 going down wraps
// to 100, then 95.
INSTANTIATE_TEST_SUITE_P(Cases, SpinSteps,
                         ::testing::Values(StepCase{"UpWrap", true, true, 90, 30, {100, 0, 30}},
                                           StepCase{"UpNoWrap", true, false, 90, 30, {100, 100, 100}},
                                           StepCase{"DownWrap", false, true, 10, 30, {0, 100, 70}},
                                           StepCase{"DownNoWrap", false, false, 10, 30, {0, 0, 0}},
                                           StepCase{"ClampThenWrap", true, true, 150, 1, {0, 1}},
                                           StepCase{"ClampNoWrap", true, false, 150, 1, {100, 100}},
                                           StepCase{"BelowThenDown", false, true, -20, 5, {100, 95}}),
                         [](const auto& Info) { return String(Info.param.Name); });

// Arrow keys act as button clicks: 5 up twice and down once gives 6, each OnUpClick or OnDownClick
// names the button as sender, and the focus stays in the edit.
TEST_F(SpinEditTest, ArrowKeysClickTheButtonsWithTheButtonAsSender) {
  BindTo(5);
  TEventCounter UpClicks(Spin, "OnUpClick"), DownClicks(Spin, "OnDownClick");
  Edit()->SetFocus();
  SendKey(Edit(), VK_UP);
  SendKey(Edit(), VK_UP);
  SendKey(Edit(), VK_DOWN);
  EXPECT_EQ(Edit()->GetAsInteger(), 6);
  ASSERT_EQ(UpClicks.Count(), 2);
  EXPECT_EQ(UpClicks.Senders()[0], Up());
  ASSERT_EQ(DownClicks.Count(), 1);
  EXPECT_EQ(DownClicks.Senders()[0], Down());
  EXPECT_EQ(Active(), Edit());
}

// Adding 100 to 2147483640 would pass the Integer limit; instead the step stops at Max 2147483647,
// and the same holds downward at the lowest Integer.
TEST_F(SpinEditTest, StepsNearTheEndOfTheIntegerRangeStopAtTheBound) {
  BindTo(2147483640);
  Spin->SetMax(2147483647);
  Spin->SetStep(100);
  Click(Up());
  EXPECT_EQ(Edit()->GetAsInteger(), 2147483647);
  Spin->SetMin(-2147483647 - 1);
  Spin->SetValue(-2147483640);
  Click(Down());
  EXPECT_EQ(Edit()->GetAsInteger(), -2147483647 - 1);
}

// Ctrl with PageUp or PageDown jumps to Max or Min without raising OnUpClick; each jump fires
// OnChange once, and the final -5 is posted on leaving.
TEST_F(SpinEditTest, CtrlPageKeysJumpToTheBoundsAndReachTheField) {
  BindTo(40);
  Spin->SetMin(-5);
  Spin->SetMax(70);
  Edit()->SetFocus();
  TEventCounter UpClicks(Spin, "OnUpClick");
  TEventCounter Changes(Spin, "OnChange");
  SendKey(Edit(), VK_PRIOR, {ssCtrl});
  EXPECT_EQ(Edit()->GetAsInteger(), 70);
  SendKey(Edit(), VK_NEXT, {ssCtrl});
  EXPECT_EQ(Edit()->GetAsInteger(), -5);
  EXPECT_EQ(DataSet->GetState(), dsEdit) << "the data link asked for edit mode, as typing does";
  EXPECT_EQ(UpClicks.Count(), 0);
  EXPECT_EQ(Changes.Count(), 2);
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), -5);
}

// ReadOnly on the composite reaches the inner edit; clicks and navigation keys change nothing and
// do not even reach OnKeyDown, but a typed character still fires OnKeyPress with the edit as
// sender.
TEST_F(SpinEditTest, ReadOnlyBlocksEverySpinActionButNotTheKeyPressEvent) {
  BindTo(50);
  Spin->SetReadOnly(true);
  EXPECT_TRUE(Edit()->GetReadOnly());
  TEventCounter KeyDowns(Spin, "OnKeyDown"), KeyPresses(Spin, "OnKeyPress");
  Click(Up());
  Click(Down());
  Edit()->SetFocus();
  for (Word Key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}) SendKey(Edit(), Key);
  SendKey(Edit(), VK_PRIOR, {ssCtrl});
  EXPECT_EQ(Edit()->GetAsInteger(), 50);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(KeyDowns.Count(), 0);
  TypeText(Edit(), "7");
  EXPECT_EQ(KeyPresses.Count(), 1);
  EXPECT_EQ(KeyPresses.Senders()[0], Edit());
}

// With the editor disabled, the four printable keys are dropped without a beep, yet each still
// fires OnKeyPress; Backspace from the end still deletes, turning 42 into 4, and Ctrl+N still
// makes the value null.
TEST_F(SpinEditTest, EditorDisabledDiscardsPrintableKeysOnly) {
  BindTo(42);
  Spin->SetEditorEnabled(false);
  Edit()->SetFocus();
  SendKey(Edit(), VK_END);
  TEventCounter KeyPresses(Spin, "OnKeyPress");
  TypeText(Edit(), "9a-+");
  EXPECT_EQ(Edit()->GetText(), "42");
  EXPECT_EQ(Beeps, 0);
  EXPECT_EQ(KeyPresses.Count(), 4);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  SendKey(Edit(), VK_BACK);
  EXPECT_EQ(Edit()->GetText(), "4");
  SendKey(Edit(), 'N', {ssCtrl});
  EXPECT_TRUE(Edit()->GetNull());
  EXPECT_TRUE(Spin->GetNull());
}

// OnKeyDown arrives with the inner edit as sender and the original key, while every OnChange names
// the composite.
TEST_F(SpinEditTest, KeyEventsReachTheCompositeWithTheEditAsSender) {
  BindTo(1);
  TEventCounter KeyDowns(Spin, "OnKeyDown"), Changes(Spin, "OnChange");
  Edit()->SetFocus();
  SendKey(Edit(), VK_UP);
  ASSERT_EQ(KeyDowns.Count(), 1);
  EXPECT_EQ(KeyDowns.Senders()[0], Edit());
  EXPECT_EQ(KeyDowns.Calls()[0].Key, VK_UP);
  ASSERT_GE(Changes.Count(), 1);
  for (TObject* S : Changes.Senders()) EXPECT_EQ(S, Spin);
}

// Each part reports its own clicks and mouse moves through the composite's handlers: a click on
// the edit names the edit, a click reaching the panel names the panel, and moves over the up
// button and then the edit name those parts in that order.
TEST_F(SpinEditTest, MouseAndClickEventsFireWithThePartAsSender) {
  std::vector<TObject*> Clicks, Moves;
  Spin->SetOnClick([&](TObject* S) { Clicks.push_back(S); });
  Spin->SetOnMouseMove([&](TObject* S, TShiftState, int, int) { Moves.push_back(S); });
  EXPECT_TRUE(IsMethodPropAssigned(Spin, "OnClick"));
  Click(Edit());
  ClickAt(Spin, 2, 2); // the panel's own surface is covered by the edit; a message reaches it directly
  Spin->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(1, 1));
  Spin->Perform(WM_LBUTTONUP, 0, MakeLParam(1, 1));
  Up()->Perform(WM_MOUSEMOVE, 0, MakeLParam(2, 2));
  Edit()->Perform(WM_MOUSEMOVE, 0, MakeLParam(2, 2));
  ASSERT_GE(Clicks.size(), 2u);
  EXPECT_EQ(Clicks.front(), Edit());
  EXPECT_EQ(Clicks.back(), Spin);
  EXPECT_EQ(Moves, (std::vector<TObject*>{Up(), Edit()}));
}

// ---- bounds ----------------------------------------------------------------------------------

TEST_F(SpinEditTest, BoundsThatWouldCrossAreSetEqualAndPullTheValueIn) {
  // A bound that would cross the other takes the other's value: Max 10 under Min 20 becomes 20,
  // and Min 90 over Max 80 becomes 80. Each time the value is pulled into the new range, 50 to 20
  // and 70 to 80.
  BindTo(50);
  Spin->SetMin(20);
  Spin->SetMax(10);
  EXPECT_EQ(Spin->GetMax(), 20);
  EXPECT_EQ(Edit()->GetAsInteger(), 20);
  Spin->SetMax(80);
  Spin->SetValue(70);
  Spin->SetMin(90);
  EXPECT_EQ(Spin->GetMin(), 80);
  EXPECT_EQ(Edit()->GetAsInteger(), 80);
}

// Loading 150 shows it unchanged; reading Value clamps it to Max 100 and rewrites the edit, and
// SetValue(-3) clamps to Min 0.
TEST_F(SpinEditTest, ReadingTheValueClampsTheShownValue) {
  BindTo(150);
  EXPECT_EQ(Edit()->GetAsInteger(), 150);
  EXPECT_EQ(Spin->GetValue(), 100);
  EXPECT_EQ(Edit()->GetText(), "100");
  EXPECT_EQ(GetOrdProp(Spin, "Value"), 100);
  Spin->SetValue(-3);
  EXPECT_EQ(Edit()->GetAsInteger(), 0);
}

// A null field stays null through a focus pass even with Min 5; Value reports 5 without changing
// the edit, and the first step starts from Min, so 5 + 1 = 6.
TEST_F(SpinEditTest, ANullValueIsNotTurnedIntoABoundByAFocusPass) {
  BindTo(std::nullopt);
  Spin->SetMin(5);
  Spin->SetMax(9);
  Edit()->SetFocus();
  Leave();
  EXPECT_TRUE(Field("QTY")->IsNull());
  EXPECT_TRUE(Edit()->GetNull());
  EXPECT_EQ(Edit()->GetText(), "(null)");
  EXPECT_EQ(Spin->GetValue(), 5);
  EXPECT_TRUE(Edit()->GetNull());
  Click(Up()); // a step starts from the range's own start
  EXPECT_EQ(Edit()->GetAsInteger(), 6);
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 6);
}

// Null mirrors the inner edit both ways: a cleared and posted field makes the composite null, and
// SetNull(false) reaches the edit.
TEST_F(SpinEditTest, NullFollowsTheInnerEdit) {
  BindTo(3);
  EXPECT_FALSE(Spin->GetNull());
  DataSet->Edit();
  Field("QTY")->Clear();
  DataSet->Post();
  EXPECT_TRUE(Spin->GetNull());
  Spin->SetNull(false);
  EXPECT_FALSE(Edit()->GetNull());
}

// Without a data link the steps still apply: two clicks from 0 give 2, and PageUp adds the default
// PageStep of 10, giving 12.
TEST_F(SpinEditTest, StepsWorkWithoutADataSource) {
  Click(Up());
  Click(Up());
  EXPECT_EQ(Edit()->GetAsInteger(), 2);
  Edit()->SetFocus();
  SendKey(Edit(), VK_PRIOR);
  EXPECT_EQ(Spin->GetValue(), 12);
}

// With the dataset closed, the request for edit mode throws before OnUpClick runs, so no event
// fires.
TEST_F(SpinEditTest, ADatasetThatCannotEditStopsTheStepBeforeItsEvent) {
  BindTo(5);
  TEventCounter UpClicks(Spin, "OnUpClick");
  DataSet->Close();
  EXPECT_THROW(Spin->UpClick(Up()), EDatabaseError);
  EXPECT_EQ(UpClicks.Count(), 0);
  EXPECT_EQ(Edit()->GetAsInteger(), 0);
}

// ---- focus and the arrows-as-tab setting -------------------------------------------------------

TEST_F(SpinEditTest, ArrowsAsTabIsOffWhileTheEditHasTheFocus) {
  // Focusing the composite moves the focus to the inner edit, fires OnEnter once and turns the
  // global qbase::VYKArrowsAsTab off so Up spins; leaving turns it back on. With Arrows false the
  // global stays on while focused, so Down moves the focus to Other.
  BindTo(5);
  qbase::VYKArrowsAsTab = true;
  TEventCounter Enters(Spin, "OnEnter");
  Spin->SetFocus();
  EXPECT_EQ(Active(), Edit());
  EXPECT_EQ(Enters.Count(), 1);
  EXPECT_FALSE(qbase::VYKArrowsAsTab);
  SendKey(Edit(), VK_UP);
  EXPECT_EQ(Active(), Edit()) << "Up spins instead of moving the focus";
  EXPECT_EQ(Edit()->GetAsInteger(), 6);
  Leave();
  EXPECT_TRUE(qbase::VYKArrowsAsTab);
  Spin->SetArrows(false);
  Edit()->SetFocus();
  EXPECT_TRUE(qbase::VYKArrowsAsTab);
  SendKey(Edit(), VK_DOWN);
  EXPECT_EQ(Active(), Other) << "without Arrows the global rule moves the focus";
}

// When OnValidate refuses the typed 7 the exit fails, the edit keeps the focus and the global
// stays off; a later successful exit restores it.
TEST_F(SpinEditTest, ArrowsAsTabComesBackAfterAFailedExit) {
  BindTo(5);
  qbase::VYKArrowsAsTab = true;
  bool Refuse = true;
  Field("QTY")->OnValidate = [&](TField*) {
    if (Refuse) throw EDatabaseError("refused");
  };
  Edit()->SetFocus();
  TypeText(Edit(), "7");
  EXPECT_THROW(Leave(), EDatabaseError);
  EXPECT_EQ(Active(), Edit());
  EXPECT_FALSE(qbase::VYKArrowsAsTab) << "the edit still has the focus";
  Refuse = false;
  Leave();
  EXPECT_EQ(Active(), Other);
  EXPECT_TRUE(qbase::VYKArrowsAsTab);
}

// VK_END and then 0 makes 50, above Max 8, so leaving clamps it and fires OnChange, which throws;
// the global must be restored all the same.
TEST_F(SpinEditTest, ArrowsAsTabComesBackWhenTheExitClampRaises) {
  BindTo(5);
  qbase::VYKArrowsAsTab = true;
  Spin->SetMax(8);
  Edit()->SetFocus();
  SendKey(Edit(), VK_END);
  TypeText(Edit(), "0"); // 50, above Max: the exit clamp changes the value
  Spin->OnChange = [](TObject*) { throw Exception("handler failed"); };
  EXPECT_THROW(Leave(), Exception);
  EXPECT_TRUE(qbase::VYKArrowsAsTab);
}

// Deleting the composite while its edit has the focus restores the global; Spin is cleared so
// nothing after this point uses the freed object.
TEST_F(SpinEditTest, ArrowsAsTabComesBackWhenTheFocusedCompositeIsDestroyed) {
  qbase::VYKArrowsAsTab = true;
  Edit()->SetFocus();
  EXPECT_FALSE(qbase::VYKArrowsAsTab);
  delete Spin;
  Spin = nullptr;
  EXPECT_TRUE(qbase::VYKArrowsAsTab);
}

// Enabled is read from and written to the buttons and the edit; the panel's own TControl flag
// stays true, and the published Enabled reads 0 while disabled.
TEST_F(SpinEditTest, EnabledIsTheButtonsAndTheEdits) {
  Spin->SetEnabled(false);
  EXPECT_FALSE(Spin->GetEnabled());
  EXPECT_FALSE(Up()->GetEnabled());
  EXPECT_FALSE(Down()->GetEnabled());
  EXPECT_FALSE(Edit()->GetEnabled());
  EXPECT_TRUE(Spin->TControl::GetEnabled());
  EXPECT_EQ(GetOrdProp(Spin, "Enabled"), 0);
  Spin->SetEnabled(true);
  EXPECT_TRUE(Edit()->GetEnabled());
}

// ---- auto-repeat -----------------------------------------------------------------------------

TEST_F(SpinEditTest, AHeldButtonRepeatsTheStepAtTheInterval) {
  // Interval reaches both buttons. Holding the up button first repeats after 200 ms, so 199 ms
  // changes nothing and one more gives 1; 600 ms more adds three steps, giving 4. Releasing the
  // button adds the click's own step for 5, and no repeat follows.
  BindTo(0);
  Spin->SetInterval(200);
  EXPECT_EQ(Down()->GetRepeatInterval(), 200u);
  Up()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  struct Tick {
    uint64_t Advance;
    Integer Value;
  };
  for (const Tick& T : {Tick{199, 0}, Tick{1, 1}, Tick{600, 4}}) {
    Application->AdvanceClock(T.Advance);
    EXPECT_EQ(Edit()->GetAsInteger(), T.Value);
  }
  Up()->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
  EXPECT_EQ(Edit()->GetAsInteger(), 5);
  Application->AdvanceClock(1000);
  EXPECT_EQ(Edit()->GetAsInteger(), 5);
}

// ---- published properties and form files ------------------------------------------------------

TEST_F(SpinEditTest, ANewSpinEditStoresOnlyMaxLengthOfItsOwnProperties) {
  // At their defaults none of these properties is written to a form file, while MaxLength is;
  // Version and Align are not published at all.
  for (const char* Name : {"FlatEdit",
                           "FlatSpinBtns",
                           "Alignment",
                           "AllowKbdNull",
                           "Arrows",
                           "BlankWhenZero",
                           "BlankWhenNull",
                           "ColorBorderFocus",
                           "ColorBorderUnfocus",
                           "ColorDisabled",
                           "ColorFocus",
                           "ColorRW",
                           "EditorEnabled",
                           "Interval",
                           "Max",
                           "Min",
                           "Null",
                           "NullStr",
                           "PageStep",
                           "Step",
                           "ReadOnly",
                           "TabStop",
                           "Wrap",
                           "ZeroPad",
                           "ColorFontNeg",
                           "ColorFontPos",
                           "ShowThousandSeparators",
                           "Value",
                           "Height",
                           "Width",
                           "Color"})
    EXPECT_FALSE(IsStoredProp(Spin, Name)) << Name;
  EXPECT_TRUE(IsStoredProp(Spin, "MaxLength"));
  EXPECT_FALSE(IsPublishedProp(Spin, "Version"));
  EXPECT_FALSE(IsPublishedProp(Spin, "Align"));
  EXPECT_EQ(GetPropInfo(Spin, "Interval")->PropType->Name, "Cardinal");
  EXPECT_EQ(GetPropInfo(Spin, "ColorRO")->PropType->Name, "TColor");
}

// Properties set on the composite are copied to the inner edit or to both buttons. NullStr is
// stored once it differs from (null), but not while BlankWhenNull is on.
TEST_F(SpinEditTest, CopiedPropertiesReachTheInnerEdit) {
  Spin->SetFlatEdit(true);
  Spin->SetAlignment(taCenter);
  Spin->SetBlankWhenZero(true);
  Spin->SetColorFocus(clYellow);
  Spin->SetNullStr("-");
  Spin->SetTabStop(false);
  Spin->SetFlatSpinBtns(true);
  Spin->SetZeroPad(true);
  Spin->SetShowThousandSeparators(true);
  EXPECT_TRUE(Edit()->GetFlat());
  EXPECT_EQ(Edit()->GetAlignment(), taCenter);
  EXPECT_TRUE(Edit()->GetBlankWhenZero());
  EXPECT_EQ(Edit()->GetColorFocus(), clYellow);
  EXPECT_EQ(Edit()->GetNullStr(), "-");
  EXPECT_FALSE(Edit()->GetTabStop());
  EXPECT_TRUE(Up()->GetFlat() && Down()->GetFlat());
  EXPECT_TRUE(Edit()->GetZeroPad());
  EXPECT_TRUE(Edit()->GetShowThousandSeparators());
  EXPECT_TRUE(IsStoredProp(Spin, "NullStr"));
  Spin->SetBlankWhenNull(true);
  EXPECT_FALSE(IsStoredProp(Spin, "NullStr"));
}

TEST_F(SpinEditTest, AFormFileRoundTripKeepsNegativeBoundsAndTheBinding) {
  BindTo(-30);
  auto* Src = new TDataSource(Form.get());
  Src->SetName("Source1");
  Src->SetDataSet(DataSet.get());
  Spin->SetDataSource(Src);
  Spin->SetMin(-50);
  Spin->SetMax(-10);
  Spin->SetWrap(true);
  Spin->SetInterval(150);
  Spin->SetStep(3);
  Spin->SetBounds(10, 10, 100, 25);
  // The written text holds the negative Max and no object for the parts.
  const String Text = WriteComponentText(Form.get());
  EXPECT_NE(Text.find("Max = -10"), String::npos) << Text;
  EXPECT_EQ(Text.find("object Edit"), String::npos) << "the parts are not streamed: " << Text;

  auto Copy = std::make_unique<TForm>(nullptr);
  auto* Src2 = new TDataSource(Copy.get()); // the form's own data source, found by name
  Src2->SetName("Source1");
  Src2->SetDataSet(DataSet.get());
  // On reading, DataSource resolves by the name Source1 to the new form's own source; the edit is
  // then 100 - 16 = 84 wide, Value comes back as -30, and writing again yields identical text.
  ReadComponentText(Copy.get(), Text);
  auto* Spin2 = dynamic_cast<TVYKDBIntSpinEdit*>(Copy->FindComponent("Spin1"));
  ASSERT_NE(Spin2, nullptr);
  EXPECT_EQ(Spin2->GetDataSource(), Src2);
  EXPECT_EQ(Spin2->GetDataField(), "QTY");
  EXPECT_EQ(Spin2->GetMin(), -50);
  EXPECT_EQ(Spin2->GetMax(), -10);
  EXPECT_TRUE(Spin2->GetWrap());
  EXPECT_EQ(Spin2->GetInterval(), 150u);
  EXPECT_EQ(Spin2->GetUpButton()->GetRepeatInterval(), 150u);
  EXPECT_EQ(Spin2->GetStep(), 3);
  EXPECT_EQ(Spin2->GetValue(), -30);
  EXPECT_EQ(Bounds(Spin2->GetEdit()), (TRect{0, 0, 84, 25}));
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

TEST_F(SpinEditTest, AFormWithCrossedBoundsSettlesThemWhenLoaded) {
  // Applied one at a time, Max -10 would meet the default Min 0 and become 0, and Min 5 would then
  // fall to 0; the expected 5 for both shows that the bounds settle after loading, keeping Min and
  // raising Max to it, with Value 3 pulled up to 5.
  const String Text = "object Form1: TForm\n"
                      "  object Spin1: TVYKDBIntSpinEdit\n"
                      "    Max = -10\n"
                      "    Min = 5\n"
                      "    Value = 3\n"
                      "  end\n"
                      "end\n";
  auto Copy = std::make_unique<TForm>(nullptr);
  ReadComponentText(Copy.get(), Text);
  auto* Spin2 = dynamic_cast<TVYKDBIntSpinEdit*>(Copy->FindComponent("Spin1"));
  ASSERT_NE(Spin2, nullptr);
  EXPECT_EQ(Spin2->GetMin(), 5);
  EXPECT_EQ(Spin2->GetMax(), 5);
  EXPECT_EQ(Spin2->GetEdit()->GetAsInteger(), 5);
}

} // namespace
