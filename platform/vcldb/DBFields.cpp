// The field classes of the DB unit and the field value type.
#include "vcldb/DB.h"

#include "vcl/SysUtils.h"

#include <cmath>
#include <limits>

namespace vcl {

namespace {
// Default-constructed value that Data hands back when the field has no dataset; it is a static
// object, so the returned reference stays valid after the call.
const TFieldValue NoValue;

// The classic Round: halves go to the even neighbour.
long double RoundEven(long double V) { return std::nearbyintl(V); }

// Whole numbers print without a fraction: 3.0 gives "3" through IntToStr, while 2.5 goes to
// FloatToStr; the 9.2e18 bound keeps the Int64 cast inside its range.
String NumberText(long double V) {
  if (V == std::floor(V) && std::fabs(V) < 9.2e18L) return IntToStr(static_cast<Int64>(V));
  return FloatToStr(V);
}

// Reports text that cannot be converted by throwing EConvertError, for example "'abc' is not a
// valid integer value".
[[noreturn]] void InvalidText(const String& Text, const char* What) {
  throw EConvertError("'" + Text + "' is not a valid " + What);
}
} // namespace

// ---------------------------------------------------------------------------------------------

bool TFieldValue::AsBoolean() const {
  // A null value reads as false, and a string is parsed by StrToBool, which can throw on text it
  // does not accept.
  switch (Kind()) {
  case vkNull:
    return false;
  case vkBoolean:
    return std::get<bool>(FData);
  case vkInteger:
    return std::get<int64_t>(FData) != 0;
  case vkFloat:
    return std::get<double>(FData) != 0;
  case vkCurrency:
    return std::get<Currency>(FData).Value != 0;
  case vkDateTime:
    return std::get<TDateValue>(FData).Value != 0;
  case vkString:
    return StrToBool(std::get<String>(FData));
  }
  return false;
}

int64_t TFieldValue::AsInteger() const {
  switch (Kind()) {
  case vkNull:
    return 0;
  case vkBoolean:
    return std::get<bool>(FData) ? 1 : 0;
  case vkInteger:
    return std::get<int64_t>(FData);
  // Floats are rounded with RoundEven, so under the default rounding mode 2.5 becomes 2 and 3.5
  // becomes 4.
  case vkFloat:
    return static_cast<int64_t>(RoundEven(std::get<double>(FData)));
  case vkCurrency:
    return static_cast<int64_t>(RoundEven(std::get<Currency>(FData).ToExtended()));
  // A date-time is cut toward zero by the cast, so 1.9 gives 1 and -1.9 gives -1.
  case vkDateTime:
    return static_cast<int64_t>(std::get<TDateValue>(FData).Value);
  case vkString:
    return StrToInt64(std::get<String>(FData));
  }
  return 0;
}

double TFieldValue::AsFloat() const {
  switch (Kind()) {
  case vkNull:
    return 0;
  case vkBoolean:
    return std::get<bool>(FData) ? 1 : 0;
  case vkInteger:
    return static_cast<double>(std::get<int64_t>(FData));
  case vkFloat:
    return std::get<double>(FData);
  case vkCurrency:
    return std::get<Currency>(FData).ToDouble();
  case vkDateTime:
    return std::get<TDateValue>(FData).Value;
  case vkString:
    return static_cast<double>(StrToFloat(std::get<String>(FData)));
  }
  return 0;
}

Currency TFieldValue::AsCurrency() const {
  switch (Kind()) {
  // Booleans, floats and date-times all reach the default branch and are converted through AsFloat
  // and FromExtended.
  case vkNull:
    return Currency();
  case vkInteger:
    return Currency::FromInt(std::get<int64_t>(FData));
  case vkCurrency:
    return std::get<Currency>(FData);
  case vkString:
    return StrToCurr(std::get<String>(FData));
  default:
    return Currency::FromExtended(AsFloat());
  }
}

TDateTime TFieldValue::AsDateTime() const {
  // Only strings get date parsing; every other kind goes through AsFloat, so a null value reads as
  // 0.
  if (Kind() == vkString) return StrToDateTime(std::get<String>(FData));
  return AsFloat();
}

String TFieldValue::AsString() const {
  switch (Kind()) {
  case vkNull:
    return String();
  case vkBoolean:
    return BoolToStr(std::get<bool>(FData), true);
  case vkInteger:
    return IntToStr(std::get<int64_t>(FData));
  case vkFloat:
    return FloatToStr(std::get<double>(FData));
  case vkCurrency:
    return CurrToStr(std::get<Currency>(FData));
  case vkDateTime:
    return DateTimeToStr(std::get<TDateValue>(FData).Value);
  case vkString:
    return std::get<String>(FData);
  }
  return String();
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TField, false) {
  // Registers the published properties and events of every field together with their default
  // values: Alignment defaults to left, Visible to 1, and the flags to 0.
  P.Property("Alignment", &TField::GetAlignment, &TField::SetAlignment).Default(taLeftJustify);
  P.PropertyFn<String>(
       "DisplayLabel", [](const TField* F) { return F->FDisplayLabel; },
       [](TField* F, const String& V) { F->SetDisplayLabel(V); })
      .DefaultStr("");
  P.PropertyFn<Integer>(
       "DisplayWidth", [](const TField* F) { return F->FDisplayWidth; },
       [](TField* F, const Integer& V) { F->SetDisplayWidth(V); })
      .Default(0);
  P.Property("FieldName", &TField::GetFieldName, &TField::SetFieldName).DefaultStr("");
  P.Property("ReadOnly", &TField::GetReadOnly, &TField::SetReadOnly).Default(0);
  P.Property("Required", &TField::GetRequired, &TField::SetRequired).Default(0);
  P.Property("Visible", &TField::GetVisible, &TField::SetVisible).Default(1);
  P.Event("OnChange", &TField::OnChange, "TFieldNotifyEvent");
  P.Event("OnGetText", &TField::OnGetText, "TFieldGetTextEvent");
  P.Event("OnSetText", &TField::OnSetText, "TFieldSetTextEvent");
  P.Event("OnValidate", &TField::OnValidate, "TFieldNotifyEvent");
}

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
  // A field that belongs to no dataset has nothing to detach from.
  if (FDataSet) {
    // The dataset cannot keep an open record that refers to a field going away.
    if (FDataSet->GetActive()) FDataSet->Close();
    // FDataSet is tested again because Close has just run the dataset's own code before the field
    // unlinks itself.
    if (FDataSet) FDataSet->RemoveField(this);
  }
}

// FDataSet is not assigned here; the old dataset is left through RemoveField and the new one
// joined through AddField, and moving a field away from an open dataset fails in CheckInactive.
void TField::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    FDataSet->CheckInactive();
    FDataSet->RemoveField(this);
  }
  if (Value) Value->AddField(this);
}

void TField::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  // The name cannot change while the owning dataset is active, because CheckInactive rejects it; a
  // field with no dataset can be renamed freely.
  if (FDataSet) FDataSet->CheckInactive();
  FFieldName = Value;
}

// Returns -1 for a field without a dataset, otherwise its position in the dataset's field list.
int TField::GetIndex() const { return FDataSet ? FDataSet->GetFields()->IndexOf(this) : -1; }

void TField::SetSize(Integer Value) {
  if (Value == FSize) return;
  // Like the name, the size may only change while the dataset is closed.
  if (FDataSet) FDataSet->CheckInactive();
  FSize = Value;
}

void TField::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Visibility changes the layout, so true asks for deLayoutChange rather than a plain data
  // change.
  PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  PropertyChanged(false);
}

void TField::SetDisplayLabel(const String& Value) {
  // A label equal to the field name is stored as empty, so FDisplayLabel only ever holds a label
  // that differs from the name; setting "ID" on a field named "ID" clears it.
  const String New = Value == FFieldName ? String() : Value;
  if (New == FDisplayLabel) return;
  FDisplayLabel = New;
  PropertyChanged(true);
}

// A width of 0 or less means no width was set, and the class's DefaultDisplayWidth is used
// instead.
Integer TField::GetDisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }

void TField::SetDisplayWidth(Integer Value) {
  if (Value == FDisplayWidth) return;
  FDisplayWidth = Value;
  PropertyChanged(true);
}

// Notifies the dataset only while it is active; true sends deLayoutChange and false sends
// deDataSetChange.
void TField::PropertyChanged(bool LayoutAffected) {
  if (FDataSet && FDataSet->GetActive())
    FDataSet->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange);
}

bool TField::CanModify() const {
  // All four conditions must hold: the field is not read-only, is a data field, has a dataset, and
  // that dataset can itself be modified.
  return !FReadOnly && FFieldKind == fkData && FDataSet && FDataSet->CanModify();
}

const TFieldValue& TField::Data() const {
  // While FValidating is set, reads see that value in place of the dataset's stored data.
  if (FValidating) return *FValidating;
  return FDataSet ? FDataSet->GetFieldData(this) : NoValue;
}

void TField::WriteData(TFieldValue Value) {
  // Writes need a dataset, so a field without one raises a database error naming the field.
  if (!FDataSet) DatabaseError("Field '" + GetDisplayName() + "' has no dataset");
  FDataSet->SetFieldData(this, std::move(Value));
}

bool TField::IsNull() const { return Data().IsNull(); }
// Clearing writes a null value through the same path as any other write.
void TField::Clear() { WriteData(TFieldValue()); }

TFieldValue TField::GetValue() const { return Data(); }

// Sends each kind to the matching typed setter, so the field's own conversions and range checks
// apply; integers go through SetAsLargeInt so no 64-bit value is narrowed.
void TField::SetValue(const TFieldValue& Value) {
  switch (Value.Kind()) {
  case TFieldValue::vkNull:
    Clear();
    break;
  case TFieldValue::vkBoolean:
    SetAsBoolean(Value.AsBoolean());
    break;
  case TFieldValue::vkInteger:
    SetAsLargeInt(Value.AsInteger());
    break;
  case TFieldValue::vkFloat:
    SetAsFloat(Value.AsFloat());
    break;
  case TFieldValue::vkCurrency:
    SetAsCurrency(Value.AsCurrency());
    break;
  case TFieldValue::vkDateTime:
    SetAsDateTime(Value.AsDateTime());
    break;
  case TFieldValue::vkString:
    SetAsString(Value.AsString());
    break;
  }
}

// Raised by every typed accessor a field class does not support, naming the type that was asked
// for.
void TField::AccessError(const char* TypeName) const {
  DatabaseError("Cannot access field '" + GetDisplayName() + "' as type " + TypeName);
}

// The three numbers go through NumberText, so whole bounds print without decimals, as in "70000 is
// not a valid value ... 0 to 65535".
void TField::RangeError(long double Value, long double Min, long double Max) const {
  DatabaseError(NumberText(Value) + " is not a valid value for field '" + GetDisplayName() +
                "'. The allowed range is " + NumberText(Min) + " to " + NumberText(Max));
}

String TField::GetAsString() const { return Data().AsString(); }
// The base class only supports reading as string; each subclass replaces the setters and getters
// it can convert.
void TField::SetAsString(const String&) { AccessError("String"); }
Integer TField::GetAsInteger() const { AccessError("Integer"); }
void TField::SetAsInteger(Integer) { AccessError("Integer"); }
Int64 TField::GetAsLargeInt() const { AccessError("LargeInt"); }
void TField::SetAsLargeInt(Int64) { AccessError("LargeInt"); }
double TField::GetAsFloat() const { AccessError("Float"); }
void TField::SetAsFloat(double) { AccessError("Float"); }
// Currency is routed through the float accessors, so a class that supports floats also supports
// currency without overriding these two.
Currency TField::GetAsCurrency() const { return Currency::FromExtended(GetAsFloat()); }
void TField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
TDateTime TField::GetAsDateTime() const { AccessError("DateTime"); }
void TField::SetAsDateTime(TDateTime) { AccessError("DateTime"); }
bool TField::GetAsBoolean() const { AccessError("Boolean"); }
void TField::SetAsBoolean(bool) { AccessError("Boolean"); }

// Without an override the edit text and the display text are both the plain string value.
String TField::GetTextOf(bool) const { return GetAsString(); }

// An OnGetText handler replaces the formatting entirely; it starts from an empty Result and
// receives false because this is edit text.
String TField::GetText() const {
  String Result;
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), Result, false);
  else
    Result = GetTextOf(false);
  return Result;
}

// Same as GetText, but passes true so both the handler and GetTextOf produce display text.
String TField::GetDisplayText() const {
  String Result;
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), Result, true);
  else
    Result = GetTextOf(true);
  return Result;
}

// An OnSetText handler takes over the whole conversion; otherwise SetTextOf parses the text.
void TField::SetText(const String& Value) {
  if (OnSetText)
    OnSetText(this, Value);
  else
    SetTextOf(Value);
}

void TField::CheckRequired() const {
  // Fails only when Required is set and the current value is null.
  if (FRequired && IsNull()) DatabaseError("Field '" + GetDisplayName() + "' must have a value");
}

// Does nothing on a closed or missing dataset; the previous focus request is saved and put back
// after the event, so nested requests restore the outer one.
void TField::FocusControl() {
  if (!FDataSet || !FDataSet->GetActive()) return;
  TField* Saved = FDataSet->FFocusRequest;
  FDataSet->FFocusRequest = this;
  FDataSet->DataEvent(deFocusControl, this);
  FDataSet->FFocusRequest = Saved;
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TStringField, true) {
  // String fields publish Size with the same default of 20 that the constructor sets.
  P.Property("Size", &TStringField::GetSize, &TStringField::SetSize).Default(20);
}

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  SetSize(20);
}

String TStringField::GetAsString() const {
  const TFieldValue& V = Data();
  // A null value reads as an empty string.
  return V.IsNull() ? String() : V.AsString();
}

void TStringField::SetAsString(const String& Value) {
  // Text longer than Size is cut to its first Size characters: with Size 20, a 25-character string
  // keeps 20; a Size of 0 or less turns truncation off.
  WriteData(GetSize() > 0 && static_cast<Integer>(Value.size()) > GetSize()
                ? Value.substr(0, static_cast<size_t>(GetSize()))
                : Value);
}

// These numeric accessors parse or format the stored text, so reading a value such as "abc" as an
// integer throws.
Integer TStringField::GetAsInteger() const { return StrToInt(GetAsString()); }
void TStringField::SetAsInteger(Integer Value) { SetAsString(IntToStr(Value)); }
Int64 TStringField::GetAsLargeInt() const { return StrToInt64(GetAsString()); }
void TStringField::SetAsLargeInt(Int64 Value) { SetAsString(IntToStr(Value)); }
double TStringField::GetAsFloat() const { return static_cast<double>(StrToFloat(GetAsString())); }
void TStringField::SetAsFloat(double Value) { SetAsString(FloatToStr(Value)); }
bool TStringField::GetAsBoolean() const { return StrToBool(GetAsString()); }
void TStringField::SetAsBoolean(bool Value) { SetAsString(BoolToStr(Value, true)); }
TDateTime TStringField::GetAsDateTime() const { return StrToDateTime(GetAsString()); }
void TStringField::SetAsDateTime(TDateTime Value) { SetAsString(DateTimeToStr(Value)); }

VCL_IMPLEMENT_CLASS(TWideStringField, true) {}

// Behaves exactly like a string field and only reports a different data type.
TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) { SetDataType(ftWideString); }

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TNumericField, false) {
  P.Property("DisplayFormat", &TNumericField::GetDisplayFormat, &TNumericField::SetDisplayFormat)
      .DefaultStr("");
  P.Property("EditFormat", &TNumericField::GetEditFormat, &TNumericField::SetEditFormat).DefaultStr("");
}

// Numbers are right-aligned by default.
TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) { SetAlignment(taRightJustify); }

void TNumericField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& Value) {
  if (Value == FEditFormat) return;
  FEditFormat = Value;
  PropertyChanged(false);
}

// Display text always uses DisplayFormat; edit text uses EditFormat and falls back to
// DisplayFormat when EditFormat is empty.
const String& TNumericField::FormatFor(bool DisplayText) const {
  return DisplayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TIntegerField, true) {
  P.Property("MaxValue", &TIntegerField::GetMaxValue, &TIntegerField::SetMaxValue).Default(0);
  P.Property("MinValue", &TIntegerField::GetMinValue, &TIntegerField::SetMinValue).Default(0);
}

// The plain integer field accepts the full range of Integer.
TIntegerField::TIntegerField(TComponent* AOwner)
    : TIntegerField(AOwner, ftInteger, std::numeric_limits<Integer>::min(),
                    std::numeric_limits<Integer>::max()) {}

// The subclasses pass their own type and hard range here, for example Smallint with -32768 to
// 32767.
TIntegerField::TIntegerField(TComponent* AOwner, TFieldType Type, Int64 MinRange, Int64 MaxRange)
    : TNumericField(AOwner), FMinRange(MinRange), FMaxRange(MaxRange) {
  SetDataType(Type);
}

void TIntegerField::CheckRange(long double Value) const {
  // The type range is checked first, then MinValue and MaxValue, but only when at least one of
  // them is non-zero: 0 and 0 means no user limit, so a range of exactly 0 to 0 cannot be set.
  if (Value < FMinRange || Value > FMaxRange) RangeError(Value, FMinRange, FMaxRange);
  if ((FMinValue != 0 || FMaxValue != 0) && (Value < FMinValue || Value > FMaxValue))
    RangeError(Value, FMinValue, FMaxValue);
}

Int64 TIntegerField::GetAsLargeInt() const { return Data().AsInteger(); }
// The 64-bit value is narrowed by a plain cast without a range check.
Integer TIntegerField::GetAsInteger() const { return static_cast<Integer>(GetAsLargeInt()); }
double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }
Currency TIntegerField::GetAsCurrency() const { return Currency::FromInt(GetAsLargeInt()); }
bool TIntegerField::GetAsBoolean() const { return GetAsLargeInt() != 0; }

String TIntegerField::GetAsString() const {
  const TFieldValue& V = Data();
  // A null value reads as an empty string, not "0".
  return V.IsNull() ? String() : IntToStr(V.AsInteger());
}

void TIntegerField::SetAsLargeInt(Int64 Value) {
  CheckRange(static_cast<long double>(Value));
  WriteData(TFieldValue(static_cast<long long>(Value)));
}

void TIntegerField::SetAsInteger(Integer Value) { SetAsLargeInt(Value); }

// NaN and infinities are rejected before rounding; finite values round half to even, so 2.5 stores
// 2, then pass the range check.
void TIntegerField::SetAsFloat(double Value) {
  if (!std::isfinite(Value)) InvalidText(FloatToStr(Value), "integer value");
  const long double R = RoundEven(Value);
  CheckRange(R);
  WriteData(TFieldValue(static_cast<long long>(R)));
}

void TIntegerField::SetAsCurrency(Currency Value) {
  // Currency is rounded the same way, so 1.5 becomes 2 and 2.5 becomes 2.
  const long double R = RoundEven(Value.ToExtended());
  CheckRange(R);
  WriteData(TFieldValue(static_cast<long long>(R)));
}

void TIntegerField::SetAsBoolean(bool Value) { SetAsLargeInt(Value ? 1 : 0); }

void TIntegerField::SetAsString(const String& Value) {
  // An empty string clears the field rather than storing 0.
  if (Value.empty()) {
    Clear();
    return;
  }
  Int64 I = 0;
  // Text that is not an integer throws EConvertError; valid text still passes the range check in
  // SetAsLargeInt.
  if (!TryStrToInt64(Value, I)) InvalidText(Value, "integer value");
  SetAsLargeInt(I);
}

String TIntegerField::GetTextOf(bool DisplayText) const {
  const TFieldValue& V = Data();
  if (V.IsNull()) return String();
  const String& Fmt = FormatFor(DisplayText);
  // With a format, the integer is shown through FormatFloat, so a format such as "#,##0" can group
  // digits.
  return Fmt.empty() ? IntToStr(V.AsInteger()) : FormatFloat(Fmt, static_cast<Extended>(V.AsInteger()));
}

VCL_IMPLEMENT_CLASS(TSmallintField, true) {}
TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint, -32768, 32767) {}

VCL_IMPLEMENT_CLASS(TWordField, true) {}
// Word fields accept only 0 to 65535, so setting 70000 or -1 raises a range error.
TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord, 0, 65535) {}

VCL_IMPLEMENT_CLASS(TAutoIncField, true) {}
TAutoIncField::TAutoIncField(TComponent* AOwner)
    : TIntegerField(AOwner, ftAutoInc, std::numeric_limits<Integer>::min(),
                    std::numeric_limits<Integer>::max()) {}

VCL_IMPLEMENT_CLASS(TLargeintField, true) {
  // The large-integer field publishes its own 64-bit MinValue and MaxValue accessors under the
  // same property names.
  P.Property("MaxValue", &TLargeintField::GetLargeMaxValue, &TLargeintField::SetLargeMaxValue).Default(0);
  P.Property("MinValue", &TLargeintField::GetLargeMinValue, &TLargeintField::SetLargeMinValue).Default(0);
}

TLargeintField::TLargeintField(TComponent* AOwner)
    : TIntegerField(AOwner, ftLargeint, std::numeric_limits<Int64>::min(),
                    std::numeric_limits<Int64>::max()) {}

// Narrowing to Integer is checked here: 3000000000 raises a range error naming the Integer bounds.
Integer TLargeintField::GetAsInteger() const {
  const Int64 V = GetAsLargeInt();
  if (V < std::numeric_limits<Integer>::min() || V > std::numeric_limits<Integer>::max())
    RangeError(V, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
  return static_cast<Integer>(V);
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFloatField, true) {
  // Precision defaults to 15, the highest value SetPrecision allows.
  P.Property("Currency", &TFloatField::GetCurrency, &TFloatField::SetCurrency).Default(0);
  P.Property("MaxValue", &TFloatField::GetMaxValue, &TFloatField::SetMaxValue).DefaultFloat(0);
  P.Property("MinValue", &TFloatField::GetMinValue, &TFloatField::SetMinValue).DefaultFloat(0);
  P.Property("Precision", &TFloatField::GetPrecision, &TFloatField::SetPrecision).Default(15);
}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftFloat); }

void TFloatField::SetCurrency(bool Value) {
  if (Value == FCurrency) return;
  FCurrency = Value;
  PropertyChanged(false);
}

void TFloatField::SetPrecision(Integer Value) {
  // Precision is clamped to 2 through 15: 0 becomes 2 and 20 becomes 15, and the clamped value is
  // then compared with the current one.
  Value = Value < 2 ? 2 : (Value > 15 ? 15 : Value);
  if (Value == FPrecision) return;
  FPrecision = Value;
  PropertyChanged(false);
}

double TFloatField::GetAsFloat() const { return Data().AsFloat(); }

Int64 TFloatField::GetAsLargeInt() const {
  const long double R = RoundEven(GetAsFloat());
  // The negated test also rejects NaN, because any comparison with NaN is false; the upper bound
  // is exclusive because 2^63 itself does not fit in Int64.
  if (!(R >= -9223372036854775808.0L && R < 9223372036854775808.0L))
    RangeError(R, static_cast<long double>(std::numeric_limits<Int64>::min()),
               static_cast<long double>(std::numeric_limits<Int64>::max()));
  return static_cast<Int64>(R);
}

Integer TFloatField::GetAsInteger() const {
  // Rounds half to even before the Integer range check, so 2.5 reads as 2.
  const long double R = RoundEven(GetAsFloat());
  if (R < std::numeric_limits<Integer>::min() || R > std::numeric_limits<Integer>::max())
    RangeError(R, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
  return static_cast<Integer>(R);
}

Currency TFloatField::GetAsCurrency() const { return Currency::FromExtended(GetAsFloat()); }

String TFloatField::GetAsString() const {
  const TFieldValue& V = Data();
  return V.IsNull() ? String() : FloatToStr(V.AsFloat());
}

void TFloatField::SetAsFloat(double Value) {
  // As with integers, MinValue and MaxValue of 0 and 0 mean no limit.
  if ((FMinValue != 0 || FMaxValue != 0) && (Value < FMinValue || Value > FMaxValue))
    RangeError(Value, FMinValue, FMaxValue);
  WriteData(TFieldValue(Value));
}

void TFloatField::SetAsInteger(Integer Value) { SetAsFloat(Value); }
void TFloatField::SetAsLargeInt(Int64 Value) { SetAsFloat(static_cast<double>(Value)); }
void TFloatField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }

void TFloatField::SetAsString(const String& Value) {
  // An empty string clears the field; other text must parse as a float or EConvertError is thrown.
  if (Value.empty()) {
    Clear();
    return;
  }
  Extended F = 0;
  if (!TryStrToFloat(Value, F)) InvalidText(Value, "floating point value");
  SetAsFloat(static_cast<double>(F));
}

String TFloatField::GetTextOf(bool DisplayText) const {
  const TFieldValue& V = Data();
  if (V.IsNull()) return String();
  const String& Fmt = FormatFor(DisplayText);
  // An explicit format wins; otherwise the Currency flag selects currency style for display and
  // fixed style for editing, both with the locale's currency decimals.
  if (!Fmt.empty()) return FormatFloat(Fmt, V.AsFloat());
  if (FCurrency)
    return FloatToStrF(V.AsFloat(), DisplayText ? ffCurrency : ffFixed, FPrecision,
                       FormatSettings.CurrencyDecimals);
  return FloatToStrF(V.AsFloat(), ffGeneral, FPrecision, 0);
}

VCL_IMPLEMENT_CLASS(TCurrencyField, true) {}

// A currency field is a float field whose Currency flag starts as true.
TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBCDField, true) {
  P.Property("Currency", &TBCDField::GetCurrency, &TBCDField::SetCurrency).Default(0);
  // MinValue and MaxValue are registered without a default.
  P.Property("MaxValue", &TBCDField::GetMaxValue, &TBCDField::SetMaxValue);
  P.Property("MinValue", &TBCDField::GetMinValue, &TBCDField::SetMinValue);
  P.Property("Precision", &TBCDField::GetPrecision, &TBCDField::SetPrecision).Default(0);
  P.Property("Size", &TBCDField::GetSize, &TBCDField::SetSize).Default(4);
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftBCD);
  // Size holds the number of decimal places kept, 4 by default.
  SetSize(4);
}

void TBCDField::SetCurrency(bool Value) {
  if (Value == FCurrency) return;
  FCurrency = Value;
  PropertyChanged(false);
}

Currency TBCDField::GetAsCurrency() const { return Data().AsCurrency(); }
double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }
Int64 TBCDField::GetAsLargeInt() const { return static_cast<Int64>(RoundEven(GetAsCurrency().ToExtended())); }

Integer TBCDField::GetAsInteger() const {
  const Int64 V = GetAsLargeInt();
  if (V < std::numeric_limits<Integer>::min() || V > std::numeric_limits<Integer>::max())
    RangeError(V, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
  return static_cast<Integer>(V);
}

String TBCDField::GetAsString() const {
  const TFieldValue& V = Data();
  return V.IsNull() ? String() : CurrToStr(V.AsCurrency());
}

void TBCDField::SetAsCurrency(Currency Value) {
  // Keep Size decimal places: round the ten-thousandths half away from zero.
  const Integer Places = GetSize() < 0 ? 0 : (GetSize() > 4 ? 4 : GetSize());
  int64_t Step = 1;
  for (Integer I = Places; I < 4; ++I) Step *= 10;
  if (Step > 1) {
    // C++ remainder keeps the sign of the value; with Step 100, raw 12350 gives Rest 50 and rounds
    // up to 12400, while -12350 gives Rest -50 and rounds down to -12400, which is half away from
    // zero.
    const int64_t Rest = Value.Value % Step;
    int64_t Raw = Value.Value - Rest;
    if (Rest * 2 >= Step) Raw += Step;
    if (Rest * 2 <= -Step) Raw -= Step;
    Value = Currency::FromRaw(Raw);
  }
  // The range is checked after rounding, and 0 to 0 again means no limit.
  if ((FMinValue.Value != 0 || FMaxValue.Value != 0) && (Value < FMinValue || Value > FMaxValue))
    DatabaseError(CurrToStr(Value) + " is not a valid value for field '" + GetDisplayName() +
                  "'. The allowed range is " + CurrToStr(FMinValue) + " to " + CurrToStr(FMaxValue));
  WriteData(TFieldValue(Value));
}

void TBCDField::SetAsFloat(double Value) {
  // NaN and infinities cannot become Currency, so they are rejected first.
  if (!std::isfinite(Value)) InvalidText(FloatToStr(Value), "floating point value");
  SetAsCurrency(Currency::FromExtended(Value));
}

void TBCDField::SetAsInteger(Integer Value) { SetAsCurrency(Currency::FromInt(Value)); }
void TBCDField::SetAsLargeInt(Int64 Value) { SetAsCurrency(Currency::FromInt(Value)); }

void TBCDField::SetAsString(const String& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  Currency C;
  // The error text says "floating point value" even for BCD input.
  if (!TryStrToCurr(Value, C)) InvalidText(Value, "floating point value");
  SetAsCurrency(C);
}

String TBCDField::GetTextOf(bool DisplayText) const {
  const TFieldValue& V = Data();
  if (V.IsNull()) return String();
  const String& Fmt = FormatFor(DisplayText);
  // An explicit format goes through FormatCurr; otherwise the Currency flag picks currency or
  // fixed style, and without it CurrToStr is used.
  if (!Fmt.empty()) return FormatCurr(Fmt, V.AsCurrency());
  if (FCurrency)
    return CurrToStrF(V.AsCurrency(), DisplayText ? ffCurrency : ffFixed, FormatSettings.CurrencyDecimals);
  return CurrToStr(V.AsCurrency());
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBooleanField, true) {
  P.Property("DisplayValues", &TBooleanField::GetDisplayValues, &TBooleanField::SetDisplayValues)
      .DefaultStr("True;False");
}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBoolean); }

void TBooleanField::SetDisplayValues(const String& Value) {
  if (Value == FDisplayValues) return;
  // An empty value falls back to "True;False"; the text before the first ';' is the true text and
  // the rest is the false text, so "Yes;No" gives "Yes" and "No", and "Y" gives an empty false
  // text.
  FDisplayValues = Value.empty() ? String("True;False") : Value;
  const auto Sep = FDisplayValues.find(';');
  FTrueText = FDisplayValues.substr(0, Sep);
  FFalseText = Sep == String::npos ? String() : FDisplayValues.substr(Sep + 1);
  PropertyChanged(false);
}

Integer TBooleanField::DefaultDisplayWidth() const {
  // The default width is the longer of the two texts: "Yes;No" gives 3.
  return static_cast<Integer>(std::max(FTrueText.size(), FFalseText.size()));
}

bool TBooleanField::GetAsBoolean() const { return Data().AsBoolean(); }
Integer TBooleanField::GetAsInteger() const { return GetAsBoolean() ? 1 : 0; }
void TBooleanField::SetAsBoolean(bool Value) { WriteData(TFieldValue(Value)); }
void TBooleanField::SetAsInteger(Integer Value) { SetAsBoolean(Value != 0); }

String TBooleanField::GetAsString() const {
  const TFieldValue& V = Data();
  if (V.IsNull()) return String();
  // Read values show the configured texts, not "True" or "False".
  return V.AsBoolean() ? FTrueText : FFalseText;
}

void TBooleanField::SetAsString(const String& Value) {
  // An empty string means false when the false text is empty, true when the true text is empty,
  // and null otherwise.
  if (Value.empty()) {
    if (FFalseText.empty())
      SetAsBoolean(false);
    else if (FTrueText.empty())
      SetAsBoolean(true);
    else
      Clear();
    return;
  }
  // Input matches any leading part of a text, ignoring case, and the false text is tried first:
  // with "Yes;No", "n" gives false and "ye" gives true, while "yess" is longer than "Yes" and
  // fails.
  if (AnsiSameText(Value, FFalseText.substr(0, Value.size())))
    SetAsBoolean(false);
  else if (AnsiSameText(Value, FTrueText.substr(0, Value.size())))
    SetAsBoolean(true);
  else
    throw EConvertError("'" + Value + "' is not a valid boolean value for field '" + GetDisplayName() + "'");
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDateTimeField, true) {
  P.Property("DisplayFormat", &TDateTimeField::GetDisplayFormat, &TDateTimeField::SetDisplayFormat)
      .DefaultStr("");
}

TDateTimeField::TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

// Date and time fields reuse this class and differ only in the data type passed here.
TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType Type) : TField(AOwner) { SetDataType(Type); }

void TDateTimeField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

TDateTime TDateTimeField::GetAsDateTime() const { return Data().AsDateTime(); }
double TDateTimeField::GetAsFloat() const { return GetAsDateTime(); }

void TDateTimeField::SetAsDateTime(TDateTime Value) {
  // Values outside MinDateTime up to the end of the MaxDateTime day are rejected, as are NaN and
  // infinities; the message says "time" for time fields and "date" otherwise.
  if (!std::isfinite(Value) || Value < MinDateTime || Value >= MaxDateTime + 1)
    InvalidText(FloatToStr(Value), GetDataType() == ftTime ? "time" : "date");
  // Dates keep only the whole day and times only the absolute fraction: 45000.75 stores 45000 in a
  // date field and 0.75 in a time field, and -1.25 stores 0.25 as a time.
  if (GetDataType() == ftDate) Value = static_cast<double>(Int(Value));
  if (GetDataType() == ftTime) Value = std::fabs(static_cast<double>(Frac(Value)));
  WriteData(TFieldValue::FromDateTime(Value));
}

void TDateTimeField::SetAsFloat(double Value) { SetAsDateTime(Value); }

// The string value is the same as the edit text.
String TDateTimeField::GetAsString() const { return GetTextOf(false); }

void TDateTimeField::SetAsString(const String& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  TDateTime D = 0;
  // The parser matches the data type, so a date field rejects a time-only string and the error
  // names the expected form.
  switch (GetDataType()) {
  case ftDate:
    if (!TryStrToDate(Value, D)) InvalidText(Value, "date");
    break;
  case ftTime:
    if (!TryStrToTime(Value, D)) InvalidText(Value, "time");
    break;
  default:
    if (!TryStrToDateTime(Value, D)) InvalidText(Value, "date and time");
    break;
  }
  SetAsDateTime(D);
}

String TDateTimeField::GetTextOf(bool DisplayText) const {
  const TFieldValue& V = Data();
  if (V.IsNull()) return String();
  // DisplayFormat applies only to display text; edit text always uses the locale formats below.
  if (DisplayText && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, V.AsDateTime());
  switch (GetDataType()) {
  case ftDate:
    return FormatDateTime(FormatSettings.ShortDateFormat, V.AsDateTime());
  case ftTime:
    return FormatDateTime(FormatSettings.LongTimeFormat, V.AsDateTime());
  default:
    // Date-time fields use the "c" format specifier.
    return FormatDateTime("c", V.AsDateTime());
  }
}

VCL_IMPLEMENT_CLASS(TDateField, true) {}
TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}

VCL_IMPLEMENT_CLASS(TTimeField, true) {}
TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}

// ---------------------------------------------------------------------------------------------

TClass DefaultFieldClass(TFieldType DataType) {
  // Maps a field data type to the class built for it; fixed-size strings share the string field
  // class, and types without a class give nullptr.
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    return TStringField::StaticClass();
  case ftWideString:
    return TWideStringField::StaticClass();
  case ftSmallint:
    return TSmallintField::StaticClass();
  case ftInteger:
    return TIntegerField::StaticClass();
  case ftWord:
    return TWordField::StaticClass();
  case ftLargeint:
    return TLargeintField::StaticClass();
  case ftAutoInc:
    return TAutoIncField::StaticClass();
  case ftBoolean:
    return TBooleanField::StaticClass();
  case ftFloat:
    return TFloatField::StaticClass();
  case ftCurrency:
    return TCurrencyField::StaticClass();
  case ftBCD:
    return TBCDField::StaticClass();
  case ftDate:
    return TDateField::StaticClass();
  case ftTime:
    return TTimeField::StaticClass();
  case ftDateTime:
    return TDateTimeField::StaticClass();
  default:
    return nullptr;
  }
}

} // namespace vcl
