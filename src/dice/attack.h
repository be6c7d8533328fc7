// Launching an attack: the double cast, the daily counter, and the launcher that paces the shots.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace dice {

struct DiceTable;

void AttackScript(core::Game& g, DiceTable& p);

class Attacker : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Attacker;
  Attacker() : core::Instance(kType) {}
  void step(core::Game& g) override;
  // End of the attack: the slots cleared, the locks released, the double cast gone.
  void finish(core::Game& g);
  double counter = 0;

 private:
  bool ended_ = false;
};

// The "double cast" plate that flies in while a doubled attack runs.
class DoubleCast : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::DoubleCast;
  explicit DoubleCast(core::Game& g);
  void step(core::Game& g) override;
  void draw_top(core::Game& g, platform::Canvas& canvas) override;

  double x1, y1, x2, y2;  // the first and second pieces
  double scale = 0.8;
  bool scale_up = true;
  double glow1 = 0.3, glow2 = 0.45;
  bool glow1_up = true, glow2_up = true;
  double burst_angle = 0;
  int phase = 0;
  int timer = 0;
};

}  // namespace dice
