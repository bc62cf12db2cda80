/*
 * Tests the calculator's keystroke engine without a form, and the dialog service layer behind
 * ErrorMsg, WarningMsg, DisplayCalc and DisplayCalcPos. The engine takes one character per key and
 * keeps a pending operation, memory and an error state. Start loads and shows a value, and Finish
 * completes whatever is pending. The service tests swap in a recorder to see every call with its
 * arguments, and check that replacing a service returns the previous one. They also check that the
 * default service writes to standard error and cancels the calculator.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qbase;

namespace {

class CalcEngineTest : public ::testing::Test {
protected:
  void SetUp() override { vcl::FormatSettings = vcl::DefaultFormatSettings(); }
  void TearDown() override { vcl::FormatSettings = vcl::DefaultFormatSettings(); }

  // Types a key sequence on a fresh engine and answers the display.
  String Run(const char* Keys, Extended Start = 0) {
    E.Start(Start);
    for (const char* K = Keys; *K; ++K) {
      if (*K == ' ') continue;
      EXPECT_TRUE(E.PressChar(*K)) << "key " << *K;
    }
    return E.GetDisplay();
  }

  // Two places apply to the value Start shows; computed results are shown without padding, so "25"
  // rather than "25.00".
  TVYKCalcEngine E{2};
};

TEST_F(CalcEngineTest, KeySequences) {
  struct Case {
    const char* Keys;
    const char* Display;
  };
  // Keys: '@' square root, 'r' 1/x, 'n' sign, '\b' backspace, 'e' clear entry, 'c' clear, '%'
  // percent; '.' and ',' both enter the point. Execution is immediate: 2+3 is done when '*' comes,
  // so 2+3*4 gives 20.
  const Case Cases[] = {
      {"12+7=", "19"},    {"2+3*4=", "20"},                     // immediate execution
      {"10-4==", "2"},                                          // "=" repeats the last operation
      {"5+=", "10"},                                            // the left operand again
      {"5+-3=", "2"},                                           // a second operator replaces the first
      {"1/4=", "0.25"},   {"200+10%=", "220"},                  // percent of the left operand
      {"50*10%=", "5"},                                         // percent of one
      {"9@", "3"},                                              // square root
      {"4r", "0.25"},                                           // 1/x
      {"12n", "-12"},                                           // sign of the entry
      {"12n+2=", "-10"},  {"1.5*2=", "3"},     {"1,5*2=", "3"}, // either separator key
      {"123\b\b4", "14"},                                       // backspace
      {"12+3e4=", "16"},                                        // clear entry keeps the pending operation
      {"12+3c", "0"},     {"0007", "7"},       {"1..5", "1.5"}, {".5", "0.5"},
      {"1+2=*3=", "9"},   {"7=", "7"},         {"3=n", "-3"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Run(C.Keys), C.Display) << C.Keys;
}

TEST_F(CalcEngineTest, StartShowsTheValueWithItsPlacesAndUsesIt) {
  EXPECT_EQ(Run("", 12.5L), "12.50");
  EXPECT_EQ(E.GetValue(), 12.5L);
  EXPECT_EQ(Run("*2=", 12.5L), "25");
  EXPECT_EQ(Run("3", 12.5L), "3"); // typing replaces the value
}

TEST_F(CalcEngineTest, FinishCompletesOnlyAGivenOperation) {
  struct Case {
    const char* Keys;
    Extended Value;
  };
  const Case Cases[] = {
      {"12+30", 42}, // the pending operation is carried out
      {"12+", 12},   // no right operand yet: dropped, not doubled
      {"12+3=", 15}, // already complete: "=" is not repeated
      {"2.5", 2.5L}, {"", 7},
  };
  for (const Case& C : Cases) {
    Run(C.Keys, 7);
    // Called twice to show that Finish leaves nothing pending.
    E.Finish();
    EXPECT_EQ(E.GetValue(), C.Value) << C.Keys;
    E.Finish();
    EXPECT_EQ(E.GetValue(), C.Value) << C.Keys << ": nothing left pending";
  }
  // A division by zero completed by Finish sets the error; a second Finish keeps Error displayed.
  Run("5/0");
  E.Finish();
  EXPECT_TRUE(E.GetError());
  E.Finish();
  EXPECT_EQ(E.GetDisplay(), "Error");
}

TEST_F(CalcEngineTest, NegativeDecimalsShowTheStartingValueAsItIs) {
  TVYKCalcEngine General(-1);
  General.Start(12.125L);
  EXPECT_EQ(General.GetDisplay(), "12.125");
  EXPECT_EQ(General.GetDecimals(), -1);
}

TEST_F(CalcEngineTest, ErrorsStopTheEngineUntilCleared) {
  // Errors arise at '=', at 1/x of zero, at the root of -4 and at an operator completing a
  // division by zero.
  for (const char* Keys : {"5/0=", "0r", "4n@", "5/0+"}) {
    SCOPED_TRACE(Keys);
    EXPECT_EQ(Run(Keys), "Error");
    EXPECT_TRUE(E.GetError());
    EXPECT_EQ(E.GetValue(), 0);
    // While in error, digits and '=' change nothing; only ClearEntry clears it.
    E.PressChar('7');
    E.PressChar('=');
    EXPECT_EQ(E.GetDisplay(), "Error");
    E.Press(TVYKCalcKey::ClearEntry);
    EXPECT_FALSE(E.GetError());
    EXPECT_EQ(E.GetDisplay(), "0");
  }
}

TEST_F(CalcEngineTest, OverflowIsAnError) {
  E.Start(1e4900L);
  E.Press(TVYKCalcKey::Multiply);
  // Equals right after Multiply uses the value as both operands, as "5+=" does.
  E.Press(TVYKCalcKey::Equals); // x * x is beyond the range of Extended
  EXPECT_TRUE(E.GetError());
}

TEST_F(CalcEngineTest, MemoryKeysSurviveClear) {
  // 'm' stores the display into memory.
  Run("12m");
  EXPECT_TRUE(E.GetMemoryUsed());
  EXPECT_EQ(E.GetMemory(), 12);
  // 'c' clears the entry; memory stays.
  E.PressChar('c');
  E.PressChar('3');
  E.PressChar('\x10'); // M+
  EXPECT_EQ(E.GetMemory(), 15);
  E.PressChar('+');
  E.PressChar('\x12'); // MR as the right operand
  E.PressChar('=');
  EXPECT_EQ(E.GetDisplay(), "18");
  E.PressChar('\x0C'); // MC
  EXPECT_FALSE(E.GetMemoryUsed());
  EXPECT_EQ(E.GetMemory(), 0);
}

TEST_F(CalcEngineTest, EntryIsLimitedAndUsesTheLocaleSeparator) {
  vcl::FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(Run("3.25"), "3,25");
  EXPECT_EQ(E.GetValue(), 3.25L);
  // Entry stops at 18 digits; further digits are accepted but ignored.
  EXPECT_EQ(Run("1234567890123456789012"), "123456789012345678");
  // Keys without a meaning return false.
  EXPECT_FALSE(E.PressChar('#'));
  EXPECT_FALSE(E.PressChar('a'));
}

class DialogTest : public ::testing::Test {
protected:
  // Records every call; its CalcResult and CalcAccept fields choose the calculator's answer.
  TDialogRecorder Recorder;
};

TEST_F(DialogTest, RecorderSeesEveryCallInOrder) {
  TDialogServiceScope Scope(&Recorder);
  ErrorMsg("Your entered Value is below the acceptable limit of 3");
  WarningMsg("Format can only be changed for FormatType = vdfCustom");
  Recorder.CalcResult = 42.5L;
  Extended V = 7;
  // Accepting writes CalcResult into V; refusing leaves V as passed.
  EXPECT_TRUE(DisplayCalc("Calculator", V, 4));
  EXPECT_EQ(V, 42.5L);
  Recorder.CalcAccept = false;
  V = 8;
  EXPECT_FALSE(DisplayCalcPos("VYK Calc", V, 10, 300, 2));
  EXPECT_EQ(V, 8);
  ASSERT_EQ(Recorder.Calls.size(), 4u);
  EXPECT_EQ(Recorder.Calls[0].Kind, TDialogCall::dkError);
  EXPECT_EQ(Recorder.Calls[0].Text, "Your entered Value is below the acceptable limit of 3");
  EXPECT_EQ(Recorder.Calls[1].Kind, TDialogCall::dkWarning);
  const TDialogCall& Centred = Recorder.Calls[2];
  EXPECT_EQ(Centred.Kind, TDialogCall::dkCalc);
  EXPECT_EQ(Centred.Text, "Calculator");
  // The recorded Value is the one passed in, 7, not the answer 42.5.
  EXPECT_EQ(Centred.Value, 7);
  EXPECT_EQ(Centred.Decimals, 4);
  EXPECT_FALSE(Centred.Positioned);
  const TDialogCall& Placed = Recorder.Calls[3];
  EXPECT_TRUE(Placed.Positioned);
  EXPECT_EQ(Placed.X, 10);
  EXPECT_EQ(Placed.Y, 300);
  EXPECT_EQ(Placed.Value, 8);
  EXPECT_EQ(Placed.Decimals, 2);
}

TEST_F(DialogTest, ServicesAreReplacedAndRestored) {
  TDialogService* Default = GetDialogService();
  {
    TDialogServiceScope Scope(&Recorder);
    EXPECT_EQ(GetDialogService(), &Recorder);
    TDialogRecorder Inner;
    EXPECT_EQ(SetDialogService(&Inner), &Recorder);
    ErrorMsg("inner");
    // nullptr restores the default service and returns the one it replaced.
    EXPECT_EQ(SetDialogService(nullptr), &Inner); // back to the default
    EXPECT_EQ(GetDialogService(), Default);
    SetDialogService(&Recorder);
    EXPECT_EQ(Inner.Calls.size(), 1u);
  }
  // Scope restores the service it found, even though it was changed inside.
  EXPECT_EQ(GetDialogService(), Default);
  EXPECT_TRUE(Recorder.Calls.empty());
}

TEST_F(DialogTest, DefaultServiceWritesToStandardErrorAndCancelsTheCalculator) {
  ASSERT_EQ(SetDialogService(nullptr), GetDialogService());
  testing::internal::CaptureStderr();
  ErrorMsg("Cannot have more than 2 decimal places");
  WarningMsg("CurrencyStr can only be changed for FormatType = vcfCustom");
  Extended V = 1.5L;
  const bool Accepted = DisplayCalc("Calculator", V, 2);
  const std::string Out = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Accepted);
  EXPECT_EQ(V, 1.5L);
  EXPECT_NE(Out.find("Error: Cannot have more than 2 decimal places"), std::string::npos);
  EXPECT_NE(Out.find("Warning: CurrencyStr can only be changed"), std::string::npos);
  // The calculator line shows the caption and the value with 2 places; the call returns false and
  // V stays 1.5.
  EXPECT_NE(Out.find("Calculator: 1.50"), std::string::npos);
}

} // namespace
