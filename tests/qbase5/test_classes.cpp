/*
 * Tests the auto-repeat speed button and the custom panel. The fixture puts a small button on a
 * shown form and counts OnClick through an event counter. Press and Release send mouse messages,
 * and Application->AdvanceClock drives the repeat timer without real waiting. The cases cover
 * defaults and storing, click timing while held, each way a repeat ends, interval changes and a
 * form-file round trip.
 */
#include "qbase5/qbase5.h"
#include "vcl/EventCounter.h"
#include "vcl/Input.h"
#include "vcl/Streaming.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qbase;
using namespace vcl;

namespace {

class SpeedBtnTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 100);
    Btn = new TVYKSpeedBtn(Form.get());
    Btn->SetName("Btn");
    Btn->SetParent(Form.get());
    Btn->SetBounds(10, 10, 16, 11);
    Form->Show();
    Clicks = std::make_unique<TEventCounter>(Btn, "OnClick");
  }
  void TearDown() override {
    // The counter is dropped before the form, which frees the button the counter watches.
    Clicks.reset();
    Form.reset();
  }
  void Press() { Btn->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)); }
  // An X inside the button counts as a release over it. A negative X releases to the left of it.
  void Release(int X = 5) { Btn->Perform(WM_LBUTTONUP, 0, MakeLParam(static_cast<Word>(X), 5)); }

  std::unique_ptr<TForm> Form;
  TVYKSpeedBtn* Btn = nullptr;
  std::unique_ptr<TEventCounter> Clicks;
};

TEST_F(SpeedBtnTest, StartsWithoutRepeatAndPublishesBothSettings) {
  EXPECT_FALSE(Btn->GetAutoRepeat());
  EXPECT_EQ(Btn->GetRepeatInterval(), 100u);
  EXPECT_EQ(GetOrdProp(Btn, "AutoRepeat"), 0);
  EXPECT_EQ(GetPropInfo(Btn, "RepeatInterval")->PropType->Name, "Cardinal");
  // Both settings are unstored while they hold their defaults.
  EXPECT_FALSE(IsStoredProp(Btn, "AutoRepeat"));
  EXPECT_FALSE(IsStoredProp(Btn, "RepeatInterval"));
  Btn->SetAutoRepeat(true);
  Btn->SetRepeatInterval(400);
  EXPECT_TRUE(IsStoredProp(Btn, "AutoRepeat"));
  EXPECT_TRUE(IsStoredProp(Btn, "RepeatInterval"));
}

TEST_F(SpeedBtnTest, WithoutAutoRepeatAHeldButtonClicksOnlyOnRelease) {
  Press();
  Application->AdvanceClock(1000);
  EXPECT_EQ(Clicks->Count(), 0);
  Release();
  EXPECT_EQ(Clicks->Count(), 1);
}

TEST_F(SpeedBtnTest, AHeldButtonRepeatsAtTheIntervalAndClicksOnceMoreOnRelease) {
  Btn->SetAutoRepeat(true);
  Btn->SetRepeatInterval(400);
  Press();
  EXPECT_TRUE(Btn->IsRepeating());
  struct Step {
    uint64_t Advance;
    int Clicks;
  };
  // With an interval of 400, clicks come at 400 and 800 ms, and 800 ms more adds two. Pressing
  // itself does not click, and the release adds the fifth click.
  for (const Step& S : {Step{399, 0}, Step{1, 1}, Step{399, 1}, Step{1, 2}, Step{800, 4}}) {
    Application->AdvanceClock(S.Advance);
    EXPECT_EQ(Clicks->Count(), S.Clicks) << "at " << Application->GetClock();
  }
  Release();
  EXPECT_EQ(Clicks->Count(), 5);
  EXPECT_FALSE(Btn->IsRepeating());
  Application->AdvanceClock(2000);
  EXPECT_EQ(Clicks->Count(), 5);
}

TEST_F(SpeedBtnTest, AReleaseOutsideTheButtonStopsWithoutTheFinalClick) {
  Btn->SetAutoRepeat(true);
  Press();
  Application->AdvanceClock(250);
  // The default interval of 100 gives clicks at 100 and 200 ms, so 250 ms gives 2 clicks.
  EXPECT_EQ(Clicks->Count(), 2);
  Release(-5);
  Application->AdvanceClock(500);
  EXPECT_EQ(Clicks->Count(), 2);
}

TEST_F(SpeedBtnTest, DisablingAHeldButtonStopsItAndTheReleaseDoesNotClick) {
  Btn->SetAutoRepeat(true);
  Press();
  Application->AdvanceClock(100);
  EXPECT_EQ(Clicks->Count(), 1);
  Btn->SetEnabled(false);
  EXPECT_FALSE(Btn->IsRepeating());
  Application->AdvanceClock(500);
  Release();
  EXPECT_EQ(Clicks->Count(), 1);
}

TEST_F(SpeedBtnTest, ARepeatThatDisablesTheButtonIsTheLastOne) {
  Btn->SetAutoRepeat(true);
  int Seen = 0;
  auto Previous = Btn->GetOnClick(); // the counter's hook
  Btn->SetOnClick([&, Previous](TObject* Sender) {
    Previous(Sender);
    // The second click disables the button. 1000 ms at the default interval would otherwise give
    // 10 clicks.
    if (++Seen == 2) Btn->SetEnabled(false);
  });
  Press();
  Application->AdvanceClock(1000);
  EXPECT_EQ(Seen, 2);
}

TEST_F(SpeedBtnTest, SwitchingAutoRepeatOffWhileHeldStopsTheRepeats) {
  Btn->SetAutoRepeat(true);
  Press();
  Application->AdvanceClock(100);
  Btn->SetAutoRepeat(false);
  Application->AdvanceClock(500);
  EXPECT_EQ(Clicks->Count(), 1);
}

TEST_F(SpeedBtnTest, DestroyingAHeldButtonCancelsItsTimer) {
  Btn->SetAutoRepeat(true);
  // The counter is removed before the button is deleted by hand.
  Clicks.reset();
  int Seen = 0;
  Btn->SetOnClick([&](TObject*) { ++Seen; });
  Press();
  Application->AdvanceClock(100);
  EXPECT_EQ(Seen, 1);
  delete Btn;
  Btn = nullptr;
  Application->AdvanceClock(1000); // a timer left behind would click a freed button
  EXPECT_EQ(Seen, 1);
}

TEST_F(SpeedBtnTest, ChangingTheIntervalWhileHeldTakesEffectAtOnce) {
  Btn->SetAutoRepeat(true);
  Btn->SetRepeatInterval(1000);
  Press();
  Btn->SetRepeatInterval(50);
  Application->AdvanceClock(200);
  // 200 ms at 50 ms gives 4 clicks. The old 1000 ms interval would have given none.
  EXPECT_EQ(Clicks->Count(), 4);
  Release();
}

TEST_F(SpeedBtnTest, SettingsSurviveAFormFile) {
  Btn->SetAutoRepeat(true);
  Btn->SetRepeatInterval(250);
  const String Text = WriteComponentText(Form.get());
  EXPECT_NE(Text.find("AutoRepeat = True"), String::npos) << Text;
  EXPECT_NE(Text.find("RepeatInterval = 250"), String::npos) << Text;
  auto Copy = std::make_unique<TForm>(nullptr);
  ReadComponentText(Copy.get(), Text);
  auto* Btn2 = dynamic_cast<TVYKSpeedBtn*>(Copy->FindComponent("Btn"));
  ASSERT_NE(Btn2, nullptr);
  EXPECT_TRUE(Btn2->GetAutoRepeat());
  EXPECT_EQ(Btn2->GetRepeatInterval(), 250u);
}

TEST(VYKCustomPanelTest, IsAPanelThatAddsNoPublishedProperty) {
  auto Panel = std::make_unique<TVYKCustomPanel>(nullptr);
  EXPECT_TRUE(Panel->InheritsFrom(TCustomPanel::StaticClass()));
  // The property count equals that of TCustomPanel, and BevelOuter stays unpublished.
  EXPECT_EQ(GetPropList(Panel.get()).size(), GetPropList(TCustomPanel::StaticClass()).size());
  EXPECT_FALSE(IsPublishedProp(Panel.get(), "BevelOuter"));
}

} // namespace
