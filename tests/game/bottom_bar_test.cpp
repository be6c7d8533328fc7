// The bottom bar, the area above the tab panels, the top-row gem total and the back key, played by touch.
#include <gtest/gtest.h>

#include "dice/home_fixture.h"

namespace {

using testing_support::HomeRun;

double tab_x(HomeRun& r, int k) {
  return r.w2() + (k - 2) * 120;
}
double bar_y(HomeRun& r) {
  return r.g().screen_h - 80;
}

TEST(BottomBar, ATabIconOpensItsTabWithOneSoundAndTheOpenTabIsSilent) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  dice::Player& p = *r.p();
  for (int k : {4, 0, 1, 3, 2}) {
    const int moves = r.audio().count("snd_ui_move");
    r.tap(tab_x(r, k), bar_y(r));
    EXPECT_EQ(p.bottom_state, k);
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1) << k;
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(p.c_bottom[i] == (i == k ? platform::kWhite : dice::kTabGrey)) << k;
    r.tap(tab_x(r, k), bar_y(r));
    EXPECT_EQ(p.bottom_state, k);
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1) << k;
  }
  // The edge of an icon's 100 x 100 square is outside it.
  r.tap(tab_x(r, 4) + 50, bar_y(r));
  EXPECT_EQ(p.bottom_state, 2);
  r.tap(tab_x(r, 4) + 49, bar_y(r));
  EXPECT_EQ(p.bottom_state, 4);
  // The highlight slides under the open icon.
  r.frames(60);
  EXPECT_NEAR(p.bottom_x, 240, 0.01);
  EXPECT_NEAR(p.bottom_button_size, 1, 0.01);
}

TEST(BottomBar, AnIconPressThatLeavesItOpensNothing) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  r.down(tab_x(r, 1), bar_y(r));
  r.move(tab_x(r, 1), bar_y(r) - 60);
  r.move(tab_x(r, 1), bar_y(r));
  r.up(tab_x(r, 1), bar_y(r));
  EXPECT_EQ(r.p()->bottom_state, 2);
}

TEST(BottomBar, ATapAboveThePanelReturnsHome) {
  struct Case {
    int tab;
    double down_y, up_y;  // as offsets: positive from the top, negative from the bottom (H - value)
    bool home;
  };
  const Case cases[] = {
      {1, 200, 200, true},     // the upgrade tab
      {0, 300, 300, true},     // the character tab
      {4, 200, 200, true},     // the explore tab
      {1, 200, -900, false},   // starts above the panel, ends on it
      {1, 150, 150, false},    // the top row is not the outside area
      {1, -900, -900, false},  // on the panel
      {3, 300, 300, false},    // the shop has no outside area
  };
  for (const Case& c : cases) {
    HomeRun r({});
    ASSERT_TRUE(r.started);
    const double H = r.g().screen_h;
    r.tap(tab_x(r, c.tab), bar_y(r));
    ASSERT_EQ(r.p()->bottom_state, c.tab);
    const int moves = r.audio().count("snd_ui_move");
    const double dy = c.down_y > 0 ? c.down_y : H + c.down_y;
    const double uy = c.up_y > 0 ? c.up_y : H + c.up_y;
    r.down(r.w2(), dy);
    r.move(r.w2(), uy);
    r.up(r.w2(), uy);
    EXPECT_EQ(r.p()->bottom_state == 2, c.home) << c.tab << " " << c.down_y << " " << c.up_y;
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves);  // no sound
  }
}

TEST(BottomBar, BackKeyAndGemTotalMoveBetweenHomeAndShop) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  dice::Player& p = *r.p();
  // The gem total opens the shop's CURRENCY page.
  int moves = r.audio().count("snd_ui_move");
  r.tap(380, 90);
  EXPECT_EQ(p.bottom_state, 3);
  EXPECT_EQ(p.shop_state, 2);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1);
  // On the shop it switches pages without a sound.
  p.shop_state = 0;
  r.tap(380, 90);
  EXPECT_EQ(p.shop_state, 2);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1);
  // The back key goes home.
  platform::InputFrame back;
  back.back = true;
  r.harness->queued_input.push_back(back);
  r.frames(1);
  EXPECT_EQ(p.bottom_state, 2);
  EXPECT_TRUE(p.c_bottom[2] == platform::kWhite);
  EXPECT_TRUE(p.c_bottom[3] == dice::kTabGrey);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 2);
  EXPECT_EQ(r.g().room, core::Room::Play);
}

TEST(BottomBar, VolumesFollowTheShopTab) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  r.tap(tab_x(r, 3), bar_y(r));
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.15);  // the bar acts after the volume rule of the frame
  r.frames(1);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.05);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(2), 0.2);
  r.tap(tab_x(r, 2), bar_y(r));
  r.frames(1);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.15);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(2), 1);
}

TEST(BottomBar, TheUpgradeBadgesFollowTheGoldAndTheGems) {
  HomeRun r({{"coin", std::string("0")}, {"gem", 0.0}});
  ASSERT_TRUE(r.started);
  dice::Player& p = *r.p();
  core::PlayerStats& ps = r.g().ps;
  EXPECT_FALSE(p.upg_new);
  EXPECT_FALSE(p.dice_upg_new);
  EXPECT_FALSE(p.relic_upg_new);
  EXPECT_DOUBLE_EQ(p.card_a[1], 0.3);
  core::AddCoin(ps, ps.price_atk);
  EXPECT_TRUE(p.upg_new);
  core::AddCoin(ps, -ps.coin);
  EXPECT_FALSE(p.upg_new);
  core::AddGem(ps, 13);  // the first level of the one-pair card
  EXPECT_TRUE(p.dice_upg_new);
  EXPECT_DOUBLE_EQ(p.card_a[1], 1);
  EXPECT_DOUBLE_EQ(p.card_a[7], 0.3);
  core::AddGem(ps, 100000);
  EXPECT_TRUE(p.relic_upg_new);
}

TEST(BottomBar, BankedOfflineTimeBadgesTheQuestButton) {
  for (double seconds : {3599.0, 3600.0}) {
    HomeRun r({{"offline_pending_sec", seconds}});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.g().ps.new_offline, seconds >= 3600) << seconds;
  }
}

}  // namespace
