/*
 * Checks focus movement on a form: SetFocus sends exit to the old control and its containers, then
 * enter to the new containers and control, and a handler may veto or redirect the move while it
 * runs. Further tests cover what may take focus, what happens when a focused control is disabled
 * or destroyed, and tab order through SelectNext, WM_NEXTDLGCTL and the Tab and arrow keys. Each
 * probe appends "name:event" strings to the fixture's shared Log, which tests clear before the
 * step they check and then compare whole.
 */
#include "vcl/control_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using probe::Log;
using probe::TProbe;

namespace {

// A form with A, B, C in tab order, and a panel P (no tab stop) holding P1 and P2 after them.
class FocusTest : public ::testing::Test {
protected:
  // Controls are created in the order A, B, C, Panel, so their tab orders are 0 to 3; Panel is not
  // a tab stop but Tab still reaches its children.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    A = Make(Form.get(), "A");
    B = Make(Form.get(), "B");
    C = Make(Form.get(), "C");
    Panel = new TProbe(Form.get(), &L, "P");
    Panel->SetTabStop(false);
    Panel->SetParent(Form.get());
    P1 = Make(Panel, "P1");
    P2 = Make(Panel, "P2");
  }
  // Every probe is owned by the form, whatever its parent, and logs into L.
  TProbe* Make(TWinControl* Parent, const char* Name) {
    auto* Ctl = new TProbe(Form.get(), &L, Name);
    Ctl->SetParent(Parent);
    return Ctl;
  }
  // L is declared before Form, so it is destroyed after it and outlives the probes that hold its
  // address.
  Log L;
  std::unique_ptr<TForm> Form;
  TProbe *A, *B, *C, *Panel, *P1, *P2;
};

TEST_F(FocusTest, MovingTheFocusSendsExitThenEnter) {
  A->SetFocus();
  EXPECT_EQ(L, (Log{"A:enter"}));
  L.clear();
  B->SetFocus();
  // Exit of the old control comes before enter of the new one, and the form and Screen both record
  // B as active.
  EXPECT_EQ(L, (Log{"A:exit", "B:enter"}));
  EXPECT_TRUE(B->Focused());
  EXPECT_FALSE(A->Focused());
  EXPECT_EQ(Form->GetActiveControl(), B);
  EXPECT_EQ(Screen->GetActiveControl(), B);
}

TEST_F(FocusTest, ContainersAreEnteredAndLeft) {
  A->SetFocus();
  L.clear();
  P2->SetFocus();
  // Moving into the panel enters P before P2; moving between P2 and P1 leaves P entered.
  EXPECT_EQ(L, (Log{"A:exit", "P:enter", "P2:enter"}));
  L.clear();
  P1->SetFocus();
  EXPECT_EQ(L, (Log{"P2:exit", "P1:enter"}));
  L.clear();
  C->SetFocus();
  // Leaving the panel exits the inner control before the panel itself.
  EXPECT_EQ(L, (Log{"P1:exit", "P:exit", "C:enter"}));
}

TEST_F(FocusTest, FocusingTheFocusedControlSendsNothing) {
  A->SetFocus();
  L.clear();
  A->SetFocus();
  EXPECT_TRUE(L.empty());
}

// An exception from the exit handler stops the move: B is never entered, A stays focused and
// active, and the move goes through once the hook is gone.
TEST_F(FocusTest, ExceptionInExitKeepsTheFocus) {
  A->SetFocus();
  A->OnExitHook = [] { throw EConvertError("bad value"); };
  L.clear();
  EXPECT_THROW(B->SetFocus(), EConvertError);
  EXPECT_EQ(L, (Log{"A:exit"}));
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Form->GetActiveControl(), A);
  EXPECT_EQ(Form->GetFocusedControl(), A);
  A->OnExitHook = nullptr;
  L.clear();
  B->SetFocus();
  EXPECT_EQ(L, (Log{"A:exit", "B:enter"}));
}

// Refocusing A inside its own exit handler cancels the move without any further enter events.
TEST_F(FocusTest, SetFocusOnItselfDuringExitWins) {
  A->SetFocus();
  A->OnExitHook = [this] { A->SetFocus(); };
  L.clear();
  B->SetFocus();
  EXPECT_EQ(L, (Log{"A:exit"})); // no second enter for A, none for B
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Form->GetFocusedControl(), A);
}

// A new SetFocus from inside the exit handler replaces the pending move: C is entered, B never is,
// and A exits once.
TEST_F(FocusTest, SetFocusElsewhereDuringExitWins) {
  A->SetFocus();
  A->OnExitHook = [this] {
    A->OnExitHook = nullptr;
    C->SetFocus();
  };
  L.clear();
  B->SetFocus();
  EXPECT_EQ(L, (Log{"A:exit", "C:enter"}));
  EXPECT_TRUE(C->Focused());
}

// When the handler both refocuses and throws, the exception still reaches the caller and A keeps
// the focus.
TEST_F(FocusTest, RefocusThenRaiseKeepsTheFocusAndRaises) {
  A->SetFocus();
  A->OnExitHook = [this] {
    A->SetFocus();
    throw EConvertError("write failed");
  };
  L.clear();
  EXPECT_THROW(B->SetFocus(), EConvertError);
  EXPECT_EQ(L, (Log{"A:exit"}));
  EXPECT_TRUE(A->Focused());
}

// The panel's enter hook passes focus on to P2, so focusing the panel ends with P2 focused after P
// and P2 are entered.
TEST_F(FocusTest, ContainerHandingFocusToItsChildDuringEnter) {
  Panel->OnEnterHook = [this] { P2->SetFocus(); };
  A->SetFocus();
  L.clear();
  Panel->SetFocus();
  EXPECT_EQ(L, (Log{"A:exit", "P:enter", "P2:enter"}));
  EXPECT_TRUE(P2->Focused());
  L.clear();
  A->SetFocus();
  P1->SetFocus(); // entering through a child: the panel still hands on, P1 is entered once at most
  EXPECT_TRUE(P2->Focused());
}

// A disabled control throws with this message, a hidden one cannot focus, and a child of a
// disabled panel cannot either, while A is unaffected.
TEST_F(FocusTest, CannotFocusDisabledOrHidden) {
  B->SetEnabled(false);
  try {
    B->SetFocus();
    FAIL() << "no exception";
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Cannot focus a disabled or invisible window");
  }
  C->SetVisible(false);
  EXPECT_FALSE(C->CanFocus());
  EXPECT_THROW(C->SetFocus(), EInvalidOperation);
  Panel->SetEnabled(false);
  EXPECT_FALSE(P1->CanFocus());
  EXPECT_TRUE(A->CanFocus());
}

// A control with no parent window cannot take focus; the message names the control.
TEST(FocusNoForm, ControlOutsideAFormCannotFocus) {
  TProbe Loose(nullptr, nullptr, "Loose");
  EXPECT_FALSE(Loose.CanFocus());
  try {
    Loose.SetFocus();
    FAIL() << "no exception";
  } catch (const EInvalidOperation& E) { EXPECT_EQ(E.Message(), "Control 'Loose' has no parent window"); }
}

// Disabling the focused control sends it exit and leaves the form with no active control.
TEST_F(FocusTest, DisablingTheFocusedControlMovesFocusToTheForm) {
  A->SetFocus();
  L.clear();
  A->SetEnabled(false);
  EXPECT_EQ(L, (Log{"A:exit"}));
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
}

// Deleting the focused P1 clears the active control, but focus passes to its parent Panel, which
// is still entered, so moving to A exits P.
TEST_F(FocusTest, DestroyingTheFocusedControlLeavesNoDanglingFocus) {
  P1->SetFocus();
  delete P1;
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
  EXPECT_EQ(Form->GetFocusedControl(), Panel);
  L.clear();
  A->SetFocus();
  EXPECT_EQ(L, (Log{"P:exit", "A:enter"}));
  delete Panel; // with P2
  // Deleting Panel also removes P2, leaving A, B and C on the form.
  EXPECT_EQ(Form->GetControlCount(), 3);
}

struct SelectCase {
  const char* From;
  bool Forward;
  const char* Expected;
};

// Runs each SelectCase row on a fresh FocusTest form.
class SelectNextTest : public FocusTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectNextTest, FollowsTabOrderAndWraps) {
  const SelectCase& Case = GetParam();
  // Maps a row's name to one of the five focusable probes; Panel is left out because it is not a
  // tab stop.
  auto ByName = [this](const std::string& N) -> TWinControl* {
    for (TWinControl* W :
         {static_cast<TWinControl*>(A), static_cast<TWinControl*>(B), static_cast<TWinControl*>(C),
          static_cast<TWinControl*>(P1), static_cast<TWinControl*>(P2)})
      if (W->GetName() == N) return W;
    return nullptr;
  };
  ByName(Case.From)->SetFocus();
  Form->SelectNext(Form->GetActiveControl(), Case.Forward, true);
  EXPECT_EQ(Form->GetActiveControl()->GetName(), Case.Expected);
}

// C forward goes into the panel to P1, P2 forward wraps to A, and A backward wraps to P2.
INSTANTIATE_TEST_SUITE_P(Order, SelectNextTest,
                         ::testing::Values(SelectCase{"A", true, "B"}, SelectCase{"C", true, "P1"},
                                           SelectCase{"P1", true, "P2"}, SelectCase{"P2", true, "A"},
                                           SelectCase{"A", false, "P2"}, SelectCase{"P1", false, "C"}));

// B is skipped for having no tab stop and C for being disabled, so A moves on to P1.
TEST_F(FocusTest, SelectNextSkipsNonTabStopsAndDisabled) {
  B->SetTabStop(false);
  C->SetEnabled(false);
  A->SetFocus();
  Form->SelectNext(A, true, true);
  EXPECT_EQ(Form->GetActiveControl(), P1);
}

TEST_F(FocusTest, TabOrderCanBeChanged) {
  // Moving C to 0 pushes A, B and Panel one place later.
  C->SetTabOrder(0);
  EXPECT_EQ(C->GetTabOrder(), 0);
  EXPECT_EQ(A->GetTabOrder(), 1);
  EXPECT_EQ(B->GetTabOrder(), 2);
  EXPECT_EQ(Panel->GetTabOrder(), 3);
  // Order is now C, A, Panel, B, so forward from P2 reaches B and then wraps to C.
  B->SetTabOrder(99); // past the end: last
  EXPECT_EQ(B->GetTabOrder(), 3);
  P2->SetFocus();
  Form->SelectNext(P2, true, true);
  EXPECT_EQ(Form->GetActiveControl(), B);
  Form->SelectNext(B, true, true);
  EXPECT_EQ(Form->GetActiveControl(), C);
}

// With LParam 0, a zero WParam moves forward and a nonzero one backward: from B forward to C, back
// twice to A, back again wrapping to P2.
TEST_F(FocusTest, NextDlgCtlMovesBothWays) {
  B->SetFocus();
  SendMessage(Form.get(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(Form->GetActiveControl(), C);
  SendMessage(Form.get(), WM_NEXTDLGCTL, 1, 0);
  SendMessage(Form.get(), WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(Form->GetActiveControl(), A);
  SendMessage(Form.get(), WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(Form->GetActiveControl(), P2);
  // With LParam nonzero, WParam names the window to focus.
  SendMessage(Form.get(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(static_cast<HWND>(B)), 1);
  EXPECT_EQ(Form->GetActiveControl(), B);
}

// The form takes Tab, so A sees no keydown and the keyup arrives at B, which now has focus;
// Shift+Tab goes back. With DLGC_WANTTAB, A gets the whole key sequence and keeps focus.
TEST_F(FocusTest, TabKeyMovesThroughTheFormUnlessTheControlWantsTabs) {
  A->SetFocus();
  L.clear();
  SendKey(A, VK_TAB);
  EXPECT_EQ(Form->GetActiveControl(), B);
  EXPECT_EQ(L, (Log{"A:exit", "B:enter", "B:keyup 9"}));
  SendKey(B, VK_TAB, {ssShift});
  EXPECT_EQ(Form->GetActiveControl(), A);
  A->DlgCode |= DLGC_WANTTAB;
  L.clear();
  SendKey(A, VK_TAB);
  EXPECT_EQ(Form->GetActiveControl(), A);
  EXPECT_EQ(L, (Log{"A:keydown 9", "A:default-action 9", "A:keypress 9", "A:insert 9", "A:keyup 9"}));
}

TEST_F(FocusTest, ArrowKeysMoveAmongSiblingsWhenNotWanted) {
  // A DlgCode of 0 makes A want no keys, so the form uses Down to move to the next sibling; B
  // keeps Down for itself.
  A->DlgCode = 0;
  A->SetFocus();
  SendKey(A, VK_DOWN);
  EXPECT_EQ(Form->GetActiveControl(), B);
  SendKey(B, VK_DOWN); // B wants arrows
  EXPECT_EQ(Form->GetActiveControl(), B);
}

// A form cannot be given another form's control as active; clearing the active control leaves the
// form itself focused.
TEST(Forms, ActiveControlSetterChecksTheControl) {
  TForm F(nullptr);
  TForm Other(nullptr);
  auto* E = new TProbe(&Other, nullptr, "E");
  E->SetParent(&Other);
  EXPECT_THROW(F.SetActiveControl(E), EInvalidOperation);
  Other.SetActiveControl(E);
  EXPECT_TRUE(E->Focused());
  Other.SetActiveControl(nullptr);
  EXPECT_EQ(Other.GetActiveControl(), nullptr);
  EXPECT_TRUE(Other.Focused());
}

// Each form remembers its own active control: focusing E2 makes F2 the active form and unfocuses
// E1, while F1 still records E1.
TEST(Forms, FocusFollowsTheActiveForm) {
  TForm F1(nullptr), F2(nullptr);
  auto* E1 = new TProbe(&F1, nullptr, "E1");
  E1->SetParent(&F1);
  auto* E2 = new TProbe(&F2, nullptr, "E2");
  E2->SetParent(&F2);
  E1->SetFocus();
  E2->SetFocus();
  EXPECT_TRUE(E2->Focused());
  EXPECT_FALSE(E1->Focused());
  EXPECT_EQ(F1.GetActiveControl(), E1);
  EXPECT_EQ(Screen->GetActiveForm(), &F2);
}

} // namespace
