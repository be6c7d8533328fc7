// The gold rush: a pointer sweeps a bar, a tap on the target pays gold that grows with the combo.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace combat {

class GoldRushPopup : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::GoldRushPopup;
  explicit GoldRushPopup(core::Game& g);
  void step(core::Game& g) override;
  void draw_top(core::Game& g, platform::Canvas& canvas) override;

  bool active = true;
  bool collecting = false;
  double pointer_x = 0, pointer_spd = 16;
  bool pointer_back = false;
  int target_point_x = 240;
  double reward_coin = 0, show_coin = 0;
  platform::Color c_coin{255, 255, 0};
  int combo = 0;
  int hit = 0;  // 0 none, 1 perfect, 2 good, 3 miss
  double coin_size = 1, top_coin = 1, combo_a = 0.3, damage_a = 0, enemy_size = 1, atk_a = 1;
  int reward_delay = 0, combo_timer = 0;
  ui::Button close_button, attack_button;

 private:
  void strike(core::Game& g);
  void next_target(core::Game& g);
};

// A strike's grade for its distance from the target: 1 perfect (below 20), 2 good (below 68), 3 miss.
int gold_rush_grade(double distance);
void OpenGoldRush(core::Game& g);
// The pop-up's round attack button, 400 units below the middle of the screen.
ui::Area GoldRushAttackArea(const core::Game& g);

}  // namespace combat
