/*
 * TProbe taps three stages of message handling. WndProc logs focus changes and answers the
 * dialog-code query before the base handler sees it. The KeyDown and KeyPress overrides log the
 * key steps the base routes to them, and DefaultHandler logs what reaches the default stage. Each
 * entry is prefixed with the control's name, so one log shared by several probes shows the order
 * of events across controls.
 */
#pragma once
// A focusable control for dispatch tests: records focus messages and key steps in a shared log
// and inserts typed characters into its text, the way an edit window does.

#include "vcl/vcl.h"

#include <string>
#include <vector>

namespace probe {

using Log = std::vector<std::string>;

class TProbe : public vcl::TCustomControl {
public:
  TProbe(vcl::TComponent* AOwner, Log* ALog, const std::string& AName) : TCustomControl(AOwner), FLog(ALog) {
    SetName(AName);
    SetTabStop(true);
    SetBounds(0, 0, 60, 20);
  }

  // Returned for WM_GETDLGCODE without calling the base handler, so a test sets which keys the
  // dispatcher leaves to this control.
  vcl::LRESULT DlgCode = vcl::DLGC_WANTARROWS | vcl::DLGC_WANTCHARS;
  // When set, KeyDown zeroes the key before the base call, so a test can see which later steps are
  // skipped once a handler swallows a key.
  bool ClearKeyInKeyDown = false;
  std::function<void()> OnExitHook;
  std::function<void()> OnEnterHook;
  std::function<void(vcl::TShiftState)> OnShiftSeen;
  int EnabledChanges = 0;

  void WndProc(vcl::TMessage& M) override {
    switch (M.Msg) {
    case vcl::CM_ENTER:
      Add("enter");
      if (OnEnterHook) OnEnterHook();
      break;
    case vcl::CM_EXIT:
      Add("exit");
      if (OnExitHook) OnExitHook();
      break;
    case vcl::CM_ENABLEDCHANGED:
      ++EnabledChanges;
      break;
    case vcl::WM_GETDLGCODE:
      M.Result = DlgCode;
      return;
    default:
      break;
    }
    TCustomControl::WndProc(M);
  }

  void DefaultHandler(vcl::TMessage& M) override {
    if (M.Msg == vcl::WM_KEYDOWN) Add("default-action " + std::to_string(M.WParam));
    if (M.Msg == vcl::WM_CHAR) {
      Add("insert " + std::to_string(static_cast<int>(M.WParam)));
      // Control characters below 32, such as 8 or 13, are logged but not added to the text.
      if (M.WParam >= 32) SetText(GetText() + static_cast<char>(M.WParam));
    }
    if (M.Msg == vcl::WM_KEYUP) Add("keyup " + std::to_string(M.WParam));
    TCustomControl::DefaultHandler(M);
  }

  void CreateParams(vcl::TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    // Bordered is read here, when the window parameters are built, rather than in a setter.
    if (Bordered) Params.ExStyle |= vcl::WS_EX_CLIENTEDGE;
  }
  bool Bordered = false;

protected:
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override {
    Add("keydown " + std::to_string(Key));
    if (OnShiftSeen) OnShiftSeen(Shift);
    if (ClearKeyInKeyDown) Key = 0;
    TCustomControl::KeyDown(Key, Shift);
  }
  void KeyPress(vcl::Char& Key) override {
    Add("keypress " + std::to_string(static_cast<int>(static_cast<unsigned char>(Key))));
    TCustomControl::KeyPress(Key);
  }

private:
  void Add(const std::string& What) {
    // A null log turns recording off for this probe.
    if (FLog) FLog->push_back(GetName() + ":" + What);
  }
  Log* FLog;
};

} // namespace probe
