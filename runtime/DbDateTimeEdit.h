#pragma once
// The calendar edits: month, day-of-week and year edits bound to integer fields, and the date edit
// bound to date and date-time fields.

#include "qbase5/VYKDateTime.h"
#include "runtime/DbEdit.h"

#include <optional>

namespace qdb {

using vcl::Byte;
using vcl::Extended;
using vcl::Int64;
using vcl::Integer;
using vcl::TDateTime;

// A month number 1..12 (0: no month), shown as the number or the short or long month name.
class TVYKDbMonthEdit : public TVYKDbBaseEdit {
  VCL_DECLARE_CLASS(TVYKDbMonthEdit, TVYKDbBaseEdit)
public:
  explicit TVYKDbMonthEdit(TComponent* AOwner);

  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool Value);
  Word GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(Word Value) { FBoundLower = Value; }
  Word GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(Word Value) { FBoundUpper = Value; }
  Word GetMonth() const { return FMonth; }
  // Values above 12 are ignored.
  void SetMonth(Word Value);
  qbase::TVYKMonthFormatType GetMonthFormat() const { return FMonthFormat; }
  void SetMonthFormat(qbase::TVYKMonthFormatType Value);
  const String& GetMonthShort() const { return FMonthShort; }
  // Either kind of name sets the month; a text that names no month gives 0.
  void SetMonthShort(const String& Value);
  const String& GetMonthLong() const { return FMonthLong; }
  void SetMonthLong(const String& Value);

  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  void Convert2Value() override;
  void DoBoundsValidation() override;

  // The field's value when it lies outside 0..12: shown as its number, never written back, until
  // the user or the program sets a month.
  std::optional<Int64> GetFieldValueOutOfRange() const { return FOutOfRange; }

private:
  void LookupNames();

  Word FMonth = 0;
  String FMonthShort;
  String FMonthLong;
  qbase::TVYKMonthFormatType FMonthFormat = qbase::vmfNumber;
  Word FBoundLower = 0;
  Word FBoundUpper = 0;
  bool FBlankWhenZero = false;
  std::optional<Int64> FOutOfRange;
};

// A day of the week 1..7 (0: no day), numbered from Sunday or, with ISO8601, from Monday; shown
// as the number or the short or long day name.
class TVYKDbDOWEdit : public TVYKDbBaseEdit {
  VCL_DECLARE_CLASS(TVYKDbDOWEdit, TVYKDbBaseEdit)
public:
  explicit TVYKDbDOWEdit(TComponent* AOwner);

  bool GetISO8601() const { return FISO8601; }
  // The text is read again under the new numbering: a day shown by name keeps its day and
  // changes its number, a day shown as a number keeps its number.
  void SetISO8601(bool Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool Value);
  Word GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(Word Value) { FBoundLower = Value; }
  Word GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(Word Value) { FBoundUpper = Value; }
  Byte GetDOW() const { return FDOW; }
  // Values above 7 are ignored.
  void SetDOW(Byte Value);
  qbase::TVYKDOWFormatType GetDOWFormat() const { return FDOWFormat; }
  void SetDOWFormat(qbase::TVYKDOWFormatType Value);
  const String& GetDOWShort() const { return FDOWShort; }
  void SetDOWShort(const String& Value);
  const String& GetDOWLong() const { return FDOWLong; }
  void SetDOWLong(const String& Value);

  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  void Convert2Value() override;
  void DoBoundsValidation() override;

  // The field's value when it lies outside 0..7 (see the month edit).
  std::optional<Int64> GetFieldValueOutOfRange() const { return FOutOfRange; }

private:
  void SetDOWByName(const String& Name);
  void LookupNames();

  Byte FDOW = 0;
  String FDOWShort;
  String FDOWLong;
  qbase::TVYKDOWFormatType FDOWFormat = qbase::vdwNumber;
  bool FISO8601 = false;
  Word FBoundLower = 0;
  Word FBoundUpper = 0;
  bool FBlankWhenZero = false;
  std::optional<Int64> FOutOfRange;
};

// A year, with two-digit years expanded to four digits at every display.
class TVYKDbYearEdit : public TVYKDbBaseEdit {
  VCL_DECLARE_CLASS(TVYKDbYearEdit, TVYKDbBaseEdit)
public:
  explicit TVYKDbYearEdit(TComponent* AOwner);

  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool Value);
  Word GetBoundLowerYear() const { return FBoundLowerYear; }
  void SetBoundLowerYear(Word Value) { FBoundLowerYear = Value; }
  Word GetBoundUpperYear() const { return FBoundUpperYear; }
  void SetBoundUpperYear(Word Value) { FBoundUpperYear = Value; }
  virtual Word GetYearValue() const { return FYear; }
  virtual void SetYearValue(Word Value);
  Word GetYearCutoff() const { return FYearCutoff; }
  void SetYearCutoff(Word Value);
  qbase::TVYK2DigitYr GetYearDigitType() const { return FYearDigitType; }
  void SetYearDigitType(qbase::TVYK2DigitYr Value);
  bool IsLeapYear() const;

  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  void Convert2Value() override;
  void DoBoundsValidation() override;

  // The field's value when it lies outside 0..65535 (see the month edit).
  std::optional<Int64> GetFieldValueOutOfRange() const { return FOutOfRange; }

protected:
  // Applies the two-digit-year rule to Year, which keeps the expanded value.
  void ExpandYear();
  // The year-range check and its messages, shared with the date edit.
  void CheckYearBounds();

  Word FYear = 0;
  Word FYearCutoff = 0;
  qbase::TVYK2DigitYr FYearDigitType = qbase::vtyNone;
  Word FBoundLowerYear = 0;
  Word FBoundUpperYear = 0;
  bool FBlankWhenZero = false;

private:
  std::optional<Int64> FOutOfRange;
};

// A date in the short or long system format or a format of the control's own, bound to a date or
// date-time field.
class TVYKDbDateEdit : public TVYKDbYearEdit {
  VCL_DECLARE_CLASS(TVYKDbDateEdit, TVYKDbYearEdit)
public:
  explicit TVYKDbDateEdit(TComponent* AOwner);

  TDateTime GetAsDateTime() const { return FDate; }
  // Keeps the whole day only.
  void SetAsDateTime(TDateTime Value);
  Extended GetAsFloat() const { return FDate; }
  void SetAsFloat(Extended Value);
  qbase::TVYKDateFormatType GetFormatType() const { return FFormatType; }
  void SetFormatType(qbase::TVYKDateFormatType Value);
  bool GetBlankWhenFileTimeIsZero() const { return FBlankWhenFileTimeIsZero; }
  void SetBlankWhenFileTimeIsZero(bool Value);
  TDateTime GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(TDateTime Value) { FBoundLower = Value; }
  TDateTime GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(TDateTime Value) { FBoundUpper = Value; }
  TDateTime GetDate() const { return FDate; }
  // Stores the value as given, time of day included.
  void SetDate(TDateTime Value);
  Word GetMonth() const { return FMonthPart; }
  void SetMonth(Word Value);
  Word GetDay() const { return FDayPart; }
  void SetDay(Word Value);
  void SetBoundsYearEnable(bool Value);
  String GetFormat() const;
  void SetFormat(const String& Value);
  bool StoreFormat() const { return FFormatType == qbase::vdfCustom; }

  Word GetYearValue() const override { return FYear; }
  void SetYearValue(Word Value) override;
  void SetBlankWhenZero(bool Value) override;
  void SetBoundsValidation(bool Value) override;

  void AddDays(Integer N);
  void SubtractDays(Integer N);
  void AddWeeks(Integer N);
  void SubtractWeeks(Integer N);
  void AddMonths(Integer N);
  void SubtractMonths(Integer N);
  void AddQuarters(Integer N);
  void SubtractQuarters(Integer N);
  void AddSemesters(Integer N);
  void SubtractSemesters(Integer N);
  void AddYears(Integer N);
  void SubtractYears(Integer N);
  void Today();

  Integer GetDOW() const;
  Integer GetISO_DOW() const;
  String GetShortMonth() const;
  String GetLongMonth() const;
  String GetShortDOW() const;
  String GetLongDOW() const;
  qbase::FILETIME GetFileTime() const;
  void SetFileTime(const qbase::FILETIME& FT);

  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  void Convert2Value() override;
  void DoBoundsValidation() override;

private:
  enum class TPart { Year, Month, Day };
  void SetPart(TPart Part, Word Value);
  void DecodeParts();
  void Arithmetic(TDateTime (*Routine)(TDateTime, Integer), Integer N);
  void FocusBack();
  bool FormatShowsTime() const;

  TDateTime FDate = 0;
  Word FMonthPart = 0;
  Word FDayPart = 0;
  qbase::TVYKDateFormatType FFormatType = qbase::vdfShort;
  String FCustomFormat;
  TDateTime FBoundLower = 0;
  TDateTime FBoundUpper = 0;
  bool FBlankWhenFileTimeIsZero = false;
};

} // namespace qdb
