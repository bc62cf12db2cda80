#pragma once
// The numeric edits: the shared numeric base (integer and floating-point value, display options,
// sign keys) and the integer edits built on it. The floating-point edits derive from the same base.

#include "runtime/DbEdit.h"

namespace qdb {

using vcl::Byte;
using vcl::Cardinal;
using vcl::Extended;
using vcl::Int64;
using vcl::Integer;

class TVYKDbBaseNumericEdit : public TVYKDbBaseEdit {
  VCL_DECLARE_CLASS(TVYKDbBaseNumericEdit, TVYKDbBaseEdit)
public:
  explicit TVYKDbBaseNumericEdit(TComponent* AOwner);

  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  // Decimals shown by the floating-point edits.
  Byte GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(Byte Value);
  bool GetShowPosSign() const { return FShowPosSign; }
  void SetShowPosSign(bool Value);
  bool GetShowThousandSeparators() const { return FShowThousandSeparators; }
  void SetShowThousandSeparators(bool Value);
  // "-" flips the sign and "+" switches the plus sign display; off, "-" only makes a positive
  // value negative and "+" only makes a negative value positive.
  bool GetUseSignToggling() const { return FUseSignToggling; }
  void SetUseSignToggling(bool Value) { FUseSignToggling = Value; }
  bool GetZeroPad() const { return FZeroPad; }
  void SetZeroPad(bool Value);

  // The integer value as the integer edits hold it.
  Integer GetAsInteger() const { return static_cast<Integer>(FIntValue); }
  void SetAsInteger(Integer Value);
  Int64 GetAsInt64() const { return FIntValue; }
  void SetAsInt64(Int64 Value);
  Cardinal GetAsLongWord() const { return static_cast<Cardinal>(FIntValue); }
  void SetAsLongWord(Cardinal Value);

  virtual Extended GetFloatValue() const { return FFloatValue; }
  virtual void SetFloatValue(Extended Value);

protected:
  void KeyPress(Char& Key) override;

  Int64 FIntValue = 0;
  Extended FFloatValue = 0;
  bool FBlankWhenZero = false;
  Byte FDecimalPlaces = 4;
  bool FShowPosSign = false;
  bool FShowThousandSeparators = false;
  bool FUseSignToggling = true;
  bool FZeroPad = false;
};

// Zero and positive whole numbers: digits, "+" and the thousands separator may be typed.
class TVYKDbPosEdit : public TVYKDbBaseNumericEdit {
  VCL_DECLARE_CLASS(TVYKDbPosEdit, TVYKDbBaseNumericEdit)
public:
  explicit TVYKDbPosEdit(TComponent* AOwner);

  Integer GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(Integer Value) { FBoundLower = Value; }
  Integer GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(Integer Value) { FBoundUpper = Value; }

  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  // While the user types, a text that is no number yet ("-", "+", a lone separator) counts as 0;
  // in the exit sequence such a text raises EConvertError.
  void Convert2Value() override;
  void DoBoundsValidation() override;
  void DoExitStart() override;

private:
  Integer FBoundLower = 0;
  Integer FBoundUpper = 0;
  bool FExitConversion = false;
};

// Whole numbers of either sign: the minus sign may be typed too.
class TVYKDbIntEdit : public TVYKDbPosEdit {
  VCL_DECLARE_CLASS(TVYKDbIntEdit, TVYKDbPosEdit)
public:
  explicit TVYKDbIntEdit(TComponent* AOwner);
};

} // namespace qdb
