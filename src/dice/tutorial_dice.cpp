// The tutorial's dice: the script's roll table, its pool update and its dice input with the guided drag.
#include "dice/tutorial_dice.h"

#include "dice/attack.h"
#include "dice/dice_table.h"
#include "dice/pools.h"
#include "dice/slots.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace dice {

TutorialBase* LiveTutorial(core::Game& g) {
  if (g.ps.tutorial_done) return nullptr;
  return g.reg.first<TutorialBase>();
}

int TutorialRoll(core::Random& rng, TutorialStep state, int pool, std::size_t in_slots) {
  // The lines before the guided drag, and everything after the five-dice attack: threes.
  if (state < TutorialStep::GuidedDrag || state > TutorialStep::FiveDiceAttack) return 3;
  // From the guided drag to the way back to the fight: the first hands.
  if (state <= TutorialStep::BackToTheFight) {
    static constexpr int kFirstHands[4] = {0, 1, 4, 5};
    return kFirstHands[pool];
  }
  // From the way back to the dice tab to the five-dice attack: golden dice and jokers to start, then dice
  // that keep a hand.
  if (in_slots >= 5) {
    static constexpr int kFull[4] = {0, 6, 3, 2};
    return kFull[pool];
  }
  if (pool == 1) {
    if (in_slots > 0) return 3;
    return rng.irandom_range(0, 1) == 0 ? 10 : 15;
  }
  return rng.irandom_range(0, 1) == 0 ? 0 : 5;
}

namespace {

int script_draw(core::Game& g, DiceTable& p, int pool) {
  const TutorialBase* t = LiveTutorial(g);
  // The held die already counts in the slot values; the script looks at the dice placed.
  const std::size_t placed = p.dice_slot_array.size() - (p.dice_holding ? 1 : 0);
  return TutorialRoll(*g.svc.rng, t != nullptr ? t->state : TutorialStep::Question, pool, placed);
}

// The guided drag: a die of the pointed pool kept in the slots moves the pointer on to the next pool; the
// third closes the pools and leads to the attack.
void guided_drop(TutorialBase& t, bool kept) {
  t.tap = false;
  if (!kept) return;
  const int n = t.touch_step;
  if (n >= 1 && n <= 3) t.dice_open[n] = false;
  if (n < 3) {
    t.touch_step = n + 1;
    t.dice_open[n + 1] = true;
  } else {
    t.dice_open[1] = t.dice_open[2] = t.dice_open[3] = false;
    t.state = TutorialStep::FirstAttack;
  }
}

}  // namespace

void DiceStepLogic_Tutorial(core::Game& g, DiceTable& p) {
  if (LiveTutorial(g) == nullptr) return;
  for (int n = 1; n <= 3; ++n) AdvancePool(g, p, n, &script_draw);
}

void DiceStepTouch_Tutorial(core::Game& g, DiceTable& p) {
  TutorialBase* t = LiveTutorial(g);
  if (t == nullptr || !p.dice_touch) return;
  const bool attack_step = t->state == TutorialStep::FirstAttack || t->state == TutorialStep::FiveDiceAttack;
  if (g.input.pressed && !p.attacking) {
    for (int n = 1; n <= 3 && !p.dice_holding; ++n) {
      if (!t->dice_open[n] || p.dice[n] != kPoolReady || !PoolTouched(g, n)) continue;
      p.button_dice[n].pressed = true;
      PickDie(g, p, n);
      if (t->state == TutorialStep::GuidedDrag) t->tap = true;
    }
    p.button_attack.pressed = attack_step && !p.slot_empty && p.attack_enable && AttackTouched(g);
    if (p.button_attack.pressed) ui::VibeHeavy(g.ps);
  } else if (g.input.held && p.button_attack.pressed && !AttackTouched(g)) {
    p.button_attack.pressed = false;
  }
  if (!g.input.released) return;
  if (p.button_attack.pressed) {
    p.button_attack.pressed = false;
    if (t->state == TutorialStep::FiveDiceAttack && p.dice_slot_array.size() < 5) {
      t->attack_short(g);
    } else if (attack_step) {
      ui::PlaySound(g.ps, "snd_atk");
      AttackScript(g, p);
      t->attack_launched(g);
    }
  }
  if (p.dice_holding) {
    const bool kept = DropDie(g, p);
    if (t->state == TutorialStep::GuidedDrag) guided_drop(*t, kept);
  }
}

}  // namespace dice
