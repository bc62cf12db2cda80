/*
 * Implements the data-aware numeric edits: a base that holds an integer and a floating-point value
 * with their display options, and two integer edits that differ only in whether "-" may be typed.
 * Each option setter stores its value and redraws through DisplayText, which formats FIntValue
 * with the qbase conversion routines and writes the text. DataChange reads the field into
 * FIntValue and UpdateData writes it back. Convert2Value parses the typed text into FIntValue,
 * leniently while typing and strictly during the exit sequence. KeyPress catches the sign and
 * decimal keys so that they act on the whole value.
 */
#include "runtime/DbNumEdit.h"

#include "qbase5/VYKConvert.h"
#include "vcl/Windows.h"

namespace qdb {

using namespace vcl;

namespace {
// Message given when SetDataField or ActiveChange meets a field that IsIntegerField refuses.
const char* const IntegerFieldsOnly = "Only Integer type Fields permitted.";

// Negation that wraps for the smallest value instead of overflowing.
Int64 Negated(Int64 Value) { return static_cast<Int64>(0 - static_cast<uint64_t>(Value)); }

// Builds the set of keys an integer edit accepts. For example, WithMinus false with a ","
// separator gives the digits, "+" and ",". The decimal separator is never included, so the decimal
// branch of KeyPress is not reached from these edits.
TCharSet NumberChars(bool WithMinus) {
  TCharSet Set = TCharSet::Range('0', '9');
  // "+" is always accepted, even by the positive-only edit, because the sign key changes the value
  // instead of being typed.
  Set.Include('+');
  if (WithMinus) Set.Include('-');
  // Taken once, at construction: a later change of the locale setting is not followed.
  if (FormatSettings.ThousandSeparator != 0) Set.Include(FormatSettings.ThousandSeparator);
  return Set;
}
} // namespace

TVYKDbBaseNumericEdit::TVYKDbBaseNumericEdit(TComponent* AOwner) : TVYKDbBaseEdit(AOwner) {}

// Each option setter returns early when the value is unchanged, so only a real change redraws.
void TVYKDbBaseNumericEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetDecimalPlaces(Byte Value) {
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetShowPosSign(bool Value) {
  if (Value == FShowPosSign) return;
  FShowPosSign = Value;
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetShowThousandSeparators(bool Value) {
  if (Value == FShowThousandSeparators) return;
  FShowThousandSeparators = Value;
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetZeroPad(bool Value) {
  if (Value == FZeroPad) return;
  FZeroPad = Value;
  DisplayText();
}

// AsInteger and AsInt64 leave the modification mark to the text change their display causes.
void TVYKDbBaseNumericEdit::SetAsInteger(Integer Value) {
  // The null test means that assigning the stored value still takes effect on a null edit. A null
  // edit holding 0 that receives SetAsInteger(0) becomes non-null and shows "0".
  if (static_cast<Int64>(Value) == FIntValue && !GetNull()) return;
  FIntValue = Value;
  SetNull(false);
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetAsInt64(Int64 Value) {
  if (Value == FIntValue && !GetNull()) return;
  FIntValue = Value;
  SetNull(false);
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetAsLongWord(Cardinal Value) {
  if (static_cast<Int64>(Value) == FIntValue && !GetNull()) return;
  FIntValue = static_cast<Int64>(Value);
  // Unlike AsInteger and AsInt64, this setter marks the record modified itself before redrawing.
  GetDataLink()->Modified();
  SetNull(false);
  DisplayText();
}

void TVYKDbBaseNumericEdit::SetFloatValue(Extended Value) {
  if (Value == FFloatValue && !GetNull()) return;
  FFloatValue = Value;
  GetDataLink()->Modified();
  SetNull(false);
  DisplayText();
}

void TVYKDbBaseNumericEdit::KeyPress(Char& Key) {
  const bool SignKey = Key == '+' || Key == '-';
  // Only a permitted key that is a sign or the decimal separator is handled here, and an empty set
  // disables this handling. In TVYKDbPosEdit "-" is not permitted, so it goes straight to the
  // inherited handler.
  if (!FPermittedChars.Empty() && FPermittedChars.Contains(Key) &&
      (SignKey || Key == FormatSettings.DecimalSeparator)) {
    // A sign key changes the value at once, so the dataset goes into edit mode first: the change
    // must not be undone by the record reload that entering edit mode causes later, and the
    // selection can only be deleted once the window is writable. A field that refuses editing
    // keeps its value.
    if (GetField() && !GetDataLink()->Edit()) {
      // A zero key is swallowed, so the inherited handler inserts nothing.
      Key = 0;
    } else if (Key == '+') {
      if (FUseSignToggling) FShowPosSign = !FShowPosSign;
      ClearSelection();
      // On an empty text, "+" is typed as a character only while plus signs are shown, and is
      // swallowed otherwise.
      if (!GetStrValue().empty()) {
        // The text is parsed first, so the sign applies to what was typed and not to an older
        // FIntValue.
        Convert2Value();
        // Negated lets INT64_MIN wrap to itself instead of overflowing.
        if (FIntValue < 0) FIntValue = Negated(FIntValue);
        if (FFloatValue < 0) FFloatValue = FFloatValue * -1;
        Key = 0;
        DisplayText();
      } else if (!FShowPosSign) {
        Key = 0;
      }
    } else if (Key == '-') {
      ClearSelection();
      if (!GetStrValue().empty()) {
        Convert2Value();
        // With toggling, each "-" flips the sign: 5, then -5, then 5. Without toggling, -5 stays
        // -5. Zero stays 0 in both cases.
        if (FUseSignToggling || FIntValue > 0) FIntValue = Negated(FIntValue);
        if (FUseSignToggling || FFloatValue > 0) FFloatValue = FFloatValue * -1;
        Key = 0;
        DisplayText();
      }
    } else {
      ClearSelection();
      // The check runs after ClearSelection, so typing over a selected separator is allowed. A
      // second separator beeps and is dropped.
      if (GetText().find(FormatSettings.DecimalSeparator) != String::npos) {
        Key = 0;
        MessageBeep(0);
      }
    }
  }
  inherited::KeyPress(Key);
}

// The defaults match the field initializers, so properties left unchanged are not written to form
// files.
VCL_IMPLEMENT_CLASS(TVYKDbBaseNumericEdit, false) {
  using T = TVYKDbBaseNumericEdit;
  P.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ShowPosSign", &T::GetShowPosSign, &T::SetShowPosSign).Default(false);
  P.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  P.Property("UseSignToggling", &T::GetUseSignToggling, &T::SetUseSignToggling).Default(true);
  P.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
  // Published by the floating-point edits.
  P.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(4).Unpublished();
}

TVYKDbPosEdit::TVYKDbPosEdit(TComponent* AOwner) : TVYKDbBaseNumericEdit(AOwner) {
  FPermittedChars = NumberChars(false);
  DisplayText();
}

void TVYKDbPosEdit::DisplayText() {
  if (GetNull()) {
    TVYKDbBaseEdit::DisplayText();
    return;
  }
  {
    // These scoped values set the global blank and plus-sign switches that Int2EStr and Int2CEStr
    // read. The braces restore the switches once the text is built.
    qbase::TVYKScopedValue<bool> Blank(qbase::VYKBlankWhenZero, FBlankWhenZero);
    qbase::TVYKScopedValue<bool> PosSign(qbase::VYKNumPosSign, FShowPosSign);
    String S = FShowThousandSeparators ? qbase::Int2CEStr(FIntValue) : qbase::Int2EStr(FIntValue);
    const Integer MaxLen = GetMaxLength();
    // Zero padding needs a MaxLength. The sign is removed, the digits are padded to one less than
    // MaxLength, and the sign is put back. With MaxLength 6, -42 gives "42", then "00042", then
    // "-00042".
    if (FZeroPad && MaxLen > 0) {
      const bool Signed = FIntValue < 0 || (FIntValue > 0 && FShowPosSign);
      Integer Width = MaxLen;
      if (Signed) {
        Width = MaxLen - 1;
        S = qbase::RightAfterStr(S, 1);
      }
      // The width travels as one byte, as the padding routine takes it.
      S = qbase::PadChLeftStr(S, '0', static_cast<Byte>(Width));
      if (FIntValue < 0)
        S = "-" + S;
      else if (FIntValue > 0 && FShowPosSign)
        S = "+" + S;
    }
    SetStrValue(S);
  }
  // The colour follows the value, and a repaint happens only when the colour actually changes.
  const TColor FontColor = FIntValue < 0 ? GetColorFontNeg() : GetColorFontPos();
  if (GetFont()->GetColor() != FontColor) {
    GetFont()->SetColor(FontColor);
    Invalidate();
  }
}

void TVYKDbPosEdit::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

void TVYKDbPosEdit::ActiveChange(TObject*) {
  CheckActiveField(&TVYKDbBaseEdit::IsIntegerField, IntegerFieldsOnly);
}

// The whole 64-bit value travels through AsLargeInt, so a large-integer field keeps values beyond
// 32 bits, and a narrower field refuses a value outside its range instead of receiving its low
// 32 bits.
void TVYKDbPosEdit::DataChange(TObject*) {
  if (TField* Field = GetField()) {
    SetNull(Field->IsNull());
    // A null field is held as 0.
    FIntValue = GetNull() ? 0 : Field->GetAsLargeInt();
    DisplayText();
  } else {
    // With no field, the text is the component name at design time and empty at run time.
    SetStrValue(IsDesigning() ? GetName() : String());
  }
}

void TVYKDbPosEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  // The field is written only when its value differs, so an unchanged value does not change the
  // field.
  if (Field && Field->GetAsLargeInt() != FIntValue) Field->SetAsLargeInt(FIntValue);
}

void TVYKDbPosEdit::Convert2Value() {
  if (GetNull()) return;
  const String S = GetStrValue();
  // During the exit sequence a conversion error propagates. While typing, the text counts as 0.
  if (FExitConversion) {
    FIntValue = qbase::Str2Int64(S);
  } else {
    try {
      FIntValue = qbase::Str2Int64(S);
    } catch (const EConvertError&) { FIntValue = 0; }
  }
  // The record is marked modified after every conversion, even when the value did not change.
  GetDataLink()->Modified();
}

void TVYKDbPosEdit::DoExitStart() {
  // FExitConversion is true only while the inherited exit sequence runs, and it is restored when
  // this scope ends.
  qbase::TVYKScopedValue<bool> Strict(FExitConversion, true);
  inherited::DoExitStart();
}

void TVYKDbPosEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  FBoundsError = 0;
  // With bounds 1 to 10, a value of 0 sets error 1 and a value of 11 sets error 2. The Integer
  // bounds are widened to compare with the 64-bit value.
  if (FIntValue < static_cast<Int64>(FBoundLower))
    FBoundsError = 1;
  else if (FIntValue > static_cast<Int64>(FBoundUpper))
    FBoundsError = 2;
  if (FBoundsError == 0) return;
  ReportBoundsError(qbase::Int2EStr(FBoundLower), qbase::Int2EStr(FBoundUpper));
}

VCL_IMPLEMENT_CLASS(TVYKDbPosEdit, true) {
  using T = TVYKDbPosEdit;
  // The value properties come from the field, so they are kept out of form files.
  P.Property("AsInteger", &T::GetAsInteger, &T::SetAsInteger).NotStored();
  P.Property("AsInt64", &T::GetAsInt64, &T::SetAsInt64).NotStored();
  P.Property("AsLongWord", &T::GetAsLongWord, &T::SetAsLongWord).NotStored();
  P.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower).Default(0);
  P.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper).Default(0);
}

TVYKDbIntEdit::TVYKDbIntEdit(TComponent* AOwner) : TVYKDbPosEdit(AOwner) {
  FPermittedChars = NumberChars(true);
  DisplayText();
}

VCL_IMPLEMENT_CLASS(TVYKDbIntEdit, true) {}

namespace {
// Registers the two concrete edits when the module loads, so streaming can create them by class
// name.
const bool Registered = [] {
  RegisterClasses({TVYKDbPosEdit::StaticClass(), TVYKDbIntEdit::StaticClass()});
  return true;
}();
} // namespace

} // namespace qdb
