// The game's upkeep each frame: the back key in each place, pause and resume, and the periodic timers.
#include <gtest/gtest.h>

#include <variant>

#include "engine_run.h"
#include "screens/title.h"
#include "support/test_popup.h"

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;
using testing_support::TestPopup;

double number(const core::SaveValue& v) {
  return std::holds_alternative<double>(v) ? std::get<double>(v) : -1;
}

double at(const char* clock) {
  double t = 0;
  EXPECT_TRUE(harness::parse_clock(clock, t)) << clock;
  return t;
}

TEST(BackKey, PopupThenHomeTabThenTitleThenGameEnd) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_TRUE(r.to_play());
  r.frames(60);  // the title has gone; play runs

  r.g().reg.create<TestPopup>();
  r.g().reg.create<TestPopup>();
  const int clicks = r.audio().count("snd_ui_click");
  const int lights = r.harness->haptics().counts[0];
  r.back();
  EXPECT_FALSE(r.g().reg.any(core::kPopupParent));  // every open pop-up at once
  EXPECT_EQ(r.g().room, core::Room::Play);
  ASSERT_NE(r.p(), nullptr);
  EXPECT_EQ(r.p()->bar.tab, screens::Tab::Home);
  EXPECT_EQ(r.audio().count("snd_ui_click"), clicks + 1);
  EXPECT_EQ(r.harness->haptics().counts[0], lights + 1);
  EXPECT_EQ(r.audio().count("snd_ui_move"), 0);

  r.back();  // home tab, nothing open: to the title room
  EXPECT_EQ(r.g().room, core::Room::Title);
  EXPECT_EQ(r.p(), nullptr);
  EXPECT_FALSE(r.g().reg.exists(core::TypeId::Player));
  EXPECT_FALSE(r.g().reg.exists(core::TypeId::Shot));
  EXPECT_TRUE(r.g().reg.exists(core::TypeId::Title));
  r.frames(30);
  EXPECT_EQ(r.g().room, core::Room::Title);

  const double now = r.harness->clock().now();
  r.back();  // the title with nothing open: the game ends and stamps the time
  EXPECT_TRUE(r.g().end_requested);
  EXPECT_FALSE(r.harness->step());
  EXPECT_DOUBLE_EQ(number(r.saved("last_login")), now);
}

TEST(BackKey, ShopTabGoesHomeNotToTheTitle) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_TRUE(r.to_play());
  r.p()->open_tab(screens::Tab::Shop);
  r.frames(2);
  r.back();
  EXPECT_EQ(r.g().room, core::Room::Play);
  EXPECT_EQ(r.p()->bar.tab, screens::Tab::Home);
  EXPECT_EQ(r.audio().count("snd_ui_move"), 1);
  for (int i = 0; i < 5; ++i) {
    const platform::Color want = i == 2 ? platform::kWhite : screens::kTabGrey;
    EXPECT_EQ(r.p()->bar.icon_color[i].r, want.r) << i;
    EXPECT_EQ(r.p()->bar.icon_color[i].b, want.b) << i;
  }
}

TEST(BackKey, TitleRoomClosesItsPopupsBeforeEnding) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(2);
  r.g().reg.create<TestPopup>();
  r.back();
  EXPECT_FALSE(r.g().reg.any(core::kPopupParent));
  EXPECT_FALSE(r.g().end_requested);
  r.back();
  EXPECT_TRUE(r.g().end_requested);
}

TEST(BackKey, LeavingWhileTheTitleFadesOutShowsAFreshTitle) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  r.tap(r.g().screen_w / 2, r.g().screen_h * 0.8);
  while (r.g().room == core::Room::Title) r.frames(1);
  r.frames(5);
  ASSERT_TRUE(r.g().reg.exists(core::TypeId::Title));  // still fading out over the play room
  r.back();
  ASSERT_EQ(r.g().room, core::Room::Title);
  r.frames(120);  // no tap: the title stays
  EXPECT_EQ(r.g().room, core::Room::Title);
  auto* title = r.g().reg.first<screens::Title>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->destroy);
  EXPECT_DOUBLE_EQ(title->cover_a, 0);
}

TEST(PauseResume, EveryPausedFrameStampsAndTheResumeWorkWaitsForTheHundredAndFirstFrame) {
  RunSetup s;
  s.clock = "2026-12-23T23:00:00";
  s.keys = {{"quest_last_date", at("2026-12-23T08:00:00")}, {"daily_monster", 5.0}};
  EngineRun r(s);
  ASSERT_TRUE(r.started) << r.error;
  r.frames(5);
  ASSERT_DOUBLE_EQ(r.g().ps.daily_monster, 5);
  for (int i = 0; i < 3; ++i) {
    const double now = r.harness->clock().now();
    r.paused_frame();
    EXPECT_TRUE(r.g().ps.pause);
    EXPECT_EQ(r.g().ps.pause_count, 100);
    EXPECT_DOUBLE_EQ(number(r.saved("last_login")), now) << "paused frame " << i;
  }
  // Two hours in the background, past midnight, with no frames run.
  r.harness->clock().advance(2 * 3600);
  for (int i = 1; i <= 100; ++i) {
    r.frames(1);
    ASSERT_TRUE(r.g().ps.pause) << "frame " << i << " after the return";
    ASSERT_FALSE(r.g().ps.new_offline) << i;
    ASSERT_DOUBLE_EQ(r.g().ps.daily_monster, 5) << i;
  }
  EXPECT_EQ(r.g().ps.pause_count, 0);
  r.frames(1);
  EXPECT_FALSE(r.g().ps.pause);
  EXPECT_EQ(r.g().ps.pause_count, 100);
  EXPECT_GE(r.g().ps.offline_pending_sec, 3600);
  EXPECT_TRUE(r.g().ps.new_offline);
  EXPECT_DOUBLE_EQ(r.g().ps.daily_monster, 0);  // the new day's reset
  r.frames(5);
  EXPECT_FALSE(r.g().ps.pause);
}

TEST(RecordTimers, ResetCheckEveryMinuteAndTimeStampEveryThreeMinutes) {
  RunSetup s;
  s.clock = "2026-12-23T23:59:30";
  s.keys = {{"quest_last_date", at("2026-12-23T08:00:00")}, {"daily_monster", 5.0}, {"last_login", 0.0}};
  EngineRun r(s);
  ASSERT_TRUE(r.started) << r.error;
  // Midnight passes on frame 1801, but the daily reset waits for the check on frame 3600.
  r.frames(3599);
  EXPECT_DOUBLE_EQ(r.g().ps.daily_monster, 5);
  EXPECT_EQ(r.g().ps.timer_reset_check, 1);
  r.frames(1);
  EXPECT_DOUBLE_EQ(r.g().ps.daily_monster, 0);
  EXPECT_DOUBLE_EQ(number(r.saved("daily_monster")), 0);
  EXPECT_EQ(r.g().ps.timer_reset_check, 3600);

  const double stamped_before = number(r.saved("last_login"));
  r.frames(10800 - 3600 - 1);
  EXPECT_DOUBLE_EQ(number(r.saved("last_login")), stamped_before);
  const double now = r.harness->clock().now();
  r.frames(1);  // frame 10800
  EXPECT_DOUBLE_EQ(number(r.saved("last_login")), now);
  EXPECT_EQ(r.g().ps.timer_time_stamp, 10800);
}

}  // namespace
