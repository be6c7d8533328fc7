// The rewards pop-up: swipes between its three pages, claims only on the page shown, the offline claim once.
#include "screens/rewards_popup.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class RewardsPopup : public testing_support::PlayScreenTest {
 protected:
  void start(const testing_support::SaveKeys& keys) {
    ASSERT_NO_FATAL_FAILURE(enter_play(keys));
    screens::OpenQuestPopup(g());
    popup = g().reg.first<screens::PopupQuest>();
  }
  double w2() { return g().screen_w / 2; }
  double h2() { return g().screen_h / 2; }
  void swipe(double dx) {
    run_with(*h, touch(true, true, false, w2(), h2()));
    run_with(*h, touch(false, true, false, w2() - dx, h2()));
    run_with(*h, touch(false, false, true, w2() - dx, h2()));
    for (int i = 0; i < 40; ++i) h->step();
  }
  screens::PopupQuest* popup = nullptr;
};

TEST_F(RewardsPopup, SwipesOfMoreThanFiftyUnitsMoveOnePage) {
  start({});
  swipe(40);
  EXPECT_EQ(popup->state, 0);
  swipe(60);
  EXPECT_EQ(popup->state, 1);
  swipe(60);
  swipe(60);
  EXPECT_EQ(popup->state, 2);  // no page after the last
  swipe(-60);
  EXPECT_EQ(popup->state, 1);
}

TEST_F(RewardsPopup, ClaimsWorkOnlyOnTheShownPage) {
  // Today, so the start does not reset the daily counters.
  start({{"daily_boss", 10.0}, {"weekly_clear", 520.0}, {"quest_last_date", 1798020000.0}});
  const double gems = g().ps.gem;
  tap(w2() + 165, h2() - 110);  // where page 1's boss claim would be, while page 0 shows
  EXPECT_EQ(g().ps.gem, gems);
  swipe(60);
  tap(w2() + 165, h2() - 110);
  EXPECT_EQ(g().ps.gem, gems + 500);
  EXPECT_TRUE(g().ps.daily_boss_claimed);
  swipe(60);
  for (int i = 0; i < 3; ++i) tap(w2() + 150, h2() - 70);  // only the lowest rung is ever live at that spot
  EXPECT_EQ(g().ps.gem, gems + 500 + 1000);
  tap(w2() + 150, h2() + 60);
  tap(w2() + 150, h2() + 190);
  EXPECT_EQ(g().ps.gem, gems + 500 + 1000 + 2000 + 5000);
  EXPECT_EQ(g().ps.weekly_claimed, 3);
}

TEST_F(RewardsPopup, TheOfflineClaimCreditsTheCapturedGoldOnce) {
  start({{"offline_pending_sec", 3600.0}, {"offline_pending_gold", 100.0}, {"relic_offline_gold", 2.0}});
  const double coin = g().ps.coin;
  tap(w2(), h2() + 200);
  EXPECT_DOUBLE_EQ(g().ps.coin, coin + 300);
  EXPECT_EQ(h->audio().count("snd_off_coin"), 1);
  EXPECT_EQ(popup->offline_time_string, "00:00:00");
  tap(w2(), h2() + 200);
  EXPECT_DOUBLE_EQ(g().ps.coin, coin + 300);
  EXPECT_EQ(h->audio().count("snd_off_coin"), 1);
}

}  // namespace
