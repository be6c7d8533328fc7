// Auto-play: which die it takes, its pace, its silence on the shop tab, and five dice that make no hand.
#include "dice/auto_play.h"

#include <gtest/gtest.h>

#include "dice/slots.h"
#include "home_fixture.h"

namespace {

using testing_support::HomeRun;

// Waits out any attack auto-play launched on the way in, then empties the slots and offers the given dice.
void settle(HomeRun& r, const std::vector<int>& pools) {
  for (int i = 0; i < 600 && r.g().reg.exists(core::TypeId::Attacker); ++i) r.frames(1);
  ASSERT_FALSE(r.g().reg.exists(core::TypeId::Attacker));
  screens::PlayScreen& p = *r.p();
  p.table.dice_slot_array.clear();
  p.table.slot_empty = true;
  dice::HandRefresh(r.g(), p.table);
  for (size_t i = 0; i < pools.size(); ++i) r.set_pool(static_cast<int>(i) + 1, pools[i]);
  p.table.auto_timer = 0;
}

TEST(AutoPlay, TakesJokersThenGoldenDiceThenMatchesThenTheFirstPool) {
  struct Case {
    std::vector<int> slots;
    std::vector<int> pools;  // values of pools 1, 2, ...; -1 empty or rolling
    int best;
  };
  const Case cases[] = {
      {{4}, {4, 0, 14}, 2},     // joker 1000 over golden four 600 and plain four 100
      {{}, {10, 0}, 2},         // a golden joker (500) loses to a plain joker
      {{}, {3, 14, 5}, 2},      // golden before plain
      {{}, {3, 5, 6}, 1},       // nothing to match: the first ready pool
      {{6, 16}, {2, 6, 6}, 2},  // golden dice in the slots count by their face; ties keep the lower pool
      {{0}, {3, 0, 10}, 2},     // a joker in the slots adds to a joker's score
      {{}, {-1, -1, 4}, 3},     // empty and rolling pools are skipped
      {{}, {-1, -1, -1}, -1},   // nothing to take
      {{2}, {5, 5, 5, 5, 5, 5, 5, 2}, 8},  // the eighth pool counts once it is open
  };
  HomeRun r({{"relic_dice_slot", 5.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  for (const Case& c : cases) {
    for (int n = 1; n <= dice::kPools; ++n)
      p.table.dice_draw[n] = n <= static_cast<int>(c.pools.size()) ? c.pools[static_cast<size_t>(n - 1)] : -1;
    p.table.dice_slot_array = c.slots;
    EXPECT_EQ(dice::FindBestPool(r.g(), p.table), c.best) << c.pools.size() << " " << c.best;
  }
  // With the relic at 0 only pools 1 to 3 are looked at.
  r.g().ps.relic_dice_slot = 0;
  p.table.dice_slot_array = {};
  for (int n = 1; n <= dice::kPools; ++n) p.table.dice_draw[n] = n <= 3 ? -1 : 0;
  EXPECT_EQ(dice::FindBestPool(r.g(), p.table), -1);
}

TEST(AutoPlay, PlacesADieEveryFifthFrameAndIsSilentOnTheShopTab) {
  HomeRun r({{"auto", true}, {"pkg_item_auto", true}, {"relic_dice_slot", 5.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  settle(r, {1, 2, 3, 4, 5, 6, 1, 2});
  const size_t placed = p.table.dice_slot_array.size();
  r.frames(4);
  EXPECT_EQ(p.table.dice_slot_array.size(), placed);
  r.frames(1);
  ASSERT_EQ(p.table.dice_slot_array.size(), placed + 1);
  const int sound = r.audio().count("snd_slot_equip");
  EXPECT_GE(sound, 1);

  // The player's own touches do not pick dice meanwhile.
  r.tap(r.pool_x(8), r.pool_y(8));
  EXPECT_FALSE(p.table.dice_holding);

  r.tap(r.w2() + 120, r.g().screen_h - 80);  // the shop tab
  ASSERT_EQ(p.bar.tab, screens::Tab::Shop);
  const int heavy = r.harness->haptics().counts[5];
  const size_t before = p.table.dice_slot_array.size();
  r.frames(10);
  EXPECT_NE(p.table.dice_slot_array.size(), before);  // it keeps playing under the shop
  EXPECT_EQ(r.audio().count("snd_slot_equip"), sound);
  EXPECT_EQ(r.harness->haptics().counts[5], heavy);
}

TEST(AutoPlay, FiveDiceWithoutAHandLaunchNothingButCountAsAnAttack) {
  HomeRun r({{"auto", true}, {"pkg_item_auto", true}, {"relic_dice_slot", 2.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  r.g().ps.relic_double_cast = 0;
  settle(r, {1, 2, 3, 4, 6});
  const double daily = r.g().ps.daily_dice;
  const int atk = r.audio().count("snd_atk");
  r.frames(25);
  ASSERT_EQ(p.table.dice_slot_array, std::vector<int>({1, 2, 3, 4, 6}));
  EXPECT_FALSE(p.table.attack_enable);
  r.frames(5);  // the sixth action launches
  EXPECT_TRUE(p.table.dice_slot_array.empty());
  EXPECT_TRUE(p.table.slot_empty);
  EXPECT_FALSE(p.table.attacking);
  EXPECT_FALSE(r.g().reg.exists(core::TypeId::Attacker));
  EXPECT_EQ(r.g().reg.count_active(core::TypeId::Shot), 0);
  EXPECT_EQ(r.g().ps.daily_dice, daily + 1);
  EXPECT_EQ(r.audio().count("snd_atk"), atk);
}

}  // namespace
