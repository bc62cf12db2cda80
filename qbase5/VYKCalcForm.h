#pragma once
// The calculator of DisplayCalc and DisplayCalcPos: a 159 x 270 form driven by TVYKCalcEngine.
//
// Keys are speed buttons, which never take the focus, so the keyboard always reaches the form:
// digits, the decimal key ("." "," or the locale's separator), + - * / (x for times), "=", "%",
// "@" square root, "r" 1/x, "n" sign change, Backspace, Delete (clear entry), "c" (clear),
// "e" (clear entry), Ctrl+L, Ctrl+R, Ctrl+P and "m" for MC, MR, M+ and MS. Enter is the OK
// button (the default button): it completes a pending operation and accepts the result, so
// typing "12+30" and Enter hands back 42; "=" computes without closing. Escape is the Cancel
// button. OK is refused with a beep while the display shows "Error".

#include "qbase5/VYKCalcEngine.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <array>

namespace qbase {

class TVYKCalcForm : public vcl::TForm {
  VCL_DECLARE_CLASS(TVYKCalcForm, vcl::TForm)
public:
  static constexpr int FormWidth = 159;
  static constexpr int FormHeight = 270;

  // Decimals: the places the starting value is shown with and the accepted result is rounded to
  // (a negative number: shown as it is and not rounded). Pos null: centred on the screen;
  // otherwise the form's top-left corner, moved as little as needed to keep the form on screen.
  TVYKCalcForm(vcl::TComponent* AOwner, const String& Title, Extended Value, int Decimals,
               const vcl::TPoint* Pos);

  // The result to hand back after OK: the engine's value, rounded to the places when they are
  // not negative.
  Extended GetResult() const;
  const TVYKCalcEngine& GetEngine() const { return FEngine; }
  // What the display shows.
  String GetDisplayText() const { return FDisplay->GetCaption(); }
  vcl::TPanel* GetDisplay() const { return FDisplay; }
  // Visible while the memory holds a number.
  vcl::TLabel* GetMemoryIndicator() const { return FMemoryIndicator; }
  vcl::TSpeedButton* GetKeyButton(TVYKCalcKey Key) const { return FKeys[static_cast<size_t>(Key)]; }
  vcl::TButton* GetOkButton() const { return FOkButton; }
  vcl::TButton* GetCancelButton() const { return FCancelButton; }

protected:
  void KeyDown(Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(Char& Key) override;

private:
  static constexpr size_t KeyCount = static_cast<size_t>(TVYKCalcKey::MemoryAdd) + 1;

  void Press(TVYKCalcKey Key);
  void UpdateDisplay();
  void OkClick(vcl::TObject* Sender);

  TVYKCalcEngine FEngine;
  int FDecimals;
  vcl::TPanel* FDisplay = nullptr;
  vcl::TLabel* FMemoryIndicator = nullptr;
  std::array<vcl::TSpeedButton*, KeyCount> FKeys{};
  vcl::TButton* FOkButton = nullptr;
  vcl::TButton* FCancelButton = nullptr;
};

} // namespace qbase
