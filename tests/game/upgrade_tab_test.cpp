// The stats page: a tap upgrades at once, a hold repeats after 12 frames and then every 7, a dim row cannot
// be pressed, sliding off stops the repeats, and the strip switches pages.
#include "screens/upgrade_tab.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class StatsPage : public testing_support::PlayScreenTest {
 protected:
  void start(double gold) {
    ASSERT_NO_FATAL_FAILURE(enter_play({{"coin", std::to_string(gold)}}));
    tap(g().screen_w / 2 - 120, g().screen_h - 80);  // the upgrade tab
    ASSERT_EQ(g().play_screen->bar.tab, screens::Tab::Upgrade);
  }
  double button_x() { return g().screen_w / 2 + 205; }
  double row_y(int row) { return screens::StatsRowY(g(), row); }
};

TEST_F(StatsPage, AHeldButtonUpgradesOnFrames0_12_19And26) {
  start(1e9);
  std::vector<int> upgrade_frames;
  double level = g().ps.def_upg;
  for (int f = 0; f < 30; ++f) {
    run_with(*h, touch(f == 0, true, false, button_x(), row_y(2)));
    if (g().ps.def_upg != level) upgrade_frames.push_back(f);
    level = g().ps.def_upg;
  }
  EXPECT_EQ(upgrade_frames, (std::vector<int>{0, 12, 19, 26}));
  run_with(*h, touch(false, false, true, button_x(), row_y(2)));
  EXPECT_EQ(g().ps.def_upg, 4);  // nothing more on release
  EXPECT_EQ(g().play_screen->upgrade.hold_counter, 0);
}

TEST_F(StatsPage, ADimRowCannotBePressedAndSlidingOffStopsTheRepeats) {
  start(100);  // enough for attack (100), not for defence (150)
  tap(button_x(), row_y(2));
  EXPECT_EQ(g().ps.def_upg, 0);
  EXPECT_EQ(h->audio().count("snd_ui_upg"), 0);
  run_with(*h, touch(true, true, false, button_x(), row_y(1)));
  EXPECT_EQ(g().ps.atk_upg, 1);
  EXPECT_EQ(g().ps.coin, 0);  // exactly the cost leaves nothing
  g().ps.coin = 1e9;
  run_with(*h, touch(false, true, false, button_x(), row_y(1) + 200));                         // slides off
  for (int f = 0; f < 20; ++f) run_with(*h, touch(false, true, false, button_x(), row_y(1)));  // and back on
  EXPECT_EQ(g().ps.atk_upg, 1);
}

TEST_F(StatsPage, TheStripSwitchesPagesWithAClick) {
  start(0);
  const int clicks = h->audio().count("snd_ui_click");
  tap(g().screen_w * 5 / 6, g().screen_h - 950 + 40);
  EXPECT_EQ(g().play_screen->upgrade.page, screens::UpgradePage::Relics);
  tap(g().screen_w * 5 / 6, g().screen_h - 950 + 40);  // the page already shown: a click, no change
  EXPECT_EQ(g().play_screen->upgrade.page, screens::UpgradePage::Relics);
  EXPECT_EQ(h->audio().count("snd_ui_click"), clicks + 2);
}

TEST(StatValues, TextsFollowTheirRules) {
  core::PlayerStats ps;
  ps.atk = 10;
  ps.def = 12345;
  ps.critical_rate = 5;
  ps.hp_regen = 0.08;
  EXPECT_EQ(screens::stat_value_text(ps, 1), "10.00");
  EXPECT_EQ(screens::stat_value_text(ps, 2), "12.345K");
  EXPECT_EQ(screens::stat_value_text(ps, 4), "+0.08");
  EXPECT_EQ(screens::stat_value_text(ps, 6), "5.00000%");
  ps.lan = "ko";
  EXPECT_EQ(screens::stat_value_text(ps, 2), "1만234");
}

}  // namespace
