// The new player's introduction, and its own dice supply and dice input.
#pragma once

#include "core/game.h"

namespace dice {
class Player;
}

namespace game {

// Starts the introduction for a save whose tutorial flag is false.
void CreateTutorial(core::Game& g);
// The gifts of declining the introduction: both dice relics at level 1, 3000 gems, the flag saved.
void SkipTutGive(core::Game& g);
// The pool update while the introduction runs: pools 1 to 3 only, with the script's dice.
void DiceStepLogic_Tutorial(core::Game& g, dice::Player& p);
void DiceStepTouch_Tutorial(core::Game& g, dice::Player& p);

}  // namespace game
