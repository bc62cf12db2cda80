#pragma once
// The composite controls' frame and the integer spin edit: a panel that owns a data-aware integer
// edit and an up and a down button, forwards the edit's data binding, appearance and null
// properties, and steps the value with the buttons, the arrow keys and the page keys.
// See docs/spin-edits.md.

#include "qbase5/VYKClasses.h"
#include "runtime/DbNumEdit.h"

namespace qdb {

class TVYKDBBaseSpinEdit : public qbase::TVYKCustomPanel {
  VCL_DECLARE_CLASS(TVYKDBBaseSpinEdit, qbase::TVYKCustomPanel)
public:
  explicit TVYKDBBaseSpinEdit(TComponent* AOwner);
  ~TVYKDBBaseSpinEdit() override;

  // Copy and forward: the composite keeps the value and hands it to the inner edit.
  bool GetFlatEdit() const { return FFlatEdit; }
  void SetFlatEdit(bool Value);
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  bool GetAllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  TColor GetColorBorderFocus() const { return FColorBorderFocus; }
  void SetColorBorderFocus(TColor Value);
  TColor GetColorBorderUnfocus() const { return FColorBorderUnfocus; }
  void SetColorBorderUnfocus(TColor Value);
  TColor GetColorDisabled() const { return FColorDisabled; }
  void SetColorDisabled(TColor Value);
  TColor GetColorFocus() const { return FColorFocus; }
  void SetColorFocus(TColor Value);
  TColor GetColorRO() const { return FColorRO; }
  void SetColorRO(TColor Value);
  TColor GetColorRW() const { return FColorRW; }
  void SetColorRW(TColor Value);
  Cardinal GetInterval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  const String& GetNullStr() const { return FNullStr; }
  void SetNullStr(const String& Value);
  bool StoreNullStr() const;
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // The composite's tab stop, handed to the inner edit; the panel itself never is a tab stop.
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // The inner edit's null state as it is now (also when the field or Ctrl+N changed it).
  bool GetNull() const;
  void SetNull(bool Value);

  // Pure forward: read from and written to the inner edit (or the buttons).
  bool GetFlatSpinBtns() const;
  void SetFlatSpinBtns(bool Value);
  String GetDataField() const;
  void SetDataField(const String& Value);
  TDataSource* GetDataSource() const;
  void SetDataSource(TDataSource* Value);
  Integer GetMaxLength() const;
  void SetMaxLength(Integer Value);
  bool GetZeroPad() const;
  void SetZeroPad(bool Value);
  TField* GetField() const;

  // Local.
  bool GetArrows() const { return FArrows; }
  void SetArrows(bool Value) { FArrows = Value; }
  bool GetEditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  Integer GetMax() const { return FMax; }
  void SetMax(Integer Value);
  Integer GetMin() const { return FMin; }
  void SetMin(Integer Value);
  Integer GetPageStep() const { return FPageStep; }
  void SetPageStep(Integer Value) { FPageStep = Value; }
  Integer GetStep() const { return FStep; }
  void SetStep(Integer Value) { FStep = Value; }
  bool GetWrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }

  // The value, brought into [Min, Max] on reading (which can change the shown value). A null
  // value is left alone: the result is 0 brought into the range, the edit stays null.
  virtual Integer GetValue();
  void SetValue(Integer Value);

  virtual void EditEnter(TObject* Sender);
  virtual void EditExit(TObject* Sender);
  void UpClick(TObject* Sender);
  void DownClick(TObject* Sender);
  void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void EditKeyPress(TObject* Sender, Char& Key);
  void DoChange(TObject* Sender);

  // The mouse and click events of the edit, the buttons and the panel, assigned together.
  const vcl::TNotifyEvent& GetOnClick() const;
  void SetOnClick(vcl::TNotifyEvent Value);
  const vcl::TNotifyEvent& GetOnDblClick() const;
  void SetOnDblClick(vcl::TNotifyEvent Value);
  const vcl::TKeyEvent& GetOnKeyUp() const;
  void SetOnKeyUp(vcl::TKeyEvent Value);
  const vcl::TMouseEvent& GetOnMouseDown() const;
  void SetOnMouseDown(vcl::TMouseEvent Value);
  const vcl::TMouseMoveEvent& GetOnMouseMove() const;
  void SetOnMouseMove(vcl::TMouseMoveEvent Value);
  const vcl::TMouseEvent& GetOnMouseUp() const;
  void SetOnMouseUp(vcl::TMouseEvent Value);

  // Enabled is the buttons' and the inner edit's; the panel itself stays enabled.
  bool GetEnabled() const override;
  void SetEnabled(bool Value) override;
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;
  void Loaded() override;

  TVYKDbIntEdit* GetEdit() const { return FEdit; }
  qbase::TVYKSpeedBtn* GetUpButton() const { return FUpButton; }
  qbase::TVYKSpeedBtn* GetDownButton() const { return FDownButton; }

  vcl::TNotifyEvent OnChange;
  vcl::TNotifyEvent OnDownClick;
  vcl::TNotifyEvent OnUpClick;
  // Raised with the composite as Sender when the user makes the value null with Ctrl+N.
  vcl::TNotifyEvent OnNull;

protected:
  void DoEnter() override;
  void Resize() override;

private:
  void AutoInitialize();
  void AutoDestroy();
  // One spin step (up or down by Amount) with the clamp and wrap rules; no dataset Edit, no Change.
  void StepValue(Integer Amount, bool Up);
  void SetEditValue(Integer Value);
  bool PageKeyMayChange();
  void ChangeEdit();
  bool EditIsNull() const;

  TVYKDbIntEdit* FEdit = nullptr;
  qbase::TVYKSpeedBtn* FUpButton = nullptr;
  qbase::TVYKSpeedBtn* FDownButton = nullptr;

  bool FAllowKbdNull = true;
  vcl::TAlignment FAlignment = vcl::taRightJustify;
  bool FArrows = true;
  bool FBlankWhenZero = false;
  bool FBlankWhenNull = false;
  TColor FColorFocus = vcl::clWindow;
  TColor FColorRO = 0;
  TColor FColorRW = vcl::clWindow;
  bool FEditorEnabled = true;
  bool FSavedArrowsAsTab = false;
  bool FArrowsSaved = false; // the global is switched off by this composite now
  Cardinal FInterval = 400;
  String FNullStr;
  Integer FMax = 100;
  Integer FMin = 0;
  Integer FPageStep = 10;
  bool FReadOnly = false;
  bool FTabStop = true;
  Integer FStep = 1;
  bool FWrap = false;
  bool FFlatEdit = false;
  TColor FColorBorderFocus = vcl::clWindowText;
  TColor FColorBorderUnfocus = vcl::clWindow;
  TColor FColorDisabled = vcl::clBtnFace;
};

// The integer spin edit of the palette: publishes the value and the inner edit's sign colours and
// thousands separators.
class TVYKDBIntSpinEdit : public TVYKDBBaseSpinEdit {
  VCL_DECLARE_CLASS(TVYKDBIntSpinEdit, TVYKDBBaseSpinEdit)
public:
  using TVYKDBBaseSpinEdit::TVYKDBBaseSpinEdit;

  TColor GetColorFontNeg() const;
  void SetColorFontNeg(TColor Value);
  TColor GetColorFontPos() const;
  void SetColorFontPos(TColor Value);
  bool GetShowThousandSeparators() const;
  void SetShowThousandSeparators(bool Value);
};

} // namespace qdb
