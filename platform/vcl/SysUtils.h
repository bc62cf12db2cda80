#pragma once
// Runtime routines of the platform: text in Windows-1252, integers, the locale settings
// (TFormatSettings), dates and times, and the number formatters and parsers.
//
// Every routine that depends on the locale has two forms: one that reads the process-wide
// FormatSettings and one that takes an explicit TFormatSettings (safe to use from any thread).

#include "vcl/Types.h"

#include <array>
#include <concepts>
#include <initializer_list>
#include <string_view>

namespace vcl {

// ---------------------------------------------------------------------------------------------
// Locale settings

struct TFormatSettings {
  String CurrencyString;      // "$"
  Byte CurrencyFormat = 0;    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;     // 0..15, the classic negative currency layouts
  Char ThousandSeparator = 0; // 0 means no grouping
  Char DecimalSeparator = '.';
  Byte CurrencyDecimals = 2;
  Char DateSeparator = '/';
  Char TimeSeparator = ':';
  Char ListSeparator = ',';
  String ShortDateFormat;
  String LongDateFormat;
  String ShortTimeFormat;
  String LongTimeFormat;
  String TimeAMString;
  String TimePMString;
  std::array<String, 13> ShortMonthNames; // [1..12]; [0] unused
  std::array<String, 13> LongMonthNames;  // [1..12]; [0] unused
  std::array<String, 8> ShortDayNames;    // [1..7], 1 = Sunday; [0] unused
  std::array<String, 8> LongDayNames;     // [1..7], 1 = Sunday; [0] unused
  Word TwoDigitYearCenturyWindow = 50;
};

// The classic United States English settings (see docs/runtime.md for every value).
TFormatSettings DefaultFormatSettings();

// The settings every routine without an explicit TFormatSettings uses. Starts with
// DefaultFormatSettings(); programs may assign another locale's settings to it.
extern TFormatSettings FormatSettings;

// Fills Settings from a POSIX locale (e.g. "de_DE.UTF-8"), texts converted to Windows-1252 and
// formats mapped to the classic format strings. Returns false (Settings untouched) when the
// locale does not exist.
bool GetLocaleFormatSettings(const String& LocaleName, TFormatSettings& Settings);
// Same, raising EConvertError "Locale 'x' is not available" for an unknown locale.
TFormatSettings GetLocaleFormatSettings(const String& LocaleName);

struct TSysLocale {
  Integer DefaultLCID = 0x0409; // United States English
  Integer PriLangID = 0x09;
  Integer SubLangID = 0x01;
  bool FarEast = false; // a locale whose text input goes through an input method editor
  bool MiddleEast = false;
};
extern TSysLocale SysLocale;

// ---------------------------------------------------------------------------------------------
// Text (Windows-1252)

String Trim(const String& S);      // removes blanks and control characters (<= ' ') at both ends
String TrimLeft(const String& S);  // ... at the start
String TrimRight(const String& S); // ... at the end

String UpperCase(const String& S);                       // ASCII letters only
String LowerCase(const String& S);                       // ASCII letters only
Char UpCase(Char C);                                     // ASCII letters only
Integer CompareStr(const String& S1, const String& S2);  // byte order; <0, 0, >0
Integer CompareText(const String& S1, const String& S2); // ASCII letters case-insensitive
bool SameStr(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);

// Windows-1252 letters including the accented ones (and the few non-ASCII letters with a case
// pair in the code page such as Š/š, Œ/œ, Ž/ž, Ÿ/ÿ). ß and µ keep their form.
Char AnsiUpperChar(Char C);
Char AnsiLowerChar(Char C);
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
// Linguistic order of Windows-1252 text: letters sort by their base letter (e, é, è, ê next to
// each other), then by accent, then by case; digits before letters. <0, 0, >0.
Integer AnsiCompareStr(const String& S1, const String& S2);  // case-sensitive
Integer AnsiCompareText(const String& S1, const String& S2); // case-insensitive
bool AnsiSameStr(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);

// Exact conversion between Windows-1252 and UTF-8. Characters without a Windows-1252 form and
// invalid UTF-8 sequences become '?'. The five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to
// the control characters U+0081... (as the host's conversion tables do) and back.
String Utf8ToAnsi(std::string_view Utf8);
std::string AnsiToUtf8(std::string_view Ansi);

String StringOfChar(Char C, Integer Count);
String QuotedStr(const String& S);                 // 'It''s'
String AnsiQuotedStr(const String& S, Char Quote); // Quote doubled inside
// The classic 1-based helpers; out-of-range arguments are clipped as the classic routines do.
String Copy(const String& S, Integer Index, Integer Count);
Integer Pos(const String& SubStr, const String& S); // 0 when absent
void Delete(String& S, Integer Index, Integer Count);
void Insert(const String& Source, String& S, Integer Index);

enum TReplaceFlag : uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);

// ---------------------------------------------------------------------------------------------
// Integers

String IntToStr(Int64 Value); // covers Integer and Int64
String IntToHex(Int64 Value, Integer Digits);
// Accept optional blanks before the number, a sign, decimal digits or a hexadecimal number
// ($FF, 0xFF); raise EConvertError "'abc' is not a valid integer value" otherwise (also on overflow).
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);

String BoolToStr(bool B, bool UseBoolStrs = false); // "-1"/"0", or "True"/"False"
bool StrToBool(const String& S);                    // raises EConvertError "'x' is not a valid boolean value"
bool TryStrToBool(const String& S, bool& Value);

// ---------------------------------------------------------------------------------------------
// Format: the classic %-directives on a list of arguments.
//   Format("%d items at %.2f", {Count, Price})
// Directives: %[index:][-][width][.precision]type with type d u x s f e g n m p and %%; '*' takes
// width or precision from the arguments. A directive whose argument is missing or of the wrong
// kind raises EConvertError "Format 'x' invalid or incompatible with argument".

class TFormatArg {
public:
  enum class TKind : uint8_t { Integer, Float, Text, Currency };
  TFormatArg(Char C) : FKind(TKind::Text), FText(1, C) {}
  TFormatArg(bool B) : FKind(TKind::Integer), FInt(B ? 1 : 0) {}
  template <std::integral I>
  TFormatArg(I V) : FKind(TKind::Integer), FInt(static_cast<Int64>(V)), FUnsigned(std::is_unsigned_v<I>) {}
  template <std::floating_point F>
  TFormatArg(F V) : FKind(TKind::Float), FFloat(static_cast<Extended>(V)) {}
  TFormatArg(Currency V) : FKind(TKind::Currency), FCurr(V) {}
  TFormatArg(const char* S) : FKind(TKind::Text), FText(S ? S : "") {}
  TFormatArg(const String& S) : FKind(TKind::Text), FText(S) {}
  TFormatArg(std::string_view S) : FKind(TKind::Text), FText(S) {}

  TKind Kind() const { return FKind; }
  Int64 AsInt() const { return FInt; }
  bool IsUnsigned() const { return FUnsigned; }
  Extended AsFloat() const { return FFloat; }
  Currency AsCurrency() const { return FCurr; }
  const String& AsText() const { return FText; }

private:
  TKind FKind;
  Int64 FInt = 0;
  bool FUnsigned = false;
  Extended FFloat = 0;
  Currency FCurr;
  String FText;
};

String Format(const String& Fmt, std::initializer_list<TFormatArg> Args);
String Format(const String& Fmt, std::initializer_list<TFormatArg> Args, const TFormatSettings& Settings);

// ---------------------------------------------------------------------------------------------
// Dates and times. A TDateTime counts days since 1899-12-30; the fraction is the time of day,
// whatever the sign of the value (-1.25 is 1899-12-29 06:00).

constexpr Integer HoursPerDay = 24;
constexpr Integer MinsPerDay = HoursPerDay * 60;
constexpr Integer SecsPerDay = MinsPerDay * 60;
constexpr Integer MSecsPerDay = SecsPerDay * 1000;
constexpr Integer DateDelta = 693594;               // days from 0001-01-01 (day 1) to 1899-12-31
constexpr TDateTime MinDateTime = -693593.0;        // 0001-01-01
constexpr TDateTime MaxDateTime = 2958465.99999999; // 9999-12-31 23:59:59.999

bool IsLeapYear(Word Year);
Word DaysInAMonth(Word Year, Word Month); // 0 for a month outside 1..12

// Raise EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(Word Year, Word Month, Word Day);
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
// Also answers whether the year is a leap year and the day of the week (1 = Sunday).
bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
Word DayOfWeek(TDateTime Date); // 1 = Sunday .. 7 = Saturday

TDateTime Date(); // today, local time
TDateTime Time(); // the time of day, local time
TDateTime Now();  // both

Extended Int(Extended X);  // integer part, toward zero
Extended Frac(Extended X); // X - Int(X)

// Adds months, clamping the day to the length of the target month; keeps the time of day.
TDateTime IncMonth(TDateTime Date, Integer NumberOfMonths = 1);

// Specifiers (case-insensitive): c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t tt am/pm a/p ampm / : 'text' "text"; m right after h or hh means minutes.
String FormatDateTime(const String& Format, TDateTime DateTime);
String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& Settings);
String DateToStr(TDateTime Date);
String DateToStr(TDateTime Date, const TFormatSettings& Settings);
String TimeToStr(TDateTime Time);
String TimeToStr(TDateTime Time, const TFormatSettings& Settings);
String DateTimeToStr(TDateTime DateTime); // the time part is left out at midnight
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings);

// Parse with the order of day, month and year of ShortDateFormat and the separator DateSeparator;
// a missing year means the current year; two-digit years go through TwoDigitYearCenturyWindow.
// Raise EConvertError "'x' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const String& S);
TDateTime StrToDate(const String& S, const TFormatSettings& Settings);
TDateTime StrToTime(const String& S);
TDateTime StrToTime(const String& S, const TFormatSettings& Settings);
TDateTime StrToDateTime(const String& S);
TDateTime StrToDateTime(const String& S, const TFormatSettings& Settings);
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& Settings);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToDateDef(const String& S, TDateTime Default);
TDateTime StrToTimeDef(const String& S, TDateTime Default);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default);

// ---------------------------------------------------------------------------------------------
// Numbers. Every formatter rounds the exact binary value of its argument half away from zero, so
// 1.005 (stored just below 1.005) gives "1.00" and 0.125 (exact) gives "0.13" at two places.

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Precision: significant digits (1..18); Digits: exponent digits for ffGeneral/ffExponent,
// places after the decimal separator for ffFixed/ffNumber/ffCurrency (0..18).
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings);
String FloatToStr(Extended Value); // ffGeneral, 15 significant digits
String FloatToStr(Extended Value, const TFormatSettings& Settings);
// Sections "positive;negative;zero" of #, 0, '.', ',', E+ E- e+ e-, 'text' "text" and other characters.
String FormatFloat(const String& Format, Extended Value);
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings);

String CurrToStr(Currency Value); // ffGeneral, all significant places
String CurrToStr(Currency Value, const TFormatSettings& Settings);
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits);
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits, const TFormatSettings& Settings);
String FormatCurr(const String& Format, Currency Value);
String FormatCurr(const String& Format, Currency Value, const TFormatSettings& Settings);

// Accept optional blanks around the number, a sign, digits with DecimalSeparator, an exponent.
// Raise EConvertError "'x' is not a valid floating point value".
Extended StrToFloat(const String& S);
Extended StrToFloat(const String& S, const TFormatSettings& Settings);
Extended StrToFloatDef(const String& S, Extended Default);
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Extended& Value);
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Double& Value);
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& Settings);
Currency StrToCurr(const String& S);
Currency StrToCurr(const String& S, const TFormatSettings& Settings);
Currency StrToCurrDef(const String& S, Currency Default);
Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& Settings);
bool TryStrToCurr(const String& S, Currency& Value);
bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& Settings);

// The classic conversion of a text buffer; Currency values are read exactly (no binary detour),
// rounded half to even past four places as Currency arithmetic rounds.
bool TextToFloat(const Char* Buffer, Extended& Value);
bool TextToFloat(const Char* Buffer, Extended& Value, const TFormatSettings& Settings);
bool TextToFloat(const Char* Buffer, Currency& Value);
bool TextToFloat(const Char* Buffer, Currency& Value, const TFormatSettings& Settings);

} // namespace vcl
