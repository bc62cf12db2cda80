#pragma once
// The suite's modal dialogs: error and warning messages and the calculator. They go through a
// replaceable service. The default one shows the forms of TFormDialogService while a display
// backend is attached (Application->GetDisplayPresent()); headless it writes the messages to
// standard error and the calculator counts as cancelled. Tests and scripted runs install a
// TDialogRecorder, or a TFormDialogService with a modal runner that drives the real forms.

#include "qbase5/VYKTypes.h"

#include <vector>

namespace qbase {

class TDialogService {
public:
  virtual ~TDialogService() = default;
  virtual void ShowError(const vcl::String& Msg) = 0;
  virtual void ShowWarning(const vcl::String& Msg) = 0;
  // Pos is null for a centred calculator; returns true when the user accepts Value.
  virtual bool ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                        const vcl::TPoint* Pos) = 0;
};

// Installs Service and returns the previous one (the default service when none was installed);
// null restores the default. The caller keeps ownership of the services it installs.
TDialogService* SetDialogService(TDialogService* Service);
// The service in force.
TDialogService* GetDialogService();

struct TDialogCall {
  enum TKind { dkError, dkWarning, dkCalc } Kind;
  vcl::String Text; // the message, or the calculator's title
  vcl::Extended Value;
  int Decimals;
  bool Positioned;
  int X, Y;
};

// Records every call. ShowCalc records the value it gets, then, when CalcAccept, sets Value =
// CalcResult; it answers CalcAccept.
class TDialogRecorder : public TDialogService {
public:
  std::vector<TDialogCall> Calls;
  bool CalcAccept = true;
  vcl::Extended CalcResult = 0;

  void ShowError(const vcl::String& Msg) override;
  void ShowWarning(const vcl::String& Msg) override;
  bool ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                const vcl::TPoint* Pos) override;
};

// Shows the real modal forms (TVYKMessageForm, TVYKCalcForm) with ShowModal, display or not: the
// platform's modal runner (TCustomForm::SetModalRunner) decides what happens while a form is up.
class TFormDialogService : public TDialogService {
public:
  void ShowError(const vcl::String& Msg) override;
  void ShowWarning(const vcl::String& Msg) override;
  // True with the result (rounded to Decimals when not negative) after OK; false with Value
  // unchanged after Cancel, Escape or any other ending.
  bool ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                const vcl::TPoint* Pos) override;
};

// Installs a service for the lifetime of the object and then puts the previous one back.
class TDialogServiceScope {
public:
  explicit TDialogServiceScope(TDialogService* Service) : FPrevious(SetDialogService(Service)) {}
  ~TDialogServiceScope() { SetDialogService(FPrevious); }
  TDialogServiceScope(const TDialogServiceScope&) = delete;
  TDialogServiceScope& operator=(const TDialogServiceScope&) = delete;

private:
  TDialogService* FPrevious;
};

// Shows a message and returns when the user has closed it.
void ErrorMsg(const String& Msg);
void WarningMsg(const String& Msg);
// Show the calculator with Value (shown with Decimals places), centred or with its top-left
// corner at (X, Y); answer true and the accepted result in Value when the user accepts; false
// with Value unchanged when the user cancels.
bool DisplayCalc(const String& Title, Extended& Value, Integer Decimals);
bool DisplayCalcPos(const String& Title, Extended& Value, Integer X, Integer Y, Integer Decimals);

} // namespace qbase
