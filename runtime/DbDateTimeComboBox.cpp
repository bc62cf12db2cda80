/*
 * Implements combo boxes whose items are generated month (12) or weekday (7) texts and whose field
 * holds the item's number: item k - 1 stands for number k, and 0 means no selection. Each box
 * holds a number with cached short and long names. Once items are loaded, reading the number first
 * takes it over from the selection, and DataChange, UpdateData and the property setters all go
 * through that cache. Setting DataField and opening the link raise EInvalidFieldType for a field
 * that is not an integer, while reading and writing quietly skip such fields.
 */
#include "runtime/DbDateTimeComboBox.h"

#include "qbase5/VYKConvert.h"
#include "qbase5/VYKDateTime.h"

namespace qdb {

using namespace vcl;

namespace {
constexpr const char* IntegerFieldsOnly = "Only Integer type Fields permitted.";

// The same four integer types that IsIntegerField accepts by name.
bool HoldsInteger(const TField* Field) {
  switch (Field->GetDataType()) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftLargeint:
    return true;
  default:
    return false;
  }
}

// The number a field holds for a list of Count entries. Null, values outside 1..Count and fields
// of any other type (refused with EInvalidFieldType when bound or opened) give 0, no selection:
// a scroll must never raise, and a record must not show the number of the record before.
Word FieldNumber(const TField* Field, Word Count) {
  if (!HoldsInteger(Field) || Field->IsNull()) return 0;
  const Int64 Value = Field->GetAsLargeInt();
  // Example: with Count 12, a field holding 13 gives 0 and one holding 4 gives 4.
  return Value >= 1 && Value <= Count ? static_cast<Word>(Value) : 0;
}

// Writing is left to integer fields for the same reason; the binding already reported the type.
void WriteNumber(TField* Field, int ItemIndex) {
  // Index -1 writes 0, the number for no selection.
  if (Field && HoldsInteger(Field)) Field->SetAsInteger(ItemIndex + 1);
}

// Checked before the name is assigned, so a refused name never reaches the link. While the link is
// inactive nothing is checked here; ActiveChange checks when it opens.
void CheckDataField(TVYKCustomDbComboBox* Combo, const String& Value) {
  TFieldDataLink* Link = Combo->GetDataLink();
  if (Link->Active() && !Value.empty() && !Combo->IsIntegerField(Value))
    throw qbase::EInvalidFieldType(IntegerFieldsOnly);
}

void CheckActiveField(TVYKCustomDbComboBox* Combo) {
  TFieldDataLink* Link = Combo->GetDataLink();
  // Runs when the link's active state changes, catching a field named while the dataset was
  // closed.
  if (Link && Link->Active() && !Link->GetFieldName().empty() && !Combo->IsIntegerField(Link->GetFieldName()))
    throw qbase::EInvalidFieldType(IntegerFieldsOnly);
}

// The held number from the selection: 0 for none (or an item past the generated list).
Word SelectedNumber(int ItemIndex, Word Count) {
  // Example: item 3 gives 4 and -1 gives 0.
  return ItemIndex >= 0 && ItemIndex < Count ? static_cast<Word>(ItemIndex + 1) : 0;
}
} // namespace

TVYKDBMonthComboBox::TVYKDBMonthComboBox(TComponent* AOwner) : TVYKCustomDbComboBox(AOwner) {
  // The current month is held before any items exist; LoadItems turns it into the selection.
  HoldMonth(qbase::ThisMonth());
  FMonthFormat = qbase::vmfLongName;
  // The base constructor wires the data and update hooks; this one adds the check made when the
  // link becomes active.
  GetDataLink()->OnActiveChange = [this](TObject* Sender) { ActiveChange(Sender); };
}

void TVYKDBMonthComboBox::HoldMonth(Word Value) const {
  FMonth = Value;
  // The name arrays are indexed 1..12; month 0 leaves both names empty.
  FMonthShort = Value == 0 ? String() : FormatSettings.ShortMonthNames[Value];
  FMonthLong = Value == 0 ? String() : FormatSettings.LongMonthNames[Value];
}

void TVYKDBMonthComboBox::LoadItems() {
  TStrings* Items = GetItems();
  Items->BeginUpdate();
  Items->Clear();
  for (Word M = 1; M <= 12; ++M) {
    switch (FMonthFormat) {
    case qbase::vmfNumber:
      Items->Add(qbase::Int2EStr(M));
      break;
    case qbase::vmfShortName:
      Items->Add(FormatSettings.ShortMonthNames[M]);
      break;
    default:
      Items->Add(FormatSettings.LongMonthNames[M]);
      break;
    }
  }
  Items->EndUpdate();
  DisplayText();
  // Index FMonth - 1: month 0 gives -1, no selection.
  SetItemIndex(static_cast<int>(FMonth) - 1);
}

void TVYKDBMonthComboBox::DisplayText() {
  switch (FMonthFormat) {
  case qbase::vmfShortName:
    TControl::SetText(FMonthShort);
    break;
  case qbase::vmfLongName:
    TControl::SetText(FMonthLong);
    break;
  default:
    // In number format, month 0 shows an empty text, not 0.
    TControl::SetText(FMonth == 0 ? String() : qbase::Int2EStr(FMonth));
    break;
  }
}

Word TVYKDBMonthComboBox::GetMonth() const {
  // Before loading, the held month is the only value. Afterwards the selection decides it and the
  // cache follows.
  if (GetItemsLoaded()) HoldMonth(SelectedNumber(GetItemIndex(), 12));
  return FMonth;
}

void TVYKDBMonthComboBox::SetMonth(Word Value) {
  if (Value == FMonth) return;
  // A value above 12 changes nothing but the text, which is drawn again from the held month.
  if (Value <= 12) {
    HoldMonth(Value);
    SetItemIndex(static_cast<int>(Value) - 1);
  }
  DisplayText();
}

void TVYKDBMonthComboBox::SetMonthFormat(qbase::TVYKMonthFormatType Value) {
  if (Value == FMonthFormat) return;
  FMonthFormat = Value;
  if (GetItemsLoaded()) {
    GetMonth(); // the regenerated list shows the user's current choice
    LoadItems();
  } else {
    DisplayText();
  }
}

String TVYKDBMonthComboBox::GetMonthShort() const {
  GetMonth();
  return FMonthShort;
}

void TVYKDBMonthComboBox::SetMonthShort(const String& Value) { SetMonth(qbase::MonthName2Month(Value)); }

String TVYKDBMonthComboBox::GetMonthLong() const {
  GetMonth();
  return FMonthLong;
}

void TVYKDBMonthComboBox::SetMonthLong(const String& Value) { SetMonth(qbase::MonthName2Month(Value)); }

void TVYKDBMonthComboBox::SetDataField(const String& Value) {
  CheckDataField(this, Value);
  GetDataLink()->SetFieldName(Value);
}

void TVYKDBMonthComboBox::ActiveChange(TObject*) { CheckActiveField(this); }

void TVYKDBMonthComboBox::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    ShowNoField();
    return;
  }
  // The selection is taken over first, so that a reload (Escape, a cancelled edit) brings a
  // changed selection back to the field even when the held month already equals it.
  GetMonth();
  SetMonth(FieldNumber(Field, 12));
  SaveItemIndex();
}

void TVYKDBMonthComboBox::UpdateData(TObject*) { WriteNumber(GetField(), GetItemIndex()); }

VCL_IMPLEMENT_CLASS(TVYKDBMonthComboBox, true) {
  using T = TVYKDBMonthComboBox;
  P.Republish("TabStop").Default(true);
  // Month is the stored value; the name properties are derived from it and are not stored.
  P.Property("Month", &T::GetMonth, &T::SetMonth);
  P.Property("MonthFormat", &T::GetMonthFormat, &T::SetMonthFormat).Default(qbase::vmfLongName);
  P.Property("MonthShort", &T::GetMonthShort, &T::SetMonthShort).NotStored();
  P.Property("MonthLong", &T::GetMonthLong, &T::SetMonthLong).NotStored();
  detail::RepublishComboProperties(P, false);
}

TVYKDBDOWComboBox::TVYKDBDOWComboBox(TComponent* AOwner) : TVYKCustomDbComboBox(AOwner) {
  FISO8601 = false;
  // FISO8601 is set first because HoldDOW reads it to pick the names. DayOfWeek counts from
  // Sunday, which matches the default numbering.
  HoldDOW(DayOfWeek(Date()));
  FDOWFormat = qbase::vdwLongName;
  GetDataLink()->OnActiveChange = [this](TObject* Sender) { ActiveChange(Sender); };
}

void TVYKDBDOWComboBox::HoldDOW(Word Value) const {
  FDOW = Value;
  // The name arrays count from Sunday, so an ISO number is converted first. Example: ISO 7,
  // Sunday, picks name entry 1.
  const Word Sunday1 = FISO8601 ? qbase::ISODOW2DOW(Value) : Value;
  FDOWShort = Value == 0 ? String() : FormatSettings.ShortDayNames[Sunday1];
  FDOWLong = Value == 0 ? String() : FormatSettings.LongDayNames[Sunday1];
}

void TVYKDBDOWComboBox::LoadItems() {
  TStrings* Items = GetItems();
  Items->BeginUpdate();
  Items->Clear();
  // Item k - 1 is always the day numbered k: with ISO8601 Sunday comes last.
  for (Word K = 1; K <= 7; ++K) {
    const Word Sunday1 = FISO8601 ? qbase::ISODOW2DOW(K) : K;
    switch (FDOWFormat) {
    case qbase::vdwNumber:
      Items->Add(qbase::Int2EStr(K));
      break;
    case qbase::vdwShortName:
      Items->Add(FormatSettings.ShortDayNames[Sunday1]);
      break;
    default:
      Items->Add(FormatSettings.LongDayNames[Sunday1]);
      break;
    }
  }
  Items->EndUpdate();
  DisplayText();
  // Index FDOW - 1, so day 0 selects nothing.
  SetItemIndex(static_cast<int>(FDOW) - 1);
}

void TVYKDBDOWComboBox::DisplayText() {
  switch (FDOWFormat) {
  case qbase::vdwShortName:
    TControl::SetText(FDOWShort);
    break;
  case qbase::vdwLongName:
    TControl::SetText(FDOWLong);
    break;
  default:
    TControl::SetText(FDOW == 0 ? String() : qbase::Int2EStr(FDOW));
    break;
  }
}

void TVYKDBDOWComboBox::SetISO8601(bool Value) {
  if (Value == FISO8601) return;
  // The selection is taken over before the numbering changes, so the kept number is the user's
  // current choice.
  if (GetItemsLoaded()) GetDOW();
  FISO8601 = Value;
  // The number stays; its names follow the new numbering.
  HoldDOW(FDOW);
  LoadItems();
}

Word TVYKDBDOWComboBox::GetDOW() const {
  if (GetItemsLoaded()) HoldDOW(SelectedNumber(GetItemIndex(), 7));
  return FDOW;
}

void TVYKDBDOWComboBox::SetDOW(Word Value) {
  if (Value == FDOW) return;
  // A value above 7 only redraws the text from the held day.
  if (Value <= 7) {
    HoldDOW(Value);
    SetItemIndex(static_cast<int>(Value) - 1);
  }
  DisplayText();
}

void TVYKDBDOWComboBox::SetDOWFormat(qbase::TVYKDOWFormatType Value) {
  if (Value == FDOWFormat) return;
  FDOWFormat = Value;
  if (GetItemsLoaded()) {
    GetDOW();
    LoadItems();
  } else {
    DisplayText();
  }
}

String TVYKDBDOWComboBox::GetDOWShort() const {
  GetDOW();
  return FDOWShort;
}

String TVYKDBDOWComboBox::GetDOWLong() const {
  GetDOW();
  return FDOWLong;
}

void TVYKDBDOWComboBox::SetDOWByName(const String& Name) {
  // The name is looked up in Sunday-based numbering and converted when the list counts from
  // Monday. Example: with ISO8601, Monday's name gives 1.
  const Word Sunday1 = qbase::DayName2DOW(Name);
  SetDOW(FISO8601 ? qbase::DOW2ISODOW(Sunday1) : Sunday1);
}

void TVYKDBDOWComboBox::SetDOWShort(const String& Value) { SetDOWByName(Value); }
void TVYKDBDOWComboBox::SetDOWLong(const String& Value) { SetDOWByName(Value); }

void TVYKDBDOWComboBox::SetDataField(const String& Value) {
  CheckDataField(this, Value);
  GetDataLink()->SetFieldName(Value);
}

void TVYKDBDOWComboBox::ActiveChange(TObject*) { CheckActiveField(this); }

void TVYKDBDOWComboBox::DataChange(TObject*) {
  TField* Field = GetField();
  if (!Field) {
    ShowNoField();
    return;
  }
  // Same order as the month list's DataChange.
  GetDOW();
  SetDOW(FieldNumber(Field, 7));
  SaveItemIndex();
}

void TVYKDBDOWComboBox::UpdateData(TObject*) { WriteNumber(GetField(), GetItemIndex()); }

VCL_IMPLEMENT_CLASS(TVYKDBDOWComboBox, true) {
  using T = TVYKDBDOWComboBox;
  P.Republish("TabStop").Default(true);
  // Declared before DOW, so a form file sets the numbering before the number.
  P.Property("ISO8601", &T::GetISO8601, &T::SetISO8601).Default(false);
  P.Property("DOW", &T::GetDOW, &T::SetDOW);
  P.Property("DOWFormat", &T::GetDOWFormat, &T::SetDOWFormat).Default(qbase::vdwLongName);
  P.Property("DOWShort", &T::GetDOWShort, &T::SetDOWShort).NotStored();
  P.Property("DOWLong", &T::GetDOWLong, &T::SetDOWLong).NotStored();
  detail::RepublishComboProperties(P, false);
}

namespace {
// Registers both classes by name during static initialisation.
const bool DateTimeComboBoxesRegistered = [] {
  RegisterClasses({TVYKDBMonthComboBox::StaticClass(), TVYKDBDOWComboBox::StaticClass()});
  return true;
}();
} // namespace

} // namespace qdb
