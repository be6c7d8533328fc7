// Enemy balance curves: banded growth on the floor number, which runs on across worlds without restarting.
#include "combat/balance.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

#include "growth/banded.h"

namespace combat {

namespace {

using growth::Band;

constexpr Band kHealthBands[] = {{0, 1.08},    {50, 1.06},    {300, 1.04},   {500, 1.015},
                                 {1000, 1.01}, {3000, 1.006}, {7000, 1.003}, {15000, 1.0012}};
constexpr Band kAttackBands[] = {{0, 1.015}, {1000, 1.006}, {5000, 1.002}};
constexpr Band kGoldBands[] = {{0, 1.03},     {100, 1.02},   {500, 1.015},  {1000, 1.01},
                               {3000, 1.006}, {7000, 1.003}, {15000, 1.001}};

// The floor's place in its block of five: 5 on boss floors.
int block_place(double real_stage) {
  return core::clamp_to_int(std::fmod(real_stage - 1, 5.0), 0, 4) + 1;
}

}  // namespace

EnemyStrength EnemyHPAtkBalance(double real_stage, bool boss) {
  EnemyStrength e{growth::banded_product(30, kHealthBands, real_stage),
                  growth::banded_product(7, kAttackBands, real_stage)};
  if (boss) {
    // Bosses come only on multiples of 5; any other floor below 20 would keep the plain curves.
    double hp_factor = 8, atk_factor = 1;
    if (real_stage >= 20) {
      atk_factor = 1.3;
    } else if (real_stage == 15) {
      atk_factor = 1.2;
    } else if (real_stage == 10) {
      atk_factor = 1.1;
    } else if (real_stage != 5) {
      hp_factor = 1;
    }
    e.hp *= hp_factor;
    e.atk_power *= atk_factor;
  }
  return e;
}

double ReturnEnemyGoldDropNoBonus(double real_stage) {
  return growth::banded_product(10, kGoldBands, real_stage);
}

double EnemyGoldDrop(double real_stage, double bonus_gold, bool boss, bool tutorial_exists) {
  if (tutorial_exists) return 2;
  double reward = ReturnEnemyGoldDropNoBonus(real_stage) * bonus_gold;
  if (boss) reward *= 10;
  return reward;
}

int EnemySpawnBalance(double real_stage) {
  const int p = block_place(real_stage);
  int extra = 0;
  if (real_stage <= 30) {
    static constexpr int kEarly[] = {0, 0, 5, 10};
    if (p <= 3) {
      extra = kEarly[p];
    } else if (p == 4) {
      extra = real_stage == 4 ? 10 : real_stage == 9 ? 12 : real_stage == 14 ? 13 : 15;
    } else {
      extra = real_stage == 5 ? 10 : real_stage == 10 ? 12 : real_stage == 15 ? 15 : 20;
    }
  } else if (real_stage <= 60) {
    extra = 5 * p;
  } else {
    extra = 5 + 5 * p;
  }
  return 5 + extra;
}

int BossGemReward(double real_stage) {
  double gems = 20 + std::floor(std::min(real_stage, 1000.0) / 5) - 1;
  if (real_stage > 1000) gems += std::floor(std::min(real_stage - 1000, 4000.0) / 10);
  if (real_stage > 5000) gems += std::floor((real_stage - 5000) / 25);
  return core::clamp_to_int(gems, 0, 2000000000);
}

SpawnGap spawn_gap_range(double real_stage) {
  switch (block_place(real_stage)) {
    case 1:
      return {10, 80};
    case 2:
      return {20, 90};
    case 3:
      return {30, 110};
    case 4:
      return real_stage < 20 ? SpawnGap{30, 110} : SpawnGap{40, 120};
    default:
      return real_stage < 20 ? SpawnGap{30, 110} : SpawnGap{60, 130};
  }
}

}  // namespace combat
