// The reroll cost curve at worked floors and where its two pieces meet.
#include "dice/reroll_cost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RerollCost, WorkedFloorsAndTheJoinAtFloor1000) {
  EXPECT_NEAR(dice::get_reroll_cost(1), 7.05, 1e-12);
  EXPECT_NEAR(dice::get_reroll_cost(100), 213.5, 0.05);
  const double at1000 = dice::get_reroll_cost(1000);
  EXPECT_NEAR(at1000, 5 * std::pow(1.01, 1000) + 2000, 1e-6);
  // The second piece at 1000 would give the same value: no jump when the new world begins.
  EXPECT_NEAR(dice::get_reroll_cost(1001), 5 * std::pow(1.01, 1000) * 1.004 + 2002, 1e-6);
  EXPECT_LT(dice::get_reroll_cost(1001) - at1000, at1000 * 0.005);
}

}  // namespace
