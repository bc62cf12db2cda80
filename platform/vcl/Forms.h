#pragma once
// Forms, the application object with its message queue, timers and test clock, and the screen.
// See docs/controls-and-focus.md.

#include "vcl/Controls.h"

#include <cstdint>
#include <deque>

namespace vcl {

VCL_ENUM(TPosition, uint8_t, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
         poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TCloseAction, uint8_t, caNone, caHide, caFree, caMinimize)

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
// Runs a modal form headless: it may drive the form (keys, clicks) and returns the modal result
// (mrNone leaves the form's own ModalResult, which counts as mrCancel when still unset).
using TModalRunner = std::function<TModalResult(class TCustomForm* Form)>;

class TCustomForm : public TWinControl {
  VCL_DECLARE_CLASS(TCustomForm, TWinControl)
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // The control that has the focus in this form (null when the form itself has it).
  TWinControl* GetActiveControl() const { return FActiveControl; }
  // Moves the focus like SetFocus (only stores it while the form is being read); raises
  // EInvalidOperation "Cannot focus a disabled or invisible window" for a control that cannot
  // take it.
  void SetActiveControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  // The focus protocol: CM_EXIT to each control left (innermost first), then CM_ENTER to each one
  // entered (outermost first). False when a focus change made during a notification took over.
  bool SetFocusedControl(TWinControl* Control);
  // Takes the focus away from Control and its children. Removing: the control leaves the form
  // (no CM_EXIT is sent to it); otherwise the focus returns to the form with CM_EXIT messages.
  void DefocusControl(TWinControl* Control, bool Removing);
  // The innermost control that has received CM_ENTER and not yet CM_EXIT.
  TWinControl* GetFocusedControl() const { return FFocusedControl; }

  bool GetActive() const;
  bool CanFocus() const override;
  bool Focused() const override;
  void SetFocus() override;

  void Show();
  void Hide();
  // Headless modal loop: shows the form, runs the modal runner, closes the form.
  TModalResult ShowModal();
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool IsModal() const { return FModal; }
  void Close();
  bool CloseQuery();
  // Replaces the modal runner of every form; returns the previous one (null: the default, which
  // processes pending messages and closes the form with mrCancel when nothing set a result).
  static TModalRunner SetModalRunner(TModalRunner Runner);

  TPosition GetPosition() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  bool GetKeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Dispatch(TMessage& Message) override;
  void Loaded() override;
  int GetBorderWidth() const override { return 0; }

protected:
  void CreateParams(TCreateParams& Params) override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void ApplyPosition();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TWinControl;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  unsigned FFocusCount = 0;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  TPosition FPosition = poDesigned;
  bool FKeyPreview = false;
};

class TForm : public TCustomForm {
  VCL_DECLARE_CLASS(TForm, TCustomForm)
public:
  using TCustomForm::TCustomForm;
};

class TTimer;

class TApplication : public TComponent {
  VCL_DECLARE_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  const String& GetTitle() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // Whether a display backend shows the forms and feeds real input; false (headless) until a
  // backend attaches and says so. Services that would otherwise wait for a user ask it.
  bool GetDisplayPresent() const { return FDisplayPresent; }
  void SetDisplayPresent(bool Value) { FDisplayPresent = Value; }
  TCustomForm* GetMainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Value) { FMainForm = Value; }

  // Reports the exception being handled (call it from a catch block): to OnException when
  // assigned, otherwise ShowException. EAbort is silent.
  void HandleException(TObject* Sender);
  // Headless: writes the message to standard error and records it.
  void ShowException(const Exception& E);
  const std::vector<String>& GetShownExceptions() const { return FShownExceptions; }
  void ClearShownExceptions() { FShownExceptions.clear(); }
  TExceptionEvent OnException;

  // Runs posted messages, timers that are due on the clock and pending repaints.
  void ProcessMessages();
  void Terminate() { FTerminated = true; }
  bool GetTerminated() const { return FTerminated; }
  void SetTerminated(bool Value) { FTerminated = Value; }

  // The application clock in milliseconds. Timers run on it: AdvanceClock moves it forward,
  // firing every timer that falls due, in time order, at its due time. Only a display backend
  // feeds real time into it.
  uint64_t GetClock() const { return FClock; }
  void AdvanceClock(uint64_t Milliseconds);

  void PostMessage(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam);
  size_t PendingMessages() const { return FQueue.size(); }

private:
  friend class TTimer;
  struct TTimerEntry {
    TTimer* Timer;
    uint64_t Due;
    uint64_t Seq;
  };
  struct TPosted {
    HWND Window;
    TMessage Message;
  };
  void ScheduleTimer(TTimer* Timer);
  void CancelTimer(TTimer* Timer);
  bool FireNextDueTimer(uint64_t Until);
  void RunPosted();
  void RepaintInvalid();

  String FTitle;
  TCustomForm* FMainForm = nullptr;
  std::vector<String> FShownExceptions;
  bool FTerminated = false;
  bool FDisplayPresent = false;
  uint64_t FClock = 0;
  uint64_t FTimerSeq = 0;
  std::vector<TTimerEntry> FTimers;
  std::deque<TPosted> FQueue;
};

// Fires OnTimer every Interval milliseconds of the application clock while Enabled.
class TTimer : public TComponent {
  VCL_DECLARE_CLASS(TTimer, TComponent)
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal GetInterval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& GetOnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);
  // Whether the timer is counting now (Enabled and Interval above 0); each time it falls due it
  // calls OnTimer when assigned.
  bool IsRunning() const;

protected:
  virtual void Timer();

private:
  friend class TApplication;
  void UpdateTimer();
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
};

class TScreen : public TComponent {
  VCL_DECLARE_CLASS(TScreen, TComponent)
public:
  explicit TScreen(TComponent* AOwner);

  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value) { FHeight = Value; }
  TCustomForm* GetActiveForm() const { return FActiveForm; }
  TWinControl* GetActiveControl() const;
  int GetFormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* GetForms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }

private:
  friend class TCustomForm;
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  void SetActiveForm(TCustomForm* Form);

  Integer FWidth = 1024, FHeight = 768;
  TCustomForm* FActiveForm = nullptr;
  std::vector<TCustomForm*> FForms;
  TCursor FCursor = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;

} // namespace vcl
