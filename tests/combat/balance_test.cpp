// Enemy balance curves at worked floors, across band edges and across the join of two worlds.
#include "combat/balance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Balance, FirstFloorAndBossFloors) {
  const auto first = combat::EnemyHPAtkBalance(1, false);
  EXPECT_NEAR(first.hp, 32.4, 1e-12);
  EXPECT_NEAR(first.atk_power, 7.105, 1e-12);
  EXPECT_NEAR(combat::ReturnEnemyGoldDropNoBonus(1), 10.3, 1e-12);
  EXPECT_NEAR(combat::EnemyGoldDrop(1, 1.5, false, false), 10.3 * 1.5, 1e-12);

  struct Case {
    double stage, hp, atk;
  };
  const Case bosses[] = {
      {5, 8 * 30 * std::pow(1.08, 5), 7 * std::pow(1.015, 5)},
      {10, 8 * 30 * std::pow(1.08, 10), 1.1 * 7 * std::pow(1.015, 10)},
      {15, 8 * 30 * std::pow(1.08, 15), 1.2 * 7 * std::pow(1.015, 15)},
      {20, 8 * 30 * std::pow(1.08, 20), 1.3 * 7 * std::pow(1.015, 20)},
      {7, 30 * std::pow(1.08, 7), 7 * std::pow(1.015, 7)},  // no boss factor off the boss floors below 20
  };
  for (const auto& c : bosses) {
    const auto b = combat::EnemyHPAtkBalance(c.stage, true);
    EXPECT_NEAR(b.hp, c.hp, 1e-9 * c.hp) << c.stage;
    EXPECT_NEAR(b.atk_power, c.atk, 1e-12 * c.atk) << c.stage;
  }
  EXPECT_NEAR(combat::EnemyHPAtkBalance(5, true).hp, 352.6387, 1e-4);
  EXPECT_NEAR(combat::EnemyHPAtkBalance(5, true).atk_power, 7.5410, 1e-4);
  EXPECT_NEAR(combat::EnemyHPAtkBalance(20, true).hp, 1118.6297, 1e-4);
  EXPECT_NEAR(combat::EnemyHPAtkBalance(20, true).atk_power, 12.2564, 1e-4);
  EXPECT_NEAR(combat::EnemyGoldDrop(5, 2, true, false), 10 * std::pow(1.03, 5) * 10 * 2, 1e-9);
}

TEST(Balance, CurvesTakeTheNextBandsFactor) {
  struct Case {
    const char* name;
    double (*fn)(double);
    double stage, factor;  // fn(stage + 1) / fn(stage)
  };
  auto hp = [](double s) { return combat::EnemyHPAtkBalance(s, false).hp; };
  auto atk = [](double s) { return combat::EnemyHPAtkBalance(s, false).atk_power; };
  const Case cases[] = {
      {"health 49", hp, 49, 1.08},
      {"health 50", hp, 50, 1.06},
      {"health 300", hp, 300, 1.04},
      {"health 15000", hp, 15000, 1.0012},
      {"health world 1-1000 to 2-1", hp, 1000, 1.01},
      {"attack world 1-1000 to 2-1", atk, 1000, 1.006},
      {"attack 5000", atk, 5000, 1.002},
      {"gold world 1-1000 to 2-1", combat::ReturnEnemyGoldDropNoBonus, 1000, 1.01},
      {"gold 100", combat::ReturnEnemyGoldDropNoBonus, 100, 1.02},
      {"gold 15000", combat::ReturnEnemyGoldDropNoBonus, 15000, 1.001},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.fn(c.stage + 1) / c.fn(c.stage), c.factor, 1e-12) << c.name;
}

TEST(Balance, TutorialEnemiesCarryTwoGold) {
  EXPECT_EQ(combat::EnemyGoldDrop(1, 1, false, true), 2);
  EXPECT_EQ(combat::EnemyGoldDrop(500, 3.5, true, true), 2);
}

TEST(Balance, OrdinaryEnemiesPerFloor) {
  struct Case {
    double stage;
    int count;
  };
  const Case cases[] = {
      {1, 5},   {2, 10},  {3, 15},  {4, 15},  {5, 15},    {6, 5},     {9, 17},  {10, 17},
      {11, 5},  {14, 18}, {15, 20}, {19, 20}, {20, 25},   {29, 20},   {30, 25}, {31, 10},
      {34, 25}, {60, 30}, {61, 15}, {65, 35}, {1001, 15}, {1000, 35},
  };
  for (const auto& c : cases) EXPECT_EQ(combat::EnemySpawnBalance(c.stage), c.count) << c.stage;
}

TEST(Balance, BossGems) {
  struct Case {
    double stage;
    int gems;
  };
  const Case cases[] = {{5, 20},     {10, 21},    {100, 39},   {1000, 219}, {1005, 219},
                        {1010, 220}, {5000, 619}, {5024, 619}, {5025, 620}};
  for (const auto& c : cases) EXPECT_EQ(combat::BossGemReward(c.stage), c.gems) << c.stage;
}

TEST(Balance, SpawnGapByPlaceInTheBlock) {
  struct Case {
    double stage;
    int lo, hi;
  };
  const Case cases[] = {{1, 10, 80},   {2, 20, 90},   {3, 30, 110},  {4, 30, 110}, {5, 30, 110},
                        {19, 30, 110}, {24, 40, 120}, {20, 60, 130}, {21, 10, 80}, {1005, 60, 130}};
  for (const auto& c : cases) {
    const auto g = combat::spawn_gap_range(c.stage);
    EXPECT_EQ(g.lo, c.lo) << c.stage;
    EXPECT_EQ(g.hi, c.hi) << c.stage;
  }
}

}  // namespace
