/*
 * Implements the action classes: Execute and Update call their handler only when one is assigned
 * and report whether they did, and TAction publishes its properties and both events for the class
 * registry.
 */
#include "vcl/ActnList.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomAction, false) {}

bool TCustomAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TCustomAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

// The defaults given here match the field initializers in ActnList.h: Enabled and Visible start
// true, Checked false.
VCL_IMPLEMENT_CLASS(TAction, true) {
  P.Property("Caption", &TAction::GetCaption, &TAction::SetCaption);
  P.Property("Checked", &TAction::GetChecked, &TAction::SetChecked).Default(false);
  P.Property("Enabled", &TAction::GetEnabled, &TAction::SetEnabled).Default(true);
  P.Property("Hint", &TAction::GetHint, &TAction::SetHint);
  P.Property("Visible", &TAction::GetVisible, &TAction::SetVisible).Default(true);
  P.Event("OnExecute", &TAction::OnExecute);
  P.Event("OnUpdate", &TAction::OnUpdate);
}

} // namespace vcl
