// The options pop-up: each setting saved at once, the language stepped and shown at once, closing, credits.
#include "screens/options_popup.h"

#include <gtest/gtest.h>

#include "game/frame.h"
#include "harness/harness.h"
#include "screens/popups.h"
#include "screens/title.h"
#include "support/game_run.h"
#include "support/recording_canvas.h"
#include "ui/number_format.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RunSetup setup;
    setup.save = false;
    setup.seed = 1;
    setup.locale = "ko";
    run = std::make_unique<testing_support::GameRun>(setup);
    h = run->harness.get();
    ASSERT_TRUE(run->started) << run->error;
    screens::OpenOptionPopup(g());
  }
  core::Game& g() { return h->game(); }
  void tap(double x, double y) {
    run_with(*h, touch(true, true, false, x, y));
    run_with(*h, touch(false, false, true, x, y));
  }
  double w2() { return g().screen_w / 2; }
  double h2() { return g().screen_h / 2; }
  std::unique_ptr<core::SaveFile> saved() {
    auto f = std::make_unique<core::SaveFile>(*g().svc.files, *g().svc.log);
    f->read_file("usersave");
    return f;
  }

  std::unique_ptr<testing_support::GameRun> run;
  harness::Harness* h = nullptr;
};

TEST_F(Options, TheRightArrowFromAKoreanDeviceChoosesJapaneseAndSavesIt) {
  ASSERT_EQ(g().ps.lan, "ko");
  tap(w2() + 140, h2() - 200);
  EXPECT_EQ(g().ps.lan, "ja");
  EXPECT_EQ(saved()->read_number("language"), 2);
  EXPECT_EQ(g().reg.first<screens::Title>()->texts.str_tap_start, "タップでスタート");  // refreshed at once
  tap(w2() - 140, h2() - 200);
  tap(w2() - 140, h2() - 200);
  EXPECT_EQ(g().ps.lan, "en");
  EXPECT_EQ(saved()->read_number("language"), 0);
}

TEST_F(Options, SettingsSwitchAndSaveAndTheClickIsHeardOnlyWithSoundOn) {
  tap(w2(), h2() - 50);  // sound effects off: no click
  EXPECT_FALSE(g().ps.sfx);
  EXPECT_EQ(h->audio().count("snd_ui_click"), 0);
  EXPECT_FALSE(saved()->read_flag("sfx"));
  tap(w2(), h2() - 50);  // on again: the click is heard
  EXPECT_EQ(h->audio().count("snd_ui_click"), 1);
  tap(w2() - 170, h2() - 50);
  EXPECT_FALSE(saved()->read_flag("music"));
  const auto vibrations = h->haptics().effects.size();
  tap(w2(), h2() + 130);  // haptics: switched, and its press gives no vibration
  EXPECT_FALSE(saved()->read_flag("vibe"));
  EXPECT_EQ(h->haptics().effects.size(), vibrations);
  // Reduce motion, in the first row's free place: off in a new game, switched and saved both ways.
  EXPECT_FALSE(g().ps.reduce_motion);
  tap(w2() + 170, h2() - 50);
  EXPECT_TRUE(g().ps.reduce_motion);
  EXPECT_TRUE(saved()->read_flag("reduce_motion"));
  tap(w2() + 170, h2() - 50);
  EXPECT_FALSE(saved()->read_flag("reduce_motion"));
}

TEST_F(Options, TheThirdRowSwitchesTheBatterySaverAndStepsTheNotation) {
  EXPECT_FALSE(g().ps.battery_saver);
  tap(w2() - 85, h2() + 310);
  EXPECT_TRUE(g().ps.battery_saver);
  EXPECT_TRUE(saved()->read_flag("battery_saver"));
  tap(w2() - 85, h2() + 310);
  EXPECT_FALSE(saved()->read_flag("battery_saver"));
  // The notation goes round: the language's units, scientific, engineering, and back; each saved at once
  // and written so on the next number shown.
  const char* shown[] = {"1.57e4", "15.7e3", "1.57만"};
  for (int step = 1; step <= 3; ++step) {
    tap(w2() + 85, h2() + 310);
    EXPECT_EQ(saved()->read_number("notation"), step % 3);
    EXPECT_EQ(ui::ShortNumber(15700, ui::number_style(g().ps)), shown[step - 1]);
  }
  // The taller panel takes a tap beside the third row without closing.
  tap(w2() + 230, h2() + 400);
  EXPECT_TRUE(g().reg.exists(core::TypeId::PopupOption));
}

TEST_F(Options, WithoutVibrationTheHapticSwitchSaysSoAndStaysAsItIs) {
  const struct {
    bool vibrator;
    const char* label;
    bool switched;
  } cases[] = {{true, "진동", true}, {false, "진동 미지원", false}};
  for (const auto& c : cases) {
    h->haptics().has_vibrator = c.vibrator;
    g().ps.vibe = true;
    tap(w2(), h2() + 130);
    EXPECT_EQ(g().ps.vibe, !c.switched) << c.label;
    testing_support::RecordingCanvas canvas(g());
    g().reg.first<screens::PopupOption>()->draw_gui(g(), canvas);
    EXPECT_NE(canvas.text_of(c.label), nullptr) << c.label;
  }
}

TEST_F(Options, APressOutsideClosesUnlessItEntersThePanel) {
  run_with(*h, touch(true, true, false, 20, 20));
  run_with(*h, touch(false, true, false, w2(), h2()));
  run_with(*h, touch(false, false, true, 20, 20));
  EXPECT_TRUE(g().reg.exists(core::TypeId::PopupOption));
  tap(20, 20);
  EXPECT_FALSE(g().reg.exists(core::TypeId::PopupOption));
}

TEST_F(Options, TheCreditsTakeTheTouchesUntilATapClosesThem) {
  tap(w2() - 170, h2() + 130);
  ASSERT_TRUE(g().reg.exists(core::TypeId::Credit));
  tap(w2(), h2() - 50);  // where the sound switch is: only the credits close
  EXPECT_FALSE(g().reg.exists(core::TypeId::Credit));
  EXPECT_TRUE(g().ps.sfx);
  EXPECT_TRUE(g().reg.exists(core::TypeId::PopupOption));
}

}  // namespace
