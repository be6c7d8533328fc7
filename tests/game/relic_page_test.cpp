// The relic page: choosing a relic, raising it with gems, the shop when gems are short, nothing at the
// maximum.
#include "screens/relic_page.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class RelicPage : public testing_support::PlayScreenTest {
 protected:
  void start(const testing_support::SaveKeys& keys) {
    ASSERT_NO_FATAL_FAILURE(enter_play(keys));
    tap(g().screen_w / 2 - 120, g().screen_h - 80);      // the upgrade tab
    tap(g().screen_w * 5 / 6, g().screen_h - 950 + 40);  // its relic page
    ASSERT_EQ(g().play_screen->upgrade.page, screens::UpgradePage::Relics);
  }
  void choose(int n) {
    tap(g().screen_w / 2 + ((n - 1) % 4 - 1.5) * 150, g().screen_h - 950 + (n <= 4 ? 175 : 320));
  }
  void press_upgrade() { tap(g().screen_w / 2, g().screen_h - 950 + 735); }
};

TEST_F(RelicPage, TheCooldownRelicRaisesWithGemsAndShortensThePoolsAtOnce) {
  start({{"gem", 8000.0}});
  choose(7);
  EXPECT_EQ(g().play_screen->relics.chosen, 7);
  press_upgrade();
  EXPECT_EQ(g().ps.relic_dice_create_spd, 1);
  EXPECT_EQ(g().ps.gem, 0);  // exactly the first level's price
  EXPECT_EQ(g().ps.dice_cooltime, 135);
  press_upgrade();  // now short of gems: off to the shop's CURRENCY page, nothing else changes
  EXPECT_EQ(g().ps.relic_dice_create_spd, 1);
  EXPECT_EQ(g().play_screen->bar.tab, screens::Tab::Shop);
  EXPECT_EQ(g().play_screen->shop.page, screens::ShopPage::Currency);
  EXPECT_EQ(g().play_screen->relics.chosen, 7);  // still chosen for the way back
}

TEST_F(RelicPage, ARelicAtItsLastLevelCannotBePressed) {
  start({{"gem", 1e9}, {"relic_dice_slot", 5.0}});
  choose(8);
  const double gems = g().ps.gem;
  press_upgrade();
  EXPECT_EQ(g().ps.relic_dice_slot, 5);
  EXPECT_EQ(g().ps.gem, gems);
  EXPECT_EQ(g().play_screen->bar.tab, screens::Tab::Upgrade);
}

}  // namespace
