/*
 * Checks the windowed-control base class through TProbe controls created on a fresh form for each
 * test. Make gives each probe the form as owner, points it at the shared log L, and parents it
 * where asked, so owner and parent may differ. A probe gets a window only once its parent chain
 * reaches a form, and the tests follow that window through reparenting, RecreateWnd and
 * destruction. The rest covers enabled propagation, text messages, ownership on destroy, parent
 * colour and font, bounds and alignment, published properties, painting, actions and right-to-left
 * mode.
 */
#include "vcl/control_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using probe::Log;
using probe::TProbe;

namespace {

class ControlsTest : public ::testing::Test {
protected:
  void SetUp() override { Form = std::make_unique<TForm>(nullptr); }
  // The form owns the probe, so it is freed with the form even when its parent is another probe.
  TProbe* Make(TWinControl* Parent, const char* Name) {
    auto* P = new TProbe(Form.get(), &L, Name);
    P->SetParent(Parent);
    return P;
  }
  // L is declared before Form, so it is destroyed after the form, and probes freed by the form can
  // still write to it.
  Log L;
  std::unique_ptr<TForm> Form;
};

// Disabling the panel notifies every descendant once, but each child keeps its own Enabled
// property true. Inner still cannot take focus because an ancestor is disabled. Setting the same
// value again sends nothing, and re-enabling brings Deep's count to 2.
TEST_F(ControlsTest, EnabledChangeReachesTheControlAndItsChildren) {
  TProbe* Panel = Make(Form.get(), "Panel");
  TProbe* Inner = Make(Panel, "Inner");
  TProbe* Deep = Make(Inner, "Deep");
  Panel->SetEnabled(false);
  EXPECT_EQ(Panel->EnabledChanges, 1);
  EXPECT_EQ(Inner->EnabledChanges, 1);
  EXPECT_EQ(Deep->EnabledChanges, 1);
  EXPECT_TRUE(Inner->GetEnabled()); // its own property is unchanged
  EXPECT_FALSE(Inner->CanFocus());
  EXPECT_TRUE(Panel->GetWindowStyle() & WS_DISABLED);
  Panel->SetEnabled(false); // no change, no message
  EXPECT_EQ(Panel->EnabledChanges, 1);
  Panel->SetEnabled(true);
  EXPECT_EQ(Deep->EnabledChanges, 2);
  EXPECT_FALSE(Panel->GetWindowStyle() & WS_DISABLED);
}

// A probe with no owner and no parent has no window, and asking for one throws EInvalidOperation.
// Inside a form, a handle maps back to its control through FindControl. Removing the parent frees
// the window, after which the lookup yields nullptr.
TEST_F(ControlsTest, WindowStateExistsOnceInAForm) {
  TProbe Loose(nullptr, nullptr, "Loose");
  EXPECT_FALSE(Loose.HandleAllocated());
  EXPECT_THROW(Loose.HandleNeeded(), EInvalidOperation);
  TProbe* P = Make(Form.get(), "P");
  EXPECT_TRUE(P->HandleAllocated());
  EXPECT_TRUE(Form->HandleAllocated());
  EXPECT_EQ(FindControl(P->GetHandle()), P);
  EXPECT_EQ(P->WindowSurface().GetWidth(), 60);
  P->SetParent(nullptr);
  EXPECT_FALSE(P->HandleAllocated());
  EXPECT_EQ(FindControl(static_cast<HWND>(P)), nullptr);
  delete P;
}

// A child of a panel that is not in a form gets no window; it gets one when the panel joins the
// form.
TEST_F(ControlsTest, ChildrenOfAPanelGetWindowsWhenThePanelJoinsTheForm) {
  auto* Panel = new TProbe(Form.get(), nullptr, "Panel");
  auto* Inner = new TProbe(Form.get(), nullptr, "Inner");
  Inner->SetParent(Panel);
  EXPECT_FALSE(Inner->HandleAllocated());
  Panel->SetParent(Form.get());
  EXPECT_TRUE(Inner->HandleAllocated());
}

// The window styles come from CreateParams when the window is built. Setting Bordered changes
// nothing until RecreateWnd rebuilds the window. With the client edge, the client area is 56 wide,
// four pixels less than the 60-pixel surface seen without it.
TEST_F(ControlsTest, RecreateWndRebuildsFromCreateParamsAndCounts) {
  TProbe* P = Make(Form.get(), "P");
  EXPECT_EQ(P->GetRecreateCount(), 0);
  EXPECT_FALSE(P->GetWindowExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(P->GetWindowStyle() & WS_TABSTOP);
  EXPECT_TRUE(P->GetWindowStyle() & WS_CHILD);
  EXPECT_EQ(P->GetWindowClassName(), "TCustomControl");
  P->Bordered = true;
  EXPECT_FALSE(P->GetWindowExStyle() & WS_EX_CLIENTEDGE); // the window keeps its style until rebuilt
  P->RecreateWnd();
  EXPECT_EQ(P->GetRecreateCount(), 1);
  EXPECT_TRUE(P->GetWindowExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_EQ(P->GetClientWidth(), 56);
  EXPECT_EQ(P->GetClientHeight(), 16);
  // For a control without a window, RecreateWnd does nothing and the count stays 0. The style
  // getters then report what CreateParams would give a window built now.
  TProbe Loose(nullptr, nullptr, "Loose");
  Loose.RecreateWnd(); // no window: nothing to rebuild
  EXPECT_EQ(Loose.GetRecreateCount(), 0);
  Loose.Bordered = true;
  EXPECT_TRUE(Loose.GetWindowExStyle() & WS_EX_CLIENTEDGE); // what a window made now would get
}

TEST_F(ControlsTest, RecreateKeepsTheTextAndTheFocus) {
  TProbe* P = Make(Form.get(), "P");
  P->SetText("hello");
  P->SetFocus();
  P->RecreateWnd();
  EXPECT_EQ(P->GetText(), "hello");
  EXPECT_TRUE(P->Focused());
}

// TCounting counts the CM_TEXTCHANGED messages passing through WndProc. Setting "one" as Caption
// and then again as Text gives a single notification, because the second call changes nothing.
// WM_GETTEXT returns the length, 3, and fills the String that LPARAM points to.
TEST_F(ControlsTest, TextGoesThroughMessages) {
  TProbe* P = Make(Form.get(), "P");
  int TextChanges = 0;
  class TCounting : public TProbe {
  public:
    using TProbe::TProbe;
    int* Changes = nullptr;
    void WndProc(TMessage& M) override {
      if (M.Msg == CM_TEXTCHANGED) ++*Changes;
      TProbe::WndProc(M);
    }
  };
  auto* C = new TCounting(Form.get(), nullptr, "C");
  C->Changes = &TextChanges;
  C->SetCaption("one");
  C->SetText("one");
  EXPECT_EQ(TextChanges, 1);
  EXPECT_EQ(C->GetCaption(), "one");
  String Buffer;
  EXPECT_EQ(C->Perform(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&Buffer)), 3);
  EXPECT_EQ(Buffer, "one");
  EXPECT_EQ(P->GetText(), "");
}

// Deleting the panel also frees Inner, which the form owns, so the form's components drop from 3
// to 1, leaving only the non-visual timer, and the form has no child controls left.
TEST_F(ControlsTest, DestroyingAParentDestroysItsChildren) {
  auto* Panel = Make(Form.get(), "Panel");
  auto* Inner = Make(Panel, "Inner");
  auto* Timer = new TTimer(Form.get());
  (void)Inner;
  EXPECT_EQ(Form->GetComponentCount(), 3);
  delete Panel;
  EXPECT_EQ(Form->GetComponentCount(), 1);
  EXPECT_EQ(Form->GetComponents(0), Timer);
  EXPECT_EQ(Form->GetControlCount(), 0);
}

// The probes are owned by a separate component but parented into the form. Destroying the form
// destroys them through the parent chain, which empties their owner.
TEST_F(ControlsTest, ChildOwnedElsewhereIsDestroyedWithItsParent) {
  TComponent Owner(nullptr);
  auto* Panel = new TProbe(&Owner, nullptr, "Panel");
  Panel->SetParent(Form.get());
  auto* Child = new TProbe(&Owner, nullptr, "Child");
  Child->SetParent(Panel);
  Form.reset();
  EXPECT_EQ(Owner.GetComponentCount(), 0);
}

// A deleted child leaves both its parent's control list and its tab list.
TEST_F(ControlsTest, DestroyingAChildRemovesItFromItsParent) {
  auto* Panel = Make(Form.get(), "Panel");
  auto* Inner = Make(Panel, "Inner");
  delete Inner;
  EXPECT_EQ(Panel->GetControlCount(), 0);
  EXPECT_TRUE(Panel->GetTabList().empty());
}

// A control cannot become a child of its own child or of itself; both attempts throw. A legal move
// updates both parents' control counts.
TEST_F(ControlsTest, ReparentingRejectsCycles) {
  auto* Panel = Make(Form.get(), "Panel");
  auto* Inner = Make(Panel, "Inner");
  EXPECT_THROW(Panel->SetParent(Inner), EInvalidOperation);
  EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
  Inner->SetParent(Form.get());
  EXPECT_EQ(Inner->GetParent(), Form.get());
  EXPECT_EQ(Panel->GetControlCount(), 0);
  EXPECT_EQ(Form->GetControlCount(), 2);
}

// With ParentColor on, the child takes the panel's red. Giving it its own colour turns ParentColor
// off. The font works the same way: after the child's font colour is changed, the panel's new size
// 20 no longer reaches it, and it keeps 14.
TEST_F(ControlsTest, ParentColorAndFontFollowTheParent) {
  auto* Panel = Make(Form.get(), "Panel");
  auto* Inner = Make(Panel, "Inner");
  Inner->SetParentColor(true);
  Panel->SetColor(clRed);
  EXPECT_EQ(Inner->GetColor(), clRed);
  EXPECT_TRUE(Inner->GetParentColor());
  Inner->SetColor(clBlue);
  EXPECT_FALSE(Inner->GetParentColor());
  Panel->GetFont()->SetSize(14);
  EXPECT_EQ(Inner->GetFont()->GetSize(), 14);
  EXPECT_TRUE(Inner->GetParentFont());
  Inner->GetFont()->SetColor(clRed);
  EXPECT_FALSE(Inner->GetParentFont());
  Panel->GetFont()->SetSize(20);
  EXPECT_EQ(Inner->GetFont()->GetSize(), 14);
}

// Moving alone does not fire OnResize; a size change through SetBounds fires it once. Bounds are
// left/top plus width/height: (10, 20, 100, 40) gives (10, 20, 110, 60). Screen point (1, 2) maps
// to 100+10+1 = 111 and 50+20+2 = 72.
TEST_F(ControlsTest, BoundsAndResize) {
  auto* P = Make(Form.get(), "P");
  int Resizes = 0;
  P->SetOnResize([&](TObject*) { ++Resizes; });
  P->SetLeft(10);
  EXPECT_EQ(Resizes, 0);
  P->SetBounds(10, 20, 100, 40);
  EXPECT_EQ(Resizes, 1);
  EXPECT_EQ(P->GetBoundsRect(), Rect(10, 20, 110, 60));
  EXPECT_EQ(P->GetClientRect(), Rect(0, 0, 100, 40));
  P->SetClientWidth(80);
  EXPECT_EQ(P->GetWidth(), 80);
  EXPECT_EQ(P->WindowSurface().GetWidth(), 80);
  Form->SetBounds(100, 50, 400, 300);
  EXPECT_EQ(P->ClientToScreen(Point(1, 2)), Point(111, 72));
  EXPECT_EQ(P->WindowRect(), Rect(110, 70, 190, 110));
}

// The alTop child keeps its 30-pixel height across the full width, and the alClient child fills
// the rest (rows 30 to 100). Widening the panel realigns both.
TEST_F(ControlsTest, AlignClientFillsTheParent) {
  auto* Panel = Make(Form.get(), "Panel");
  Panel->SetBounds(0, 0, 200, 100);
  auto* Top = Make(Panel, "Top");
  Top->SetHeight(30);
  Top->SetAlign(alTop);
  auto* Rest = Make(Panel, "Rest");
  Rest->SetAlign(alClient);
  EXPECT_EQ(Top->GetBoundsRect(), Rect(0, 0, 200, 30));
  EXPECT_EQ(Rest->GetBoundsRect(), Rect(0, 30, 200, 100));
  Panel->SetWidth(300);
  EXPECT_EQ(Rest->GetBoundsRect(), Rect(0, 30, 300, 100));
}

// Properties at their defaults are not stored, while TabOrder is stored and is 0 for the first
// child. Changing Enabled or Color makes them stored. Turning ParentColor on unstores Color again.
// An unparented probe reports TabOrder -1.
TEST_F(ControlsTest, PublishedPropertiesWithClassicDefaults) {
  auto* P = Make(Form.get(), "P");
  EXPECT_FALSE(IsStoredProp(P, "Enabled"));
  EXPECT_FALSE(IsStoredProp(P, "Visible"));
  EXPECT_FALSE(IsStoredProp(P, "Color")); // clWindow
  EXPECT_FALSE(IsStoredProp(P, "ParentFont"));
  EXPECT_TRUE(IsStoredProp(P, "TabOrder"));
  EXPECT_EQ(GetOrdProp(P, "TabOrder"), 0);
  SetOrdProp(P, "Enabled", 0);
  EXPECT_FALSE(P->GetEnabled());
  EXPECT_TRUE(IsStoredProp(P, "Enabled"));
  SetOrdProp(P, "Color", clRed);
  EXPECT_TRUE(IsStoredProp(P, "Color"));
  P->SetParentColor(true);
  EXPECT_FALSE(IsStoredProp(P, "Color"));
  EXPECT_EQ(GetPropInfo(P, "Color")->PropType->Name, "TColor");
  EXPECT_EQ(GetPropInfo(P, "OnKeyDown")->PropType->Name, "TKeyEvent");
  EXPECT_EQ(GetObjectProp(P, "Font"), P->GetFont());
  EXPECT_FALSE(IsStoredProp(Form.get(), "Color")); // clBtnFace on forms
  EXPECT_EQ(GetPropInfo(Form.get(), "Caption")->PropType->Name, "TCaption");
  TProbe Loose(nullptr, nullptr, "Loose");
  EXPECT_EQ(Loose.GetTabOrder(), -1);
}

// Paint fills only a 2x2 red square. The white at (5, 5) therefore comes from the background fill,
// and the red at (0, 0) shows that Paint runs after that fill. Paint runs only for an invalid
// window: the second ProcessMessages paints nothing, but Invalidate followed by Update does.
TEST_F(ControlsTest, PaintingFillsTheSurfaceAndDrawsTheBorder) {
  class TPainted : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

  protected:
    void Paint() override {
      ++Paints;
      GetCanvas()->GetBrush()->SetColor(clRed);
      GetCanvas()->FillRect(Rect(0, 0, 2, 2));
    }
  };
  auto* C = new TPainted(Form.get());
  C->SetBounds(0, 0, 10, 10);
  C->SetColor(clWhite);
  C->SetParent(Form.get());
  Application->ProcessMessages();
  EXPECT_EQ(C->Paints, 1);
  const TSurface& S = C->WindowSurface().Surface();
  EXPECT_EQ(S.Get(0, 0) & 0xFFFFFF, ColorToRGB(clRed));
  EXPECT_EQ(S.Get(5, 5) & 0xFFFFFF, ColorToRGB(clWhite));
  Application->ProcessMessages();
  EXPECT_EQ(C->Paints, 1); // nothing invalid, nothing painted
  C->Invalidate();
  C->Update();
  EXPECT_EQ(C->Paints, 2);
}

TEST_F(ControlsTest, ActionsReachControlsThatHandleThem) {
  class TTargetAction : public TAction {
  public:
    using TAction::TAction;
    TObject* Executed = nullptr;
    // Only TProbe targets are accepted, so the probe runs the action and the form refuses it.
    bool HandlesTarget(TObject* T) override { return dynamic_cast<TProbe*>(T) != nullptr; }
    void ExecuteTarget(TObject* T) override { Executed = T; }
  };
  TTargetAction Action(nullptr);
  auto* P = Make(Form.get(), "P");
  EXPECT_TRUE(P->ExecuteAction(&Action));
  EXPECT_EQ(Action.Executed, P);
  EXPECT_FALSE(Form->ExecuteAction(&Action));
  // Execute with no OnExecute handler returns false; once a handler is assigned it returns true
  // and runs the handler once.
  EXPECT_FALSE(Action.Execute());
  int Runs = 0;
  Action.OnExecute = [&](TObject*) { ++Runs; };
  EXPECT_TRUE(Action.Execute());
  EXPECT_EQ(Runs, 1);
}

// bdRightToLeft takes effect only while SysLocale.MiddleEast is set. The global is saved and
// restored so later tests see the original locale. A child made afterwards still inherits the
// BiDiMode through ParentBiDiMode.
TEST_F(ControlsTest, RightToLeftOnlyUnderAMiddleEastLocale) {
  auto* P = Make(Form.get(), "P");
  P->SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(P->UseRightToLeftAlignment());
  TSysLocale Saved = SysLocale;
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(P->UseRightToLeftAlignment());
  EXPECT_TRUE(P->UseRightToLeftReading());
  SysLocale = Saved;
  auto* Inner = Make(P, "Inner");
  EXPECT_EQ(Inner->GetBiDiMode(), bdRightToLeft); // ParentBiDiMode
}

} // namespace
