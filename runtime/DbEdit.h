#pragma once
// The data-aware edit family's root: an edit bound to one field through a field data link, with
// the suite's null model, keyboard rules, colour model, flat border and exit sequence; the plain
// text edit; and the base of every edit that holds a typed value.

#include "qbase5/VYKSettings.h"
#include "qbase5/VYKTypes.h"
#include "vcl/StdCtrls.h"
#include "vcldb/DB.h"

namespace qdb {

using vcl::Char;
using vcl::String;
using vcl::TColor;
using vcl::TComponent;
using vcl::TDataSource;
using vcl::TField;
using vcl::TFieldDataLink;
using vcl::TObject;
using vcl::TShiftState;
using vcl::Word;

// The version text every edit and combo box of the suite publishes.
inline constexpr const char* SuiteVersion = "1.2.3";

class TDORUVUCustomDbEdit : public vcl::TCustomEdit {
  VCL_DECLARE_CLASS(TDORUVUCustomDbEdit, vcl::TCustomEdit)
public:
  explicit TDORUVUCustomDbEdit(TComponent* AOwner);
  ~TDORUVUCustomDbEdit() override;

  bool GetInfoPower() const { return FInfoPower; }
  void SetInfoPower(bool Value) { FInfoPower = Value; }
  bool GetAllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value) { FAllowKbdNull = Value; }
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  String GetDataField() const;
  virtual void SetDataField(const String& Value);
  TDataSource* GetDataSource() const;
  void SetDataSource(TDataSource* Value);
  bool GetNull() const { return FNull; }
  // Making the value null clears the field at once (not for a required field, whose request is
  // taken as false); errors of that write are dropped. Making it non-null touches only the flag.
  void SetNull(bool Value);
  const String& GetNullStr() const { return FNullStr; }
  void SetNullStr(const String& Value);
  bool StoreNullStr() const;
  // The data link's read-only flag (not the window-level state, which follows the link's editing).
  bool GetReadOnly() const;
  void SetReadOnly(bool Value);
  String GetVersion() const { return SuiteVersion; }
  void SetVersion(const String&) {}

  bool GetFlat() const { return FFlat; }
  void SetFlat(bool Value);
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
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

  TField* GetField() const;
  TFieldDataLink* GetDataLink() const { return FDataLink; }
  // True between focus arrival and the end of the exit sequence.
  bool GetFocusedFlag() const { return FFocused; }
  bool GetMouseOver() const { return FMouseOver; }
  const vcl::TCharSet& GetPermittedChars() const { return FPermittedChars; }

  virtual void DoExitStart();
  virtual void DisplayText();
  virtual void FlattenControl();
  virtual void UpdateColors();
  virtual void ActiveChange(TObject* Sender);
  virtual void DataChange(TObject* Sender);
  virtual void UpdateData(TObject* Sender);
  void EditingChange(TObject* Sender);
  void SetFocused(bool Value);
  // Drops a MaxLength that only repeats the bound string field's size.
  void ResetMaxLength();

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;

  vcl::TNotifyEvent OnEnter;
  vcl::TNotifyEvent OnExit;
  vcl::TNotifyEvent OnNull;
  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseExit;

  void Loaded() override;

protected:
  void Notification(TComponent* AComponent, vcl::TOperation Operation) override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void WndProc(vcl::TMessage& Message) override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void Change() override;

  // The printable characters KeyPress lets through; descendants replace the set.
  vcl::TCharSet FPermittedChars;

private:
  void CMEnter();
  void CMExit();
  void CMEnabledChanged();
  void CMMouseEnter();
  void CMMouseLeave();
  void SendNextDlgCtl(vcl::WPARAM Previous);

  TFieldDataLink* FDataLink = nullptr;
  bool FFocused = false;
  bool FMouseOver = false;
  bool FInfoPower = false;
  bool FAllowKbdNull = true;
  bool FBlankWhenNull = false;
  bool FNull = false;
  String FNullStr;
  bool FFlat = false;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  TColor FColorBorderFocus = vcl::clWindowText;
  TColor FColorBorderUnfocus = vcl::clWindow;
  TColor FColorDisabled = vcl::clBtnFace;
  TColor FColorFocus = vcl::clWindow;
  TColor FColorRO = 0;
  TColor FColorRW = vcl::clWindow;
};

// The data-aware edit for free text: optional trimming and proper-casing on the way to the field.
class TDORUVUDbEdit : public TDORUVUCustomDbEdit {
  VCL_DECLARE_CLASS(TDORUVUDbEdit, TDORUVUCustomDbEdit)
public:
  explicit TDORUVUDbEdit(TComponent* AOwner);

  bool GetTrimTrailing() const { return FTrimTrailing; }
  void SetTrimTrailing(bool Value) { FTrimTrailing = Value; }
  bool GetTrimLeading() const { return FTrimLeading; }
  void SetTrimLeading(bool Value) { FTrimLeading = Value; }
  bool GetProperAdjust() const { return FProperAdjust; }
  void SetProperAdjust(bool Value) { FProperAdjust = Value; }

  String TrimmedText() const;
  String LowerText() const;
  String UpperText() const;
  String ProperText() const;

  void UpdateData(TObject* Sender) override;

private:
  bool FTrimTrailing = true;
  bool FTrimLeading = false;
  bool FProperAdjust = false;
};

// Base of the edits that hold a typed value: the cached text value, conversion on each change
// and on exit, bounds validation and the field-type predicates.
class TVYKDbBaseEdit : public TDORUVUCustomDbEdit {
  VCL_DECLARE_CLASS(TVYKDbBaseEdit, TDORUVUCustomDbEdit)
public:
  explicit TVYKDbBaseEdit(TComponent* AOwner);

  String GetStrValue();
  void SetStrValue(const String& S);
  bool GetBoundsEnabled() const { return FBoundsEnabled; }
  virtual void SetBoundsValidation(bool Value);
  vcl::Integer GetMaxLength() const;
  void SetMaxLength(vcl::Integer Value);
  TColor GetColorFontNeg() const { return FColorFontNeg; }
  void SetColorFontNeg(TColor Value);
  TColor GetColorFontPos() const { return FColorFontPos; }
  void SetColorFontPos(TColor Value);
  bool GetIgnoreConvertError() const { return FIgnoreConvertError; }
  void SetIgnoreConvertError(bool Value) { FIgnoreConvertError = Value; }
  bool GetBoundsYearEnable() const { return FBoundsYearEnable; }
  virtual void SetBoundsYearEnable(bool Value) { FBoundsYearEnable = Value; }
  // Result of the last bounds check: 0 within, 1 below the lower bound, 2 above the upper one.
  vcl::Byte GetBoundsErrorCode() const { return FBoundsError; }
  // True only while Convert2Value runs in the exit sequence with validation wanted.
  bool GetExitValidation() const { return FExitValidation; }

  virtual void Convert2Value() {}
  virtual void DoBoundsValidation();
  void DoExitStart() override;
  void DisplayText() override;

  bool IsIntegerField(const String& FieldName) const;
  bool IsFloatField(const String& FieldName) const;
  bool IsCurrencyField(const String& FieldName) const;
  bool IsVYKCurrencyField(const String& FieldName) const;
  bool IsDateField(const String& FieldName) const;
  bool IsTimeField(const String& FieldName) const;
  bool IsDateTimeField(const String& FieldName) const;

  qbase::TVYKBoundsValidationEvent OnBoundsError;
  qbase::TVYKExitStartEvent OnExitStart;
  qbase::TVYKConvertErrorEvent OnConvertError;

protected:
  void Change() override;
  // The typed edits' field check: sets the field name when Accepts holds for it (or the check
  // does not apply: no active link, empty name), else raises EInvalidFieldType with Message.
  void SetCheckedDataField(const String& Value, bool (TVYKDbBaseEdit::*Accepts)(const String&) const,
                           const char* Message);
  // The same check on the current field name whenever the link is active.
  void CheckActiveField(bool (TVYKDbBaseEdit::*Accepts)(const String&) const, const char* Message);
  // Shows the bounds failure in FBoundsError: OnBoundsError when assigned, else the message
  // (fragment + the formatted bound) and the focus back on the edit.
  void ReportBoundsError(const String& FormattedLower, const String& FormattedUpper,
                         const char* BelowText = "Your entered Value is below the acceptable limit of ",
                         const char* AboveText = "Your entered Value is above the acceptable limit of ");

  vcl::Byte FBoundsError = 0;
  bool FExitValidation = false;

private:
  bool FieldTypeIn(const String& FieldName, std::initializer_list<vcl::TFieldType> Types) const;

  String FStrValue;
  mutable vcl::Integer FMaxLengthMirror = 0;
  bool FBoundsEnabled = false;
  TColor FColorFontNeg = vcl::clWindowText;
  TColor FColorFontPos = vcl::clWindowText;
  bool FIgnoreConvertError = false;
  bool FBoundsYearEnable = false;
};

} // namespace qdb
