#pragma once
// Number formatters and parsers of the data-entry controls, and small text helpers.
//
// The formatters read VYKBlankWhenZero (a zero value gives an empty text) and VYKNumPosSign (a
// positive value gets a leading "+"); the "C" forms group the integer digits with
// vcl::FormatSettings.ThousandSeparator. Every parser accepts every text its formatter produces
// under the same vcl::FormatSettings, including the empty text of a blank zero.

#include "qbase5/VYKTypes.h"

namespace qbase {

// Decimal text of a 64-bit integer: "-1234", "+1234" (with VYKNumPosSign), "" for 0 (with
// VYKBlankWhenZero).
String Int2EStr(Int64 Value);
// The same with thousands separators: "-1,234".
String Int2CEStr(Int64 Value);

// Fixed-point text with DecimalPlaces places (0..18), rounded half away from zero:
// Float2EStr(-1234.5, 2) is "-1234.50". A value too large for 18 significant digits is written
// with an exponent. Zero is blank with VYKBlankWhenZero; "+" precedes positive values with
// VYKNumPosSign; a value that rounds to zero is written without a sign.
String Float2EStr(Extended Value, Byte DecimalPlaces);
// The same with thousands separators: "-1,234.50".
String Float2CEStr(Extended Value, Byte DecimalPlaces);
// Scientific notation with DecimalPlaces places in the mantissa and at least two exponent
// digits: SciFloat2EStr(1234.5, 2) is "1.23E+03". Blank zero with VYKBlankWhenZero; no plus
// sign, no thousands separators.
String SciFloat2EStr(Extended Value, Byte DecimalPlaces);

// Reads a number: blanks anywhere, thousands separators in the integer part, a leading or
// trailing "+" or "-", a "%" before or after the number (the number itself is returned, not
// divided by 100), the decimal separator of vcl::FormatSettings and an exponent (E+03). An empty
// or blank text is 0. Raises vcl::EConvertError "'x' is not a valid floating point value" for any
// other text.
Extended Str2Float(const String& S);
// Reads a whole number the same way (no decimal separator, no exponent). An empty or blank text
// is 0. Raises vcl::EConvertError "'x' is not a valid integer value" for other text and for
// numbers outside the 64-bit range.
Int64 Str2Int64(const String& S);
// Reads an unsigned whole number, blanks around it allowed. Answers 0 for a text that is no
// such number (also for a negative number); numbers above 65535 give 65535.
Word Str2Word(const String& S);

// S padded on the left with Ch to Len characters; a longer S is returned unchanged.
String PadChLeftStr(const String& S, Char Ch, Byte Len);
// S without its first Count characters ("" when S is not longer; S itself for Count <= 0).
String RightAfterStr(const String& S, Integer Count);
// Proper case: the first letter of every word upper case, the other letters lower case
// (Windows-1252 letters included). A word starts after any character that is neither a letter,
// a digit nor an apostrophe: "o'neil-SMITH 3RD" becomes "O'neil-Smith 3rd".
String VYKProperStr(const String& S);

} // namespace qbase
