// The tutorial as the dice see it: its step and open pools, the script's dice, and its own dice input.
#pragma once

#include <cstddef>

#include "core/game.h"
#include "core/instance.h"
#include "core/random.h"

namespace dice {

struct DiceTable;

// The part of the tutorial that the dice and the hand table work with. The lines, the box and the steps
// that lead through the tabs belong to the tutorial itself (screens::Tutorial).
class TutorialBase : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Tutorial;
  TutorialBase() : core::Instance(kType, core::kPopupParent) {}

  int state = 0;           // the step, 0 to 37
  int touch_step = 0;      // step 6: the pool pointed at, 1 to 3
  bool dice_open[4] = {};  // pools 1 to 3 the player may pick from, at [1..3]
  bool tap = false;        // a press has begun; in step 6, the pointed die is held

  // The attack button's release at step 7, or at step 27 with five dice: the attack has been launched.
  virtual void attack_launched(core::Game& g) = 0;
  // The attack button's release at step 27 with fewer than five dice: no attack, the line asks for five.
  virtual void attack_short(core::Game& g) = 0;
  // The hand table opened at step 4 was closed with its close button.
  virtual void hand_table_closed(core::Game& g) = 0;
};

// The tutorial while it runs on a save that has not finished it; nullptr otherwise.
TutorialBase* LiveTutorial(core::Game& g);

// The value of pool 1, 2 or 3 whose roll finishes at tutorial step `state`, with `in_slots` dice placed.
int TutorialRoll(core::Random& rng, int state, int pool, std::size_t in_slots);
// The pools while the tutorial runs: only pools 1 to 3, the ordinary cycle, the values of the script.
void DiceStepLogic_Tutorial(core::Game& g, DiceTable& p);
// The dice input while the tutorial runs and has let the dice be touched: only its open pools, the attack
// button only at steps 7 and 27, and the guided drag of step 6.
void DiceStepTouch_Tutorial(core::Game& g, DiceTable& p);

}  // namespace dice
