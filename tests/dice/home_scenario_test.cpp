// The home tab played by touch: dragging dice in and out of the slots, the sixth die, discard, reroll, auto
// switch.
#include <gtest/gtest.h>

#include "core/save_schema.h"
#include "dice/reroll_cost.h"
#include "dice/slots.h"
#include "home_fixture.h"

namespace {

using testing_support::HomeRun;

TEST(HomeTab, HeldDieCountsTowardTheHandAndGoesBackWhenDroppedAboveTheSlots) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  r.set_pool(1, 3);
  r.set_pool(2, 3);
  r.drop_in_slots(1);
  ASSERT_EQ(p.table.dice_slot_array, std::vector<int>({3}));
  EXPECT_FALSE(p.table.slot_empty);
  EXPECT_FALSE(p.table.attack_enable);
  EXPECT_EQ(p.table.dice_draw[1], -1);  // the placed die's pool rolls again, on its cool-down
  EXPECT_EQ(p.table.dice_cooltime[1], 150);
  EXPECT_EQ(r.audio().count("snd_slot_equip"), 1);

  r.down(r.pool_x(2), r.pool_y(2));
  EXPECT_TRUE(p.table.dice_holding);
  EXPECT_EQ(p.table.dice[2], dice::kPoolEmpty);
  EXPECT_EQ(p.table.dice_slot_array, std::vector<int>({3, 3}));
  EXPECT_TRUE(p.table.attack_enable);  // the held 3 already makes the pair
  EXPECT_EQ(p.table.multiplier, 2);
  EXPECT_EQ(p.table.str_current_pair, p.texts.one_pair);

  r.move(r.w2(), 2 * r.h3() - 100);
  r.up(r.w2(), 2 * r.h3() - 100);
  EXPECT_FALSE(p.table.dice_holding);
  EXPECT_EQ(p.table.dice[2], dice::kPoolReady);
  EXPECT_EQ(p.table.dice_draw[2], 3);
  EXPECT_EQ(p.table.dice_slot_array, std::vector<int>({3}));
  EXPECT_FALSE(p.table.attack_enable);
  EXPECT_EQ(p.table.multiplier, 0);
  EXPECT_EQ(r.audio().count("snd_slot_equip"), 1);
  EXPECT_EQ(r.audio().count("snd_pickup"), 2);
}

TEST(HomeTab, ASixthDieReturnsWhereverItIsDropped) {
  HomeRun r({{"relic_dice_slot", 5.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  const int values[6] = {2, 2, 5, 5, 1, 5};
  for (int n = 1; n <= 6; ++n) r.set_pool(n, values[n - 1]);
  for (int n = 1; n <= 5; ++n) r.drop_in_slots(n);
  ASSERT_EQ(p.table.dice_slot_array.size(), 5u);
  ASSERT_EQ(p.table.str_current_pair, p.texts.two_pair);

  const double drops[][2] = {{r.w2(), r.slot_y()}, {r.w2() + 200, 2 * r.h3() - 59}, {r.w2(), r.h2()}};
  for (const auto& at : drops) {
    r.down(r.pool_x(6), r.pool_y(6));
    EXPECT_EQ(p.table.dice_slot_array.size(), 6u);
    EXPECT_EQ(p.table.str_current_pair, p.texts.two_pair);  // no refresh: the sixth would make a full house
    r.move(at[0], at[1]);
    r.up(at[0], at[1]);
    EXPECT_EQ(p.table.dice[6], dice::kPoolReady) << at[1];
    EXPECT_EQ(p.table.dice_draw[6], 5);
    EXPECT_EQ(p.table.dice_slot_array, std::vector<int>({2, 2, 5, 5, 1}));
    EXPECT_EQ(p.table.multiplier, 5);
    EXPECT_TRUE(p.table.attack_enable);
  }
  EXPECT_EQ(r.audio().count("snd_slot_equip"), 5);
}

TEST(HomeTab, DiscardEmptiesTheSlotsWithoutRefund) {
  HomeRun r({{"coin", std::string("100")}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  r.set_pool(1, 4);
  r.set_pool(2, 4);
  r.set_pool(3, 6);
  r.drop_in_slots(1);
  r.drop_in_slots(2);
  ASSERT_TRUE(p.table.attack_enable);
  const double coin = r.g().ps.coin;
  r.tap(r.w2() + 265, r.buttons_y());
  EXPECT_TRUE(p.table.dice_slot_array.empty());
  EXPECT_TRUE(p.table.slot_empty);
  EXPECT_FALSE(p.table.attack_enable);
  EXPECT_EQ(p.table.multiplier, 0);
  EXPECT_FALSE(p.table.current_slot_result.has_value());
  EXPECT_EQ(r.g().ps.coin, coin);
  EXPECT_EQ(p.table.dice[3], dice::kPoolReady);
  EXPECT_EQ(p.table.dice_draw[3], 6);
}

TEST(HomeTab, RerollSpendsItsCostGrowsTenPercentAndComesBackAfterAnAttack) {
  HomeRun r({{"coin", std::string("7.05")}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  ASSERT_EQ(p.table.reroll_cost, 7.05);
  r.set_pool(1, 2);
  r.drop_in_slots(1);
  r.tap(r.w2() - 265, r.buttons_y());
  EXPECT_EQ(r.g().ps.coin, 0);
  EXPECT_DOUBLE_EQ(p.table.reroll_cost, 7.755);
  EXPECT_EQ(r.audio().count("snd_reroll"), 1);
  EXPECT_EQ(p.table.dice_slot_array, std::vector<int>({2}));  // the slot die stays
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(p.table.dice[n], dice::kPoolEmpty) << n;
    EXPECT_EQ(p.table.dice_draw[n], -1) << n;
    EXPECT_EQ(p.table.dice_cooltime[n], 0) << n;
  }
  r.frames(1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(p.table.dice[n], dice::kPoolRolling) << n;

  // Without the gold the reroll does not answer.
  r.tap(r.w2() - 265, r.buttons_y());
  EXPECT_EQ(r.audio().count("snd_reroll"), 1);
  EXPECT_DOUBLE_EQ(p.table.reroll_cost, 7.755);

  r.frames(20);
  ASSERT_TRUE(r.all_ready());
  r.set_pool(2, 2);
  r.drop_in_slots(2);
  ASSERT_TRUE(p.table.attack_enable);
  r.tap(r.w2(), 2.5 * r.h3() - 30);
  EXPECT_TRUE(p.table.attacking);
  EXPECT_EQ(r.audio().count("snd_atk"), 1);
  EXPECT_EQ(p.table.reroll_cost, dice::get_reroll_cost(1));
  EXPECT_EQ(p.table.reroll_cost, 7.05);
  // While the attack runs the pools do not answer.
  ASSERT_TRUE(p.table.attacking);
  ASSERT_EQ(p.table.dice[3], dice::kPoolReady);
  r.down(r.pool_x(3), r.pool_y(3));
  EXPECT_FALSE(p.table.dice_holding);
  EXPECT_EQ(p.table.dice[3], dice::kPoolReady);
  r.up(r.pool_x(3), r.pool_y(3));
}

TEST(HomeTab, AutoSwitchOpensTheShopUntilAutoPlayIsOwned) {
  {
    HomeRun r({});
    ASSERT_TRUE(r.started);
    const int moves = r.audio().count("snd_ui_move");
    r.tap(r.w2() - 250, r.h3() - 10);
    EXPECT_EQ(r.p()->bar.tab, screens::Tab::Shop);
    EXPECT_EQ(r.p()->shop.page, screens::ShopPage::Bundles);
    EXPECT_EQ(r.audio().count("snd_ui_move"), moves + 1);
    EXPECT_FALSE(r.g().ps.auto_play);
    EXPECT_TRUE(r.p()->bar.icon_color[3] == platform::kWhite);
    EXPECT_TRUE(r.p()->bar.icon_color[2] == screens::kTabGrey);
  }
  {
    HomeRun r({{"pkg_item_auto", true}});
    ASSERT_TRUE(r.started);
    r.tap(r.w2() - 250, r.h3() - 10);
    EXPECT_TRUE(r.g().ps.auto_play);
    EXPECT_EQ(r.p()->bar.tab, screens::Tab::Home);
    EXPECT_EQ(r.audio().count("snd_ui_upg"), 1);
    platform::posix::FolderFiles files(r.folder);
    platform::headless::CapturingLog log;
    core::SaveFile saved(files, log);
    ASSERT_TRUE(saved.read_file("usersave"));
    EXPECT_TRUE(saved.read_flag("auto"));
    // A press that slides off the switch does nothing.
    r.down(r.w2() - 250, r.h3() - 10);
    r.move(r.w2(), r.h3() - 10);
    r.up(r.w2() - 250, r.h3() - 10);
    EXPECT_TRUE(r.g().ps.auto_play);
    r.tap(r.w2() - 250, r.h3() - 10);
    EXPECT_FALSE(r.g().ps.auto_play);
  }
}

TEST(HomeTab, DyingWhileHoldingADieLetsItGo) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  r.set_pool(1, 4);
  r.down(r.pool_x(1), r.pool_y(1));
  ASSERT_TRUE(p.table.dice_holding);
  // The killing strike empties slots and pools under the finger.
  r.g().ps.death = true;
  dice::ClearSlots(r.g(), p.table);
  dice::EmptyAllPools(p.table);
  r.move(r.w2(), r.h2());
  r.up(r.w2(), r.h2());
  EXPECT_FALSE(p.table.dice_holding);
  EXPECT_TRUE(p.table.dice_slot_array.empty());
  EXPECT_TRUE(p.table.slot_empty);
  EXPECT_NE(p.table.dice[1], dice::kPoolReady);  // no die without a value comes back
  EXPECT_EQ(r.audio().count("snd_slot_equip"), 0);
}

}  // namespace
