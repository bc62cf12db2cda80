// Buttons, check box, label, panel, bevel, page control and grid on real forms, driven by the
// input simulation.
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Input.h"
#include "vcl/StdCtrls.h"
#include "vcl/Streaming.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

class StdCtrlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Edit = Add<TEdit>(10, 10, 100, 21);
  }
  template <class T>
  T* Add(int X, int Y, int W, int H, TWinControl* Parent = nullptr) {
    auto* C = new T(Form.get());
    C->SetParent(Parent ? Parent : Form.get());
    C->SetBounds(X, Y, W, H);
    return C;
  }
  void Show() {
    Form->Show();
    Edit->SetFocus();
  }
  std::unique_ptr<TForm> Form;
  TEdit* Edit = nullptr;
};

TColor Pixel(const TSurface& S, int X, int Y) { return static_cast<TColor>(S.Get(X, Y) & 0xFFFFFF); }

LPARAM At(int X, int Y) { return MakeLParam(X, Y); }

} // namespace

TEST_F(StdCtrlsTest, SpeedButtonIsPressedWhileHeldAndClicksOnReleaseOverIt) {
  auto* Btn = new TSpeedButton(Form.get());
  Btn->SetParent(Form.get());
  Btn->SetBounds(200, 10, 23, 22);
  Show();
  std::vector<String> Log;
  Btn->SetOnClick([&](TObject*) { Log.push_back("Click"); });
  Btn->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("Down"); });
  Btn->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("Up"); });

  Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(Btn->GetState(), bsDown);
  Btn->Perform(WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(Btn->GetState(), bsUp);
  EXPECT_EQ(Log, (std::vector<String>{"Down", "Up", "Click"}));

  Log.clear();
  Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  Btn->Perform(WM_LBUTTONUP, 0, At(50, 5));
  EXPECT_EQ(Log, (std::vector<String>{"Down", "Up"})) << "released away from the button: no click";

  Log.clear();
  Click(Btn);
  EXPECT_EQ(Log, (std::vector<String>{"Down", "Up", "Click"}));
  EXPECT_TRUE(Edit->Focused()) << "a speed button takes no focus";

  Btn->SetEnabled(false);
  Log.clear();
  Click(Btn);
  EXPECT_TRUE(Log.empty());
}

TEST_F(StdCtrlsTest, SpeedButtonDrawsPressedFaceAndGlyph) {
  auto* Btn = Add<TSpeedButton>(200, 10, 23, 22);
  TBitmap Glyph;
  Glyph.SetSize(8, 8);
  Glyph.GetCanvas()->GetBrush()->SetColor(clOlive); // transparent: the bottom-left pixel's colour
  Glyph.GetCanvas()->FillRect({0, 0, 8, 8});
  Glyph.GetCanvas()->GetBrush()->SetColor(clRed);
  Glyph.GetCanvas()->FillRect({2, 2, 6, 6});
  Btn->SetGlyph(&Glyph);
  Show();
  auto Paint = [&] {
    Form->Invalidate();
    Form->Update();
    return Form->WindowSurface().Surface();
  };
  const int B = Form->GetBorderWidth();
  auto At = [&](const TSurface& S, int X, int Y) { return Pixel(S, B + 200 + X, B + 10 + Y); };
  TSurface Up = Paint();
  EXPECT_EQ(ColorToRGB(At(Up, 0, 0)), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ColorToRGB(At(Up, 22, 21)), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At(Up, 11, 11), clRed) << "the glyph is centred";
  EXPECT_NE(At(Up, 9, 9), clOlive) << "the transparent colour is left out";
  Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  TSurface Down = Paint();
  EXPECT_EQ(ColorToRGB(At(Down, 0, 0)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(Down, 12, 12), clRed) << "the glyph moves by one pixel while pressed";
  Btn->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
}

TEST_F(StdCtrlsTest, SpeedButtonGroupsKeepOneDown) {
  auto* A = Add<TSpeedButton>(200, 10, 23, 22);
  auto* Bt = Add<TSpeedButton>(230, 10, 23, 22);
  A->SetGroupIndex(1);
  Bt->SetGroupIndex(1);
  Show();
  Click(A);
  EXPECT_TRUE(A->GetDown());
  EXPECT_EQ(A->GetState(), bsExclusive);
  Click(Bt);
  EXPECT_TRUE(Bt->GetDown());
  EXPECT_FALSE(A->GetDown());
  Click(Bt);
  EXPECT_TRUE(Bt->GetDown()) << "without AllowAllUp the down button stays down";
  Bt->SetAllowAllUp(true);
  Click(Bt);
  EXPECT_FALSE(Bt->GetDown());
  auto* Plain = Add<TSpeedButton>(260, 10, 23, 22);
  Plain->SetDown(true);
  EXPECT_FALSE(Plain->GetDown()) << "only grouped buttons stay down";
}

TEST_F(StdCtrlsTest, FlatSpeedButtonShowsItsFrameOnlyUnderTheMouse) {
  auto* Btn = Add<TSpeedButton>(200, 10, 23, 22);
  Btn->SetFlat(true);
  Show();
  auto Corner = [&] {
    Form->Invalidate();
    Form->Update();
    const int B = Form->GetBorderWidth();
    return ColorToRGB(Pixel(Form->WindowSurface().Surface(), B + 200, B + 10));
  };
  EXPECT_EQ(Corner(), ColorToRGB(clBtnFace));
  MouseEnter(Btn);
  EXPECT_TRUE(Btn->IsMouseInControl());
  EXPECT_EQ(Corner(), ColorToRGB(clBtnHighlight));
  MouseLeave(Btn);
  EXPECT_EQ(Corner(), ColorToRGB(clBtnFace));
}

TEST_F(StdCtrlsTest, BitBtnKindsSetCaptionAndModalResult) {
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const TCase Cases[] = {{bkOK, "OK", mrOk, true, false},
                         {bkCancel, "Cancel", mrCancel, false, true},
                         {bkYes, "&Yes", mrYes, true, false},
                         {bkNo, "&No", mrNo, false, true},
                         {bkAbort, "Abort", mrAbort, false, false},
                         {bkRetry, "&Retry", mrRetry, false, false},
                         {bkIgnore, "&Ignore", mrIgnore, false, false},
                         {bkAll, "&All", mrAll, false, false}};
  for (const TCase& C : Cases) {
    auto* Btn = Add<TBitBtn>(10, 100, 75, 25);
    Btn->SetKind(C.Kind);
    EXPECT_EQ(Btn->GetCaption(), C.Caption);
    EXPECT_EQ(Btn->GetModalResult(), C.Result);
    EXPECT_EQ(Btn->GetDefault(), C.Default) << C.Caption;
    EXPECT_EQ(Btn->GetCancel(), C.Cancel) << C.Caption;
    delete Btn;
  }
}

TEST_F(StdCtrlsTest, ClickingABitBtnEndsTheModalFormWithItsResult) {
  auto* Ok = Add<TBitBtn>(10, 100, 75, 25);
  Ok->SetKind(bkOK);
  auto* Cancel = Add<TBitBtn>(100, 100, 75, 25);
  Cancel->SetKind(bkCancel);
  TModalRunner Previous = TCustomForm::SetModalRunner([&](TCustomForm* F) {
    EXPECT_EQ(F, Form.get());
    Click(Ok);
    return mrNone;
  });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  TCustomForm::SetModalRunner([&](TCustomForm*) {
    Edit->SetFocus();
    SendKey(Edit, VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(Form->ShowModal(), mrCancel) << "Escape reaches the Cancel button";
  TCustomForm::SetModalRunner([&](TCustomForm*) {
    Edit->SetFocus();
    SendKey(Edit, VK_RETURN);
    return mrNone;
  });
  EXPECT_EQ(Form->ShowModal(), mrOk) << "Enter reaches the Default button";
  TCustomForm::SetModalRunner(Previous);
}

TEST_F(StdCtrlsTest, ButtonClicksWithMouseAndSpaceBar) {
  auto* Btn = Add<TButton>(10, 100, 75, 25);
  Btn->SetCaption("Go");
  int Clicks = 0;
  Btn->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  Click(Btn);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Btn->Focused());
  SendKey(Btn, VK_SPACE);
  EXPECT_EQ(Clicks, 2);
  Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_TRUE(Btn->IsPressed());
  Btn->Perform(WM_LBUTTONUP, 0, At(500, 5));
  EXPECT_FALSE(Btn->IsPressed());
  EXPECT_EQ(Clicks, 2) << "released away from the button";
  Btn->SetModalResult(mrYes);
  Click(Btn);
  EXPECT_EQ(Form->GetModalResult(), mrYes);
}

TEST_F(StdCtrlsTest, CheckBoxToggles) {
  auto* Box = Add<TCheckBox>(10, 100, 120, 17);
  Box->SetCaption("Check");
  int Clicks = 0;
  Box->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  Click(Box);
  EXPECT_TRUE(Box->GetChecked());
  EXPECT_TRUE(Box->Focused());
  SendKey(Box, VK_SPACE);
  EXPECT_FALSE(Box->GetChecked());
  EXPECT_EQ(Clicks, 2);
  Box->SetChecked(true);
  EXPECT_EQ(Clicks, 3) << "a change from the program runs Click too";
  Box->SetChecked(true);
  EXPECT_EQ(Clicks, 3);

  Box->SetAllowGrayed(true);
  Box->SetState(cbUnchecked);
  std::vector<TCheckBoxState> Seen;
  for (int I = 0; I < 3; ++I) {
    SendKey(Box, VK_SPACE);
    Seen.push_back(Box->GetState());
  }
  EXPECT_EQ(Seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(StdCtrlsTest, CheckBoxPaintsTheTick) {
  auto* Box = Add<TCheckBox>(10, 100, 120, 17);
  Show();
  auto TickPixels = [&] {
    Box->Invalidate();
    Box->Update();
    const TSurface& S = Box->WindowSurface().Surface();
    int N = 0;
    for (int Y = 0; Y < S.Height(); ++Y)
      for (int X = 0; X < 13; ++X) N += (S.Get(X, Y) & 0xFFFFFF) == ColorToRGB(clWindowText);
    return N;
  };
  EXPECT_EQ(TickPixels(), 0);
  Box->SetChecked(true);
  EXPECT_GT(TickPixels(), 10);
}

TEST_F(StdCtrlsTest, LabelAcceleratorFocusesItsFocusControl) {
  auto* Other = Add<TEdit>(10, 50, 100, 21);
  auto* Label = Add<TLabel>(150, 50, 0, 0);
  Label->SetCaption("&Name");
  Label->SetFocusControl(Other);
  Show();
  EXPECT_EQ(Label->GetDisplayCaption(), "Name");
  EXPECT_EQ(Label->GetAccelChar(), 'N');
  TCanvas Probe;
  Probe.SetFont(Label->GetFont());
  EXPECT_EQ(Label->GetWidth(), Probe.TextWidth("Name")) << "AutoSize fits the caption";
  TMessage Msg{CM_DIALOGCHAR, 'x', 0, 0};
  Form->Broadcast(Msg);
  EXPECT_TRUE(Edit->Focused());
  Msg = {CM_DIALOGCHAR, 'n', 0, 0};
  Form->Broadcast(Msg);
  EXPECT_EQ(Msg.Result, 1);
  EXPECT_TRUE(Other->Focused());
  delete Other;
  EXPECT_EQ(Label->GetFocusControl(), nullptr) << "the label hears that its focus control went away";
}

TEST_F(StdCtrlsTest, PanelPaintsBevelsAroundItsCaption) {
  auto* Panel = Add<TPanel>(10, 100, 100, 40);
  Panel->SetCaption("P");
  Show();
  auto Paint = [&] {
    Panel->Invalidate();
    Panel->Update();
    return Panel->WindowSurface().Surface();
  };
  TSurface Raised = Paint();
  EXPECT_EQ(ColorToRGB(Pixel(Raised, 0, 0)), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ColorToRGB(Pixel(Raised, 99, 39)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(Pixel(Raised, 5, 5)), ColorToRGB(clBtnFace));
  Panel->SetBevelOuter(bvLowered);
  Panel->SetBevelInner(bvRaised);
  TSurface Both = Paint();
  EXPECT_EQ(ColorToRGB(Pixel(Both, 0, 0)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(Pixel(Both, 1, 1)), ColorToRGB(clBtnHighlight));
  Panel->SetBevelOuter(bvNone);
  Panel->SetBevelInner(bvNone);
  EXPECT_EQ(ColorToRGB(Pixel(Paint(), 0, 0)), ColorToRGB(clBtnFace));
  Panel->SetBorderStyle(bsSingle);
  EXPECT_NE(Panel->GetWindowStyle() & WS_BORDER, 0u);
  // A panel holds other controls, as the composite controls need.
  auto* Inner = Add<TEdit>(2, 2, 50, 21, Panel);
  Inner->SetFocus();
  EXPECT_TRUE(Inner->Focused());
}

TEST_F(StdCtrlsTest, PageControlSwitchesPages) {
  auto* Pages = Add<TPageControl>(10, 100, 300, 150);
  auto* First = new TTabSheet(Form.get());
  First->SetPageControl(Pages);
  First->SetCaption("First");
  auto* Second = new TTabSheet(Form.get());
  Second->SetParent(Pages); // as a form file does
  Second->SetCaption("Second");
  Show();
  EXPECT_EQ(Pages->GetPageCount(), 2);
  EXPECT_EQ(Pages->GetPages(1), Second);
  EXPECT_EQ(Pages->GetActivePage(), First);
  EXPECT_TRUE(First->GetVisible());
  EXPECT_FALSE(Second->GetVisible());
  int Changes = 0;
  Pages->SetOnChange([&](TObject*) { ++Changes; });
  const TRect Tab = Pages->GetTabRect(1);
  ClickAt(Pages, (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
  EXPECT_EQ(Pages->GetActivePage(), Second);
  EXPECT_EQ(Pages->GetTabIndex(), 1);
  EXPECT_EQ(Changes, 1);
  SendKey(Pages, VK_TAB, {ssCtrl});
  EXPECT_EQ(Pages->GetActivePage(), First);
  Pages->SetOnChanging([](TObject*, bool& Allow) { Allow = false; });
  SendKey(Pages, VK_TAB, {ssCtrl});
  EXPECT_EQ(Pages->GetActivePage(), First) << "OnChanging refused";
  First->SetTabVisible(false);
  EXPECT_EQ(Pages->GetTabIndex(), -1);
  Pages->SetActivePage(Second);
  EXPECT_EQ(Pages->GetTabIndex(), 0);
  delete Second;
  EXPECT_EQ(Pages->GetPageCount(), 1);
  EXPECT_EQ(Pages->GetActivePage(), First);
}

TEST_F(StdCtrlsTest, BevelDrawsOnItsParent) {
  auto* Bevel = Add<TBevel>(50, 100, 30, 20);
  Bevel->SetShape(bsFrame);
  Show();
  Form->Invalidate();
  Form->Update();
  const int B = Form->GetBorderWidth();
  const TSurface& S = Form->WindowSurface().Surface();
  EXPECT_EQ(ColorToRGB(Pixel(S, B + 50, B + 100)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorToRGB(Pixel(S, B + 51, B + 101)), ColorToRGB(clBtnHighlight));
}

TEST_F(StdCtrlsTest, StringGridCells) {
  auto* Grid = Add<TStringGrid>(10, 100, 300, 150);
  Grid->SetCells(1, 1, "x");
  EXPECT_EQ(Grid->GetCells(1, 1), "x");
  EXPECT_EQ(Grid->GetCells(2, 2), "");
  Grid->SetColCount(1);
  EXPECT_EQ(Grid->GetColCount(), 2) << "at least one scrolling column";
  EXPECT_EQ(Grid->CellRect(1, 1), (TRect{65, 25, 129, 49}));
}

TEST(StdCtrlsRegistration, FormFilesCanCreateEveryStandardControl) {
  for (const char* Name : {"TEdit", "TComboBox", "TButton", "TCheckBox", "TLabel", "TPanel", "TBevel",
                           "TSpeedButton", "TBitBtn", "TPageControl", "TTabSheet", "TStringGrid"}) {
    TClass C = GetClass(Name);
    ASSERT_NE(C, nullptr) << Name;
    ASSERT_NE(C->Create, nullptr) << Name;
    std::unique_ptr<TComponent> Made(C->Create(nullptr));
    EXPECT_EQ(Made->ClassName(), Name);
  }
  auto Panel = std::make_unique<TPanel>(nullptr);
  EXPECT_EQ(GetOrdProp(Panel.get(), "BevelOuter"), bvRaised);
  EXPECT_FALSE(IsStoredProp(Panel.get(), "BevelOuter"));
  EXPECT_FALSE(IsPublishedProp(TCustomPanel::StaticClass(), "BevelOuter"));
  EXPECT_TRUE(IsPublishedProp(Panel.get(), "FullRepaint"));
}

TEST(StdCtrlsStreaming, AFormOfStandardControlsRoundTripsThroughItsFormFile) {
  auto Form = std::make_unique<TForm>(nullptr);
  auto* Edit = new TEdit(Form.get());
  Edit->SetName("Edit1");
  Edit->SetParent(Form.get());
  Edit->SetMaxLength(5);
  Edit->SetText("abc");
  auto* Combo = new TComboBox(Form.get());
  Combo->SetName("Combo1");
  Combo->SetParent(Form.get());
  Combo->SetStyle(csDropDownList);
  Combo->GetItems()->Add("one");
  Combo->GetItems()->Add("two");
  auto* Panel = new TPanel(Form.get());
  Panel->SetName("Panel1");
  Panel->SetParent(Form.get());
  Panel->SetBevelOuter(bvLowered);
  auto* Popup = new TPopupMenu(Form.get());
  Popup->SetName("Popup1");
  Edit->SetPopupMenu(Popup);
  Edit->GetConstraints()->SetMaxWidth(200);
  Edit->SetDragMode(dmAutomatic);
  Edit->SetImeName("ime");
  auto* Label = new TLabel(Form.get());
  Label->SetName("Label1");
  Label->SetParent(Panel);
  Label->SetFocusControl(Edit);
  const String Text = WriteComponentText(Form.get());
  EXPECT_NE(Text.find("MaxLength = 5"), String::npos) << Text;
  EXPECT_EQ(Text.find("AutoSelect"), String::npos) << "defaults are not written\n" << Text;
  EXPECT_NE(Text.find("Style = csDropDownList"), String::npos) << Text;
  EXPECT_NE(Text.find("BevelOuter = bvLowered"), String::npos) << Text;
  EXPECT_NE(Text.find("FocusControl = Edit1"), String::npos) << Text;
  EXPECT_NE(Text.find("PopupMenu = Popup1"), String::npos) << Text;
  EXPECT_NE(Text.find("Constraints.MaxWidth = 200"), String::npos) << Text;
  EXPECT_NE(Text.find("DragMode = dmAutomatic"), String::npos) << Text;
  EXPECT_NE(Text.find("ImeName = 'ime'"), String::npos) << Text;
  EXPECT_EQ(Text.find("Constraints.MinWidth"), String::npos) << Text;

  auto Copy = std::make_unique<TForm>(nullptr);
  ReadComponentText(Copy.get(), Text);
  auto* Edit2 = dynamic_cast<TEdit*>(Copy->FindComponent("Edit1"));
  auto* Combo2 = dynamic_cast<TComboBox*>(Copy->FindComponent("Combo1"));
  auto* Label2 = dynamic_cast<TLabel*>(Copy->FindComponent("Label1"));
  ASSERT_TRUE(Edit2 && Combo2 && Label2);
  EXPECT_EQ(Edit2->GetMaxLength(), 5);
  EXPECT_EQ(Edit2->GetText(), "abc");
  EXPECT_EQ(Combo2->GetStyle(), csDropDownList);
  EXPECT_EQ(Combo2->GetItems()->Count(), 2);
  EXPECT_EQ(Label2->GetFocusControl(), Edit2);
  EXPECT_EQ(Edit2->GetPopupMenu(), Copy->FindComponent("Popup1"));
  EXPECT_EQ(Edit2->GetConstraints()->GetMaxWidth(), 200);
  EXPECT_EQ(Label2->GetParent(), Copy->FindComponent("Panel1"));
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

namespace {
// A speed button that repeats its click while held, through the virtual mouse hooks: the first
// repeat after Delay milliseconds of the application clock, then one per Interval.
class TRepeatButton : public TSpeedButton {
public:
  explicit TRepeatButton(TComponent* AOwner) : TSpeedButton(AOwner), FTimer(new TTimer(this)) {
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject*) {
      FTimer->SetInterval(Interval);
      if (GetState() == bsDown) Click();
    });
  }
  Cardinal Delay = 400, Interval = 100;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    FTimer->SetInterval(Delay);
    FTimer->SetEnabled(true);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    FTimer->SetEnabled(false);
    TSpeedButton::MouseUp(Button, Shift, X, Y);
  }

private:
  TTimer* FTimer;
};
} // namespace

TEST_F(StdCtrlsTest, ADescendantCanRepeatTheClickWhileTheButtonIsHeld) {
  auto* Btn = Add<TRepeatButton>(200, 10, 23, 22);
  Show();
  int Clicks = 0;
  Btn->SetOnClick([&](TObject*) { ++Clicks; });
  Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  Application->AdvanceClock(399);
  EXPECT_EQ(Clicks, 0);
  Application->AdvanceClock(1);
  EXPECT_EQ(Clicks, 1);
  Application->AdvanceClock(300);
  EXPECT_EQ(Clicks, 4);
  Btn->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
  EXPECT_EQ(Clicks, 5) << "the release over the button clicks once more";
  Application->AdvanceClock(1000);
  EXPECT_EQ(Clicks, 5);
}
