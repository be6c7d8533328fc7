// Stat formulas at worked levels and band edges, the bonuses of characters and skins, and the upgrades.
#include "growth/stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/record_fixture.h"

namespace {

using core::PlayerStats;
using testing_support::RecordFixture;

using StatFn = double (*)(const PlayerStats&, double);
using CostFn = double (*)(double);

TEST(StatFormulas, WorkedValuesAtLevelsZeroAndOne) {
  const PlayerStats ps;  // no bonus
  struct Case {
    const char* name;
    StatFn fn;
    double at0, at1;
  };
  const Case stats[] = {
      {"attack", growth::get_atk, 10, 10.5},
      {"health", growth::get_max_hp, 100, 104},
      {"defence", growth::get_def, 5, 7},
      {"regen", growth::get_regen, 0.08, 0.1000052},
      {"crit rate", growth::get_crit_rate, 5, 5.04},
      {"crit dmg", growth::get_crit_dmg, 150, 155},
  };
  for (const auto& c : stats) {
    EXPECT_NEAR(c.fn(ps, 0), c.at0, 1e-12) << c.name;
    EXPECT_NEAR(c.fn(ps, 1), c.at1, 1e-12) << c.name;
  }
  struct CostCase {
    const char* name;
    CostFn fn;
    double at0, at1;
  };
  const CostCase costs[] = {
      {"attack", growth::get_cost_atk, 100, 103},        {"defence", growth::get_cost_def, 150, 153},
      {"health", growth::get_cost_hp, 80, 81.6},         {"regen", growth::get_cost_regen, 50, 50.75},
      {"crit dmg", growth::get_cost_crit_dmg, 200, 208}, {"crit rate", growth::get_cost_crit_rate, 300, 315},
  };
  for (const auto& c : costs) {
    EXPECT_NEAR(c.fn(0), c.at0, 1e-12) << c.name;
    EXPECT_NEAR(c.fn(1), c.at1, 1e-12) << c.name;
  }
}

// One level past each band edge multiplies (or adds) by the new band's step, never the old one's.
TEST(StatFormulas, BandEdgesTakeTheNextBandsStep) {
  const PlayerStats ps;
  struct Ratio {
    const char* name;
    CostFn fn;
    double level, step;  // fn(level + 1) / fn(level)
  };
  const Ratio ratios[] = {
      {"attack cost 100", growth::get_cost_atk, 100, 1.02},
      {"attack cost 15000", growth::get_cost_atk, 15000, 1.0005},
      {"health cost 1000", growth::get_cost_hp, 1000, 1.01},
      {"defence cost 15000", growth::get_cost_def, 15000, 1.0002},
      {"regen cost 999", growth::get_cost_regen, 999, 1.015},
      {"regen cost 1000", growth::get_cost_regen, 1000, 1.005},
      {"regen cost 14999", growth::get_cost_regen, 14999, 1.005},
      {"regen cost 15000", growth::get_cost_regen, 15000, 1.005 * 1.0001},
      {"regen cost 40000", growth::get_cost_regen, 40000, 1.005 * 1.0001},
      {"crit rate cost 10000", growth::get_cost_crit_rate, 10000, 1.005},
      {"crit dmg cost 5000", growth::get_cost_crit_dmg, 5000, 1.005},
  };
  for (const auto& r : ratios) EXPECT_NEAR(r.fn(r.level + 1) / r.fn(r.level), r.step, 1e-12) << r.name;

  struct StatRatio {
    const char* name;
    StatFn fn;
    double level, step;
  };
  const StatRatio stat_ratios[] = {
      {"attack 199", growth::get_atk, 199, 1.05},           {"attack 200", growth::get_atk, 200, 1.02},
      {"attack 20000", growth::get_atk, 20000, 1.0001},     {"health 400", growth::get_max_hp, 400, 1.01},
      {"health 20000", growth::get_max_hp, 20000, 1.00008},
  };
  for (const auto& r : stat_ratios)
    EXPECT_NEAR(r.fn(ps, r.level + 1) / r.fn(ps, r.level), r.step, 1e-12) << r.name;

  struct StatStep {
    const char* name;
    StatFn fn;
    double level, step;  // fn(level + 1) - fn(level)
  };
  const StatStep steps[] = {
      {"crit rate 1000", growth::get_crit_rate, 1000, 0.016},
      {"crit rate 2500", growth::get_crit_rate, 2500, 0.001},
      {"crit rate 20000", growth::get_crit_rate, 20000, 0.0001},
      {"crit dmg 1000", growth::get_crit_dmg, 1000, 1},
      {"crit dmg 5000", growth::get_crit_dmg, 5000, 0.1},
  };
  for (const auto& s : steps) EXPECT_NEAR(s.fn(ps, s.level + 1) - s.fn(ps, s.level), s.step, 1e-9) << s.name;

  EXPECT_DOUBLE_EQ(growth::get_atk(ps, 200), 10 * std::pow(1.05, 200));
  EXPECT_DOUBLE_EQ(growth::get_atk(ps, 201), 10 * std::pow(1.05, 200) * 1.02);
  EXPECT_DOUBLE_EQ(growth::get_atk(ps, 250), 10 * std::pow(1.05, 200) * std::pow(1.02, 50));
  EXPECT_NEAR(growth::get_crit_rate(ps, 1000), 45, 1e-9);
}

TEST(StatFormulas, DefenceAndRegenReadTheHealthCurveAtTheirOwnLevel) {
  const PlayerStats ps;
  const double hp1000 = 100 * std::pow(1.04, 200) * std::pow(1.015, 200) * std::pow(1.01, 600);
  EXPECT_EQ(growth::get_def(ps, 1000), std::floor(2005 + 0.0001 * hp1000));
  EXPECT_GT(growth::get_def(ps, 1000), 100000);  // the health part dominates
  EXPECT_EQ(growth::get_def(ps, 1001), std::floor(2005.2 + 0.0001 * hp1000 * 1.008));
  // The rate stops growing at level 20000.
  EXPECT_NEAR(growth::get_regen(ps, 30000), 0.08 + 0.02 * 30000 + growth::get_max_hp(ps, 30000) * 0.001,
              1e-6 * growth::get_regen(ps, 30000));
}

TEST(StatFormulas, BonusesApplyWhereTheyBelong) {
  PlayerStats ps;
  ps.skin_crit_rate_bonus = 0.1;
  EXPECT_DOUBLE_EQ(growth::get_crit_rate(ps, 0), 15);
  ps.skin_crit_rate_bonus = 1;
  EXPECT_EQ(growth::get_crit_rate(ps, 0), 100);  // capped
  ps.skin_crit_rate_bonus = 0;
  EXPECT_EQ(growth::get_crit_rate(ps, 1e9), 100);

  ps.skin_def_bonus = 0.3;
  ps.skin_hp_bonus = 0.5;
  EXPECT_EQ(growth::get_def(ps, 0), 6);  // floor((5 + 0.0001 × 150) × 1.3): the floor comes after the bonus
  EXPECT_DOUBLE_EQ(growth::get_max_hp(ps, 0), 150);

  ps.skin_crit_dmg_bonus = 0.3;
  EXPECT_DOUBLE_EQ(growth::get_crit_dmg(ps, 0), 180);
  EXPECT_EQ(growth::get_cost_atk(0), 100);  // costs ignore every bonus
}

TEST(RefreshAllStats, NewSaveGetsTheKnightsCriticals) {
  PlayerStats ps;
  growth::RefreshAllStats(ps);
  EXPECT_DOUBLE_EQ(ps.critical_rate, 10);
  EXPECT_DOUBLE_EQ(ps.critical_damage, 180);
  EXPECT_EQ(ps.atk, 10);
  EXPECT_EQ(ps.def, 5);
  EXPECT_EQ(ps.hp_max, 100);
  EXPECT_EQ(ps.hp, 100);
  EXPECT_EQ(ps.bonus_gold, 1);
  EXPECT_EQ(ps.price_cri_rate, 300);
}

TEST(RefreshAllStats, CharacterOwnedAndWornSkinsStack) {
  PlayerStats ps;
  ps.character = 3;  // WINTER ARCHER
  ps.item_skin[1] = true;
  ps.item_skin[3] = true;
  ps.skin = 3;  // SPARTAN worn
  growth::RefreshAllStats(ps);
  EXPECT_NEAR(ps.skin_atk_bonus, 0.6, 1e-12);
  EXPECT_NEAR(ps.skin_def_bonus, 0.3, 1e-12);
  EXPECT_NEAR(ps.critical_damage, 250, 1e-9);
  EXPECT_NEAR(ps.atk, 16, 1e-12);
  EXPECT_TRUE(ps.boss_extra);
  EXPECT_FALSE(ps.pierce);
  // Every refresh starts from zero: a second one changes nothing.
  growth::RefreshAllStats(ps);
  EXPECT_NEAR(ps.skin_atk_bonus, 0.6, 1e-12);
}

TEST(RefreshAllStats, AllSkinsFlagCountsEachOwnedEffectOnce) {
  auto bonuses = [](bool all, bool each) {
    auto ps = std::make_unique<PlayerStats>();
    ps->sp_all_skin = all;
    for (int n = 1; n <= 9; ++n) ps->item_skin[n] = each;
    growth::RefreshAllStats(*ps);
    return ps;
  };
  const auto by_flag = bonuses(true, false);
  const auto by_each = bonuses(false, true);
  const auto by_both = bonuses(true, true);
  for (const PlayerStats* p : {by_flag.get(), by_each.get(), by_both.get()}) {
    EXPECT_NEAR(p->skin_atk_bonus, 0.4, 1e-12);
    EXPECT_NEAR(p->skin_def_bonus, 0.3, 1e-12);
    EXPECT_NEAR(p->skin_hp_bonus, 0.5, 1e-12);
    EXPECT_NEAR(p->skin_regen_bonus, 0.2, 1e-12);
    EXPECT_NEAR(p->skin_crit_dmg_bonus, 0.3 + 0.5, 1e-12);  // the knight's 30 points and the skins' 50
    EXPECT_NEAR(p->skin_crit_rate_bonus, 0.05, 1e-12);
    EXPECT_EQ(p->bonus_joker, 5);
    EXPECT_EQ(p->bonus_gold_dice, 5);
    EXPECT_NEAR(p->bonus_gold, 1.2, 1e-12);
    EXPECT_FALSE(p->boss_extra);
    EXPECT_FALSE(p->pierce);
  }
  EXPECT_EQ(by_flag->atk, by_each->atk);
  EXPECT_EQ(by_flag->critical_damage, by_both->critical_damage);
}

TEST(RefreshAllStats, WornSkinEffects) {
  struct Case {
    int skin;
    double atk, crit_dmg, gold, joker, golden;
    bool boss, pierce;
  };
  // Worn but not owned, on character 1 (critical damage 0.3 of its own).
  const Case cases[] = {
      {0, 0, 0.3, 1, 0, 0, false, false},  {1, 0.25, 0.3, 1, 0, 0, true, false},
      {2, 0, 0.3, 1, 0, 0, false, true},   {3, 0.25, 0.3, 1, 0, 0, true, false},
      {4, 0, 0.3, 1, 0, 10, false, false}, {5, 0, 0.8, 1, 5, 0, false, false},
      {6, 0, 0.3, 1, 0, 10, false, false}, {7, 0, 0.3, 1.3, 0, 0, false, false},
      {8, 0, 0.3, 1, 10, 0, false, false}, {9, 0, 0.3, 1, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.skin = c.skin;
    growth::RefreshAllStats(ps);
    EXPECT_NEAR(ps.skin_atk_bonus, c.atk, 1e-12) << c.skin;
    EXPECT_NEAR(ps.skin_crit_dmg_bonus, c.crit_dmg, 1e-12) << c.skin;
    EXPECT_NEAR(ps.bonus_gold, c.gold, 1e-12) << c.skin;
    EXPECT_EQ(ps.bonus_joker, c.joker) << c.skin;
    EXPECT_EQ(ps.bonus_gold_dice, c.golden) << c.skin;
    EXPECT_EQ(ps.boss_extra, c.boss) << c.skin;
    EXPECT_EQ(ps.pierce, c.pierce) << c.skin;
    // Taking the skin off clears what it gave at the next refresh.
    ps.skin = 0;
    growth::RefreshAllStats(ps);
    EXPECT_FALSE(ps.pierce) << c.skin;
    EXPECT_FALSE(ps.boss_extra) << c.skin;
  }
}

TEST(RefreshAllStats, KeepsTheShareOfHealth) {
  struct Case {
    const char* name;
    double hp, hp_max, expect_share;
  };
  const Case cases[] = {
      {"half", 50, 100, 0.5},
      {"fallen", 0, 100, 0},
      {"no maximum yet, alive", 30, 0, 1},
      {"no maximum yet, fallen", 0, 0, 0},
      {"maximum past the double's range", std::numeric_limits<double>::infinity(),
       std::numeric_limits<double>::infinity(), 1},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.hp = c.hp;
    ps.hp_max = c.hp_max;
    ps.hp_max_upg = 1;
    growth::RefreshAllStats(ps);
    EXPECT_EQ(ps.hp_max, 104) << c.name;
    EXPECT_DOUBLE_EQ(ps.hp, 104 * c.expect_share) << c.name;
  }
}

TEST(Upgrade, ExactGoldLeavesNoneAndWritesTheFile) {
  struct Case {
    growth::UpgradeStat stat;
    double PlayerStats::*level;
    double PlayerStats::*price;
    const char* key;
    double new_price;
  };
  const Case cases[] = {
      {growth::UpgradeStat::Attack, &PlayerStats::atk_upg, &PlayerStats::price_atk, "atk_upg", 103},
      {growth::UpgradeStat::Defence, &PlayerStats::def_upg, &PlayerStats::price_def, "def_upg", 153},
      {growth::UpgradeStat::MaxHealth, &PlayerStats::hp_max_upg, &PlayerStats::price_hp, "hp_max_upg", 81.6},
      {growth::UpgradeStat::Regeneration, &PlayerStats::hp_reg_upg, &PlayerStats::price_hp_reg, "hp_reg_upg",
       50.75},
      {growth::UpgradeStat::CriticalDamage, &PlayerStats::critical_damage_upg, &PlayerStats::price_cri_dmg,
       "critical_damage_upg", 208},
      {growth::UpgradeStat::CriticalChance, &PlayerStats::critical_rate_upg, &PlayerStats::price_cri_rate,
       "critical_rate_upg", 315},
  };
  for (const auto& c : cases) {
    RecordFixture f;
    growth::RefreshAllStats(f.ps);
    f.ps.coin = f.ps.*c.price;
    double price_seen_by_badge = -1;
    f.ps.on_gold_changed = [&] { price_seen_by_badge = f.ps.*c.price; };
    growth::Upgrade(f.ps, c.stat);
    EXPECT_EQ(f.ps.coin, 0) << c.key;
    EXPECT_EQ(f.ps.*c.level, 1) << c.key;
    EXPECT_NEAR(f.ps.*c.price, c.new_price, 1e-12) << c.key;
    EXPECT_NE(price_seen_by_badge, f.ps.*c.price)
        << c.key << ": the badge must see the cost before the upgrade";
    EXPECT_EQ(f.audio.count("snd_ui_upg"), 1) << c.key;
    EXPECT_EQ(f.haptics.effects.size(), 1u) << c.key;
    ASSERT_TRUE(f.file_exists()) << c.key;
    auto back = f.reload();
    EXPECT_EQ(back->read_number(c.key), 1) << c.key;
    EXPECT_EQ(back->read_text("coin"), "0") << c.key;
  }
}

TEST(Upgrade, RaisesTheStatItNames) {
  RecordFixture f;
  growth::RefreshAllStats(f.ps);
  f.ps.coin = 1e6;
  growth::Upgrade(f.ps, growth::UpgradeStat::CriticalDamage);
  EXPECT_DOUBLE_EQ(f.ps.critical_damage, 185);
  EXPECT_DOUBLE_EQ(f.ps.critical_rate, 10);
  growth::Upgrade(f.ps, growth::UpgradeStat::CriticalChance);
  EXPECT_DOUBLE_EQ(f.ps.critical_rate, 10.04);
}

}  // namespace
