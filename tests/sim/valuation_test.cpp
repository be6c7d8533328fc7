// The planning player's weights: it guards against the next boss first, then buys damage, and it saves
// its gems for the purchase worth most per gem.
#include "valuation.h"

#include <gtest/gtest.h>

#include "growth/stats.h"

namespace {

void set_up(core::PlayerStats& ps, double floor, double def_level, double atk_level) {
  ps.real_stage = floor;
  ps.def_upg = def_level;
  ps.atk_upg = atk_level;
  growth::RefreshAllStats(ps);
  ps.hp = ps.hp_max;
}

TEST(SimValuation, HealthAndDefenceComeFirstOnlyWhileTheNextBossWouldFellThePlayer) {
  struct Case {
    double floor, def_level, atk_level;
    bool survival;
  };
  // Floor 1 with no upgrade: the floor-5 boss needs 40 strikes and more. Floor 120: a few strikes. With 200
  // levels of defence, floor 120's boss strikes for 1.
  const Case cases[] = {{1, 0, 0, false}, {120, 0, 100, true}, {120, 200, 100, false}};
  for (const Case& c : cases) {
    core::PlayerStats ps;
    set_up(ps, c.floor, c.def_level, c.atk_level);
    const int row = sim::stat_row_by_value(ps);
    const bool survival = row >= 1 && row <= 3;
    EXPECT_EQ(survival, c.survival) << "floor " << c.floor << ", defence level " << c.def_level << ": row "
                                    << row << ", strikes "
                                    << sim::strikes_to_fall(ps, ps.hp_max, ps.def, ps.hp_regen);
  }
}

TEST(SimValuation, CriticalsCountByTheirExpectedDamage) {
  EXPECT_DOUBLE_EQ(sim::expected_hit(100, 0, 300), 100);
  EXPECT_DOUBLE_EQ(sim::expected_hit(100, 50, 200), 150);
  EXPECT_DOUBLE_EQ(sim::expected_hit(100, 250, 200), 200);  // the chance stops at 100
}

TEST(SimValuation, GemsWaitForTheBestBuyInsteadOfTheCheapest) {
  // Mid-game: the cards already cost thousands of gems.
  core::PlayerStats ps;
  set_up(ps, 100, 0, 100);
  for (int row = 1; row <= 7; ++row) ps.card_upg[row] = 25;
  ps.relic_gold_dice = ps.relic_joker_dice = 4;
  sim::PlayContext seen;
  seen.offline_share = 0.9;  // a player living on its bank
  seen.away_hours[seen.aways++] = 8;
  const sim::GemBuy buy = sim::gem_buy_by_value(ps, seen);
  EXPECT_EQ(buy.kind, sim::GemBuy::Relic);
  EXPECT_EQ(buy.number, 5) << "OFFLINE GOLD doubles 90 % of the gold for 15000 gems";
  // With the bank's gold left out, the dice and the cards are worth more than the offline relics.
  seen.offline_share = 0;
  const sim::GemBuy active = sim::gem_buy_by_value(ps, seen);
  EXPECT_NE(active.kind, sim::GemBuy::None);
  EXPECT_FALSE(active.kind == sim::GemBuy::Relic && (active.number == 5 || active.number == 6));

  // MAX OFFLINE TIME pays only while a stretch away outlasts the bank.
  sim::PlayContext short_aways;
  short_aways.away_hours[short_aways.aways++] = 3;
  EXPECT_EQ(sim::offline_relic_by_value(ps, short_aways).number, 5);
  ps.relic_offline_gold = 9;  // at its maximum
  EXPECT_EQ(sim::offline_relic_by_value(ps, short_aways).kind, sim::GemBuy::None);
  sim::PlayContext night = short_aways;
  night.away_hours[night.aways++] = 9;
  EXPECT_EQ(sim::offline_relic_by_value(ps, night).number, 6);
}

}  // namespace
