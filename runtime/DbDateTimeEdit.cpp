/*
 * Implements four data-aware edits on TVYKDbBaseEdit: month, day-of-week and year edits bound to
 * integer fields, and a date edit, derived from the year edit, bound to date fields. DataChange
 * fills each edit's held value from the record, DisplayText formats it into the text,
 * Convert2Value parses the text back and marks the record modified, and UpdateData writes the
 * value only when it differs from the field. The month, day and year edits keep an unrepresentable
 * field value in FOutOfRange and show it as a number. The date edit keeps its date in step with
 * separate year, month and day parts. Bounds validation compares the value with lower and upper
 * limits and reports through ReportBoundsError.
 */
#include "runtime/DbDateTimeEdit.h"

#include "qbase5/VYKConvert.h"
#include "qbase5/VYKDialogs.h"

#include <cmath>
#include <limits>

namespace qdb {

using namespace vcl;
using qbase::TVYKScopedValue;

namespace {
const char* const IntegerFieldsOnly = "Only Integer type Fields permitted.";

// The text of a month or day number as its format asks: the short name, the long name or the number.
String CalendarPartText(bool Short, bool Long, Int64 Number, const String& ShortName,
                        const String& LongName) {
  // Short takes precedence over Long; with neither, the number is shown.
  if (Short) return ShortName;
  if (Long) return LongName;
  return qbase::Int2EStr(Number);
}
const char* const DateFieldsOnly = "Only Date type Fields permitted.";

// The field's integer value, or nothing when the field is null.
std::optional<Int64> FieldInteger(TField* Field) {
  // Callers turn null into 0 and record the null state separately with SetNull.
  if (Field->IsNull()) return std::nullopt;
  return Field->GetAsLargeInt();
}
} // namespace

// A field value outside the range an edit models is kept aside and shown as its number; it stays
// untouched (never written back, never clamped) as long as the text shows that number unchanged.
// The month, day-of-week and year edits share this rule so that merely passing through a control
// never changes data it cannot represent.

// ---- TVYKDbMonthEdit ----------------------------------------------------------------------------

TVYKDbMonthEdit::TVYKDbMonthEdit(TComponent* AOwner) : TVYKDbBaseEdit(AOwner) {
  SetWidth(46);
  FMonth = qbase::ThisMonth();
  LookupNames();
  // Both bounds start at the current month, so enabled validation accepts only that month until
  // limits are set.
  FBoundLower = FMonth;
  FBoundUpper = FMonth;
  DisplayText();
}

void TVYKDbMonthEdit::LookupNames() {
  // Outside 1..12 (month 0, or a kept-aside value) both names are empty.
  if (FMonth >= 1 && FMonth <= 12) {
    FMonthShort = FormatSettings.ShortMonthNames[FMonth];
    FMonthLong = FormatSettings.LongMonthNames[FMonth];
  } else {
    FMonthShort.clear();
    FMonthLong.clear();
  }
}

void TVYKDbMonthEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TVYKDbMonthEdit::SetMonth(Word Value) {
  // The same month is still accepted when the edit is null or shows a kept-aside value, so that it
  // clears either state. A value above 12 is ignored without any change.
  if ((Value == FMonth && !GetNull() && !FOutOfRange) || Value > 12) return;
  FOutOfRange.reset();
  FMonth = Value;
  GetDataLink()->Modified();
  LookupNames();
  SetNull(false);
  DisplayText();
}

void TVYKDbMonthEdit::SetMonthFormat(qbase::TVYKMonthFormatType Value) {
  if (Value == FMonthFormat) return;
  FMonthFormat = Value;
  DisplayText();
}

void TVYKDbMonthEdit::SetMonthShort(const String& Value) { SetMonth(qbase::MonthName2Month(Value)); }
void TVYKDbMonthEdit::SetMonthLong(const String& Value) { SetMonth(qbase::MonthName2Month(Value)); }

void TVYKDbMonthEdit::DisplayText() {
  if (GetNull()) {
    TVYKDbBaseEdit::DisplayText();
    return;
  }
  // While the text is formatted, the global blank-when-zero switch takes this edit's setting.
  TVYKScopedValue<bool> Blank(qbase::VYKBlankWhenZero, FBlankWhenZero);
  SetStrValue(FOutOfRange
                  ? IntToStr(*FOutOfRange)
                  : CalendarPartText(FMonthFormat == qbase::vmfShortName, FMonthFormat == qbase::vmfLongName,
                                     FMonth, FMonthShort, FMonthLong));
}

void TVYKDbMonthEdit::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbMonthEdit::ActiveChange(TObject*) {
  CheckActiveField(&TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbMonthEdit::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    // Without a field the text shows the component name at design time and is emptied at run time;
    // the held month is left as it was.
    SetStrValue(IsDesigning() ? GetName() : String());
    return;
  }
  SetNull(Field->IsNull());
  const Int64 Value = FieldInteger(Field).value_or(0);
  // 0 is accepted as no month. Example: a field holding 13 is kept aside as 13, the month becomes
  // 0 and the text shows 13.
  if (Value >= 0 && Value <= 12) {
    FOutOfRange.reset();
    FMonth = static_cast<Word>(Value);
    LookupNames();
  } else {
    FOutOfRange = Value;
    FMonth = 0;
    LookupNames();
  }
  DisplayText();
}

void TVYKDbMonthEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  // A kept-aside value is never written, and an unchanged month is not written again, so leaving
  // the edit does not touch the record.
  if (!Field || FOutOfRange) return;
  if (Field->GetAsInteger() != FMonth) Field->SetAsInteger(FMonth);
}

void TVYKDbMonthEdit::Convert2Value() {
  if (GetNull()) return;
  const String S = GetStrValue();
  // The kept-aside value survives while the text still shows it; any other text ends it and is
  // parsed.
  if (FOutOfRange) {
    if (S == IntToStr(*FOutOfRange)) return;
    FOutOfRange.reset();
  }
  // A number above 12 is clamped, so 14 gives 12. A text that reads as 0 is tried as a month name.
  Word M = qbase::Str2Word(S);
  if (M > 12) M = 12;
  if (M == 0) M = qbase::MonthName2Month(S);
  FMonth = M;
  LookupNames();
  GetDataLink()->Modified();
}

void TVYKDbMonthEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  // 0 means within the limits, 1 below the lower limit and 2 above the upper one.
  FBoundsError = 0;
  if (FMonth < FBoundLower)
    FBoundsError = 1;
  else if (FMonth > FBoundUpper)
    FBoundsError = 2;
  if (FBoundsError == 0) return;
  ReportBoundsError(qbase::Int2EStr(FBoundLower), qbase::Int2EStr(FBoundUpper),
                    "Your entered a Month is below the acceptable limit of ",
                    "Your entered a Month is above the acceptable limit of ");
}

VCL_IMPLEMENT_CLASS(TVYKDbMonthEdit, true) {
  using T = TVYKDbMonthEdit;
  P.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  P.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  P.Property("Month", &T::GetMonth, &T::SetMonth).NotStored();
  P.Property("MonthFormat", &T::GetMonthFormat, &T::SetMonthFormat);
  P.Property("MonthShort", &T::GetMonthShort, &T::SetMonthShort).NotStored();
  P.Property("MonthLong", &T::GetMonthLong, &T::SetMonthLong).NotStored();
}

// ---- TVYKDbDOWEdit ------------------------------------------------------------------------------

TVYKDbDOWEdit::TVYKDbDOWEdit(TComponent* AOwner) : TVYKDbBaseEdit(AOwner) {
  SetWidth(46);
  // DayOfWeek counts from Sunday, and ISO8601 is still false here, so the number fits the default
  // numbering.
  FDOW = static_cast<Byte>(DayOfWeek(vcl::Date()));
  LookupNames();
  FBoundLower = FDOW;
  FBoundUpper = FDOW;
  DisplayText();
}

void TVYKDbDOWEdit::LookupNames() {
  // The name arrays are indexed from Sunday, so with ISO8601 the held number is converted first; 0
  // and kept-aside values give empty names.
  const Word Day = FISO8601 ? qbase::ISODOW2DOW(FDOW) : FDOW;
  if (Day >= 1 && Day <= 7) {
    FDOWShort = FormatSettings.ShortDayNames[Day];
    FDOWLong = FormatSettings.LongDayNames[Day];
  } else {
    FDOWShort.clear();
    FDOWLong.clear();
  }
}

void TVYKDbDOWEdit::SetISO8601(bool Value) {
  if (Value == FISO8601) return;
  FISO8601 = Value;
  // The shown text is parsed again under the new numbering. A number keeps its value, while a day
  // name is looked up and converted, so it keeps naming the same day. Unless the edit is null, the
  // record is marked modified.
  Convert2Value();
  DisplayText();
}

void TVYKDbDOWEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TVYKDbDOWEdit::SetDOW(Byte Value) {
  // Same acceptance rule as the month edit, with 7 as the upper limit.
  if ((Value == FDOW && !GetNull() && !FOutOfRange) || Value > 7) return;
  FOutOfRange.reset();
  FDOW = Value;
  GetDataLink()->Modified();
  LookupNames();
  SetNull(false);
  DisplayText();
}

void TVYKDbDOWEdit::SetDOWFormat(qbase::TVYKDOWFormatType Value) {
  if (Value == FDOWFormat) return;
  FDOWFormat = Value;
  DisplayText();
}

void TVYKDbDOWEdit::SetDOWByName(const String& Name) {
  // DayName2DOW counts from Sunday; the number is converted when the edit counts from Monday.
  Word Day = qbase::DayName2DOW(Name);
  if (FISO8601) Day = qbase::DOW2ISODOW(Day);
  SetDOW(static_cast<Byte>(Day));
}

void TVYKDbDOWEdit::SetDOWShort(const String& Value) { SetDOWByName(Value); }
void TVYKDbDOWEdit::SetDOWLong(const String& Value) { SetDOWByName(Value); }

void TVYKDbDOWEdit::DisplayText() {
  if (GetNull()) {
    TVYKDbBaseEdit::DisplayText();
    return;
  }
  TVYKScopedValue<bool> Blank(qbase::VYKBlankWhenZero, FBlankWhenZero);
  SetStrValue(FOutOfRange ? IntToStr(*FOutOfRange)
                          : CalendarPartText(FDOWFormat == qbase::vdwShortName,
                                             FDOWFormat == qbase::vdwLongName, FDOW, FDOWShort, FDOWLong));
}

void TVYKDbDOWEdit::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbDOWEdit::ActiveChange(TObject*) {
  CheckActiveField(&TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbDOWEdit::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    SetStrValue(IsDesigning() ? GetName() : String());
    return;
  }
  SetNull(Field->IsNull());
  const Int64 Value = FieldInteger(Field).value_or(0);
  // 0 is accepted as no day; anything outside 0..7 is kept aside and shown as its number.
  if (Value >= 0 && Value <= 7) {
    FOutOfRange.reset();
    FDOW = static_cast<Byte>(Value);
  } else {
    FOutOfRange = Value;
    FDOW = 0;
  }
  LookupNames();
  DisplayText();
}

void TVYKDbDOWEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field || FOutOfRange) return;
  if (Field->GetAsInteger() != FDOW) Field->SetAsInteger(FDOW);
}

void TVYKDbDOWEdit::Convert2Value() {
  if (GetNull()) return;
  const String S = GetStrValue();
  if (FOutOfRange) {
    if (S == IntToStr(*FOutOfRange)) return;
    FOutOfRange.reset();
  }
  Word Day = qbase::Str2Word(S);
  // A number above 7 is clamped to 7. A text that reads as 0 is tried as a day name and converted
  // to the edit's numbering.
  if (Day > 7) Day = 7;
  if (Day == 0) {
    Day = qbase::DayName2DOW(S);
    if (FISO8601) Day = qbase::DOW2ISODOW(Day);
  }
  FDOW = static_cast<Byte>(Day);
  LookupNames();
  GetDataLink()->Modified();
}

void TVYKDbDOWEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  FBoundsError = 0;
  if (FDOW < FBoundLower)
    FBoundsError = 1;
  else if (FDOW > FBoundUpper)
    FBoundsError = 2;
  if (FBoundsError == 0) return;
  ReportBoundsError(qbase::Int2EStr(FBoundLower), qbase::Int2EStr(FBoundUpper),
                    "Your entered a DOW is below the acceptable limit of ",
                    "Your entered a DOW is above the acceptable limit of ");
}

VCL_IMPLEMENT_CLASS(TVYKDbDOWEdit, true) {
  using T = TVYKDbDOWEdit;
  P.Property("ISO8601", &T::GetISO8601, &T::SetISO8601).Default(false);
  P.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  P.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  P.Property("DOW", &T::GetDOW, &T::SetDOW);
  P.Property("DOWFormat", &T::GetDOWFormat, &T::SetDOWFormat);
  P.Property("DOWShort", &T::GetDOWShort, &T::SetDOWShort).NotStored();
  P.Property("DOWLong", &T::GetDOWLong, &T::SetDOWLong).NotStored();
}

// ---- TVYKDbYearEdit -----------------------------------------------------------------------------

TVYKDbYearEdit::TVYKDbYearEdit(TComponent* AOwner) : TVYKDbBaseEdit(AOwner) {
  SetWidth(46);
  // The permitted characters are the digits only.
  FPermittedChars = TCharSet::Range('0', '9');
  FYear = qbase::ThisYear();
  FBoundLowerYear = FYear;
  FBoundUpperYear = FYear;
  // Two-digit expansion starts from the suite-wide settings and can then be changed for each
  // control.
  FYearCutoff = qbase::VYK2DigitCutOff;
  FYearDigitType = qbase::VYK2DigitYr;
  // Qualified, so the call runs this class's formatting.
  TVYKDbYearEdit::DisplayText();
}

void TVYKDbYearEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TVYKDbYearEdit::SetYearValue(Word Value) {
  // Same acceptance rule as the month edit, but with no upper limit.
  if (Value == FYear && !GetNull() && !FOutOfRange) return;
  FOutOfRange.reset();
  FYear = Value;
  GetDataLink()->Modified();
  SetNull(false);
  DisplayText();
}

void TVYKDbYearEdit::SetYearCutoff(Word Value) {
  if (Value == FYearCutoff) return;
  FYearCutoff = Value;
  DisplayText();
}

void TVYKDbYearEdit::SetYearDigitType(qbase::TVYK2DigitYr Value) {
  if (Value == FYearDigitType) return;
  FYearDigitType = Value;
  DisplayText();
}

bool TVYKDbYearEdit::IsLeapYear() const { return qbase::IsLeapYear(GetYearValue()); }

void TVYKDbYearEdit::ExpandYear() {
  // Only years below 100 are expanded. For vtyCutOff with cutoff 1950, 30 gives 2030 (1930 is
  // before the cutoff) and 70 gives 1970. For vtyRelative, 1900 is added when 2000 plus the year
  // lies after the current year, else 2000. Other types leave the year as entered.
  if (FYear >= 100) return;
  if (FYearDigitType == qbase::vtyCutOff)
    FYear += FYear + 1900 < FYearCutoff ? 2000 : 1900;
  else if (FYearDigitType == qbase::vtyRelative)
    FYear += qbase::ThisYear() < FYear + 2000 ? 1900 : 2000;
}

void TVYKDbYearEdit::DisplayText() {
  if (GetNull()) {
    TVYKDbBaseEdit::DisplayText();
    return;
  }
  TVYKScopedValue<bool> Blank(qbase::VYKBlankWhenZero, FBlankWhenZero);
  if (FOutOfRange) {
    SetStrValue(IntToStr(*FOutOfRange));
    return;
  }
  // Expansion changes the held year itself, so after a display a two-digit entry is held, and
  // later written, in full.
  ExpandYear();
  SetStrValue(qbase::Int2EStr(FYear));
}

void TVYKDbYearEdit::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbYearEdit::ActiveChange(TObject*) {
  CheckActiveField(&TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbYearEdit::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    SetStrValue(IsDesigning() ? GetName() : String());
    return;
  }
  SetNull(Field->IsNull());
  const Int64 Value = FieldInteger(Field).value_or(0);
  // Any value a Word can hold (0..65535) is accepted; negative and larger values are kept aside.
  if (Value >= 0 && Value <= std::numeric_limits<Word>::max()) {
    FOutOfRange.reset();
    FYear = static_cast<Word>(Value);
  } else {
    FOutOfRange = Value;
    FYear = 0;
  }
  DisplayText();
}

void TVYKDbYearEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field || FOutOfRange) return;
  if (Field->GetAsInteger() != FYear) Field->SetAsInteger(FYear);
}

void TVYKDbYearEdit::Convert2Value() {
  if (GetNull()) return;
  const String S = GetStrValue();
  if (FOutOfRange) {
    if (S == IntToStr(*FOutOfRange)) return;
    FOutOfRange.reset();
  }
  // The text is taken as entered; a two-digit year is expanded by the next DisplayText.
  FYear = qbase::Str2Word(S);
  GetDataLink()->Modified();
}

void TVYKDbYearEdit::CheckYearBounds() {
  // Also used by the date edit when only the year is bounded.
  const Word Year = GetYearValue();
  FBoundsError = 0;
  if (Year < FBoundLowerYear)
    FBoundsError = 1;
  else if (Year > FBoundUpperYear)
    FBoundsError = 2;
  if (FBoundsError == 0) return;
  ReportBoundsError(qbase::Int2EStr(FBoundLowerYear), qbase::Int2EStr(FBoundUpperYear),
                    "Your entered a Year is below the acceptable limit of ",
                    "Your entered a Year is above the acceptable limit of ");
}

void TVYKDbYearEdit::DoBoundsValidation() {
  if (GetBoundsEnabled()) CheckYearBounds();
}

VCL_IMPLEMENT_CLASS(TVYKDbYearEdit, true) {
  using T = TVYKDbYearEdit;
  P.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Property("BoundLowerYear", &T::GetBoundLowerYear, &T::SetBoundLowerYear);
  P.Property("BoundUpperYear", &T::GetBoundUpperYear, &T::SetBoundUpperYear);
  P.Property("Year", &T::GetYearValue, &T::SetYearValue).NotStored();
  P.Property("YearCutoff", &T::GetYearCutoff, &T::SetYearCutoff);
  P.Property("YearDigitType", &T::GetYearDigitType, &T::SetYearDigitType);
}

// ---- TVYKDbDateEdit -----------------------------------------------------------------------------

TVYKDbDateEdit::TVYKDbDateEdit(TComponent* AOwner) : TVYKDbYearEdit(AOwner) {
  SetWidth(100);
  FPermittedChars = TCharSet::Range('0', '9');
  // Digits, the two common separators and the locale's date separator are permitted.
  FPermittedChars.Include('-').Include('/').Include(FormatSettings.DateSeparator);
  FDate = vcl::Date();
  // Fills FYear, FMonthPart and FDayPart from the date, so the part setters start from the current
  // date.
  DecodeParts();
  FFormatType = qbase::vdfShort;
  FCustomFormat = FormatSettings.ShortDateFormat;
  // Both bounds start at today's date, so enabled validation accepts only today until limits are
  // set.
  FBoundLower = FDate;
  FBoundUpper = FDate;
  DisplayText();
  FBlankWhenFileTimeIsZero = false;
}

void TVYKDbDateEdit::DecodeParts() { DecodeDate(FDate, FYear, FMonthPart, FDayPart); }

void TVYKDbDateEdit::FocusBack() {
  // Called before an exception is rethrown, so the user stays on the edit; a control that cannot
  // take focus is left alone.
  if (CanFocus()) SetFocus();
}

void TVYKDbDateEdit::SetDate(TDateTime Value) {
  // There is no kept-aside value here; the same date is accepted only to clear the null state.
  if (Value == FDate && !GetNull()) return;
  FDate = Value;
  GetDataLink()->Modified();
  SetNull(false);
  DecodeParts();
  DisplayText();
}

// The time of day is dropped: 45000.75 becomes 45000.
void TVYKDbDateEdit::SetAsDateTime(TDateTime Value) { SetDate(static_cast<TDateTime>(Int(Value))); }
void TVYKDbDateEdit::SetAsFloat(Extended Value) { SetDate(static_cast<TDateTime>(Int(Value))); }

// A part that makes no date (the 31st of February) raises EConvertError and leaves every part,
// the date and the null state as they were, so that the next part written is not refused for it.
void TVYKDbDateEdit::SetPart(TPart Part, Word Value) {
  // Target refers to the part being set, and Saved restores it if EncodeDate refuses the
  // combination. Example: with day 31, setting month 2 raises and the month part keeps its old
  // value.
  Word& Target = Part == TPart::Year ? FYear : Part == TPart::Month ? FMonthPart : FDayPart;
  if (Value == Target && !GetNull()) return;
  const Word Saved = Target;
  Target = Value;
  try {
    FDate = EncodeDate(FYear, FMonthPart, FDayPart);
  } catch (...) {
    Target = Saved;
    throw;
  }
  SetNull(false);
  GetDataLink()->Modified();
  DisplayText();
}

void TVYKDbDateEdit::SetYearValue(Word Value) { SetPart(TPart::Year, Value); }
void TVYKDbDateEdit::SetMonth(Word Value) { SetPart(TPart::Month, Value); }
void TVYKDbDateEdit::SetDay(Word Value) { SetPart(TPart::Day, Value); }

void TVYKDbDateEdit::SetFormatType(qbase::TVYKDateFormatType Value) {
  if (Value == FFormatType) return;
  FFormatType = Value;
  // Short and long copy the locale's format into FCustomFormat; switching to custom keeps whatever
  // that field held.
  if (Value == qbase::vdfShort)
    FCustomFormat = FormatSettings.ShortDateFormat;
  else if (Value == qbase::vdfLong)
    FCustomFormat = FormatSettings.LongDateFormat;
  DisplayText();
}

String TVYKDbDateEdit::GetFormat() const {
  switch (FFormatType) {
  case qbase::vdfShort:
    return FormatSettings.ShortDateFormat;
  case qbase::vdfLong:
    return FormatSettings.LongDateFormat;
  default:
    return FCustomFormat;
  }
}

void TVYKDbDateEdit::SetFormat(const String& Value) {
  // An empty format means the locale's short format. Outside vdfCustom the value is dropped, with
  // a warning only at design time.
  const String NewFormat = Value.empty() ? FormatSettings.ShortDateFormat : Value;
  if (NewFormat == FCustomFormat) return;
  if (FFormatType == qbase::vdfCustom) {
    FCustomFormat = NewFormat;
    DisplayText();
  } else if (IsDesigning()) {
    qbase::WarningMsg("Format can only be changed for FormatType = vdfCustom");
  }
}

void TVYKDbDateEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  // The two blanking modes exclude each other: turning one on turns the other off.
  if (Value) FBlankWhenFileTimeIsZero = false;
  FBlankWhenZero = Value;
  DisplayText();
}

void TVYKDbDateEdit::SetBlankWhenFileTimeIsZero(bool Value) {
  if (Value == FBlankWhenFileTimeIsZero) return;
  if (Value) FBlankWhenZero = false;
  FBlankWhenFileTimeIsZero = Value;
  DisplayText();
}

void TVYKDbDateEdit::SetBoundsValidation(bool Value) {
  if (Value == GetBoundsEnabled()) return;
  // Full date bounds and year-only bounds exclude each other. The calls go to the inherited and
  // base versions, so the two overrides do not call each other.
  inherited::SetBoundsValidation(Value);
  if (Value) TVYKDbBaseEdit::SetBoundsYearEnable(false);
}

void TVYKDbDateEdit::SetBoundsYearEnable(bool Value) {
  if (Value == GetBoundsYearEnable()) return;
  TVYKDbBaseEdit::SetBoundsYearEnable(Value);
  if (Value) inherited::SetBoundsValidation(false);
}

void TVYKDbDateEdit::Arithmetic(TDateTime (*Routine)(TDateTime, Integer), Integer N) {
  // Each arithmetic method below passes one qbase routine and N; the result replaces the held date
  // and is shown.
  FDate = Routine(FDate, N);
  DisplayText();
}

void TVYKDbDateEdit::AddDays(Integer N) { Arithmetic(qbase::AddDays, N); }
void TVYKDbDateEdit::SubtractDays(Integer N) { Arithmetic(qbase::SubtractDays, N); }
void TVYKDbDateEdit::AddWeeks(Integer N) { Arithmetic(qbase::AddWeeks, N); }
void TVYKDbDateEdit::SubtractWeeks(Integer N) { Arithmetic(qbase::SubtractWeeks, N); }
void TVYKDbDateEdit::AddMonths(Integer N) { Arithmetic(qbase::AddMonths, N); }
void TVYKDbDateEdit::SubtractMonths(Integer N) { Arithmetic(qbase::SubtractMonths, N); }
void TVYKDbDateEdit::AddQuarters(Integer N) { Arithmetic(qbase::AddQuarters, N); }
void TVYKDbDateEdit::SubtractQuarters(Integer N) { Arithmetic(qbase::SubtractQuarters, N); }
void TVYKDbDateEdit::AddSemesters(Integer N) { Arithmetic(qbase::AddSemesters, N); }
void TVYKDbDateEdit::SubtractSemesters(Integer N) { Arithmetic(qbase::SubtractSemesters, N); }
void TVYKDbDateEdit::AddYears(Integer N) { Arithmetic(qbase::AddYrs, N); }
void TVYKDbDateEdit::SubtractYears(Integer N) { Arithmetic(qbase::SubtractYrs, N); }

// Goes through SetDate, so the record is marked modified.
void TVYKDbDateEdit::Today() { SetDate(vcl::Date()); }

Integer TVYKDbDateEdit::GetDOW() const { return DayOfWeek(FDate); }
Integer TVYKDbDateEdit::GetISO_DOW() const { return qbase::ISODayOfWeek(FDate); }

String TVYKDbDateEdit::GetShortMonth() const {
  return FMonthPart >= 1 && FMonthPart <= 12 ? FormatSettings.ShortMonthNames[FMonthPart] : String();
}
String TVYKDbDateEdit::GetLongMonth() const {
  return FMonthPart >= 1 && FMonthPart <= 12 ? FormatSettings.LongMonthNames[FMonthPart] : String();
}
// DayOfWeek counts from Sunday, which matches the name arrays.
String TVYKDbDateEdit::GetShortDOW() const { return FormatSettings.ShortDayNames[DayOfWeek(FDate)]; }
String TVYKDbDateEdit::GetLongDOW() const { return FormatSettings.LongDayNames[DayOfWeek(FDate)]; }

qbase::FILETIME TVYKDbDateEdit::GetFileTime() const { return qbase::DateTime2FileTime(FDate); }

void TVYKDbDateEdit::SetFileTime(const qbase::FILETIME& FT) {
  // The file time is cut to whole days before comparing, as with AsDateTime.
  const TDateTime D = static_cast<TDateTime>(Int(qbase::FileTime2DateTime(FT)));
  if (D == FDate && !GetNull()) return;
  SetNull(false);
  SetDate(D);
  GetDataLink()->Modified();
}

void TVYKDbDateEdit::DisplayText() {
  if (GetNull()) {
    TVYKDbBaseEdit::DisplayText();
    return;
  }
  // With this mode on, dates at or before the file-time zero date show as blank.
  if (FBlankWhenFileTimeIsZero && FDate <= qbase::FileTimeZeroDate) {
    SetStrValue(String());
    return;
  }
  TVYKScopedValue<bool> Blank(qbase::VYKBlankWhenZero, FBlankWhenZero);
  // Date errors are not raised while formatting; an exception that still escapes returns the focus
  // to the edit and propagates.
  TVYKScopedValue<bool> Raise(qbase::VYKRaiseDateError, false);
  String S;
  try {
    switch (FFormatType) {
    case qbase::vdfShort:
      S = qbase::Date2Str(FDate);
      break;
    case qbase::vdfLong:
      S = qbase::Date2FormatStr(FDate, FormatSettings.LongDateFormat);
      break;
    default:
      S = qbase::Date2FormatStr(FDate, FCustomFormat);
      break;
    }
  } catch (...) {
    FocusBack();
    throw;
  }
  SetStrValue(S);
}

void TVYKDbDateEdit::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TVYKDbBaseEdit::IsDateField, DateFieldsOnly);
}

void TVYKDbDateEdit::ActiveChange(TObject*) {
  CheckActiveField(&TVYKDbBaseEdit::IsDateField, DateFieldsOnly);
}

void TVYKDbDateEdit::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    SetStrValue(IsDesigning() ? GetName() : String());
    return;
  }
  SetNull(Field->IsNull());
  // A null field leaves date 0 behind the null state.
  FDate = GetNull() ? 0 : Field->GetAsDateTime();
  DisplayText();
}

// Whether the custom format shows a time of day, so that the edit edits the time as well.
bool TVYKDbDateEdit::FormatShowsTime() const {
  if (FFormatType != qbase::vdfCustom) return false;
  const TDateTime Probe = 45000; // any day; only the time of day differs below
  return qbase::Date2FormatStr(Probe, FCustomFormat) !=
         qbase::Date2FormatStr(Probe + 0.7654321, FCustomFormat);
}

// A date-time field keeps its time of day: the edit shows and edits only the date (unless its own
// format shows the time), so writing its whole-day value would wipe the time on every exit.
void TVYKDbDateEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field) return;
  TDateTime Target = FDate;
  // Example: a field holding 45000.25 and a held date of 45010 write 45010.25. For a negative day
  // the time is subtracted: a kept -2.25 with day -5 gives -5.25. A null or date-only field
  // receives the held date unchanged.
  if (Field->GetDataType() == ftDateTime && !Field->IsNull() && !FormatShowsTime()) {
    const TDateTime Old = Field->GetAsDateTime();
    const double Time = std::fabs(Old - std::trunc(Old));
    const double Day = std::trunc(FDate);
    Target = Day < 0 ? Day - Time : Day + Time;
  }
  if (Field->GetAsDateTime() != Target) Field->SetAsDateTime(Target);
}

void TVYKDbDateEdit::Convert2Value() {
  if (GetNull()) return;
  const String S = GetStrValue();
  // An empty text in a blanking mode stores that mode's zero date instead of being parsed.
  if (S.empty()) {
    if (FBlankWhenFileTimeIsZero) {
      FDate = qbase::FileTimeZeroDate;
      DecodeParts();
      return;
    }
    if (FBlankWhenZero) {
      FDate = 0;
      DecodeParts();
      return;
    }
  }
  {
    // During the parse, the globals take this edit's two-digit year rules, and errors are raised
    // only when exit validation is on.
    TVYKScopedValue<qbase::TVYK2DigitYr> DigitYr(qbase::VYK2DigitYr, FYearDigitType);
    TVYKScopedValue<Word> CutOff(qbase::VYK2DigitCutOff, FYearCutoff);
    TVYKScopedValue<bool> Raise(qbase::VYKRaiseDateError, FExitValidation);
    try {
      // Only the short format, and the custom format when the edit is writable, are parsed.
      // Otherwise FDate stays as it was, and only the parts and the modified mark are refreshed.
      if (FFormatType == qbase::vdfShort)
        FDate = qbase::Str2Date(S);
      else if (FFormatType == qbase::vdfCustom && !GetReadOnly())
        FDate = qbase::StrFormat2Date(S, FCustomFormat);
    } catch (...) {
      FocusBack();
      throw;
    }
    DecodeParts();
  }
  GetDataLink()->Modified();
}

void TVYKDbDateEdit::DoBoundsValidation() {
  // Year-only bounds take precedence and compare just the year part.
  if (GetBoundsYearEnable()) {
    CheckYearBounds();
    return;
  }
  if (!GetBoundsEnabled()) return;
  FBoundsError = 0;
  if (FDate < FBoundLower)
    FBoundsError = 1;
  else if (FDate > FBoundUpper)
    FBoundsError = 2;
  if (FBoundsError == 0) return;
  ReportBoundsError(qbase::Date2Str(FBoundLower), qbase::Date2Str(FBoundUpper),
                    "Your entered a Date is below the acceptable limit of ",
                    "Your entered a Date is above the acceptable limit of ");
}

VCL_IMPLEMENT_CLASS(TVYKDbDateEdit, true) {
  using T = TVYKDbDateEdit;
  // Not stored; setting these drops the time of day, as SetAsDateTime and SetAsFloat do.
  P.Property("AsDateTime", &T::GetAsDateTime, &T::SetAsDateTime, TypeInfos::TDateTime()).NotStored();
  P.Property("AsFloat", &T::GetAsFloat, &T::SetAsFloat, TypeInfos::Extended()).NotStored();
  P.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(qbase::vdfShort);
  P.Property("BlankWhenFileTimeIsZero", &T::GetBlankWhenFileTimeIsZero, &T::SetBlankWhenFileTimeIsZero)
      .Default(false);
  P.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower, TypeInfos::TDate());
  P.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper, TypeInfos::TDate());
  P.Property("Date", &T::GetDate, &T::SetDate, TypeInfos::TDate()).NotStored();
  P.Property("Month", &T::GetMonth, &T::SetMonth).NotStored();
  P.Property("Day", &T::GetDay, &T::SetDay).NotStored();
  P.Property("BoundsYearEnable", &T::GetBoundsYearEnable, &T::SetBoundsYearEnable).Default(false);
  P.Property("Format", &T::GetFormat, &T::SetFormat).Stored([](const TObject* O) {
    return static_cast<const T*>(O)->StoreFormat();
  });
  P.Property("IgnoreConvertError", &T::GetIgnoreConvertError, &T::SetIgnoreConvertError).Default(false);
  P.Event("OnConvertError", static_cast<qbase::TVYKConvertErrorEvent T::*>(&T::OnConvertError),
          "TVYKConvertErrorEvent");
}

namespace {
// Registers all four edit classes by name during static initialisation.
const bool Registered = [] {
  RegisterClasses({TVYKDbMonthEdit::StaticClass(), TVYKDbDOWEdit::StaticClass(),
                   TVYKDbYearEdit::StaticClass(), TVYKDbDateEdit::StaticClass()});
  return true;
}();
} // namespace

} // namespace qdb
