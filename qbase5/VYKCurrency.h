#pragma once
// Money amounts: the suite's integer amounts in hundredths (TVYKCurrency, TVYKLongCurrency) and
// the platform's Currency (ten-thousandths).
//
// The formatters read VYKBlankWhenZero (a zero amount gives an empty text), VYKUseCurrencySymbol
// (with it false the amount is a plain number, "-" before a negative one), and otherwise place
// vcl::FormatSettings.CurrencyString by VYKCurrencyFormatType (non-negative amounts) and
// VYKNegativeFormatType (negative amounts). The "C" forms group the integer digits with
// vcl::FormatSettings.ThousandSeparator. Each parser reads every text of each formatter, for every
// placement and negative layout, with or without the currency string.

#include "qbase5/VYKTypes.h"

namespace qbase {

// Texts with DecimalPlaces places (0..18). Fewer places than the amount holds round half away
// from zero; more places append zeros.
String Currency2EStr(TVYKCurrency Value, Byte DecimalPlaces);
String Currency2EStr(TVYKLongCurrency Value, Byte DecimalPlaces);
String Currency2EStr(vcl::Currency Value, Byte DecimalPlaces);
String Currency2CEStr(TVYKCurrency Value, Byte DecimalPlaces);
String Currency2CEStr(TVYKLongCurrency Value, Byte DecimalPlaces);
String Currency2CEStr(vcl::Currency Value, Byte DecimalPlaces);

// The amount in currency units: 1234 gives 12.34.
Extended Currency2Float(TVYKCurrency Value);
Extended Currency2Float(TVYKLongCurrency Value);
// The nearest amount in hundredths, halves away from zero. Raises vcl::EOverflow
// "Currency value out of range" for NaN, infinities and values outside the type's range; never
// wraps. Float2VYKCurrency(Currency2Float(c)) == c for every amount c.
TVYKCurrency Float2VYKCurrency(Extended Value);
TVYKLongCurrency Float2VYKLongCurrency(Extended Value);

// Read an amount: blanks anywhere, the currency string before or after the number, thousands
// separators, the decimal separator, a sign before or after the number or the currency string,
// or parentheses around a negative amount. An empty or blank text is 0. Places beyond the type's
// precision round half away from zero. Raise vcl::EConvertError "'x' is not a valid currency
// value" for other text and vcl::EOverflow "Currency value out of range" for amounts beyond the
// type's range.
vcl::Currency Str2Currency(const String& S);
TVYKCurrency Str2VYKCurrency(const String& S);
TVYKLongCurrency Str2VYKLongCurrency(const String& S);

// The system's currency settings: vcl::FormatSettings' CurrencyString, CurrencyFormat and
// NegCurrFormat (out-of-range layouts fall back to cfCurrNum and nfMinCurrNum).
void GetCurrencySettings(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                         TNegativeFormatType& NegativeFormat);

} // namespace qbase
