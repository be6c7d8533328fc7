// Floors: the floor clear, the three banners, the death sequence and the first boss's review trigger.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace dice {
struct DiceTable;
}

namespace combat {

// The banners share one motion: slide in, hold, drift left and fade.
class Banner : public core::Instance {
 public:
  Banner(core::TypeId type) : core::Instance(type) { set_depth(core::kDepthBanners); }
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  double move_x = 200;
  int state = 0;
  double count = 110;
  double alpha = 0;

 protected:
  virtual void text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const = 0;
};

class StageNotice : public Banner {
 public:
  static constexpr core::TypeId kType = core::TypeId::StageNotice;
  StageNotice(core::Game& g, double world, double stage);
  double world, stage;

 protected:
  void text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const override;
};

class StageBoss : public Banner {
 public:
  static constexpr core::TypeId kType = core::TypeId::StageBoss;
  explicit StageBoss(core::Game& g);
  void step(core::Game& g) override;
  // The arrival's crimson flash over the field, for its first frames.
  void draw(core::Game& g, platform::Canvas& canvas) override;
  int age = 0;  // plain frames since the boss arrived

 protected:
  void text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const override;
};

class StageClear : public Banner {
 public:
  static constexpr core::TypeId kType = core::TypeId::StageClear;
  explicit StageClear(core::Game& g);
  void on_destroy(core::Game& g) override;

 protected:
  void text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const override;
};

// Frames of stillness at the fatal strike, within the cover's first 50: the blow lands, then the fall.
inline constexpr int kDeathFreezeFrames = 24;

class DeathCover : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::DeathCover;
  explicit DeathCover(core::Game& g);
  void step(core::Game& g) override;
  // All in the world, under the screen layer: the cover hides the field and never the counters and dice.
  void draw(core::Game& g, platform::Canvas& canvas) override;
  double alpha = 0;
  int state = 0;
  int timer = 50;
  int freeze = kDeathFreezeFrames;        // frames the field still holds its breath
  int age = 0;                            // plain frames since the strike, for the glow's heartbeat
  double back_world = 1, back_stage = 1;  // the floor the fall sends the player to
};

// The field holds still (the beat after the fatal strike): enemies, the fighter, shots and effects wait.
// Asked by every moving object every frame, so it is worked out where it is asked.
inline bool FieldFrozen(const core::Game& g) {
  const DeathCover* c = g.reg.first<DeathCover>();
  return c != nullptr && c->freeze > 0;
}
// The floor a death on (world, stage) sends the player to: one floor back, never below 1-1.
void FloorAfterDeath(double world, double stage, double& back_world, double& back_stage);

void ShowStageNotice(core::Game& g);
void ShowBossBanner(core::Game& g);
void CreateDeathCover(core::Game& g);
void FloorClear(core::Game& g, dice::DiceTable& p);
// The reset at the end of the death sequence: the field swept, one floor back, full health.
void DeathReset(core::Game& g);
// The floor as shown: world, "-", stage and "F".
std::string floor_label(const core::Game& g, double world, double stage);

}  // namespace combat
