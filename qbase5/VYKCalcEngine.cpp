/*
 * Runs a pocket-calculator state machine: Press sends each key to a handler, and PressChar first
 * maps a character to a key. Typed digits build up as text in FEntry, ShowEntry mirrors them into
 * FValue, and CommitEntry ends the typing. Binary operators keep the left operand in FAccum and
 * the pending operation in FPending. Operator and Equals carry that operation out through Apply,
 * which switches to the error state on division by zero or a non-finite result. While FError is
 * set, only Clear and ClearEntry get past Press, and both end in ClearAll.
 */
#include "qbase5/VYKCalcEngine.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qbase {

namespace {
// Caps a typed entry at 18 digits, not counting the point or the sign.
constexpr size_t MaxDigits = 18;
}

// Example: 25 becomes 18 and -7 becomes -1.
TVYKCalcEngine::TVYKCalcEngine(Integer Decimals) : FDecimals(std::clamp(Decimals, -1, 18)) { Start(0); }

void TVYKCalcEngine::Start(Extended Value) {
  ClearAll();
  // NaN and infinity start as 0.
  FValue = std::isfinite(Value) ? Value : 0;
  // Example: a Value of 2.5 with 4 decimals shows as "2.5000", overwriting the "0" that ClearAll
  // showed.
  if (FDecimals < 0)
    ShowValue(FValue);
  else
    FDisplay = vcl::FloatToStrF(FValue, vcl::ffFixed, 18, FDecimals);
}

void TVYKCalcEngine::Finish() {
  if (FError) return;
  // Example: "12 + 3" completes to 15, while "12 +" has no right operand, so the commit below
  // leaves 12 and drops the addition.
  if (FPending != TOp::None && FNewOperand) return Equals();
  CommitEntry();
  FPending = TOp::None;
  FNewOperand = false;
}

void TVYKCalcEngine::Press(TVYKCalcKey Key) {
  if (FError && Key != TVYKCalcKey::Clear && Key != TVYKCalcKey::ClearEntry) return;
  switch (Key) {
  case TVYKCalcKey::D0:
  case TVYKCalcKey::D1:
  case TVYKCalcKey::D2:
  case TVYKCalcKey::D3:
  case TVYKCalcKey::D4:
  case TVYKCalcKey::D5:
  case TVYKCalcKey::D6:
  case TVYKCalcKey::D7:
  case TVYKCalcKey::D8:
  case TVYKCalcKey::D9:
    // D0 to D9 are consecutive, so the offset from D0 is the digit's value.
    Digit(static_cast<int>(Key) - static_cast<int>(TVYKCalcKey::D0));
    break;
  case TVYKCalcKey::Decimal:
    DecimalPoint();
    break;
  case TVYKCalcKey::Add:
    Operator(TOp::Add);
    break;
  case TVYKCalcKey::Subtract:
    Operator(TOp::Subtract);
    break;
  case TVYKCalcKey::Multiply:
    Operator(TOp::Multiply);
    break;
  case TVYKCalcKey::Divide:
    Operator(TOp::Divide);
    break;
  case TVYKCalcKey::Equals:
    Equals();
    break;
  case TVYKCalcKey::Percent:
  case TVYKCalcKey::Negate:
  case TVYKCalcKey::Reciprocal:
  case TVYKCalcKey::Sqrt:
    Unary(Key);
    break;
  case TVYKCalcKey::Clear:
    ClearAll();
    break;
  case TVYKCalcKey::ClearEntry:
    if (FError)
      ClearAll();
    else
      ClearEntry();
    break;
  case TVYKCalcKey::Backspace:
    Backspace();
    break;
  case TVYKCalcKey::MemoryClear:
    FMemory = 0;
    FMemoryUsed = false;
    break;
  case TVYKCalcKey::MemoryRecall:
    // A recalled value counts as a given operand. Example: with memory 3, "5 + MR =" gives 8.
    FEntering = false;
    FNewOperand = true;
    ShowValue(FMemory);
    break;
  case TVYKCalcKey::MemoryStore:
    // Committing first stores a number still being typed, not the previous value; storing 0 marks
    // memory as unused.
    CommitEntry();
    FMemory = FValue;
    FMemoryUsed = FMemory != 0;
    FEntering = false;
    break;
  case TVYKCalcKey::MemoryAdd:
    CommitEntry();
    FMemory += FValue;
    FMemoryUsed = true;
    FEntering = false;
    // An overflowing sum resets memory to 0 and puts the engine into the error state.
    if (!std::isfinite(FMemory)) {
      FMemory = 0;
      SetError();
    }
    break;
  }
}

bool TVYKCalcEngine::PressChar(Char C) {
  if (C >= '0' && C <= '9') {
    Press(static_cast<TVYKCalcKey>(static_cast<int>(TVYKCalcKey::D0) + (C - '0')));
    return true;
  }
  // '.' and ',' both act as the decimal key whatever the locale.
  if (C == '.' || C == ',' || C == vcl::FormatSettings.DecimalSeparator) {
    Press(TVYKCalcKey::Decimal);
    return true;
  }
  TVYKCalcKey Key;
  switch (C) {
  case '+':
    Key = TVYKCalcKey::Add;
    break;
  case '-':
    Key = TVYKCalcKey::Subtract;
    break;
  case '*':
  case 'x':
  case 'X':
    Key = TVYKCalcKey::Multiply;
    break;
  case '/':
    Key = TVYKCalcKey::Divide;
    break;
  case '=':
  case '\r':
    Key = TVYKCalcKey::Equals;
    break;
  case '%':
    Key = TVYKCalcKey::Percent;
    break;
  case '@':
    Key = TVYKCalcKey::Sqrt;
    break;
  case 'r':
  case 'R':
    Key = TVYKCalcKey::Reciprocal;
    break;
  case 'n':
  case 'N':
    Key = TVYKCalcKey::Negate;
    break;
  case '\b':
    Key = TVYKCalcKey::Backspace;
    break;
  case 'c':
  case 'C':
  case '\x1B':
    Key = TVYKCalcKey::Clear;
    break;
  case 'e':
  case 'E':
    Key = TVYKCalcKey::ClearEntry;
    break;
  case '\x0C':
    Key = TVYKCalcKey::MemoryClear;
    break;
  case '\x12':
    Key = TVYKCalcKey::MemoryRecall;
    break;
  case '\x10':
    Key = TVYKCalcKey::MemoryAdd;
    break;
  case 'm':
  case 'M':
    Key = TVYKCalcKey::MemoryStore;
    break;
  default:
    // An unmapped character leaves the state untouched.
    return false;
  }
  Press(Key);
  return true;
}

void TVYKCalcEngine::Digit(int D) {
  // The first digit after a result or an operator starts a new entry and counts as a given
  // operand.
  if (!FEntering) {
    FEntry = "0";
    FEntering = true;
    FNewOperand = true;
  }
  const bool Negative = !FEntry.empty() && FEntry[0] == '-';
  const String Body = Negative ? FEntry.substr(1) : FEntry;
  // A lone zero is replaced, not extended: "0" then 7 gives "7", and "-0" then 7 gives "-7".
  if (Body == "0") {
    FEntry = (Negative ? "-" : "") + String(1, static_cast<Char>('0' + D));
  } else {
    // The sign is already stripped from Body, so "12.5" counts 3 digits.
    const size_t Digits =
        static_cast<size_t>(std::count_if(Body.begin(), Body.end(), [](Char C) { return C != '.'; }));
    if (Digits >= MaxDigits) return;
    FEntry += static_cast<Char>('0' + D);
  }
  ShowEntry();
}

void TVYKCalcEngine::DecimalPoint() {
  // A point typed as the first key of an entry starts "0."; a second point in the same entry is
  // ignored.
  if (!FEntering) {
    FEntry = "0.";
    FEntering = true;
    FNewOperand = true;
  } else if (FEntry.find('.') == String::npos) {
    FEntry += '.';
  }
  ShowEntry();
}

void TVYKCalcEngine::CommitEntry() {
  if (!FEntering) return;
  Extended V = 0;
  // FEntry always uses '.', whatever the display shows; if parsing fails, V stays 0.
  std::from_chars(FEntry.data(), FEntry.data() + FEntry.size(), V);
  FValue = V;
  FEntering = false;
}

void TVYKCalcEngine::Operator(TOp Op) {
  CommitEntry();
  // Chaining: in "2 + 3 ×" the addition runs at ×, shows 5, and 5 becomes the left operand.
  if (FPending != TOp::None && FNewOperand) {
    Extended Result = 0;
    // Apply has already set the error state.
    if (!Apply(FPending, FAccum, FValue, Result)) return;
    ShowValue(Result);
  }
  // With no new operand the operator is just replaced: "2 + ×" leaves 2 waiting for a
  // multiplication.
  FAccum = FValue;
  FPending = Op;
  FNewOperand = false;
}

void TVYKCalcEngine::Equals() {
  CommitEntry();
  Extended Result = 0;
  if (FPending != TOp::None) {
    // "5 + =" takes the left operand again as the right one.
    const Extended Right = FNewOperand ? FValue : FAccum;
    if (!Apply(FPending, FAccum, Right, Result)) return;
    // Kept so that repeating "=" reapplies the same operation: "2 + 3 = =" gives 5, then 8.
    FLastOp = FPending;
    FLastOperand = Right;
    FPending = TOp::None;
  } else if (FLastOp != TOp::None) {
    if (!Apply(FLastOp, FValue, FLastOperand, Result)) return;
  } else {
    // "=" with nothing pending or remembered just shows the value again.
    Result = FValue;
  }
  FNewOperand = false;
  ShowValue(Result);
}

void TVYKCalcEngine::Unary(TVYKCalcKey Key) {
  // While typing, a sign change edits the text so digits can still follow: "12", n, then 3 gives
  // "-123".
  if (Key == TVYKCalcKey::Negate && FEntering) {
    if (FEntry[0] == '-')
      FEntry.erase(0, 1);
    else
      FEntry.insert(0, 1, '-');
    ShowEntry();
    return;
  }
  CommitEntry();
  Extended V = FValue;
  switch (Key) {
  case TVYKCalcKey::Percent:
    // Example: "200 + 10 %" gives 200 × 10 / 100 = 20, then "=" gives 220; "50 × 10 %" gives 0.1,
    // then "=" gives 5.
    V = (FPending == TOp::Add || FPending == TOp::Subtract) ? FAccum * V / 100 : V / 100;
    break;
  case TVYKCalcKey::Negate:
    V = -V;
    break;
  case TVYKCalcKey::Reciprocal:
    if (V == 0) return SetError();
    V = 1 / V;
    break;
  case TVYKCalcKey::Sqrt:
    if (V < 0) return SetError();
    V = std::sqrt(V);
    break;
  default:
    break;
  }
  if (!std::isfinite(V)) return SetError();
  // The result counts as the right operand: "16 + 9 @ =" gives 19.
  FNewOperand = true;
  ShowValue(V);
}

void TVYKCalcEngine::ClearAll() {
  // Memory and FMemoryUsed are left alone.
  FValue = FAccum = FLastOperand = 0;
  FPending = FLastOp = TOp::None;
  FEntering = FNewOperand = FError = false;
  FEntry.clear();
  ShowValue(0);
}

void TVYKCalcEngine::ClearEntry() {
  // The pending operation and FAccum stay, and the 0 counts as the operand: "5 + 3 CE =" gives 5.
  FEntering = false;
  FNewOperand = true;
  ShowValue(0);
}

void TVYKCalcEngine::Backspace() {
  // Only typed text can be shortened; a shown result cannot be edited.
  if (!FEntering) return;
  FEntry.pop_back();
  // Example: "-5" shrinks to "-", then to "0"; a single "7" becomes "0".
  if (FEntry.empty() || FEntry == "-") FEntry = "0";
  ShowEntry();
}

bool TVYKCalcEngine::Apply(TOp Op, Extended Left, Extended Right, Extended& Result) {
  switch (Op) {
  case TOp::Add:
    Result = Left + Right;
    break;
  case TOp::Subtract:
    Result = Left - Right;
    break;
  case TOp::Multiply:
    Result = Left * Right;
    break;
  case TOp::Divide:
    if (Right == 0) {
      SetError();
      return false;
    }
    Result = Left / Right;
    break;
  case TOp::None:
    Result = Right;
    break;
  }
  // Overflow to infinity, or NaN, ends in the error state.
  if (!std::isfinite(Result)) {
    SetError();
    return false;
  }
  return true;
}

void TVYKCalcEngine::ShowValue(Extended V) {
  FValue = V == 0 ? 0 : V; // no negative zero on the display
  // General format with 15 significant digits: 1/3 shows as 0.333333333333333.
  FDisplay = vcl::FloatToStrF(FValue, vcl::ffGeneral, 15, 0);
}

void TVYKCalcEngine::ShowEntry() {
  FDisplay = FEntry;
  // Only the display takes the locale's separator, so FEntry stays parseable.
  std::replace(FDisplay.begin(), FDisplay.end(), '.', vcl::FormatSettings.DecimalSeparator);
  Extended V = 0;
  // Keeps FValue, and so GetValue, in step with the text while it is typed.
  std::from_chars(FEntry.data(), FEntry.data() + FEntry.size(), V);
  FValue = V;
}

void TVYKCalcEngine::SetError() {
  FError = true;
  FEntering = false;
  // Pending and repeat operations are dropped, but memory stays.
  FPending = FLastOp = TOp::None;
  FValue = 0;
  FDisplay = "Error";
}

} // namespace qbase
