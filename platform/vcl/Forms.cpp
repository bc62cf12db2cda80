/*
 * Implements forms, the application object, timers and the screen object. TScreen keeps the
 * registered forms and the active form, sending CM_DEACTIVATE and then CM_ACTIVATE on each change.
 * TCustomForm keeps its focus in FActiveControl and FFocusedControl and moves it by sending
 * CM_EXIT and CM_ENTER along parent links. TApplication runs a message loop: a queue of posted
 * messages, a virtual millisecond clock that fires TTimer entries in due order, and a repaint
 * pass, with handler exceptions going to HandleException. ShowModal uses a replaceable modal
 * runner, or one ProcessMessages pass when none is set.
 */
#include "vcl/Forms.h"

#include <algorithm>
#include <cstdio>

namespace vcl {

// Created during static initialization and used by every form: each TCustomForm registers with
// Screen in its constructor and consults Application in its destructor.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {
// Stays empty until SetModalRunner installs a runner.
TModalRunner& ModalRunner() {
  static TModalRunner Runner;
  return Runner;
}

bool ShiftHeld(LPARAM KeyData, TShiftStateItem Item) { return KeyDataToShiftState(KeyData).Contains(Item); }
} // namespace

// ---------------------------------------------------------------------------------------------
// TCustomForm

VCL_IMPLEMENT_CLASS(TCustomForm, false) {
  P.Property("ActiveControl", &TCustomForm::GetActiveControl, &TCustomForm::SetActiveControl);
  P.Property("Caption", &TCustomForm::GetCaption, &TCustomForm::SetCaption, TypeInfos::TCaption());
  // The client size is not streamed.
  P.Property("ClientHeight", &TCustomForm::GetClientHeight, &TCustomForm::SetClientHeight).NotStored();
  P.Property("ClientWidth", &TCustomForm::GetClientWidth, &TCustomForm::SetClientWidth).NotStored();
  // Color is written to a form file only when ParentColor is off; the default matches the
  // constructor's color.
  P.Property("Color", &TCustomForm::GetColor, &TCustomForm::SetColor, TColorTypeInfo())
      .Default(clBtnFace)
      .Stored([](const TObject* O) { return !static_cast<const TCustomForm*>(O)->GetParentColor(); });
  P.Property("KeyPreview", &TCustomForm::GetKeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  P.Property("Position", &TCustomForm::GetPosition, &TCustomForm::SetPosition).Default(poDesigned);
  P.Property("Visible", &TCustomForm::GetVisible, &TCustomForm::SetVisible).Default(false);
  P.Event("OnActivate", &TCustomForm::OnActivate);
  P.Event("OnClose", &TCustomForm::OnClose, "TCloseEvent");
  P.Event("OnCloseQuery", &TCustomForm::OnCloseQuery, "TCloseQueryEvent");
  P.Event("OnCreate", &TCustomForm::OnCreate);
  P.Event("OnHide", &TCustomForm::OnHide);
  P.Event("OnShow", &TCustomForm::OnShow);
}

// A new form starts hidden, 320 by 240 at the origin, and is in Screen's form list from here on.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // Marking the form as destroying first makes SetFocusedControl refuse, and DefocusControl only
  // clear pointers, while the form's controls go away.
  Destroying();
  FActiveControl = nullptr;
  FFocusedControl = nullptr;
  Screen->RemoveForm(this);
  // Clears the main form pointer so it does not refer to this form.
  if (Application->GetMainForm() == this) Application->SetMainForm(nullptr);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Makes a top-level window with no parent window, a caption, a system menu, a sizing frame and
  // both boxes.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                 WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Params.ExStyle |= WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;
  Params.WndParent = nullptr;
}

bool TCustomForm::GetActive() const { return Screen->GetActiveForm() == this; }

bool TCustomForm::CanFocus() const { return GetEnabled(); }

// The form itself has the focus when it is active and no control holds the activation.
bool TCustomForm::Focused() const { return GetActive() && FActiveControl == nullptr; }

void TCustomForm::SetFocus() {
  if (!GetEnabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Screen->SetActiveForm(this);
}

// The control must lie on this form and not be the form itself; outside loading it must also
// accept focus. While loading the value is only stored, and Show focuses it later. A null control
// focuses the form itself.
void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control &&
      (Control == this || GetParentForm(Control) != this || (!IsLoading() && !Control->CanFocus())))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (IsLoading()) {
    FActiveControl = Control;
    return;
  }
  SetFocusedControl(Control ? Control : this);
}

void TCustomForm::FocusControl(TWinControl* Control) { SetActiveControl(Control); }

// FFocusCount numbers each focus change. A CM_EXIT or CM_ENTER handler that moves focus again
// bumps it, and this call then stops with false, leaving the nested change in place. It returns
// true once every message has gone through.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (!Control || IsDestroying()) return false;
  const unsigned Count = ++FFocusCount;
  TWinControl* Previous = FActiveControl;
  FActiveControl = Control == this ? nullptr : Control;
  Screen->SetActiveForm(this);
  // With nothing focused yet, the walk starts from the form.
  if (!FFocusedControl) FFocusedControl = this;
  // Leave every control that does not contain the target, innermost first. A control already
  // handling its own CM_EXIT (a focus change made from inside it) is not sent a second one.
  while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
    TWinControl* Leaving = FFocusedControl;
    if (!Leaving->FExiting) {
      Leaving->FExiting = true;
      try {
        Leaving->Perform(CM_EXIT);
      } catch (...) {
        // On an exception the activation goes back to Previous and the chain stops at the control
        // whose exit failed, unless a nested change has already taken over.
        Leaving->FExiting = false;
        if (Count == FFocusCount) {
          FActiveControl = Previous;
          FFocusedControl = Leaving;
        }
        throw;
      }
      Leaving->FExiting = false;
      if (Count != FFocusCount) return false;
    }
    FFocusedControl = Leaving->GetParent();
  }
  // Enter every container down to the target, outermost first.
  while (FFocusedControl != Control) {
    // The loop finds the child of the current focus on the path to Control, so containers are
    // entered from the outside in.
    TWinControl* Entering = Control;
    while (Entering->GetParent() != FFocusedControl) Entering = Entering->GetParent();
    FFocusedControl = Entering;
    Entering->Perform(CM_ENTER);
    if (Count != FFocusCount) return false;
  }
  // Sent after the last CM_ENTER, with the target in LParam.
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
  return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  if (!Control) return;
  // During removal or destruction the pointers are only pulled back, with no messages: to nullptr
  // while destroying, otherwise to the removed control's parent.
  if (IsDestroying() || Removing) {
    if (Control->ContainsControl(FFocusedControl))
      FFocusedControl = IsDestroying() ? nullptr : Control->GetParent();
    if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    return;
  }
  // A live control that holds focus hands it to the form through the full exit sequence.
  if (Control->ContainsControl(FActiveControl) || Control->ContainsControl(FFocusedControl))
    SetFocusedControl(this);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Drops pointers to a component being removed so none of them dangles.
  if (Operation == opRemove && AComponent) {
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  HandleNeeded();
  Screen->SetActiveForm(this);
  // A control named by ActiveControl (a form file) receives the focus when the form appears.
  if (FActiveControl && (!FFocusedControl || FFocusedControl == this) && FActiveControl->CanFocus()) {
    TWinControl* Target = FActiveControl;
    // Cleared before the call, so if a CM_EXIT throws, the activation is restored to nullptr
    // rather than to the target.
    FActiveControl = nullptr;
    SetFocusedControl(Target);
  }
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close() {
  // A modal form only records mrCancel; ShowModal then runs OnClose and hides it.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  DoClose(Action);
  if (Action == caNone) return;
  // Closing the main form ends the application.
  if (Application->GetMainForm() == this) Application->Terminate();
  Hide();
  // caFree deletes the form through a posted CM_RELEASE, so the form outlives the handlers now on
  // the stack.
  if (Action == caFree) Application->PostMessage(this, CM_RELEASE, 0, 0);
}

// Returns the previous runner so a caller can put it back.
TModalRunner TCustomForm::SetModalRunner(TModalRunner Runner) {
  TModalRunner Previous = std::move(ModalRunner());
  ModalRunner() = std::move(Runner);
  return Previous;
}

TModalResult TCustomForm::ShowModal() {
  if (FModal || GetVisible()) throw EInvalidOperation("Cannot make a visible window modal");
  FModal = true;
  FModalResult = mrNone;
  // The form that was active before gets the activation back when the modal form goes away, so
  // that the control which opened it still counts as focused.
  struct TReactivate {
    // Overwritten by the aggregate initialization below; Previous is captured before Show
    // activates this form.
    TCustomForm* Previous = Screen->GetActiveForm();
    const TCustomForm* Modal;
    ~TReactivate() {
      // Does nothing without a previous form, or when that form is this one, already has the
      // activation back or is disabled.
      if (!Previous || Previous == Modal || Screen->GetActiveForm() == Previous || !Previous->GetEnabled())
        return;
      // Focus only returns to a form still in Screen's list.
      for (int I = 0; I < Screen->GetFormCount(); ++I) {
        if (Screen->GetForms(I) != Previous) continue;
        try {
          Previous->SetFocus(); // OnActivate runs here and must not escape a destructor
        } catch (...) { Application->HandleException(Previous); }
        return;
      }
    }
  } Reactivate{Screen->GetActiveForm(), this};
  try {
    Show();
    TModalResult Result = mrNone;
    // A runner result other than mrNone wins. Otherwise the result set during the run, for example
    // by Close, stands, and if none was set the result is mrCancel.
    if (ModalRunner())
      Result = ModalRunner()(this);
    else
      Application->ProcessMessages();
    if (Result != mrNone) FModalResult = Result;
    if (FModalResult == mrNone) FModalResult = mrCancel;
    TCloseAction Action = caHide;
    // OnClose runs but its action is ignored: a modal form is always hidden.
    DoClose(Action);
    Hide();
  } catch (...) {
    // Modal mode ends and the form is hidden before rethrowing, so ShowModal can be called again.
    FModal = false;
    if (GetVisible()) Hide();
    throw;
  }
  FModal = false;
  return FModalResult;
}

void TCustomForm::ApplyPosition() {
  // Centers with integer division: a 320 by 240 form on a 1024 by 768 screen lands at (352, 264);
  // a form larger than the rectangle gets negative offsets.
  auto CenterOn = [this](TRect R) {
    SetBounds(R.Left + (R.Width() - GetWidth()) / 2, R.Top + (R.Height() - GetHeight()) / 2, GetWidth(),
              GetHeight());
  };
  TRect ScreenRect{0, 0, Screen->GetWidth(), Screen->GetHeight()};
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    CenterOn(ScreenRect);
    break;
  case poMainFormCenter: {
    TCustomForm* Main = Application->GetMainForm();
    // Falls back to the screen when there is no main form or this form is the main form.
    CenterOn(Main && Main != this ? Main->GetBoundsRect() : ScreenRect);
    break;
  }
  case poOwnerFormCenter: {
    auto* OwnerForm = dynamic_cast<TCustomForm*>(GetOwner());
    CenterOn(OwnerForm ? OwnerForm->GetBoundsRect() : ScreenRect);
    break;
  }
  // Other positions keep the current bounds.
  default:
    break;
  }
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  // At the root, owned components that have no parent are listed after the controls.
  if (Root == this)
    for (int I = 0; I < GetComponentCount(); ++I)
      if (!GetComponents(I)->HasParent()) Proc(GetComponents(I));
}

void TCustomForm::Loaded() { TWinControl::Loaded(); }

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NEXTDLGCTL:
    // A nonzero LParam means WParam is a window handle to focus; otherwise WParam 0 selects the
    // next control and nonzero the previous.
    if (Message.LParam != 0) {
      if (TWinControl* Target = FindControl(reinterpret_cast<HWND>(Message.WParam))) Target->SetFocus();
    } else {
      SelectNext(FActiveControl, Message.WParam == 0, true);
    }
    Message.Result = 0;
    return;
  case CM_DIALOGKEY:
    if (!ShiftHeld(Message.LParam, ssAlt)) {
      switch (Message.WParam) {
      // Tab without Ctrl calls SelectNext forward, or backward with Shift; Result 1 marks the key
      // as used.
      case VK_TAB:
        if (!ShiftHeld(Message.LParam, ssCtrl)) {
          SelectNext(FActiveControl, !ShiftHeld(Message.LParam, ssShift), true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Arrows step among the active control's siblings and are never passed on, even when there
        // is no active control.
        if (FActiveControl && FActiveControl->GetParent()) {
          FActiveControl->GetParent()->SelectNext(
              FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
          Message.Result = 1;
        }
        return;
      default:
        break;
      }
    }
    TWinControl::Dispatch(Message);
    return;
  case CM_VISIBLECHANGED:
    // The base handler runs first; positioning and OnShow or OnHide come after the visibility
    // change.
    TWinControl::Dispatch(Message);
    if (GetVisible()) {
      ApplyPosition();
      DoShow();
    } else {
      DoHide();
    }
    return;
  case CM_ACTIVATE:
    if (OnActivate) OnActivate(this);
    return;
  case WM_CLOSE:
    Close();
    return;
  case CM_RELEASE:
    // Nothing may touch the form after this.
    delete this;
    return;
  default:
    TWinControl::Dispatch(Message);
  }
}

VCL_IMPLEMENT_CLASS(TForm, true) {}

// ---------------------------------------------------------------------------------------------
// TApplication

VCL_IMPLEMENT_CLASS(TApplication, false) {}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

// Must run inside a catch handler, since it rethrows the current exception to sort it. EAbort is
// silent. Other exceptions reach OnException, or ShowException when none is set, with
// std::exception and unknown types wrapped in an Exception.
void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr Current = std::current_exception();
  if (!Current) return;
  auto Report = [&](const Exception& E) {
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  };
  try {
    std::rethrow_exception(Current);
  } catch (const EAbort&) {
  } catch (const Exception& E) { Report(E); } catch (const std::exception& E) {
    Report(Exception(E.what()));
  } catch (...) { Report(Exception("Unknown exception")); }
}

void TApplication::ShowException(const Exception& E) {
  // Messages are kept in FShownExceptions as well as printed to stderr.
  FShownExceptions.push_back(E.Message());
  std::fprintf(stderr, "%s\n", E.Message().c_str());
}

void TApplication::PostMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // The queue stores the window handle, which RunPosted looks up again, so a message for a window
  // destroyed in the meantime is dropped.
  Control->HandleNeeded();
  FQueue.push_back({Control->GetHandle(), TMessage{Msg, WParam, LParam, 0}});
}

void TApplication::RunPosted() {
  // Messages posted while these run wait for the next round, so a handler that posts again
  // cannot keep the loop busy forever.
  size_t N = FQueue.size();
  // A failing message is reported and the loop goes on with the next one.
  for (size_t I = 0; I < N && !FQueue.empty(); ++I) {
    TPosted P = FQueue.front();
    FQueue.pop_front();
    TWinControl* Target = FindControl(P.Window);
    if (!Target) continue;
    try {
      Target->WndProc(P.Message);
    } catch (...) { HandleException(this); }
  }
}

void TApplication::RepaintInvalid() {
  for (TWinControl* W : AllWindows()) {
    // Windows no longer registered are skipped.
    if (!FindControl(W)) continue;
    try {
      W->Update();
    } catch (...) { HandleException(W); }
  }
}

void TApplication::ProcessMessages() {
  RunPosted();
  // Fires every timer due at the current clock without moving the clock forward.
  while (FireNextDueTimer(FClock)) {}
  RepaintInvalid();
}

void TApplication::ScheduleTimer(TTimer* Timer) {
  // Rescheduling replaces any earlier entry. The due time counts from the current clock, and Seq
  // orders timers that fall due together by scheduling order.
  CancelTimer(Timer);
  FTimers.push_back({Timer, FClock + Timer->GetInterval(), ++FTimerSeq});
}

void TApplication::CancelTimer(TTimer* Timer) {
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(),
                               [Timer](const TTimerEntry& E) { return E.Timer == Timer; }),
                FTimers.end());
}

bool TApplication::FireNextDueTimer(uint64_t Until) {
  auto Next = FTimers.end();
  // Picks the earliest entry due within Until, breaking ties by Seq.
  for (auto It = FTimers.begin(); It != FTimers.end(); ++It)
    if (It->Due <= Until &&
        (Next == FTimers.end() || It->Due < Next->Due || (It->Due == Next->Due && It->Seq < Next->Seq)))
      Next = It;
  if (Next == FTimers.end()) return false;
  TTimer* Timer = Next->Timer;
  // The clock moves to the due time and never backward.
  FClock = std::max(FClock, Next->Due);
  // Due is advanced before the handler runs, since the handler may cancel or reschedule the timer
  // and erase this entry. With interval 100 from clock 0, AdvanceClock(250) fires at 100 and 200,
  // leaving the clock at 250 and the next due time at 300.
  Next->Due += Timer->GetInterval();
  try {
    Timer->Timer();
  } catch (...) { HandleException(Timer); }
  // Messages the handler posted run before the next timer fires.
  RunPosted();
  return true;
}

void TApplication::AdvanceClock(uint64_t Milliseconds) {
  uint64_t Target = FClock + Milliseconds;
  while (FireNextDueTimer(Target)) {}
  // After all due timers, the clock lands on the target even if none fired.
  FClock = Target;
  RunPosted();
  RepaintInvalid();
}

// ---------------------------------------------------------------------------------------------
// TTimer

VCL_IMPLEMENT_CLASS(TTimer, true) {
  P.Property("Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled).Default(true);
  P.Property("Interval", &TTimer::GetInterval, &TTimer::SetInterval).Default(1000);
  P.Event("OnTimer", &TTimer::FOnTimer);
}

// Scheduled at once if the initial values make the timer running.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

// Cancelling on destruction keeps the schedule from holding an entry for a destroyed timer.
TTimer::~TTimer() { Application->CancelTimer(this); }

// A zero interval stops the timer just as disabling it does.
bool TTimer::IsRunning() const { return FEnabled && FInterval > 0; }

void TTimer::UpdateTimer() {
  if (IsRunning())
    Application->ScheduleTimer(this);
  else
    Application->CancelTimer(this);
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // Each change restarts the countdown from the current clock.
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) { FOnTimer = std::move(Value); }

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

// ---------------------------------------------------------------------------------------------
// TScreen

VCL_IMPLEMENT_CLASS(TScreen, false) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TWinControl* TScreen::GetActiveControl() const {
  return FActiveForm ? FActiveForm->GetActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
  // Removing the active form clears it without sending CM_DEACTIVATE.
  if (FActiveForm == Form) FActiveForm = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* Form) {
  if (FActiveForm == Form) return;
  TCustomForm* Old = FActiveForm;
  FActiveForm = Form;
  // The old form is deactivated before the new one is activated; setting the same form again sends
  // nothing.
  if (Old) Old->Perform(CM_DEACTIVATE);
  if (Form) Form->Perform(CM_ACTIVATE);
}

} // namespace vcl
