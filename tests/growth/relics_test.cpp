// Relic prices, the badge rule, the effect texts of the relic page and the pools' cool-down.
#include "growth/relics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using core::PlayerStats;

TEST(Relics, PricesFollowTheCurveAndStopAtTheMaximum) {
  struct Case {
    int n;
    double level, price;
  };
  const Case cases[] = {
      {1, 0, 1000},
      {2, 0, 1000},
      {3, 0, 2000},
      {4, 0, 1500},
      {5, 0, 15000},
      {6, 0, 12000},
      {7, 0, 8000},
      {8, 0, 15000},
      {1, 1, 1650},
      {8, 1, 51000},
      {8, 2, 173399},  // 15000 × 3.4² lies a hair below 173400 in doubles
      {1, 14, std::floor(1000 * std::pow(1.65, 14))},
      {1, 15, -1},
      {5, 9, -1},
      {6, 10, -1},
      {7, 10, -1},
      {8, 5, -1},
      {8, 7, -1},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.*(growth::relic_def(c.n)->level) = c.level;
    EXPECT_EQ(growth::RelicGetPrice(ps, c.n), c.price) << c.n << " at " << c.level;
  }
  EXPECT_EQ(growth::RelicGetPrice(PlayerStats{}, 9), -1);
}

TEST(Relics, BadgeIgnoresRelicsAtTheirMaximum) {
  PlayerStats ps;
  EXPECT_FALSE(growth::any_relic_affordable(ps));
  ps.gem = 999;
  EXPECT_FALSE(growth::any_relic_affordable(ps));
  ps.gem = 1000;  // exactly the first golden-die level
  EXPECT_TRUE(growth::any_relic_affordable(ps));
  EXPECT_TRUE(growth::relic_affordable(ps, 1));
  EXPECT_FALSE(growth::relic_affordable(ps, 3));

  // Every relic at its maximum: −1 is below any gem count, yet nothing can be bought.
  ps.gem = 1e30;
  for (int n = 1; n <= growth::kRelicCount; ++n) {
    const growth::RelicDef* r = growth::relic_def(n);
    ps.*(r->level) = r->max_level;
  }
  EXPECT_FALSE(growth::any_relic_affordable(ps));
  ps.relic_dice_slot = 4;
  EXPECT_TRUE(growth::any_relic_affordable(ps));
}

TEST(Relics, EffectTexts) {
  struct Case {
    int n;
    double level, gold_bonus, joker_bonus;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, 0, 0, "0%"},
      {1, 0, 5, 0, "0%"},  // no golden die can appear at level 0, skin or not
      {1, 1, 0, 0, "5%"},
      {1, 1, 5, 0, "5%+5%(SKIN)"},
      {1, 3, 15, 0, "9%+15%(SKIN)"},
      {2, 1, 5, 0, "5%"},  // the joker relic reads the joker bonus, not the golden one
      {2, 2, 0, 10, "7%+10%(SKIN)"},
      {2, 0, 0, 10, "0%"},
      {3, 0, 0, 0, "3%"},
      {3, 15, 0, 0, "33%"},
      {4, 0, 0, 0, "0%"},
      {4, 7, 0, 0, "14%"},
      {5, 0, 0, 0, "x1"},
      {5, 9, 0, 0, "x10"},
      {6, 0, 0, 0, "4Hours"},
      {6, 10, 0, 0, "24Hours"},
      {7, 0, 0, 0, "2.5/s"},
      {7, 1, 0, 0, "2.25/s"},
      {7, 2, 0, 0, "2/s"},
      {7, 10, 0, 0, "0/s"},
      {8, 0, 0, 0, "3"},
      {8, 5, 0, 0, "8"},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.*(growth::relic_def(c.n)->level) = c.level;
    ps.bonus_gold_dice = c.gold_bonus;
    ps.bonus_joker = c.joker_bonus;
    EXPECT_EQ(growth::relic_effect_text(ps, c.n, "SKIN", "Hours"), c.text) << c.n << " at " << c.level;
  }
}

TEST(Relics, DiceCooldownFrames) {
  EXPECT_EQ(growth::dice_cooltime_for(0), 150);
  EXPECT_EQ(growth::dice_cooltime_for(1), 135);
  EXPECT_EQ(growth::dice_cooltime_for(10), 0);
}

}  // namespace
