#pragma once
// Actions with handlers: TCustomAction runs OnExecute and OnUpdate; controls offer themselves as
// targets through ExecuteAction and UpdateAction.

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"

namespace vcl {

class TCustomAction : public TBasicAction {
  VCL_DECLARE_CLASS(TCustomAction, TBasicAction)
public:
  using TBasicAction::TBasicAction;

  // Runs OnExecute; false when no handler is assigned.
  virtual bool Execute();
  // Runs OnUpdate; false when no handler is assigned.
  virtual bool Update();

  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  const String& GetHint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

private:
  String FCaption;
  String FHint;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
};

class TAction : public TCustomAction {
  VCL_DECLARE_CLASS(TAction, TCustomAction)
public:
  using TCustomAction::TCustomAction;
};

} // namespace vcl
