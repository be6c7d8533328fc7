// The introduction: until its guided steps are built, a new save receives the same gifts as declining it.
#include "game/tutorial.h"

#include "combat/drops.h"
#include "dice/player.h"
#include "dice/pools.h"
#include "game/tab_pages.h"

namespace game {

using namespace ui;

void SkipTutGive(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  ps.relic_gold_dice = 1;
  ps.relic_joker_dice = 1;
  ps.tutorial = true;
  core::AddGem(ps, 3000);
  ps.put("tutorial");
  ps.put("relic_joker_dice");
  ps.put("relic_gold_dice");
  core::FileSave(ps);
  g.reg.create<combat::GemShow>("3000");
}

void CreateTutorial(core::Game& g) {
  SkipTutGive(g);
}

void DiceStepLogic_Tutorial(core::Game& g, dice::Player& p) {
  // The script's dice for the first lines: threes in pools 1 to 3.
  const double spd = p.gamespd;
  for (int n = 1; n <= 3; ++n) {
    switch (p.dice[n]) {
      case dice::kPoolEmpty:
        if (!p.dice_holding) {
          p.dice[n] = dice::kPoolRolling;
          p.dice_anim[n] = 0;
          p.dice_sprite[n] = p.spr.roll;
          p.dice_a[n] = 0.3;
        }
        break;
      case dice::kPoolRolling:
        if (p.dice_cooltime[n] > 0) p.dice_cooltime[n] -= spd;
        if (p.dice_anim[n] < 8) {
          p.dice_anim[n] += 0.3 * spd;
        } else if (p.dice_cooltime[n] > 0) {
          p.dice_anim[n] = 0;
        } else {
          p.dice[n] = dice::kPoolReady;
          p.dice_a[n] = 1;
          p.dice_anim[n] = 0;
          p.dice_draw[n] = 3;
          p.dice_sprite[n] = dice::GetDiceSprite(p, 3);
        }
        break;
      default:
        break;
    }
  }
  (void)g;
}

void DiceStepTouch_Tutorial(core::Game&, dice::Player&) {}

}  // namespace game
