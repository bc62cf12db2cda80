/*
 * Covers forms, the application object, timers, the clipboard and TEventCounter through the probe
 * controls. ShowModal hands control to a replaceable modal runner, so tests decide inside a
 * callback how the modal form ends. Screen, Application, the application clock and the clipboard
 * are process-wide, so tests that change screen size, the OnException handler or the runner put
 * them back before finishing. Posted messages and deferred form frees stay queued until
 * Application->ProcessMessages runs them, and timers fire only when the test clock is advanced.
 */
#include "vcl/control_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using probe::TProbe;

namespace {

// Installs a modal runner for one scope; SetModalRunner returns the one it replaced, and the
// destructor puts that back, even when an expectation fails or an exception leaves the test.
class ModalRunnerScope {
public:
  explicit ModalRunnerScope(TModalRunner R) : FPrevious(TCustomForm::SetModalRunner(std::move(R))) {}
  ~ModalRunnerScope() { TCustomForm::SetModalRunner(FPrevious); }

private:
  TModalRunner FPrevious;
};

// The runner is called between OnShow and OnClose; setting the form's ModalResult to mrOk ends the
// modal state, and because the runner returns mrNone, ShowModal returns the form's result.
TEST(Modal, RunnerDrivesTheFormAndItsResultIsReturned) {
  TForm F(nullptr);
  auto* E = new TProbe(&F, nullptr, "E");
  E->SetParent(&F);
  std::vector<std::string> Seen;
  F.OnShow = [&](TObject*) { Seen.push_back("show"); };
  // The close action is logged as its numeric value, so the expected entry is "close 1".
  F.OnClose = [&](TObject*, TCloseAction& A) { Seen.push_back("close " + std::to_string(A)); };
  ModalRunnerScope Scope([&](TCustomForm* Form) {
    // Logs "running" only if the form is both visible and modal while the runner is active.
    Seen.push_back(Form->GetVisible() && Form->IsModal() ? "running" : "?");
    E->SetFocus();
    TypeText(E, "42");
    Form->SetModalResult(mrOk);
    return mrNone;
  });
  EXPECT_EQ(F.ShowModal(), mrOk);
  EXPECT_EQ(Seen, (std::vector<std::string>{"show", "running", "close 1"}));
  EXPECT_EQ(E->GetText(), "42");
  // After ShowModal returns, the form is hidden and no longer modal.
  EXPECT_FALSE(F.GetVisible());
  EXPECT_FALSE(F.IsModal());
}

TEST(Modal, RunnerResultAndDefaults) {
  TForm F(nullptr);
  {
    // A runner result other than mrNone is returned directly.
    ModalRunnerScope Scope([](TCustomForm*) { return mrYes; });
    EXPECT_EQ(F.ShowModal(), mrYes);
  }
  {
    ModalRunnerScope Scope([](TCustomForm* Form) {
      Form->Close(); // a modal form closes with mrCancel
      return mrNone;
    });
    EXPECT_EQ(F.ShowModal(), mrCancel);
  }
  EXPECT_EQ(F.ShowModal(), mrCancel); // default runner: nobody answers
  F.Show();
  // ShowModal on a form that is already visible throws EInvalidOperation.
  EXPECT_THROW(F.ShowModal(), EInvalidOperation);
}

TEST(Modal, ExceptionInTheRunnerEndsTheModalState) {
  TForm F(nullptr);
  ModalRunnerScope Scope([](TCustomForm*) -> TModalResult { throw EAbort("stop"); });
  // The runner's exception leaves ShowModal unchanged, but the form is still taken out of the
  // modal state and hidden.
  EXPECT_THROW(F.ShowModal(), EAbort);
  EXPECT_FALSE(F.IsModal());
  EXPECT_FALSE(F.GetVisible());
}

TEST(Forms, PositionCentresOnTheScreen) {
  const int W = Screen->GetWidth(), H = Screen->GetHeight();
  EXPECT_EQ(W, 1024);
  EXPECT_EQ(H, 768);
  // With an 800x600 screen, a 200x100 form centres at (800-200)/2 = 300 and (600-100)/2 = 250.
  Screen->SetWidth(800);
  Screen->SetHeight(600);
  TForm F(nullptr);
  F.SetBounds(0, 0, 200, 100);
  F.SetPosition(poScreenCenter);
  F.Show();
  EXPECT_EQ(F.GetLeft(), 300);
  EXPECT_EQ(F.GetTop(), 250);
  // Restore the shared screen size for later tests.
  Screen->SetWidth(W);
  Screen->SetHeight(H);
  TForm Owned(&F);
  Owned.SetBounds(0, 0, 100, 50);
  // Centred on its owner at 300,250 sized 200x100: 300 + (200-100)/2 = 350 and 250 + (100-50)/2 =
  // 275.
  Owned.SetPosition(poOwnerFormCenter);
  Owned.Show();
  EXPECT_EQ(Owned.GetLeft(), 350);
  EXPECT_EQ(Owned.GetTop(), 275);
  // Owned is a stack object, so it is detached from F's parent and component lists by hand before
  // the scope ends.
  Owned.SetParentComponent(nullptr);
  F.RemoveComponent(&Owned);
}

// Closing takes three gates: OnCloseQuery can veto, an OnClose setting caNone keeps the form, and
// only with neither does Close hide it.
TEST(Forms, CloseRunsCloseQueryAndOnClose) {
  TForm F(nullptr);
  F.Show();
  bool Allow = false;
  F.OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = Allow; };
  F.Close();
  EXPECT_TRUE(F.GetVisible());
  Allow = true;
  F.OnClose = [](TObject*, TCloseAction& A) { A = caNone; };
  F.Close();
  EXPECT_TRUE(F.GetVisible());
  F.OnClose = nullptr;
  F.Close();
  EXPECT_FALSE(F.GetVisible());
}

// With caFree the form is not removed during Close; it leaves Screen's form list only when
// ProcessMessages runs, which also frees the heap form the test never deletes.
TEST(Forms, CloseWithCaFreeReleasesTheFormLater) {
  auto* F = new TForm(nullptr);
  F->SetName("Doomed");
  F->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
  const int Before = Screen->GetFormCount();
  F->Show();
  F->Close();
  EXPECT_EQ(Screen->GetFormCount(), Before);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->GetFormCount(), Before - 1);
}

// With the form as root, the form lists its direct child controls plus owned non-controls such as
// the timer; Inner is owned by F but parented by Panel, so only Panel lists it.
TEST(Forms, ChildrenForFormFilesFollowTheParentTree) {
  TForm F(nullptr);
  auto* Panel = new TProbe(&F, nullptr, "Panel");
  Panel->SetParent(&F);
  auto* Inner = new TProbe(&F, nullptr, "Inner");
  Inner->SetParent(Panel);
  auto* Clock = new TTimer(&F);
  Clock->SetName("Clock");
  std::vector<TComponent*> Top, UnderPanel;
  F.GetChildren([&](TComponent* C) { Top.push_back(C); }, &F);
  Panel->GetChildren([&](TComponent* C) { UnderPanel.push_back(C); }, &F);
  EXPECT_EQ(Top, (std::vector<TComponent*>{Panel, Clock}));
  EXPECT_EQ(UnderPanel, (std::vector<TComponent*>{Inner}));
  EXPECT_EQ(Inner->GetParentComponent(), Panel);
  EXPECT_TRUE(Inner->HasParent());
  EXPECT_FALSE(Clock->HasParent());
}

// Without OnException, HandleException records the message of the current exception, but the
// exception from Abort is not recorded, so only one entry appears; with a handler set, even a
// std::runtime_error arrives as an Exception carrying its what() text.
TEST(Application, HandleExceptionReportsToOnExceptionOrRecords) {
  Application->ClearShownExceptions();
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) { Application->HandleException(nullptr); }
  try {
    Abort();
  } catch (...) { Application->HandleException(nullptr); }
  EXPECT_EQ(Application->GetShownExceptions(), (std::vector<String>{"'x' is not a valid integer value"}));
  String Got;
  Application->OnException = [&](TObject*, const Exception& E) { Got = E.Message(); };
  try {
    throw std::runtime_error("plain");
  } catch (...) { Application->HandleException(nullptr); }
  Application->OnException = nullptr;
  EXPECT_EQ(Got, "plain");
  Application->ClearShownExceptions();
}

// Posted messages are queued, not sent: nothing arrives before ProcessMessages, which delivers
// them in posting order, drops those for a deleted window and leaves the queue empty.
TEST(Application, PostedMessagesRunInOrderAndSkipGoneWindows) {
  TForm F(nullptr);
  class TRecorder : public TProbe {
  public:
    using TProbe::TProbe;
    std::vector<WPARAM> Got;
    void WndProc(TMessage& M) override {
      if (M.Msg == WM_USER) Got.push_back(M.WParam);
      TProbe::WndProc(M);
    }
  };
  auto* R = new TRecorder(&F, nullptr, "R");
  R->SetParent(&F);
  auto* Gone = new TRecorder(&F, nullptr, "Gone");
  Gone->SetParent(&F);
  PostMessage(R, WM_USER, 1, 0);
  PostMessage(Gone, WM_USER, 9, 0);
  PostMessage(R, WM_USER, 2, 0);
  delete Gone;
  EXPECT_TRUE(R->Got.empty());
  Application->ProcessMessages();
  EXPECT_EQ(R->Got, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(Application->PendingMessages(), 0u);
}

class TimerTest : public ::testing::Test {
protected:
  // Each entry is "name@elapsed", where elapsed is the clock reading minus Start.
  std::vector<std::string> Fired;
  TNotifyEvent Note(const std::string& Name) {
    return [this, Name](TObject*) {
      Fired.push_back(Name + "@" + std::to_string(Application->GetClock() - Start));
    };
  }
  // The application clock is shared and keeps running across tests, so times are measured from the
  // value read when the fixture is built.
  uint64_t Start = Application->GetClock();
};

// Advancing 99 stops just short of the first fast tick; the next 451 reach 550, firing fast at 100
// to 500 and slow at 250 and 500, with fast first at 500.
TEST_F(TimerTest, TimersFireInTimeOrderOnTheTestClock) {
  TTimer Fast(nullptr), Slow(nullptr);
  Fast.SetInterval(100);
  Fast.SetOnTimer(Note("fast"));
  Slow.SetInterval(250);
  Slow.SetOnTimer(Note("slow"));
  Application->AdvanceClock(99);
  EXPECT_TRUE(Fired.empty());
  Application->AdvanceClock(451);
  EXPECT_EQ(Fired, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300", "fast@400",
                                             "fast@500", "slow@500"}));
  EXPECT_EQ(Application->GetClock() - Start, 550u);
}

// Disabled at 50, re-enabled at 250, the timer counts a full interval from re-enabling and fires
// at 350 rather than keeping its old schedule.
TEST_F(TimerTest, DisabledTimerDoesNotFireAndRestartCountsFromNow) {
  TTimer T(nullptr);
  T.SetInterval(100);
  T.SetOnTimer(Note("t"));
  Application->AdvanceClock(50);
  T.SetEnabled(false);
  Application->AdvanceClock(200);
  EXPECT_TRUE(Fired.empty());
  T.SetEnabled(true);
  Application->AdvanceClock(100);
  EXPECT_EQ(Fired, (std::vector<std::string>{"t@350"}));
  EXPECT_TRUE(T.IsRunning());
  // An interval of 0 stops the timer even though it is still enabled.
  T.SetInterval(0);
  EXPECT_FALSE(T.IsRunning());
}

// Once disables itself in its own handler, so it logs once in 100 ms; Killer, due at 5, deletes
// Victim before Victim's first tick at 10, so Victim never logs.
TEST_F(TimerTest, HandlerMayStopOrDestroyTimers) {
  auto* Once = new TTimer(nullptr);
  Once->SetInterval(10);
  Once->SetOnTimer([&](TObject* Sender) {
    Fired.push_back("once");
    static_cast<TTimer*>(Sender)->SetEnabled(false);
  });
  auto* Victim = new TTimer(nullptr);
  Victim->SetInterval(10);
  Victim->SetOnTimer(Note("victim"));
  TTimer Killer(nullptr);
  Killer.SetInterval(5);
  Killer.SetOnTimer([&](TObject*) {
    delete Victim;
    Victim = nullptr;
    Killer.SetEnabled(false);
  });
  Application->AdvanceClock(100);
  EXPECT_EQ(Fired, (std::vector<std::string>{"once"}));
  // Once has no owner, so the test frees it.
  delete Once;
}

// An exception thrown from OnTimer goes to Application's exception handling with the timer itself
// as Sender.
TEST_F(TimerTest, ExceptionInOnTimerGoesToHandleException) {
  TTimer T(nullptr);
  T.SetInterval(10);
  T.SetOnTimer([](TObject*) { throw EConvertError("tick failed"); });
  String Got;
  Application->OnException = [&](TObject* Sender, const Exception& E) {
    Got = E.Message() + (Sender == &T ? "/timer" : "");
  };
  Application->AdvanceClock(10);
  Application->OnException = nullptr;
  EXPECT_EQ(Got, "tick failed/timer");
}

// The clipboard is one process-wide object: Clear removes the text format, and reading text after
// a clear gives an empty string.
TEST(Clipboard, ProcessWideText) {
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  Clipboard()->SetAsText("abc");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->GetAsText(), "abc");
  Clipboard()->Clear();
  EXPECT_EQ(Clipboard()->GetAsText(), "");
}

// While they exist, the counters sit on the named events, record each call's sender and arguments,
// and still call the handler that was there before; destroying them puts back what was there
// before.
TEST(EventCounter, CountsNotifyKeyAndKeyPressEventsAndChainsThePreviousHandler) {
  TForm F(nullptr);
  auto* E = new TProbe(&F, nullptr, "E");
  E->SetParent(&F);
  int Earlier = 0;
  E->SetOnClick([&](TObject*) { ++Earlier; });
  {
    TEventCounter Clicks(E, "OnClick");
    TEventCounter Downs(E, "OnKeyDown");
    TEventCounter Presses(E, "OnKeyPress");
    TEventCounter Enters(E, "OnEnter");
    Click(E);
    E->SetFocus();
    // One Shift+A produces exactly one KeyDown with key 'A' and Shift, and one KeyPress with 'A'.
    SendKey(E, 'A', {ssShift});
    EXPECT_EQ(Clicks.Count(), 1);
    EXPECT_EQ(Clicks.Senders(), (std::vector<TObject*>{E}));
    EXPECT_EQ(Earlier, 1);
    EXPECT_EQ(Enters.Count(), 1);
    ASSERT_EQ(Downs.Count(), 1);
    EXPECT_EQ(Downs.Calls()[0].Key, 'A');
    EXPECT_EQ(Downs.Calls()[0].Shift, (TShiftState{ssShift}));
    ASSERT_EQ(Presses.Count(), 1);
    EXPECT_EQ(Presses.Calls()[0].Ch, 'A');
  }
  Click(E);
  EXPECT_EQ(Earlier, 2); // the previous handler is back
  // OnKeyDown had no handler before the counter, so none is left after it.
  EXPECT_FALSE(IsMethodPropAssigned(E, "OnKeyDown"));
}

TEST(EventCounter, UnknownEventsAndOutlivedTargets) {
  auto F = std::make_unique<TForm>(nullptr);
  // Both a name that does not exist and a property that is not an event throw EPropertyError.
  EXPECT_THROW(TEventCounter(F.get(), "OnNothing"), EPropertyError);
  EXPECT_THROW(TEventCounter(F.get(), "Caption"), EPropertyError);
  TEventCounter Shows(F.get(), "OnShow");
  F->Show();
  EXPECT_EQ(Shows.Count(), 1);
  // Destroying the form while the counter lives must not make the counter touch it later.
  F.reset(); // the counter outlives the form and must not touch it
}

} // namespace
