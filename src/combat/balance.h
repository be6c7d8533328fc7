// Enemy balance: health, attack, gold, floor sizes, boss gems and spawn gaps as curves of the floor number.
#pragma once

namespace combat {

struct EnemyStrength {
  double hp;         // hp and hp_max of the new enemy
  double atk_power;  // damage of one strike before the character's defence
};

struct SpawnGap {
  int lo, hi;  // frames, both ends included
};

// Health and strike of an enemy created on this floor; a boss has 8× health and from floor 10 a harder
// strike.
EnemyStrength EnemyHPAtkBalance(double real_stage, bool boss);
// The gold an enemy carries: exactly 2 while the tutorial runs, else the curve × bonus_gold, ×10 for a boss.
double EnemyGoldDrop(double real_stage, double bonus_gold, bool boss, bool tutorial_exists);
// One ordinary enemy's gold with no bonus: the measure of offline gold and the gold rush.
double ReturnEnemyGoldDropNoBonus(double real_stage);
// Ordinary enemies a floor sends (its boss not counted).
int EnemySpawnBalance(double real_stage);
// Gems of a boss's first defeat on this floor.
int BossGemReward(double real_stage);
// Frames drawn off the spawner's 180-frame wait after each ordinary spawn.
SpawnGap spawn_gap_range(double real_stage);

}  // namespace combat
