// The bottom bar, the area above the tab panels, the top-row gem total and the back key, played by touch.
#include <gtest/gtest.h>

#include "dice/home_fixture.h"

namespace {

using screens::Tab;
using testing_support::HomeRun;

// The bar's icons, 120 apart with the home tab's in the middle.
double tab_x(HomeRun& r, Tab tab) {
  return r.w2() + (static_cast<int>(tab) - 2) * 120;
}
double bar_y(HomeRun& r) {
  return r.g().screen_h - 80;
}

TEST(BottomBar, ATabIconOpensItsTabWithOneSoundAndTheOpenTabIsSilent) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  for (Tab k : {Tab::Explore, Tab::Character, Tab::Upgrade, Tab::Shop, Tab::Home}) {
    const int moves = r.audio().count("snd_ui_move");
    r.tap(tab_x(r, k), bar_y(r));
    EXPECT_EQ(p.bar.tab, k);
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1) << static_cast<int>(k);
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(p.bar.icon_color[i] == (i == static_cast<int>(k) ? platform::kWhite : screens::kTabGrey))
          << i;
    r.tap(tab_x(r, k), bar_y(r));
    EXPECT_EQ(p.bar.tab, k);
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1) << static_cast<int>(k);
  }
  // The edge of an icon's 100 x 100 square is outside it.
  r.tap(tab_x(r, Tab::Explore) + 50, bar_y(r));
  EXPECT_EQ(p.bar.tab, Tab::Home);
  r.tap(tab_x(r, Tab::Explore) + 49, bar_y(r));
  EXPECT_EQ(p.bar.tab, Tab::Explore);
  // The highlight slides under the open icon.
  r.frames(60);
  EXPECT_NEAR(p.bar.highlight_x, 240, 0.01);
  EXPECT_NEAR(p.bar.swell, 1, 0.01);
}

TEST(BottomBar, AnIconPressThatLeavesItOpensNothing) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  r.down(tab_x(r, Tab::Upgrade), bar_y(r));
  r.move(tab_x(r, Tab::Upgrade), bar_y(r) - 60);
  r.move(tab_x(r, Tab::Upgrade), bar_y(r));
  r.up(tab_x(r, Tab::Upgrade), bar_y(r));
  EXPECT_EQ(r.p()->bar.tab, Tab::Home);
}

TEST(BottomBar, ATapAboveThePanelReturnsHome) {
  struct Case {
    Tab tab;
    double down_y, up_y;  // as offsets: positive from the top, negative from the bottom (H - value)
    bool home;
  };
  const Case cases[] = {
      {Tab::Upgrade, 200, 200, true},     // the upgrade tab
      {Tab::Character, 300, 300, true},   // the character tab
      {Tab::Explore, 200, 200, true},     // the explore tab
      {Tab::Upgrade, 200, -900, false},   // starts above the panel, ends on it
      {Tab::Upgrade, 150, 150, false},    // the top row is not the outside area
      {Tab::Upgrade, -900, -900, false},  // on the panel
      {Tab::Shop, 300, 300, false},       // the shop has no outside area
  };
  for (const Case& c : cases) {
    HomeRun r({});
    ASSERT_TRUE(r.started);
    const double H = r.g().screen_h;
    r.tap(tab_x(r, c.tab), bar_y(r));
    ASSERT_EQ(r.p()->bar.tab, c.tab);
    const int moves = r.audio().count("snd_ui_move");
    const double dy = c.down_y > 0 ? c.down_y : H + c.down_y;
    const double uy = c.up_y > 0 ? c.up_y : H + c.up_y;
    r.down(r.w2(), dy);
    r.move(r.w2(), uy);
    r.up(r.w2(), uy);
    EXPECT_EQ(r.p()->bar.tab == Tab::Home, c.home)
        << static_cast<int>(c.tab) << " " << c.down_y << " " << c.up_y;
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves);  // no sound
  }
}

TEST(BottomBar, BackKeyAndGemTotalMoveBetweenHomeAndShop) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  // The gem total opens the shop's CURRENCY page.
  int moves = r.audio().count("snd_ui_move");
  r.tap(380, 90);
  EXPECT_EQ(p.bar.tab, Tab::Shop);
  EXPECT_EQ(p.shop.page, screens::ShopPage::Currency);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1);
  // On the shop it switches pages without a sound.
  p.shop.page = screens::ShopPage::Bundles;
  r.tap(380, 90);
  EXPECT_EQ(p.shop.page, screens::ShopPage::Currency);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1);
  // The back key goes home.
  platform::InputFrame back;
  back.back = true;
  r.harness->queued_input.push_back(back);
  r.frames(1);
  EXPECT_EQ(p.bar.tab, Tab::Home);
  EXPECT_TRUE(p.bar.icon_color[2] == platform::kWhite);
  EXPECT_TRUE(p.bar.icon_color[3] == screens::kTabGrey);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 2);
  EXPECT_EQ(r.g().room, core::Room::Play);
}

TEST(BottomBar, VolumesFollowTheShopTab) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  r.tap(tab_x(r, Tab::Shop), bar_y(r));
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.15);  // the bar acts after the volume rule of the frame
  r.frames(1);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.05);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(2), 0.2);
  r.tap(tab_x(r, Tab::Home), bar_y(r));
  r.frames(1);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.15);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(2), 1);
}

TEST(BottomBar, TheUpgradeBadgesFollowTheGoldAndTheGems) {
  HomeRun r({{"coin", std::string("0")}, {"gem", 0.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  core::PlayerStats& ps = r.g().ps;
  EXPECT_FALSE(p.upgrade.stats_badge);
  EXPECT_FALSE(p.upgrade.cards_badge);
  EXPECT_FALSE(p.upgrade.relics_badge);
  EXPECT_DOUBLE_EQ(p.cards.card_alpha[1], 0.3);
  core::AddCoin(ps, ps.price_atk);
  EXPECT_TRUE(p.upgrade.stats_badge);
  core::AddCoin(ps, -ps.coin);
  EXPECT_FALSE(p.upgrade.stats_badge);
  core::AddGem(ps, 13);  // the first level of the one-pair card
  EXPECT_TRUE(p.upgrade.cards_badge);
  EXPECT_DOUBLE_EQ(p.cards.card_alpha[1], 1);
  EXPECT_DOUBLE_EQ(p.cards.card_alpha[7], 0.3);
  core::AddGem(ps, 100000);
  EXPECT_TRUE(p.upgrade.relics_badge);
}

TEST(BottomBar, BankedOfflineTimeBadgesTheQuestButton) {
  for (double seconds : {3599.0, 3600.0}) {
    HomeRun r({{"offline_pending_sec", seconds}});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.g().ps.new_offline, seconds >= 3600) << seconds;
  }
}

}  // namespace
