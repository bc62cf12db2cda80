#pragma once
// The suite's process-wide settings. Controls copy some of them at construction, read the keyboard
// ones on every key, and set the formatting ones around each call of a formatter or parser
// (with TVYKSettingsScope or TVYKScopedValue, which restore them however the call ends).
// Everything runs on the GUI thread; nothing guards these against other threads.

#include "qbase5/VYKTypes.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

#include <utility>

namespace qbase {

// Text a control shows for a null value. Default: empty.
extern String VYKNullStr;
// Background of a read-only control ($00BBGGRR). Default: $00CCBDB5.
extern vcl::TColor VYKROColor;
// Expansion of two-digit years by the date parsers and the year edits. Default: vtyCutOff.
extern TVYK2DigitYr VYK2DigitYr;
// Cut-off year for vtyCutOff: yy becomes 20yy when 19yy is below it, else 19yy. Default: 1950.
extern Word VYK2DigitCutOff;
// Enter moves the focus to the next control. Default: true.
extern bool VYKEnterAsTab;
// Escape undoes the last edit. Default: true.
extern bool VYKESCAsUndo;
// Up and Down without Shift, Ctrl or Alt move the focus. Default: true.
extern bool VYKArrowsAsTab;
// Formatters give an empty text for a zero value (and the parsers read an empty text as zero).
// Default: false.
extern bool VYKBlankWhenZero;
// Number formatters put "+" before a positive value. Default: false.
extern bool VYKNumPosSign;
// Date and time parsers raise EConvertError on text that is no date or time; otherwise they
// answer 0. Default: true.
extern bool VYKRaiseDateError;
// Currency formatters show the currency string (FormatSettings.CurrencyString). Default: true.
extern bool VYKUseCurrencySymbol;
// Placement of the currency string around non-negative amounts. Default: cfCurrNum ("$1").
extern TCurrencyFormatType VYKCurrencyFormatType;
// Layout of negative amounts. Default: nfMinCurrNum ("-$1").
extern TNegativeFormatType VYKNegativeFormatType;

// One value of every setting above, plus vcl::FormatSettings.CurrencyString, which the
// currency environment of a control replaces too.
struct TVYKSettings {
  String NullStr;
  vcl::TColor ROColor = 0;
  TVYK2DigitYr TwoDigitYr = vtyCutOff;
  Word TwoDigitCutOff = 0;
  bool EnterAsTab = false;
  bool ESCAsUndo = false;
  bool ArrowsAsTab = false;
  bool BlankWhenZero = false;
  bool NumPosSign = false;
  bool RaiseDateError = false;
  bool UseCurrencySymbol = false;
  TCurrencyFormatType CurrencyFormatType = cfCurrNum;
  TNegativeFormatType NegativeFormatType = nfParCurrNum;
  String CurrencyString;

  static TVYKSettings Current();  // the values in force
  static TVYKSettings Defaults(); // the documented defaults (currency string: "$")
  void Apply() const;             // makes these the values in force
  friend bool operator==(const TVYKSettings&, const TVYKSettings&) = default;
};

// Restores every setting (and the currency string) to the value it had when the scope began,
// also when the scope is left by an exception.
class TVYKSettingsScope {
public:
  TVYKSettingsScope() : FSaved(TVYKSettings::Current()) {}
  ~TVYKSettingsScope() { FSaved.Apply(); }
  TVYKSettingsScope(const TVYKSettingsScope&) = delete;
  TVYKSettingsScope& operator=(const TVYKSettingsScope&) = delete;
  const TVYKSettings& Saved() const { return FSaved; }

private:
  TVYKSettings FSaved;
};

// Sets one variable for the lifetime of the object and then puts the old value back:
//   TVYKScopedValue Blank(VYKBlankWhenZero, FBlankWhenZero);
template <class T>
class TVYKScopedValue {
public:
  explicit TVYKScopedValue(T& Var) : FVar(Var), FSaved(Var) {}
  TVYKScopedValue(T& Var, T NewValue) : FVar(Var), FSaved(Var) { FVar = std::move(NewValue); }
  ~TVYKScopedValue() { FVar = std::move(FSaved); }
  TVYKScopedValue(const TVYKScopedValue&) = delete;
  TVYKScopedValue& operator=(const TVYKScopedValue&) = delete;

private:
  T& FVar;
  T FSaved;
};

} // namespace qbase
