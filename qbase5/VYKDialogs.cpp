/*
 * Routes error, warning and calculator requests through one replaceable TDialogService pointer.
 * The default service decides on each call between modal forms and standard-error output,
 * depending on whether a display is present. SetDialogService swaps the service and returns the
 * previous one, with null meaning the default. TDialogRecorder stores each call and answers the
 * calculator from its CalcAccept and CalcResult members.
 */
#include "qbase5/VYKDialogs.h"

#include "qbase5/VYKCalcForm.h"
#include "qbase5/VYKMessageForm.h"
#include "vcl/SysUtils.h"

#include <iostream>
#include <memory>

namespace qbase {

namespace {

// Without a display there is nobody to answer: messages go to standard error (in UTF-8, the
// terminal's encoding) and the calculator counts as cancelled.
class TConsoleDialogService final : public TDialogService {
public:
  void ShowError(const vcl::String& Msg) override {
    std::cerr << "Error: " << vcl::AnsiToUtf8(Msg) << std::endl;
  }
  void ShowWarning(const vcl::String& Msg) override {
    std::cerr << "Warning: " << vcl::AnsiToUtf8(Msg) << std::endl;
  }
  // Writes the value with Decimals fixed places and always declines, so callers keep their value.
  bool ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals, const vcl::TPoint*) override {
    std::cerr << vcl::AnsiToUtf8(Title) << ": "
              << vcl::AnsiToUtf8(vcl::FloatToStrF(Value, vcl::ffFixed, 18, Decimals))
              << " (no display; cancelled)" << std::endl;
    return false;
  }
};

// Decides on each call, so a display backend attached later is used at once.
class TDefaultDialogService final : public TDialogService {
public:
  void ShowError(const vcl::String& Msg) override { Pick()->ShowError(Msg); }
  void ShowWarning(const vcl::String& Msg) override { Pick()->ShowWarning(Msg); }
  bool ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                const vcl::TPoint* Pos) override {
    return Pick()->ShowCalc(Title, Value, Decimals, Pos);
  }

private:
  TDialogService* Pick() {
    // Both a null Application and an absent display select the console service.
    if (vcl::Application && vcl::Application->GetDisplayPresent()) return &FForms;
    return &FConsole;
  }
  TFormDialogService FForms;
  TConsoleDialogService FConsole;
};

void ShowMessageForm(const String& Caption, const String& Msg) {
  auto Form = std::make_unique<TVYKMessageForm>(nullptr, Caption, Msg);
  Form->ShowModal();
}

TDefaultDialogService DefaultService;
// Current is never null: it starts at the default service, and SetDialogService replaces null with
// it.
TDialogService* Current = &DefaultService;

bool RunCalc(const String& Title, Extended& Value, Integer Decimals, const vcl::TPoint* Pos) {
  Extended V = Value;
  // The service works on a copy, so the caller's value changes only when the calculator is
  // accepted.
  if (!Current->ShowCalc(Title, V, Decimals, Pos)) return false;
  Value = V;
  return true;
}

} // namespace

TDialogService* SetDialogService(TDialogService* Service) {
  TDialogService* Previous = Current;
  // Callers can pass the returned pointer back later to restore the earlier service.
  Current = Service ? Service : &DefaultService;
  return Previous;
}

TDialogService* GetDialogService() { return Current; }

void TFormDialogService::ShowError(const vcl::String& Msg) { ShowMessageForm("Error", Msg); }

void TFormDialogService::ShowWarning(const vcl::String& Msg) { ShowMessageForm("Warning", Msg); }

bool TFormDialogService::ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                                  const vcl::TPoint* Pos) {
  auto Form = std::make_unique<TVYKCalcForm>(nullptr, Title, Value, Decimals, Pos);
  // An engine error counts as cancelled even when the user pressed OK, and Value is then left
  // untouched.
  if (Form->ShowModal() != vcl::mrOk || Form->GetEngine().GetError()) return false;
  Value = Form->GetResult();
  return true;
}

void TDialogRecorder::ShowError(const vcl::String& Msg) {
  // The fields that do not apply to messages are recorded as zero and false.
  Calls.push_back({TDialogCall::dkError, Msg, 0, 0, false, 0, 0});
}

void TDialogRecorder::ShowWarning(const vcl::String& Msg) {
  Calls.push_back({TDialogCall::dkWarning, Msg, 0, 0, false, 0, 0});
}

bool TDialogRecorder::ShowCalc(const vcl::String& Title, vcl::Extended& Value, int Decimals,
                               const vcl::TPoint* Pos) {
  Calls.push_back(
      {TDialogCall::dkCalc, Title, Value, Decimals, Pos != nullptr, Pos ? Pos->X : 0, Pos ? Pos->Y : 0});
  // A declined calculator leaves Value untouched.
  if (CalcAccept) Value = CalcResult;
  return CalcAccept;
}

void ErrorMsg(const String& Msg) { Current->ShowError(Msg); }
void WarningMsg(const String& Msg) { Current->ShowWarning(Msg); }

bool DisplayCalc(const String& Title, Extended& Value, Integer Decimals) {
  return RunCalc(Title, Value, Decimals, nullptr);
}

bool DisplayCalcPos(const String& Title, Extended& Value, Integer X, Integer Y, Integer Decimals) {
  // Pos lives on the stack only for the duration of this call.
  const vcl::TPoint Pos{X, Y};
  return RunCalc(Title, Value, Decimals, &Pos);
}

} // namespace qbase
