/*
 * Converts the framework's shift state to and from two bit encodings: the key data of key and
 * character messages, and the mouse key flags of mouse messages. Alt exists only in key data and
 * the mouse buttons only in mouse flags, so a round trip through either encoding drops the others,
 * and ssDouble is never encoded.
 */
#include "vcl/Messages.h"

namespace vcl {

LPARAM ShiftStateToKeyData(TShiftState Shift, bool KeyUp) {
  LPARAM Data = 1; // repeat count
  if (Shift.Contains(ssAlt)) Data |= KF_ALTDOWN_BIT;
  if (Shift.Contains(ssShift)) Data |= KF_SHIFT_BIT;
  if (Shift.Contains(ssCtrl)) Data |= KF_CTRL_BIT;
  // A release also sets bit 30, so the key reads as previously down; the repeat count stays 1.
  if (KeyUp) Data |= KF_UP_BIT | (LPARAM{1} << 30);
  return Data;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState S;
  if (KeyData & KF_ALTDOWN_BIT) S.Include(ssAlt);
  if (KeyData & KF_SHIFT_BIT) S.Include(ssShift);
  if (KeyData & KF_CTRL_BIT) S.Include(ssCtrl);
  return S;
}

TShiftState MouseKeysToShiftState(WPARAM Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  return S;
}

WPARAM ShiftStateToMouseKeys(TShiftState Shift) {
  WPARAM K = 0;
  if (Shift.Contains(ssShift)) K |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) K |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) K |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) K |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) K |= MK_MBUTTON;
  return K;
}

} // namespace vcl
