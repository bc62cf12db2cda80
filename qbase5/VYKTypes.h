#pragma once
// Types shared by the suite: the one-byte format enumerations, the integer currency amounts, the
// exception raised for a field of the wrong type, and the event shapes of the data-entry controls.

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/Types.h"

#include <functional>

namespace qbase {

using vcl::Byte;
using vcl::Cardinal;
using vcl::Char;
using vcl::Extended;
using vcl::Int64;
using vcl::Integer;
using vcl::String;
using vcl::TDateTime;
using vcl::Word;

// Which glyph a calculator button shows: the first (LoadCalc1Btn) or the second (LoadCalc2Btn).
VCL_ENUM(TVYKCalcGlyphType, uint8_t, vcgCalc1, vcgCalc2)

// Date display: the short or long system format, or a format of the control's own.
VCL_ENUM(TVYKDateFormatType, uint8_t, vdfShort, vdfLong, vdfCustom)

// Time display: the short or long system format, or a format of the control's own.
VCL_ENUM(TVYKTimeFormatType, uint8_t, vtfShort, vtfLong, vtfCustom)

// Month display: the number, the short name or the long name of the locale.
VCL_ENUM(TVYKMonthFormatType, uint8_t, vmfNumber, vmfShortName, vmfLongName)

// Day-of-week display: the number, the short name or the long name of the locale.
VCL_ENUM(TVYKDOWFormatType, uint8_t, vdwNumber, vdwShortName, vdwLongName)

// Expansion of a two-digit year: none; by a fixed cut-off year (a year yy becomes 20yy when
// 19yy lies below the cut-off, else 19yy); or relative to the current year (the latest year
// ending in those digits that is not in the future).
VCL_ENUM(TVYK2DigitYr, uint8_t, vtyNone, vtyCutOff, vtyRelative)

// Currency display: the amount without a currency string; with the currency string in the
// suite-wide settings (VYKCurrencyFormatType, VYKNegativeFormatType, CurrencyString); or with a
// control's own currency string and layouts.
VCL_ENUM(TVYKCurrencyFormatType, uint8_t, vcfNone, vcfGlobal, vcfCustom)

// Placement of the currency string around a non-negative amount; the ordinals are those of
// TFormatSettings::CurrencyFormat ("$" stands for the currency string, "1" for the amount).
VCL_ENUM(TCurrencyFormatType, uint8_t,
         cfCurrNum,   // $1
         cfNumCurr,   // 1$
         cfCurrSpNum, // $ 1
         cfNumSpCurr) // 1 $

// Layout of a negative amount; the ordinals are those of TFormatSettings::NegCurrFormat.
VCL_ENUM(TNegativeFormatType, uint8_t,
         nfParCurrNum,   // ($1)
         nfMinCurrNum,   // -$1
         nfCurrMinNum,   // $-1
         nfCurrNumMin,   // $1-
         nfParNumCurr,   // (1$)
         nfMinNumCurr,   // -1$
         nfNumMinCurr,   // 1-$
         nfNumCurrMin,   // 1$-
         nfMinNumSpCurr, // -1 $
         nfMinCurrSpNum, // -$ 1
         nfNumSpCurrMin, // 1 $-
         nfCurrSpNumMin, // $ 1-
         nfCurrSpMinNum, // $ -1
         nfNumMinSpCurr, // 1- $
         nfParCurrSpNum, // ($ 1)
         nfParNumSpCurr) // (1 $)

// Money amounts as integers counting hundredths of the currency unit: 1234 is 12.34. The 32-bit
// amount reaches +/-21,474,836.47, the 64-bit one +/-92,233,720,368,547,758.07.
using TVYKCurrency = int32_t;
using TVYKLongCurrency = int64_t;
constexpr Integer VYKCurrencyDecimals = 2;
constexpr Integer VYKCurrencyScale = 100;

// Type information of the two amounts as property types, so that they stay distinct from
// Integer and Int64 in the object inspector and in form files.
vcl::PTypeInfo TypeInfoTVYKCurrency();
vcl::PTypeInfo TypeInfoTVYKLongCurrency();

// Raised when a control is bound to a field of a type it cannot edit.
class EInvalidFieldType : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

// A value outside a control's bounds: the control, its current text and the code (1 below the
// lower bound, 2 above the upper bound; 0 from a control that checks no bounds).
using TVYKBoundsValidationEvent =
    std::function<void(vcl::TObject* Sender, const String& Value, Byte ErrorCode)>;
// The first step when the focus leaves a control: the handler may replace the text and may
// switch bounds validation off by clearing Validate.
using TVYKExitStartEvent = std::function<void(vcl::TObject* Sender, String& StrValue, bool& Validate)>;
// The text of a control could not be converted when the focus left it.
using TVYKConvertErrorEvent = std::function<void(vcl::TObject* Sender, const String& Value)>;
// Replaces the calculator dialog: the handler receives the value and may change it.
using TVYKCalcEvent = std::function<void(vcl::TObject* Sender, Extended& Value)>;

} // namespace qbase
