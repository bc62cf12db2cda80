/*
 * Keeps the suite-wide settings as globals with their defaults. TVYKSettings can take a snapshot
 * of them (Current), build the default values (Defaults) or write a snapshot back (Apply). Both
 * Current and Apply include vcl::FormatSettings.CurrencyString, so restoring a saved snapshot also
 * restores the currency string.
 */
#include "qbase5/VYKSettings.h"

namespace qbase {

String VYKNullStr;
vcl::TColor VYKROColor = 0x00CCBDB5;
TVYK2DigitYr VYK2DigitYr = vtyCutOff;
Word VYK2DigitCutOff = 1950;
bool VYKEnterAsTab = true;
bool VYKESCAsUndo = true;
bool VYKArrowsAsTab = true;
bool VYKBlankWhenZero = false;
bool VYKNumPosSign = false;
bool VYKRaiseDateError = true;
bool VYKUseCurrencySymbol = true;
TCurrencyFormatType VYKCurrencyFormatType = cfCurrNum;
TNegativeFormatType VYKNegativeFormatType = nfMinCurrNum;

TVYKSettings TVYKSettings::Current() {
  TVYKSettings S;
  S.NullStr = VYKNullStr;
  S.ROColor = VYKROColor;
  S.TwoDigitYr = VYK2DigitYr;
  S.TwoDigitCutOff = VYK2DigitCutOff;
  S.EnterAsTab = VYKEnterAsTab;
  S.ESCAsUndo = VYKESCAsUndo;
  S.ArrowsAsTab = VYKArrowsAsTab;
  S.BlankWhenZero = VYKBlankWhenZero;
  S.NumPosSign = VYKNumPosSign;
  S.RaiseDateError = VYKRaiseDateError;
  S.UseCurrencySymbol = VYKUseCurrencySymbol;
  S.CurrencyFormatType = VYKCurrencyFormatType;
  S.NegativeFormatType = VYKNegativeFormatType;
  // The currency string lives in the library's format settings rather than in a VYK global, so it
  // is read from there.
  S.CurrencyString = vcl::FormatSettings.CurrencyString;
  return S;
}

// These literals repeat the initialisers above. At start-up, Defaults() therefore matches
// Current() in every field except perhaps CurrencyString, which Current takes from FormatSettings.
TVYKSettings TVYKSettings::Defaults() {
  TVYKSettings S;
  S.NullStr = "";
  S.ROColor = 0x00CCBDB5;
  S.TwoDigitYr = vtyCutOff;
  S.TwoDigitCutOff = 1950;
  S.EnterAsTab = true;
  S.ESCAsUndo = true;
  S.ArrowsAsTab = true;
  S.BlankWhenZero = false;
  S.NumPosSign = false;
  S.RaiseDateError = true;
  S.UseCurrencySymbol = true;
  S.CurrencyFormatType = cfCurrNum;
  S.NegativeFormatType = nfMinCurrNum;
  S.CurrencyString = "$";
  return S;
}

void TVYKSettings::Apply() const {
  VYKNullStr = NullStr;
  VYKROColor = ROColor;
  VYK2DigitYr = TwoDigitYr;
  VYK2DigitCutOff = TwoDigitCutOff;
  VYKEnterAsTab = EnterAsTab;
  VYKESCAsUndo = ESCAsUndo;
  VYKArrowsAsTab = ArrowsAsTab;
  VYKBlankWhenZero = BlankWhenZero;
  VYKNumPosSign = NumPosSign;
  VYKRaiseDateError = RaiseDateError;
  VYKUseCurrencySymbol = UseCurrencySymbol;
  VYKCurrencyFormatType = CurrencyFormatType;
  VYKNegativeFormatType = NegativeFormatType;
  vcl::FormatSettings.CurrencyString = CurrencyString;
}

} // namespace qbase
