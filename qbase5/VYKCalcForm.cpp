#include "qbase5/VYKCalcForm.h"

#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qbase {

namespace {

using K = TVYKCalcKey;

constexpr int Margin = 4;
constexpr int KeyWidth = 27, KeyHeight = 28, KeyGap = 4;
constexpr int Columns = 5;
constexpr int DisplayHeight = 26;
constexpr int KeysTop = Margin + DisplayHeight + 6;
constexpr int ButtonTop = 236, ButtonWidth = 73, ButtonHeight = 25;

struct TKeyPlace {
  K Key;
  const char* Caption; // null: the locale's decimal separator
  int Row, Column, Span;
};

// Memory keys down the left, the clearing keys on top, the operators down the right; captions in
// Windows-1252 (times, divided by and plus-minus signs).
constexpr TKeyPlace KeyPlaces[] = {
    {K::MemoryClear, "MC", 0, 0, 1}, {K::Backspace, "Back", 0, 1, 1}, {K::ClearEntry, "CE", 0, 2, 1},
    {K::Clear, "C", 0, 3, 1},        {K::Sqrt, "sqrt", 0, 4, 1},      {K::MemoryRecall, "MR", 1, 0, 1},
    {K::D7, "7", 1, 1, 1},           {K::D8, "8", 1, 2, 1},           {K::D9, "9", 1, 3, 1},
    {K::Divide, "\xF7", 1, 4, 1},    {K::MemoryStore, "MS", 2, 0, 1}, {K::D4, "4", 2, 1, 1},
    {K::D5, "5", 2, 2, 1},           {K::D6, "6", 2, 3, 1},           {K::Multiply, "\xD7", 2, 4, 1},
    {K::MemoryAdd, "M+", 3, 0, 1},   {K::D1, "1", 3, 1, 1},           {K::D2, "2", 3, 2, 1},
    {K::D3, "3", 3, 3, 1},           {K::Subtract, "-", 3, 4, 1},     {K::Percent, "%", 4, 0, 1},
    {K::D0, "0", 4, 1, 1},           {K::Negate, "\xB1", 4, 2, 1},    {K::Decimal, nullptr, 4, 3, 1},
    {K::Add, "+", 4, 4, 1},          {K::Reciprocal, "1/x", 5, 0, 1}, {K::Equals, "=", 5, 1, 4},
};
static_assert(std::size(KeyPlaces) == static_cast<size_t>(K::MemoryAdd) + 1, "every key has a place");

// Rounds half away from zero to Places decimals the number as the display reads it (15
// significant digits), so a typed 1.005 gives 1.01 although the binary value lies just below.
Extended RoundAsShown(Extended V, int Places) {
  constexpr int Significant = 15;
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.*Le", Significant - 1, std::fabs(V)); // d.ddde+XX
  String Digits;
  const char* P = Buf;
  for (; *P && *P != 'e'; ++P)
    if (*P != '.') Digits += *P;
  if (*P != 'e') return V;                // not finite
  const int Whole = std::atoi(P + 1) + 1; // digits before the decimal point
  const int Keep = Whole + Places;
  if (Keep >= Significant) return V;
  if (Keep < 0) return 0;
  uint64_t M = 0;
  for (int I = 0; I < Keep; ++I) M = M * 10 + static_cast<uint64_t>(Digits[static_cast<size_t>(I)] - '0');
  if (Digits[static_cast<size_t>(Keep)] >= '5') ++M;
  const Extended R = static_cast<Extended>(M) / std::pow(10.0L, Places);
  return V < 0 ? -R : R;
}

} // namespace

VCL_IMPLEMENT_CLASS(TVYKCalcForm, false) {}

TVYKCalcForm::TVYKCalcForm(vcl::TComponent* AOwner, const String& Title, Extended Value, int Decimals,
                           const vcl::TPoint* Pos)
    : vcl::TForm(AOwner), FEngine(Decimals), FDecimals(Decimals < 0 ? -1 : std::min(Decimals, 18)) {
  SetCaption(Title);
  // The keys never take the focus, so the keyboard reaches the form through the preview even when
  // OK or Cancel has it.
  SetKeyPreview(true);

  FDisplay = new vcl::TPanel(this);
  FDisplay->SetParent(this);
  FDisplay->SetBounds(Margin, Margin, FormWidth - 2 * Margin, DisplayHeight);
  FDisplay->SetBevelOuter(vcl::bvLowered);
  FDisplay->SetAlignment(vcl::taRightJustify);
  FDisplay->SetParentColor(false);
  FDisplay->SetColor(vcl::clWindow);

  FMemoryIndicator = new vcl::TLabel(this);
  FMemoryIndicator->SetParent(FDisplay);
  FMemoryIndicator->SetCaption("M");
  FMemoryIndicator->SetLeft(4);
  FMemoryIndicator->SetTop((DisplayHeight - FMemoryIndicator->GetHeight()) / 2);

  for (const TKeyPlace& P : KeyPlaces) {
    auto* Button = new vcl::TSpeedButton(this);
    Button->SetParent(this);
    Button->SetCaption(P.Caption ? String(P.Caption) : String(1, vcl::FormatSettings.DecimalSeparator));
    Button->SetBounds(Margin + P.Column * (KeyWidth + KeyGap), KeysTop + P.Row * (KeyHeight + KeyGap),
                      P.Span * KeyWidth + (P.Span - 1) * KeyGap, KeyHeight);
    const K Key = P.Key;
    Button->SetOnClick([this, Key](vcl::TObject*) { Press(Key); });
    FKeys[static_cast<size_t>(Key)] = Button;
  }

  FOkButton = new vcl::TButton(this);
  FOkButton->SetParent(this);
  FOkButton->SetCaption("OK");
  FOkButton->SetModalResult(vcl::mrOk);
  FOkButton->SetDefault(true);
  FOkButton->SetBounds(Margin, ButtonTop, ButtonWidth, ButtonHeight);
  FOkButton->SetOnClick([this](vcl::TObject* Sender) { OkClick(Sender); });

  FCancelButton = new vcl::TButton(this);
  FCancelButton->SetParent(this);
  FCancelButton->SetCaption("Cancel");
  FCancelButton->SetModalResult(vcl::mrCancel);
  FCancelButton->SetCancel(true);
  FCancelButton->SetBounds(FormWidth - Margin - ButtonWidth, ButtonTop, ButtonWidth, ButtonHeight);

  if (Pos) {
    // Only as far as needed to stay on the screen; a screen smaller than the form gets its
    // top-left corner.
    const int X = std::max(0, std::min(Pos->X, vcl::Screen->GetWidth() - FormWidth));
    const int Y = std::max(0, std::min(Pos->Y, vcl::Screen->GetHeight() - FormHeight));
    SetBounds(X, Y, FormWidth, FormHeight);
  } else {
    SetBounds(GetLeft(), GetTop(), FormWidth, FormHeight);
    SetPosition(vcl::poScreenCenter);
  }

  FEngine.Start(Value);
  UpdateDisplay();
}

Extended TVYKCalcForm::GetResult() const {
  const Extended V = FEngine.GetValue();
  if (FDecimals < 0) return V;
  return RoundAsShown(V, FDecimals);
}

void TVYKCalcForm::Press(TVYKCalcKey Key) {
  FEngine.Press(Key);
  UpdateDisplay();
}

void TVYKCalcForm::UpdateDisplay() {
  FDisplay->SetCaption(FEngine.GetDisplay());
  FMemoryIndicator->SetVisible(FEngine.GetMemoryUsed());
}

void TVYKCalcForm::KeyDown(Word& Key, vcl::TShiftState Shift) {
  if (Key == vcl::VK_DELETE && Shift.Empty()) {
    Press(TVYKCalcKey::ClearEntry);
    Key = 0;
  }
  inherited::KeyDown(Key, Shift);
}

void TVYKCalcForm::KeyPress(Char& Key) {
  if (FEngine.PressChar(Key)) {
    UpdateDisplay();
    Key = 0;
  }
  inherited::KeyPress(Key);
}

void TVYKCalcForm::OkClick(vcl::TObject*) {
  FEngine.Finish();
  UpdateDisplay();
  if (FEngine.GetError()) {
    // Nothing to hand back: the form stays open until the user clears or cancels.
    SetModalResult(vcl::mrNone);
    vcl::MessageBeep(vcl::MB_OK);
  }
}

} // namespace qbase
