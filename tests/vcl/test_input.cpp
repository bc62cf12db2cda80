/*
 * Tests keyboard and mouse dispatch to controls using TProbe controls, which record each step they
 * take in a shared Log. InputTest builds a form with probes A and B, focuses A and clears the log,
 * so each log holds only the test's own events. The key tests check the order of key-down, default
 * action, key-press, insertion and key-up, how handlers change or cancel keys, routing to the
 * focused control, key preview and the key-to-character table. The mouse tests cover clicks,
 * disabled controls and enter/leave notices, and the last test swaps the message-beep handler.
 */
#include "vcl/control_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using probe::Log;
using probe::TProbe;

namespace {

class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    // Both probes write to L, so their entries interleave in one list.
    A = new TProbe(Form.get(), &L, "A");
    A->SetParent(Form.get());
    B = new TProbe(Form.get(), &L, "B");
    B->SetParent(Form.get());
    A->SetFocus();
    // Drops what focusing A logged, so logs start at the first sent key.
    L.clear();
  }
  Log L;
  std::unique_ptr<TForm> Form;
  TProbe *A, *B;
};

TEST_F(InputTest, KeyDispatchOrder) {
  std::vector<std::string> Events;
  A->SetOnKeyDown(
      [&](TObject*, Word& K, TShiftState) { Events.push_back("OnKeyDown " + std::to_string(K)); });
  A->SetOnKeyPress([&](TObject*, Char& K) { Events.push_back(std::string("OnKeyPress ") + K); });
  A->SetOnKeyUp([&](TObject*, Word& K, TShiftState) { Events.push_back("OnKeyUp " + std::to_string(K)); });
  SendKey(A, 'X');
  // Unshifted key 88 becomes character 120, which is inserted as the text; each handler runs at
  // its matching stage.
  EXPECT_EQ(L, (Log{"A:keydown 88", "A:default-action 88", "A:keypress 120", "A:insert 120", "A:keyup 88"}));
  EXPECT_EQ(Events, (std::vector<std::string>{"OnKeyDown 88", "OnKeyPress x", "OnKeyUp 88"}));
  EXPECT_EQ(A->GetText(), "x");
}

TEST_F(InputTest, KeyClearedInKeyDownMakesNoCharacter) {
  // Clearing the key in key-down suppresses the default action, key-press and insertion, but
  // key-up still arrives.
  A->ClearKeyInKeyDown = true;
  SendKey(A, 'X');
  EXPECT_EQ(L, (Log{"A:keydown 88", "A:keyup 88"}));
  EXPECT_EQ(A->GetText(), "");
}

TEST_F(InputTest, HandlerClearingTheCharacterPreventsInsertion) {
  A->SetOnKeyPress([](TObject*, Char& K) {
    // Setting K to 0 cancels insertion of that character only.
    if (K == 'q') K = 0;
  });
  TypeText(A, "aqb");
  EXPECT_EQ(A->GetText(), "ab");
}

TEST_F(InputTest, HandlerCanReplaceTheCharacter) {
  A->SetOnKeyPress([](TObject*, Char& K) { K = static_cast<Char>(toupper(K)); });
  TypeText(A, "ab");
  EXPECT_EQ(A->GetText(), "AB");
}

struct KeyCharCase {
  Word Key;
  TShiftState Shift;
  int Expected;
};

class KeyCharTest : public ::testing::TestWithParam<KeyCharCase> {};

TEST_P(KeyCharTest, CharacterOfAKey) {
  EXPECT_EQ(Ord(KeyToChar(GetParam().Key, GetParam().Shift)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, KeyCharTest,
    ::testing::Values(KeyCharCase{'N', {ssCtrl}, 14}, KeyCharCase{'N', {}, 'n'},
                      KeyCharCase{'N', {ssShift}, 'N'}, KeyCharCase{'V', {ssCtrl}, 22},
                      KeyCharCase{'N', {ssCtrl, ssShift}, 14}, KeyCharCase{VK_RETURN, {}, 13},
                      KeyCharCase{VK_ESCAPE, {}, 27}, KeyCharCase{VK_TAB, {}, 9}, KeyCharCase{VK_BACK, {}, 8},
                      KeyCharCase{'5', {}, '5'}, KeyCharCase{'5', {ssShift}, '%'},
                      KeyCharCase{VK_NUMPAD7, {}, '7'}, KeyCharCase{VK_DECIMAL, {}, '.'},
                      KeyCharCase{VK_SUBTRACT, {}, '-'}, KeyCharCase{VK_OEM_MINUS, {}, '-'},
                      KeyCharCase{VK_OEM_PLUS, {ssShift}, '+'}, KeyCharCase{VK_OEM_COMMA, {}, ','},
                      KeyCharCase{VK_OEM_PERIOD, {}, '.'}, KeyCharCase{VK_LEFT, {}, 0},
                      KeyCharCase{VK_DELETE, {}, 0}, KeyCharCase{VK_F2, {}, 0}, KeyCharCase{'A', {ssAlt}, 0},
                      KeyCharCase{'1', {ssCtrl}, 0}));

TEST(KeyChars, EveryPrintableAsciiCharacterRoundTrips) {
  // Every code from 1 to 126 must map to a key and shift state that KeyToChar turns back into the
  // same code; a code outside that range has no key.
  for (int C = 1; C < 127; ++C) {
    Word Key = 0;
    TShiftState Shift;
    ASSERT_TRUE(CharToKey(static_cast<Char>(C), Key, Shift)) << C;
    EXPECT_EQ(Ord(KeyToChar(Key, Shift)), C) << C;
  }
  Word Key = 0;
  TShiftState Shift;
  EXPECT_FALSE(CharToKey(static_cast<Char>(0xE9), Key, Shift));
}

TEST_F(InputTest, CtrlNDeliversCharacter14AndShiftReachesKeyDown) {
  TShiftState Seen;
  A->OnShiftSeen = [&](TShiftState S) { Seen = S; };
  SendKey(A, 'N', {ssCtrl});
  // Ctrl+N delivers character 14, and key-down receives a shift state holding only ssCtrl.
  EXPECT_EQ(L, (Log{"A:keydown 78", "A:default-action 78", "A:keypress 14", "A:insert 14", "A:keyup 78"}));
  EXPECT_EQ(Seen, (TShiftState{ssCtrl}));
}

TEST_F(InputTest, KeyboardStateDuringTheKey) {
  int16_t CtrlDuring = 0;
  A->SetOnKeyDown([&](TObject*, Word&, TShiftState) { CtrlDuring = GetKeyState(VK_CONTROL); });
  SendKey(A, 'C', {ssCtrl});
  // During the key, GetKeyState reports Control down with a negative value; afterwards it reads 0.
  EXPECT_LT(CtrlDuring, 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(InputTest, KeysGoToTheFocusedControl) {
  // A key sent to an unfocused control goes to its form's focused control, as does a character
  // sent to the form itself.
  SendKey(B, 'K'); // B is not focused: A gets it
  EXPECT_EQ(A->GetText(), "k");
  EXPECT_EQ(B->GetText(), "");
  SendChar(Form.get(), 'z');
  EXPECT_EQ(A->GetText(), "kz");
}

TEST_F(InputTest, TargetItselfWhenNothingHasTheFocus) {
  TForm F(nullptr);
  auto* E = new TProbe(&F, nullptr, "E");
  E->SetParent(&F);
  // With no focused control on F, the key goes to the target E itself.
  SendKey(E, 'Q');
  EXPECT_EQ(E->GetText(), "q");
}

TEST_F(InputTest, SendCharSkipsKeyDown) {
  // SendChar skips key-down, the default action and key-up.
  SendChar(A, 'w');
  EXPECT_EQ(L, (Log{"A:keypress 119", "A:insert 119"}));
}

TEST_F(InputTest, TypedTabMovesTheFocusAndTheRestFollows) {
  // The tab character moves focus to B, so the rest of the text goes there.
  TypeText(A, "ab\tcd");
  EXPECT_EQ(A->GetText(), "ab");
  EXPECT_EQ(B->GetText(), "cd");
}

TEST_F(InputTest, EnterReachesKeyPressWhenNoButtonTakesIt) {
  // With DLGC_WANTCHARS, Enter passes through key-press and is inserted.
  A->DlgCode = DLGC_WANTCHARS;
  SendKey(A, VK_RETURN);
  EXPECT_EQ(L, (Log{"A:keydown 13", "A:default-action 13", "A:keypress 13", "A:insert 13", "A:keyup 13"}));
}

TEST_F(InputTest, MoveInKeyPressSendsKeyUpToTheNewControl) {
  A->SetOnKeyPress([this](TObject*, Char& K) {
    if (K == 13) {
      K = 0;
      // Cancelling the character and moving focus inside key-press makes the key-up go to B, the
      // newly focused control.
      SendMessage(Form.get(), WM_NEXTDLGCTL, 0, 0);
    }
  });
  SendKey(A, VK_RETURN);
  EXPECT_EQ(Form->GetActiveControl(), B);
  EXPECT_EQ(L.back(), "B:keyup 13");
}

TEST_F(InputTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  class TPreviewForm : public TForm {
  public:
    using TForm::TForm;
    std::vector<Word> Seen;

  protected:
    void KeyDown(Word& Key, TShiftState) override {
      Seen.push_back(Key);
      // Clearing the key in the form's KeyDown consumes F2 before E sees it, though E still gets
      // the key-up; F3 passes on to E.
      if (Key == VK_F2) Key = 0;
    }
  };
  TPreviewForm F(nullptr);
  F.SetKeyPreview(true);
  Log L2;
  auto* E = new TProbe(&F, &L2, "E");
  E->SetParent(&F);
  E->SetFocus();
  L2.clear();
  SendKey(E, VK_F2);
  SendKey(E, VK_F3);
  EXPECT_EQ(F.Seen, (std::vector<Word>{VK_F2, VK_F3}));
  EXPECT_EQ(L2, (Log{"E:keyup 113", "E:keydown 114", "E:default-action 114", "E:keyup 114"}));
}

TEST(Mouse, ClickRunsOnClickWithMouseEvents) {
  TForm F(nullptr);
  auto* P = new TProbe(&F, nullptr, "P");
  P->SetParent(&F);
  std::vector<std::string> Events;
  P->SetOnMouseDown([&](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    Events.push_back("down " + std::to_string(B) + " " + std::to_string(S.Contains(ssLeft)) + " " +
                     std::to_string(X) + "," + std::to_string(Y));
  });
  P->SetOnClick([&](TObject* S) { Events.push_back(S == P ? "click" : "click?"); });
  P->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("up"); });
  // Mouse-down reports button 0 with ssLeft set at 30,10, and OnClick fires before the mouse-up
  // event.
  Click(P);
  EXPECT_EQ(Events, (std::vector<std::string>{"down 0 1 30,10", "click", "up"}));
  Events.clear();
  // A disabled control, or a control on a disabled form, gets no events.
  P->SetEnabled(false);
  Click(P);
  EXPECT_TRUE(Events.empty());
  P->SetEnabled(true);
  F.SetEnabled(false);
  Click(P);
  EXPECT_TRUE(Events.empty());
}

TEST(Mouse, ReleaseOutsideTheControlIsNoClick) {
  TForm F(nullptr);
  auto* P = new TProbe(&F, nullptr, "P");
  P->SetParent(&F);
  int Clicks = 0;
  P->SetOnClick([&](TObject*) { ++Clicks; });
  P->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  // The release at x 500 lies outside the control, so no click; DblClick still yields one OnClick.
  P->Perform(WM_LBUTTONUP, 0, MakeLParam(500, 5));
  EXPECT_EQ(Clicks, 0);
  DblClick(P);
  EXPECT_EQ(Clicks, 1);
}

TEST(Mouse, EnterAndLeaveReachTheControlAndItsParent) {
  TForm F(nullptr);
  class TWatch : public TProbe {
  public:
    using TProbe::TProbe;
    std::vector<std::string> Seen;
    void WndProc(TMessage& M) override {
      // A nonzero LParam marks a notice about a child; zero means the control itself.
      if (M.Msg == CM_MOUSEENTER) Seen.push_back(M.LParam ? "child-enter" : "enter");
      if (M.Msg == CM_MOUSELEAVE) Seen.push_back(M.LParam ? "child-leave" : "leave");
      TProbe::WndProc(M);
    }
  };
  auto* Outer = new TWatch(&F, nullptr, "Outer");
  Outer->SetParent(&F);
  auto* Inner = new TWatch(&F, nullptr, "Inner");
  Inner->SetParent(Outer);
  // Entering Inner also notifies its parent Outer, with LParam set.
  MouseEnter(Inner);
  MouseLeave(Inner);
  EXPECT_EQ(Inner->Seen, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_EQ(Outer->Seen, (std::vector<std::string>{"child-enter", "child-leave"}));
}

TEST(Beep, HandlerCountsBeepsAndPreviousIsReturned) {
  int Beeps = 0;
  // SetMessageBeepHandler returns the handler it replaces; restoring Previous below hands back
  // this test's handler and stops the counting.
  auto Previous = SetMessageBeepHandler([&](UINT) { ++Beeps; });
  MessageBeep(0);
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(Beeps, 2);
  auto Mine = SetMessageBeepHandler(Previous);
  EXPECT_TRUE(static_cast<bool>(Mine));
  MessageBeep(0);
  EXPECT_EQ(Beeps, 2);
}

} // namespace
