#pragma once
// The arithmetic of the calculator dialog, apart from any window so that it can be driven and
// checked on its own.
//
// It works like a pocket calculator with immediate execution: "2 + 3 × 4 =" gives 20. "=" again
// repeats the last operation with the same operand. "%" turns the entry into a percentage: of the
// left operand after "+" or "-" (200 + 10 % gives 220), of one otherwise (50 × 10 % gives 5).
// Division by zero, 1/x of zero, the square root of a negative number and results beyond the
// range of Extended put the engine into its error state, in which only C and CE (both clear it)
// are accepted. Memory survives C.

#include "qbase5/VYKTypes.h"

namespace qbase {

enum class TVYKCalcKey : uint8_t {
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  Decimal,
  Add,
  Subtract,
  Multiply,
  Divide,
  Equals,
  Percent,
  Negate,
  Reciprocal,
  Sqrt,
  Clear,
  ClearEntry,
  Backspace,
  MemoryClear,
  MemoryRecall,
  MemoryStore,
  MemoryAdd
};

class TVYKCalcEngine {
public:
  // Decimals: the places the starting value is shown with (at most 18); a negative number shows
  // it with as many places as it needs.
  explicit TVYKCalcEngine(Integer Decimals = 4);

  // Clears everything but the memory and shows Value with the engine's decimal places.
  void Start(Extended Value);
  void Press(TVYKCalcKey Key);
  // The keyboard: digits; ".", "," and the locale's decimal separator; + - * x / ; "=" and Enter
  // (#13); "%"; "@" square root; "r" 1/x; "n" sign change; Backspace (#8); "c" or Escape (#27)
  // clear; "e" clear entry; Ctrl+L (#12), Ctrl+R (#18), Ctrl+P (#16) memory clear, recall and
  // add; "m" memory store. Answers false for a character that is no key.
  bool PressChar(Char C);
  // Completes the calculation before its result is taken: a pending operation whose right
  // operand has been given is carried out as by "="; one still waiting for its operand is
  // dropped ("12 +" leaves 12, not the 24 that "=" would give).
  void Finish();

  // The text of the display, with the locale's decimal separator; "Error" in the error state.
  const String& GetDisplay() const { return FDisplay; }
  // The number shown (0 in the error state).
  Extended GetValue() const { return FError ? 0 : FValue; }
  bool GetError() const { return FError; }
  Extended GetMemory() const { return FMemory; }
  bool GetMemoryUsed() const { return FMemoryUsed; }
  Integer GetDecimals() const { return FDecimals; }

private:
  enum class TOp : uint8_t { None, Add, Subtract, Multiply, Divide };

  void Digit(int D);
  void DecimalPoint();
  void Operator(TOp Op);
  void Equals();
  void Unary(TVYKCalcKey Key);
  void ClearAll();
  void ClearEntry();
  void Backspace();
  void CommitEntry();
  bool Apply(TOp Op, Extended Left, Extended Right, Extended& Result);
  void ShowValue(Extended V);
  void ShowEntry();
  void SetError();

  Integer FDecimals;
  Extended FValue = 0; // the number shown
  Extended FAccum = 0; // left operand of the pending operation
  TOp FPending = TOp::None;
  TOp FLastOp = TOp::None; // for a repeated "="
  Extended FLastOperand = 0;
  bool FEntering = false;   // digits are being typed into FEntry
  bool FNewOperand = false; // a number was given since the last operator
  String FEntry;            // typed digits with '.' and a leading '-'
  bool FError = false;
  Extended FMemory = 0;
  bool FMemoryUsed = false;
  String FDisplay;
};

} // namespace qbase
