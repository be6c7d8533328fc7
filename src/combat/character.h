// The fighter: its look, its swing at the nearest enemy within reach, the piercing attack and hit flashes.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace combat {

class Enemy;

class PlayerCharacter : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PlayerCharacter;
  explicit PlayerCharacter(core::Game& g);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;

  enum class Anim { Idle, Attack, Dead };
  int idle_sprite = -1, atk_sprite = -1, death_sprite = -1;
  int atk_image_index = 1;
  const char* swing_sound = "snd_slash_medium";
  bool atk_particle = false;
  int particle_sprite = -1;
  double part_x = 0, part_y = 0;
  bool attack = false;
  double hurt_flash = 0;
  bool aura = false;
  double aura_image = 0;
  int aura_sprite = -1;
  bool line_vfx = false;
  double scale = 1;
  Anim anim = Anim::Idle;
  double image = 0;

  // Back to idle from the first frame, no hit dealt (a new look, the end of the death sequence).
  void reset_idle();
  int current_sprite() const;
  void bbox(const core::Game& g, double& l, double& t, double& r, double& b) const;

 private:
  void hit(core::Game& g);
};

void CreatePlayerCharacter(core::Game& g);
// The look of the chosen character, or of the worn skin; both end with a stat refresh.
void ResetCharacter(core::Game& g, PlayerCharacter& c);
void ResetSkin(core::Game& g, PlayerCharacter& c);
// The character's own hit: attack, the boss bonus and the critical test, with no hand card and no hit sound.
void DamageEnemy(core::Game& g, Enemy& e);
// The gap between the nearest points of two boxes.
double box_gap(double al, double at, double ar, double ab, double bl, double bt, double br, double bb);

}  // namespace combat
