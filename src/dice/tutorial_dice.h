// The tutorial as the dice see it: its step and open pools, the script's dice, and its own dice input.
#pragma once

#include <cstddef>

#include "core/game.h"
#include "core/instance.h"
#include "core/random.h"

namespace dice {

struct DiceTable;

// The introduction's steps in the order they come. The numbers are part of the state dump and the recorded
// runs: keep each as it is.
enum class TutorialStep : int {
  Question = 0,           // "shall I show you?": YES or NO
  ShadowNeedsDice = 1,    // the box lowered below the fight
  DicePools = 2,          // dice roll in the pools; drag them to the slots
  HandsLikePoker = 3,     // the slots read like a poker hand
  ShowHandTable = 4,      // the hand points at the hand-table button; a tap opens the table
  TryItYourself = 5,      // the line after the table is closed
  GuidedDrag = 6,         // the marked dice dragged to the slots, one pool after another
  FirstAttack = 7,        // the hand points at the attack button
  FirstAttackFlying = 8,  // until the attack's shots are spent
  WellDone = 9,
  AttackBeforeFull = 10,  // a hand attacks before the five slots are filled
  DoubleCast = 11,        // five filled slots may strike twice
  Jokers = 12,
  ToUpgradeTab = 13,  // the hand points at the bottom bar's upgrade tab
  ToRelicPage = 14,   // the hand points at the relic sub-tab; 2000 gems given
  GemGift = 15,       // the line on the 2000 gems
  GoldenDiceFirst = 16,
  ChooseGoldenDice = 17,  // the hand points at the golden-dice relic
  RaiseGoldenDice = 18,   // the hand points at the relic upgrade button
  JokerDiceNext = 19,
  ChooseJokerDice = 20,  // the hand points at the joker-dice relic
  RaiseJokerDice = 21,   // the hand points at the relic upgrade button
  BackToTheFight = 22,
  ToDiceTab = 23,             // the hand points at the bottom bar's dice tab
  RerollLine = 24,            // the line on the reroll
  FreeReroll = 25,            // the hand points at the reroll button, free this once
  FillAllFive = 26,           // the line asking for five dice
  FiveDiceAttack = 27,        // five dice dragged to the slots, then the attack
  FiveDiceAttackFlying = 28,  // until the attack is spent, then the praise
  Bosses = 29,                // from here on no new enemy comes
  BossGems = 30,
  QuestsAndAttendance = 31,  // their two buttons lit over the dimming
  PushedBackOnDeath = 32,
  FarmGold = 33,
  DiceGrowFaster = 34,
  ShadowGrows = 35,  // its tap gives 3000 gems
  PartingGift = 36,  // the line on the 3000 gems
  Farewell = 37,     // its tap ends the introduction
};
constexpr int kTutorialSteps = 38;

// The step after `s` in the chain.
constexpr TutorialStep NextStep(TutorialStep s) {
  return static_cast<TutorialStep>(static_cast<int>(s) + 1);
}

// The part of the tutorial that the dice and the hand table work with. The lines, the box and the steps
// that lead through the tabs belong to the tutorial itself (screens::Tutorial).
class TutorialBase : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Tutorial;
  TutorialBase() : core::Instance(kType, core::kPopupParent) {}

  TutorialStep state = TutorialStep::Question;
  int touch_step = 0;      // the guided drag: the pool pointed at, 1 to 3
  bool dice_open[4] = {};  // pools 1 to 3 the player may pick from, at [1..3]
  bool tap = false;        // a press has begun; in the guided drag, the pointed die is held

  // The attack button's release at the first attack, or at the five-dice attack with five dice: the attack
  // has been launched.
  virtual void attack_launched(core::Game& g) = 0;
  // The attack button's release at the five-dice attack with fewer than five dice: no attack, the line asks
  // for five.
  virtual void attack_short(core::Game& g) = 0;
  // The hand table the introduction opened was closed with its close button.
  virtual void hand_table_closed(core::Game& g) = 0;
};

// The tutorial while it runs on a save that has not finished it; nullptr otherwise.
TutorialBase* LiveTutorial(core::Game& g);

// The value of pool 1, 2 or 3 whose roll finishes at tutorial step `state`, with `in_slots` dice placed.
int TutorialRoll(core::Random& rng, TutorialStep state, int pool, std::size_t in_slots);
// The pools while the tutorial runs: only pools 1 to 3, the ordinary cycle, the values of the script.
void DiceStepLogic_Tutorial(core::Game& g, DiceTable& p);
// The dice input while the tutorial runs and has let the dice be touched: only its open pools, the attack
// button only at its two attacks, and the guided drag.
void DiceStepTouch_Tutorial(core::Game& g, DiceTable& p);

}  // namespace dice
