// The enemies: the floor's spawner with its boss, walking, queueing and striking, hits taken and end of life.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace dice {
struct DiceTable;
}

namespace combat {

class Enemy : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Enemy;
  Enemy(core::Game& g, double x0, double y0, bool is_boss);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;
  void on_destroy(core::Game& g) override;

  double hp = 30, hp_max = 30, atk_power = 7, reward = 10;
  bool boss = false;
  double spd = 2.4;
  int state = 0;
  core::Handle my_leader;
  double follow_dist = 20;
  double atk_x = 0;
  double flash_timer = 0;
  double alpha = 0;
  double pulse = 1;
  bool pulse_up = true;
  int sprite = -1;
  double image = 0;
  // The share of health the bar's pale trail still shows: it follows the fill down, so a hit reads as a
  // chunk.
  double bar_lag = 1;

  // The scale it is drawn at: the breathing pulse (at rest with reduced motion), a boss a size larger.
  double drawn_scale(const core::Game& g) const;

  // The enemy's box in the world, for the character's reach.
  void bbox(const core::Game& g, double& l, double& t, double& r, double& b) const;

 private:
  // Walking, queueing and striking: only while the Shadow stands.
  void advance(core::Game& g, double gs);
  void ready_strike(double gs);
  void strike(core::Game& g);
  // The animation's step a frame at the game's normal speed and its frame count, for the sprite they were
  // worked out for (looked up again only when it changes).
  int animated_sprite_ = -1;
  double image_step_ = 0, image_frames_ = 0;
};

// A boss is drawn this much larger than its art, over the ordinary enemies around it.
inline constexpr double kBossDrawScale = 1.06;

// The health bars of every hurt enemy, the boss's framed one wide above it; drawn after every enemy, so no
// body hides a bar.
void DrawEnemyBars(core::Game& g, platform::Canvas& canvas);

// Spawns the floor's enemies and its boss, and clears the floor once all are gone; run on the controller.
void EnemyCreate(core::Game& g, dice::DiceTable& p);
// One ordinary enemy at the spawn point on a random row (also the tutorial's supply).
Enemy* SpawnOrdinaryEnemy(core::Game& g);
// The tutorial's supply: one ordinary enemy whenever the field is empty; no floor count, boss or clear.
// Nothing happens once no tutorial runs or while the character is down.
void EnemyCreateTutorial(core::Game& g);
// Applies one hit of `damage` before the critical test: the number, the flash, the kill, the hit sound.
void HitEnemy(core::Game& g, Enemy& e, double damage, bool hit_sound);
// The look of an enemy for the floor: one of the block's three, or the block's boss.
int EnemyGetSprite(core::Game& g);
int BossGetSprite(core::Game& g);

}  // namespace combat
