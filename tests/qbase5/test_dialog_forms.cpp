/*
 * Drives the real dialog forms through a replaced modal runner: ShowModal hands each form to the
 * fixture's runner. The runner counts it, checks that it is visible and modal, and runs the
 * current Script as if a user were at it. The runner itself answers mrNone, so only what the
 * script does to the form (a click, a key or Close) sets ModalResult and so the result the caller
 * sees. Message boxes are checked for caption, text, wrapping and centring. The calculator is
 * checked for layout, keys, locale separator, rounding on OK, refused errors and placement on
 * screen. The calling form must be active again afterwards.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qbase;
using namespace vcl;

namespace {

// Every dialog is the real form, shown with ShowModal; the script stands in for the user while it
// is up and sees it as it stands.
class DialogFormsTest : public ::testing::Test {
protected:
  // The modal runner and the beep handler are process-wide hooks; the previous ones are kept so
  // TearDown can put them back.
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    PreviousRunner = TCustomForm::SetModalRunner([this](TCustomForm* Form) {
      ++Shown;
      EXPECT_TRUE(Form->GetVisible() && Form->IsModal());
      if (Script) Script(Form);
      return mrNone; // the form's own ModalResult ends it
    });
    // Beeps are counted instead of sounded, so a refused OK can be observed.
    PreviousBeep = SetMessageBeepHandler([this](UINT) { ++Beeps; });
  }
  void TearDown() override {
    TCustomForm::SetModalRunner(PreviousRunner);
    SetMessageBeepHandler(PreviousBeep);
    // Placement tests change the screen size; other tests expect 1024 by 768.
    Screen->SetWidth(1024);
    Screen->SetHeight(768);
    FormatSettings = DefaultFormatSettings();
  }

  // Casts the shown form to the expected class, failing the test with the class name if another
  // form came up; callers return early on nullptr.
  template <class F>
  static F* As(TCustomForm* Form) {
    auto* Result = dynamic_cast<F*>(Form);
    EXPECT_NE(Result, nullptr) << "a " << F::StaticClass()->Name;
    return Result;
  }
  // A calculator script; fails the test when another form comes up.
  void OnCalc(std::function<void(TVYKCalcForm*)> Body) {
    // Body is captured by value, so the script stays usable after OnCalc returns.
    Script = [Body](TCustomForm* Form) {
      if (auto* Calc = As<TVYKCalcForm>(Form)) Body(Calc);
    };
  }
  // Clicks the keys of a sequence in the calculator: digits, + - * /, '=' and '.'.
  static void ClickKeys(TVYKCalcForm* F, const char* Keys) {
    // Each character becomes a button click rather than a key press, the path a mouse user takes.
    for (const char* P = Keys; *P; ++P) {
      TVYKCalcKey Key;
      switch (*P) {
      case '+':
        Key = TVYKCalcKey::Add;
        break;
      case '-':
        Key = TVYKCalcKey::Subtract;
        break;
      case '*':
        Key = TVYKCalcKey::Multiply;
        break;
      case '/':
        Key = TVYKCalcKey::Divide;
        break;
      case '=':
        Key = TVYKCalcKey::Equals;
        break;
      case '.':
        Key = TVYKCalcKey::Decimal;
        break;
      default:
        // Digits map by offset from D0, which relies on D0 to D9 being consecutive in TVYKCalcKey.
        Key = static_cast<TVYKCalcKey>(static_cast<int>(TVYKCalcKey::D0) + (*P - '0'));
      }
      Click(F->GetKeyButton(Key));
    }
  }

  // Declared before Scope: members are built in order and destroyed in reverse, so Scope points at
  // a live service and restores the previous one before Forms goes away.
  TFormDialogService Forms;
  TDialogServiceScope Scope{&Forms};
  // Set by each test before the dialog opens; the runner reads it when a form is shown.
  std::function<void(TCustomForm*)> Script;
  // Counts forms shown, to prove a dialog really came up, and how often.
  int Shown = 0;
  int Beeps = 0;

private:
  // Put back in TearDown.
  TModalRunner PreviousRunner;
  std::function<void(UINT)> PreviousBeep;
};

TEST_F(DialogFormsTest, MessageBoxShowsTheTextAndClosesWithOkEnterOrEscape) {
  struct Case {
    const char* Name;
    std::function<void(TVYKMessageForm*)> Close;
  };
  // Escape closes the message box with mrOk too, like OK and Enter.
  const Case Cases[] = {
      {"OK clicked", [](TVYKMessageForm* F) { Click(F->GetOkButton()); }},
      {"Enter", [](TVYKMessageForm* F) { SendKey(F, VK_RETURN); }},
      {"Escape", [](TVYKMessageForm* F) { SendKey(F, VK_ESCAPE); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Script = [&](TCustomForm* Form) {
      auto* F = As<TVYKMessageForm>(Form);
      if (!F) return;
      EXPECT_EQ(F->GetCaption(), "Error");
      EXPECT_EQ(F->GetMessageText(), "Your entered Value is below the acceptable limit of 3");
      // Centring divides the spare space with integer division.
      EXPECT_EQ(F->GetLeft(), (Screen->GetWidth() - F->GetWidth()) / 2) << "centred";
      EXPECT_EQ(F->GetTop(), (Screen->GetHeight() - F->GetHeight()) / 2);
      EXPECT_TRUE(F->GetOkButton()->Focused());
      EXPECT_EQ(F->GetModalResult(), mrNone);
      C.Close(F);
      EXPECT_EQ(F->GetModalResult(), mrOk);
    };
    // Compared with its value before each case, since the loop opens three boxes.
    const int Before = Shown;
    ErrorMsg("Your entered Value is below the acceptable limit of 3");
    EXPECT_EQ(Shown, Before + 1);
  }
}

TEST_F(DialogFormsTest, WarningBoxHasItsCaptionAndKeepsAmpersands) {
  Script = [](TCustomForm* Form) {
    auto* F = As<TVYKMessageForm>(Form);
    if (!F) return;
    EXPECT_EQ(F->GetCaption(), "Warning");
    // The double ampersand stays as written in both the message and the label caption; it isn't
    // taken as an accelerator mark.
    EXPECT_EQ(F->GetMessageText(), "Format && size");
    ASSERT_EQ(F->GetLines().size(), 1u);
    EXPECT_EQ(F->GetLines()[0]->GetDisplayCaption(), "Format && size");
    Click(F->GetOkButton());
  };
  WarningMsg("Format && size");
  EXPECT_EQ(Shown, 1);
}

TEST_F(DialogFormsTest, LongMessagesWrapAtSpacesAndKeepTheirLineBreaks) {
  String Long;
  // Thirty words, too many for one line, then an LF break, a CRLF break and an 80-letter word with
  // no space.
  for (int I = 0; I < 30; ++I) Long += "word" + std::to_string(I) + " ";
  Long += "end\nsecond line\r\n" + String(80, 'x');
  Script = [&](TCustomForm* Form) {
    auto* F = As<TVYKMessageForm>(Form);
    if (!F) return;
    ASSERT_GE(F->GetLines().size(), 5u);
    String Joined;
    for (TLabel* Line : F->GetLines()) {
      // Every line fits within MaxLineWidth and the client area and lies above the OK button.
      EXPECT_LE(Line->GetWidth(), TVYKMessageForm::MaxLineWidth) << Line->GetCaption();
      EXPECT_LE(Line->GetLeft() + Line->GetWidth(), F->GetClientWidth());
      EXPECT_LT(Line->GetTop() + Line->GetHeight(), F->GetOkButton()->GetTop());
      Joined += Line->GetCaption() + "|";
    }
    // "end" closes a line at the LF, "second line" stands alone after the CRLF, and the long word
    // starts a fresh line.
    EXPECT_NE(Joined.find("word29 end|second line|x"), String::npos) << Joined;
    // The long word is cut into pieces that together are the word.
    String Tail = Joined.substr(Joined.find("second line|") + 12);
    Tail.erase(std::remove(Tail.begin(), Tail.end(), '|'), Tail.end());
    EXPECT_EQ(Tail, String(80, 'x'));
    SendKey(F, VK_RETURN);
  };
  ErrorMsg(Long);
  EXPECT_EQ(Shown, 1);
}

TEST_F(DialogFormsTest, CalculatorIsItsSizeCentredAndShowsTheValueWithItsPlaces) {
  OnCalc([](TVYKCalcForm* F) {
    // 159 by 270 on a 1024 by 768 screen centres at 432, 249.
    EXPECT_EQ(F->GetWidth(), 159);
    EXPECT_EQ(F->GetHeight(), 270);
    EXPECT_EQ(F->GetLeft(), (1024 - 159) / 2);
    EXPECT_EQ(F->GetTop(), (768 - 270) / 2);
    EXPECT_EQ(F->GetCaption(), "VYK Calc");
    // 12.5 is shown with the 4 places asked for.
    EXPECT_EQ(F->GetDisplayText(), "12.5000");
    EXPECT_FALSE(F->GetMemoryIndicator()->GetVisible());
    // Everything lies inside the form.
    for (int I = 0; I < F->GetControlCount(); ++I) {
      TControl* C = F->GetControls(I);
      EXPECT_TRUE(C->GetLeft() >= 0 && C->GetTop() >= 0 && C->GetLeft() + C->GetWidth() <= 159 &&
                  C->GetTop() + C->GetHeight() <= 270)
          << C->GetCaption();
    }
    Click(F->GetCancelButton());
  });
  Extended V = 12.5L;
  // Cancel makes DisplayCalc return false.
  EXPECT_FALSE(DisplayCalc("VYK Calc", V, 4));
  EXPECT_EQ(Shown, 1);
}

TEST_F(DialogFormsTest, CalculatorUsesTheLocaleDecimalSeparator) {
  FormatSettings.DecimalSeparator = ',';
  OnCalc([](TVYKCalcForm* F) {
    // 3.14159 appears with two places and a comma.
    EXPECT_EQ(F->GetDisplayText(), "3,14");
    EXPECT_EQ(F->GetKeyButton(TVYKCalcKey::Decimal)->GetCaption(), ",");
    // The clicked decimal key enters the locale's comma; the typed text below uses a comma as
    // well.
    ClickKeys(F, "1.5");
    EXPECT_EQ(F->GetDisplayText(), "1,5");
    TypeText(F, "*2,5=");
    EXPECT_EQ(F->GetDisplayText(), "3,75");
    Click(F->GetOkButton());
  });
  Extended V = 3.14159L;
  EXPECT_TRUE(DisplayCalc("Calculator", V, 2));
  // OK stores the computed 3.75 back in V.
  EXPECT_EQ(V, 3.75L);
}

TEST_F(DialogFormsTest, ClickedKeysComputeAndOkHandsBackTheResult) {
  OnCalc([](TVYKCalcForm* F) {
    ClickKeys(F, "12+30=");
    EXPECT_EQ(F->GetDisplayText(), "42");
    Click(F->GetOkButton());
  });
  Extended V = 7;
  EXPECT_TRUE(DisplayCalc("Calculator", V, 2));
  EXPECT_EQ(V, 42);
}

TEST_F(DialogFormsTest, EveryKeyHasItsButton) {
  struct Case {
    const char* Clicks; // digits and operators clicked first
    TVYKCalcKey Key;
    const char* Display;
    bool Memory = false; // the "M" indicator afterwards
  };
  // Cases run in order on one form, and Clear before each one wipes the entry and any pending
  // operation but not memory. The recall cases read what earlier cases stored: 5, then 5 + 1 = 6
  // after M+, then 0 after MC, which also hides the indicator. Percent after "200+10" shows 20,
  // ten percent of 200.
  const Case Cases[] = {
      {"9", TVYKCalcKey::Sqrt, "3"},
      {"4", TVYKCalcKey::Reciprocal, "0.25"},
      {"12", TVYKCalcKey::Negate, "-12"},
      {"200+10", TVYKCalcKey::Percent, "20"},
      {"123", TVYKCalcKey::Backspace, "12"},
      {"12+3", TVYKCalcKey::ClearEntry, "0"},
      {"12+3", TVYKCalcKey::Clear, "0"},
      {"8/2", TVYKCalcKey::Equals, "4"},
      {"9-2", TVYKCalcKey::Equals, "7"},
      {"6*7", TVYKCalcKey::Equals, "42"},
      {"5", TVYKCalcKey::MemoryStore, "5", true},
      {"", TVYKCalcKey::MemoryRecall, "5", true},
      {"1", TVYKCalcKey::MemoryAdd, "1", true},
      {"", TVYKCalcKey::MemoryRecall, "6", true},
      {"", TVYKCalcKey::MemoryClear, "0"},
      {"", TVYKCalcKey::MemoryRecall, "0"},
  };
  OnCalc([&](TVYKCalcForm* F) {
    for (const Case& C : Cases) {
      Click(F->GetKeyButton(TVYKCalcKey::Clear));
      ClickKeys(F, C.Clicks);
      Click(F->GetKeyButton(C.Key));
      EXPECT_EQ(F->GetDisplayText(), C.Display) << C.Clicks << " then key " << static_cast<int>(C.Key);
      EXPECT_EQ(F->GetMemoryIndicator()->GetVisible(), C.Memory) << "memory indicator";
    }
    Click(F->GetCancelButton());
  });
  Extended V = 0;
  EXPECT_FALSE(DisplayCalc("Calculator", V, 0));
}

TEST_F(DialogFormsTest, TypedKeysComputeAndEnterAcceptsThePendingResult) {
  OnCalc([](TVYKCalcForm* F) {
    TypeText(F, "12+30");
    // "+" leaves 12 pending, so the display shows only the right operand until the operation
    // completes.
    EXPECT_EQ(F->GetDisplayText(), "30");
    SendKey(F, VK_RETURN); // the default OK button: completes "12 + 30" and accepts
  });
  Extended V = 0;
  EXPECT_TRUE(DisplayCalc("Calculator", V, 2));
  EXPECT_EQ(V, 42);
}

TEST_F(DialogFormsTest, EditingKeysFromTheKeyboard) {
  OnCalc([](TVYKCalcForm* F) {
    TypeText(F, "123");
    SendKey(F, VK_BACK);
    EXPECT_EQ(F->GetDisplayText(), "12");
    TypeText(F, "+5");
    SendKey(F, VK_DELETE); // clear entry: the addition stays pending
    EXPECT_EQ(F->GetDisplayText(), "0");
    TypeText(F, "8=");
    // 12 + 8, from the addition still pending.
    EXPECT_EQ(F->GetDisplayText(), "20");
    // The keys never take the focus; with OK focused the form still sees the keyboard.
    F->GetOkButton()->SetFocus();
    TypeText(F, "*2=");
    EXPECT_EQ(F->GetDisplayText(), "40");
    SendKey(F, VK_ESCAPE);
  });
  Extended V = 1;
  EXPECT_FALSE(DisplayCalc("Calculator", V, 2));
  EXPECT_EQ(V, 1);
}

TEST_F(DialogFormsTest, CancelAndEscapeLeaveTheValue) {
  // Four ways out: Cancel, Escape, Close and doing nothing, where the runner's mrNone stands. Each
  // must return false and leave V as passed, although 100 had been computed.
  const std::function<void(TVYKCalcForm*)> Endings[] = {
      [](TVYKCalcForm* F) { Click(F->GetCancelButton()); }, [](TVYKCalcForm* F) { SendKey(F, VK_ESCAPE); },
      [](TVYKCalcForm* F) { F->Close(); }, [](TVYKCalcForm*) {}, // nobody answers
  };
  for (size_t I = 0; I < std::size(Endings); ++I) {
    SCOPED_TRACE(I);
    OnCalc([&](TVYKCalcForm* F) {
      ClickKeys(F, "99+1=");
      Endings[I](F);
    });
    Extended V = 2.5L;
    EXPECT_FALSE(DisplayCalcPos("Calculator", V, 10, 10, 2));
    EXPECT_EQ(V, 2.5L);
  }
}

TEST_F(DialogFormsTest, OkRoundsToTheDecimalPlacesAsTheDisplayReads) {
  struct Case {
    const char* Keys;
    int Decimals;
    Extended Result;
  };
  // Rounding follows the decimal text the display reads, and a half rounds up: 1.005 gives 1.01,
  // 0.005 gives 0.01 and 99.995 carries to 100. 2/3 then n gives -0.67.
  const Case Cases[] = {
      {"2/3=", 2, 0.67L},   {"2/3=", 0, 1},  {"2/3=n", 2, -0.67L}, {"1.005", 2, 1.01L},
      {"99.995", 2, 100},   {"0.004", 2, 0}, {"0.005", 2, 0.01L},  {"123456789.125", 2, 123456789.13L},
      {"1/8=", -1, 0.125L}, {"5", 4, 5},     {"0.5", 0, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Keys << " with " << C.Decimals);
    OnCalc([&](TVYKCalcForm* F) {
      TypeText(F, C.Keys);
      Click(F->GetOkButton());
    });
    Extended V = 0;
    EXPECT_TRUE(DisplayCalc("Calculator", V, C.Decimals));
    EXPECT_EQ(V, C.Result);
  }
  OnCalc([](TVYKCalcForm* F) {
    TypeText(F, "2/3=");
    Click(F->GetOkButton());
  });
  Extended V = 0;
  EXPECT_TRUE(DisplayCalc("Calculator", V, -1));
  EXPECT_EQ(V, 2.0L / 3.0L) << "negative places: not rounded";
}

TEST_F(DialogFormsTest, OkIsRefusedWhileTheDisplayShowsAnError) {
  OnCalc([this](TVYKCalcForm* F) {
    // Enter completes 5/0, which shows Error; OK is refused with a beep, again when clicked, until
    // Clear.
    TypeText(F, "5/0");
    SendKey(F, VK_RETURN);
    EXPECT_EQ(F->GetDisplayText(), "Error");
    EXPECT_EQ(F->GetModalResult(), mrNone) << "still open";
    EXPECT_EQ(Beeps, 1);
    Click(F->GetOkButton());
    EXPECT_EQ(F->GetModalResult(), mrNone);
    EXPECT_EQ(Beeps, 2);
    Click(F->GetKeyButton(TVYKCalcKey::Clear));
    TypeText(F, "6");
    Click(F->GetOkButton());
    EXPECT_EQ(F->GetModalResult(), mrOk);
  });
  Extended V = 1;
  EXPECT_TRUE(DisplayCalc("Calculator", V, 0));
  EXPECT_EQ(V, 6);
}

TEST_F(DialogFormsTest, PlacedCalculatorStaysOnTheScreen) {
  struct Case {
    int ScreenW, ScreenH, X, Y, Left, Top;
  };
  // The form keeps its 159 by 270 size and moves just enough to fit. Left is X capped at ScreenW -
  // 159 and then raised to at least 0: 900 becomes 1024 - 159 = 865, and 700 becomes 768 - 270 =
  // 498. On a 120-wide screen the cap is negative, so 0 wins.
  const Case Cases[] = {
      {1024, 768, 10, 300, 10, 300},    // where asked
      {1024, 768, 865, 498, 865, 498},  // touching the right and bottom edges
      {1024, 768, 900, 700, 865, 498},  // moved back just enough
      {1024, 768, -20, -5, 0, 0},       // and from the left and top
      {800, 600, 2000, 2000, 641, 330}, // on a smaller screen
      {120, 200, 50, 50, 0, 0},         // a screen smaller than the form: its corner
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.X << "," << C.Y << " on " << C.ScreenW << "x" << C.ScreenH);
    Screen->SetWidth(C.ScreenW);
    Screen->SetHeight(C.ScreenH);
    OnCalc([&](TVYKCalcForm* F) {
      EXPECT_EQ(F->GetLeft(), C.Left);
      EXPECT_EQ(F->GetTop(), C.Top);
      EXPECT_EQ(F->GetWidth(), 159);
      EXPECT_EQ(F->GetHeight(), 270);
      Click(F->GetOkButton());
    });
    Extended V = 3;
    EXPECT_TRUE(DisplayCalcPos("Calculator", V, C.X, C.Y, 2));
    EXPECT_EQ(V, 3);
  }
}

TEST_F(DialogFormsTest, TheCallingFormIsActiveAgainAfterADialog) {
  // Owner is shown with its edit focused before any dialog opens.
  TForm Owner(nullptr);
  auto* Edit = new TEdit(&Owner);
  Edit->SetParent(&Owner);
  Owner.Show();
  Edit->SetFocus();
  ASSERT_TRUE(Edit->Focused());
  Script = [](TCustomForm* Form) {
    // While up, the dialog is the active form.
    EXPECT_EQ(Screen->GetActiveForm(), Form);
    SendKey(Form, VK_ESCAPE);
  };
  ErrorMsg("Your entered Value is not acceptable!");
  // Closing hands activation and the focused control back to the caller; checked after both a
  // message box and the calculator.
  EXPECT_EQ(Screen->GetActiveForm(), &Owner);
  EXPECT_TRUE(Edit->Focused());
  Extended V = 1;
  EXPECT_FALSE(DisplayCalc("Calculator", V, 2));
  EXPECT_EQ(Screen->GetActiveForm(), &Owner);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Shown, 2);
}

// Without a display the default service answers on standard error (see test_dialogs.cpp); once a
// backend says a display is present it shows these forms.
TEST_F(DialogFormsTest, DefaultServiceShowsTheFormsWhenADisplayIsPresent) {
  // Replaces the fixture's TFormDialogService with the default; Scope restores it when the test
  // ends.
  SetDialogService(nullptr);
  // Guard that clears the display flag again even when the test returns early.
  struct DisplayScope {
    DisplayScope() { Application->SetDisplayPresent(true); }
    ~DisplayScope() { Application->SetDisplayPresent(false); }
  } Display;
  OnCalc([](TVYKCalcForm* F) {
    TypeText(F, "6*7");
    SendKey(F, VK_RETURN);
  });
  Extended V = 0;
  EXPECT_TRUE(DisplayCalc("Calculator", V, 2));
  EXPECT_EQ(V, 42);
  Script = [](TCustomForm* Form) {
    // This script leaves the warning open; the runner's mrNone ends it.
    if (auto* F = As<TVYKMessageForm>(Form)) { EXPECT_EQ(F->GetCaption(), "Warning"); }
  };
  testing::internal::CaptureStderr();
  WarningMsg("shown, not written");
  // Nothing reaches standard error once the form is shown.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Shown, 2);
}

} // namespace
