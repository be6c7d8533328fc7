// Enemies: strikes through the defence, the killing strike, queueing, the spawner's cap and the boss's
// arrival, what a kill leaves (coins, the boss's gems) and the daily counters it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "combat/balance.h"
#include "combat/drops.h"
#include "combat/fight_fixture.h"
#include "dice/attack.h"
#include "dice/pools.h"

namespace {

using fight_test::Fight;

// Runs frames until the fighter's health moves; the health lost, or -1 if no strike came.
double next_strike(Fight& f) {
  const double before = f.ps().hp;
  for (int i = 0; i < 60; ++i) {
    f.frames(1);
    if (f.ps().hp != before) return before - f.ps().hp;
  }
  return -1;
}

TEST(Enemies, AStrikeCostsItsAttackLessTheDefenceAndAtLeastOne) {
  struct Case {
    double atk, def, lost;
  };
  for (const Case c : {Case{10, 7, 3}, Case{10, 10, 1}, Case{10, 12, 1}, Case{10, 0, 10}}) {
    SCOPED_TRACE(c.def);
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    f.ps().def = c.def;
    f.ps().hp_regen = 0;
    combat::Enemy* e = f.place(2370);
    e->atk_power = c.atk;
    EXPECT_EQ(next_strike(f), c.lost);
    EXPECT_EQ(f.fighter().hurt_flash, 1);
    EXPECT_EQ(f.p().top_row.hp_light, 1);
    EXPECT_EQ(f.audio().count("snd_hit_player"), 1);
    EXPECT_EQ(e->atk_x, 30);
    // The fighter's flash fades by 0.05 x the speed each frame.
    f.frames(2);
    EXPECT_NEAR(f.fighter().hurt_flash, 1 - 2 * 0.05 * 1.5, 1e-9);
  }
}

TEST(Enemies, TheHealthBarsTrailFollowsTheShareOfHealthLeft) {
  // The trail jumps up to the share left and eases down to it; no health, or none to have, is a share of 0.
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double hp, hp_max, lag;
  };
  for (const Case c :
       {Case{30, 30, 0.5}, Case{30, 30, 1}, Case{15, 30, 1}, Case{0, 30, 0.5}, Case{-5, 30, 0.5},
        Case{45, 30, 0.5}, Case{5, 0, 0.5}, Case{inf, inf, 0.5}, Case{1e300, inf, 0.5}}) {
    SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.hp_max));
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    combat::Enemy* e = f.place(2800);
    e->hp = c.hp;
    e->hp_max = c.hp_max;
    e->bar_lag = c.lag;
    const double share = c.hp_max > 0 ? std::max(0.0, c.hp / c.hp_max) : 0;
    const double lag = share >= c.lag ? share : c.lag + (share - c.lag) * 0.08 * f.ps().gamespd;
    f.frames(1);
    EXPECT_EQ(e->bar_lag, lag);
  }
}

TEST(Enemies, AStrikeToZeroOrBelowKillsAndEmptiesTheDice) {
  struct Case {
    double hp;
    bool dies;
  };
  for (const Case c : {Case{10.4, false}, Case{10, true}, Case{3, true}}) {
    SCOPED_TRACE(c.hp);
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    f.ps().def = 0;
    f.ps().hp_regen = 0;
    f.ps().hp = c.hp;
    f.slots({2, 2});
    combat::Enemy* e = f.place(2370);
    e->atk_power = 10;
    next_strike(f);
    EXPECT_EQ(f.ps().death, c.dies);
    if (!c.dies) {
      EXPECT_NEAR(f.ps().hp, 0.4, 1e-9);
      continue;
    }
    EXPECT_EQ(f.ps().hp, 0);
    EXPECT_FALSE(f.p().table.start);
    EXPECT_TRUE(f.p().table.dice_slot_array.empty());
    EXPECT_FALSE(f.p().table.current_slot_result.has_value());
    for (int n = 1; n <= dice::kPools; ++n) {
      EXPECT_EQ(f.p().table.dice[n], dice::kPoolEmpty) << n;
      EXPECT_EQ(f.p().table.dice_draw[n], -1) << n;
    }
    EXPECT_TRUE(f.g().reg.exists(core::TypeId::DeathCover));
    EXPECT_TRUE(f.g().reg.exists(core::TypeId::Explosion));
    EXPECT_EQ(f.audio().count("snd_death"), 1);
  }
}

TEST(Enemies, AFollowerTooCloseToItsLeaderStepsBackUntilTheGapIsFifteen) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  // Behind x 2600 a queued enemy does not strike, so nothing interrupts its steps.
  combat::Enemy* leader = f.place(2700);
  auto* follower = f.g().reg.create<combat::Enemy>(f.g(), 2712, 2140, false);
  follower->spd = 2.3;
  ASSERT_EQ(f.g().reg.get(follower->my_leader), leader) << "the last in the queue leads a newcomer";
  std::vector<double> gaps;
  for (int i = 0; i < 5; ++i) {
    f.frames(1);
    gaps.push_back(follower->x - leader->x);
  }
  EXPECT_EQ(gaps, (std::vector<double>{13, 14, 15, 15, 15}));
}

TEST(Enemies, TimedSpawnsStopAtThirtyEnemiesAndAnEmptyFieldSpawnsAtOnce) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  std::vector<combat::Enemy*> crowd;
  for (int i = 0; i < 30; ++i) crowd.push_back(f.place(2900));
  f.p().table.stage_enemy = 5;
  f.p().table.enemy_spawn_counter = 50;
  f.frames(1);
  EXPECT_EQ(f.p().table.enemy_spawn_counter, 50) << "with 30 alive the counter stands still";
  EXPECT_EQ(f.g().reg.count(core::TypeId::Enemy), 30);
  f.g().reg.discard(crowd.back());
  f.frames(1);
  EXPECT_EQ(f.p().table.enemy_spawn_counter, 48.5);
  f.p().table.enemy_spawn_counter = 0;
  f.frames(1);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Enemy), 30);
  EXPECT_EQ(f.p().table.stage_enemy, 4);
  EXPECT_GE(f.p().table.enemy_spawn_counter, 180 - 80);
  f.p().table.enemy_spawn_counter = 1;
  f.frames(1);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Enemy), 30) << "at 30 a timed spawn waits even when due";
  f.quiet();
  f.p().table.stage_enemy = 3;
  f.p().table.enemy_spawn_counter = 170;
  f.frames(1);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Enemy), 1);
  EXPECT_EQ(f.p().table.stage_enemy, 2);
}

TEST(Enemies, TheBossArrivesBehindTheQueueOnceFewEnoughOrdinaryEnemiesAreLeft) {
  struct Case {
    double stage;
    double left_when_it_comes;
  };
  for (const Case c : {Case{5, 3}, Case{20, 10}}) {
    SCOPED_TRACE(c.stage);
    Fight f({{"stage", c.stage}});
    ASSERT_TRUE(f.started);
    bool seen = false;
    for (int i = 0; i < 60 && !seen; ++i) {
      f.p().table.enemy_spawn_counter = 0;
      const double before = f.p().table.stage_enemy;
      f.frames(1);
      combat::Enemy* boss = nullptr;
      for (core::Instance* e : f.g().reg.of_category(core::kEnemyParent))
        if (static_cast<combat::Enemy*>(e)->boss) boss = static_cast<combat::Enemy*>(e);
      if (f.p().table.stage_enemy > c.left_when_it_comes) {
        EXPECT_EQ(boss, nullptr) << "too early, " << f.p().table.stage_enemy << " left";
        continue;
      }
      seen = true;
      EXPECT_EQ(before, c.left_when_it_comes + 1);
      ASSERT_NE(boss, nullptr);
      EXPECT_TRUE(f.p().table.boss);
      EXPECT_EQ(boss->x, 2990);
      EXPECT_EQ(boss->y, 2140);
      EXPECT_EQ(boss->spd, 2.4);
      EXPECT_TRUE(f.g().reg.exists(core::TypeId::StageBoss));
    }
    EXPECT_TRUE(seen);
  }
}

TEST(Enemies, TheFirstBossKillOnAFloorGivesGemsWrittenWhenTheyArrive) {
  Fight f({{"stage", 5.0}, {"gem", 100.0}});
  ASSERT_TRUE(f.started);
  f.quiet();
  f.place(2900);  // keeps the floor open
  const double gems = f.ps().gem;
  combat::Enemy* boss = f.place(2800, true);
  boss->hp = 0;
  f.g().reg.destroy(f.g(), boss);
  ASSERT_EQ(f.g().reg.count(core::TypeId::Gem), 1);
  EXPECT_EQ(f.g().reg.first<combat::Gem>()->reward, combat::BossGemReward(5));
  EXPECT_EQ(combat::BossGemReward(5), 20);
  EXPECT_EQ(f.ps().best_real_stage, 5);
  EXPECT_EQ(f.saved()->read_number("best_real_stage"), 5);
  EXPECT_EQ(f.ps().gem, gems) << "gems count only on arrival";
  for (int i = 0; i < 400 && f.g().reg.exists(core::TypeId::Gem); ++i) f.frames(1);
  EXPECT_EQ(f.ps().gem, gems + 20);
  EXPECT_EQ(f.saved()->read_number("gem"), gems + 20);
  EXPECT_TRUE(f.g().reg.exists(core::TypeId::GemGainLabel));
  // The same floor's boss again: gold, but no gems.
  combat::Enemy* again = f.place(2800, true);
  again->hp = 0;
  f.g().reg.destroy(f.g(), again);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Gem), 0);
  EXPECT_GE(f.g().reg.count(core::TypeId::Coin), 1);
}

TEST(Enemies, TheDoubleDropRelicSplitsTheGoldIntoTwoCoinsBelowTwiceItsLevel) {
  struct Case {
    int draw;
    int coins;
  };
  for (const Case c : {Case{5, 2}, Case{6, 1}, Case{0, 2}}) {
    SCOPED_TRACE(c.draw);
    Fight f({{"relic_double_drop", 3.0}});
    ASSERT_TRUE(f.started);
    f.quiet();
    f.place(2900);
    combat::Enemy* e = f.place(2800);
    e->hp = 0;
    f.steer_int(0, 100, [&](int v) { return v == c.draw; });
    f.g().reg.destroy(f.g(), e);
    const std::vector<core::Instance*>& coins = f.g().reg.of_type(core::TypeId::Coin);
    ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
    const double reward = combat::EnemyGoldDrop(f.ps().real_stage, f.ps().bonus_gold, false, false);
    for (const core::Instance* coin : coins) {
      EXPECT_EQ(coin->y, e->y - 50);
      EXPECT_EQ(coin->x, c.coins == 1 ? e->x : e->x + (coin == coins.front() ? -40 : 40));
      const double r = static_cast<const combat::Coin*>(coin)->reward;
      EXPECT_GE(r, 0.7 * reward);
      EXPECT_LT(r, reward);
    }
  }
}

enum class Event { Kill, BossKill, Attack };

TEST(Enemies, DailyCountersCountUpToTheirGoalsAndNotOnceClaimed) {
  struct Case {
    const char* key;
    Event event;
    double start;
    bool claimed;
    double after;
  };
  const Case cases[] = {
      {"daily_monster", Event::Kill, 5, false, 6},       {"daily_monster", Event::Kill, 999, false, 1000},
      {"daily_monster", Event::Kill, 1000, false, 1000}, {"daily_monster", Event::Kill, 5, true, 5},
      {"daily_monster", Event::BossKill, 5, false, 5},   {"daily_boss", Event::BossKill, 9, false, 10},
      {"daily_boss", Event::BossKill, 10, false, 10},    {"daily_boss", Event::BossKill, 3, true, 3},
      {"daily_boss", Event::Kill, 3, false, 3},          {"daily_dice", Event::Attack, 299, false, 300},
      {"daily_dice", Event::Attack, 300, false, 300},    {"daily_dice", Event::Attack, 7, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.start));
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    f.place(2900);
    core::PlayerStats& ps = f.ps();
    double* counter = std::string(c.key) == "daily_monster" ? &ps.daily_monster
                      : std::string(c.key) == "daily_boss"  ? &ps.daily_boss
                                                            : &ps.daily_dice;
    bool* claimed = std::string(c.key) == "daily_monster" ? &ps.daily_monster_claimed
                    : std::string(c.key) == "daily_boss"  ? &ps.daily_boss_claimed
                                                          : &ps.daily_dice_claimed;
    *counter = c.start;
    *claimed = c.claimed;
    if (c.event == Event::Attack) {
      f.slots({1, 1});
      dice::AttackScript(f.g(), f.p().table);
    } else {
      combat::Enemy* e = f.place(2800, c.event == Event::BossKill);
      e->hp = 0;
      f.g().reg.destroy(f.g(), e);
    }
    EXPECT_EQ(*counter, c.after);
    if (c.after != c.start) {
      EXPECT_EQ(ps.savefile->read_number(c.key), c.after);
    }
  }
}

}  // namespace
