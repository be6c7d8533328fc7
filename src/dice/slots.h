// The attack slots on the home tab: dragging dice in and out, the buttons under them, the reroll and its
// cost.
#pragma once

#include "core/game.h"

namespace dice {

class Player;

// Touch areas of the home tab, in the screen layer.
inline constexpr double kSlotDropMargin =
    60;  // the slot area is every point below 2/3 of the height less this
bool in_slot_area(const core::Game& g, double y);

// Reads the slots as a hand and stores it on the controller.
void HandRefresh(core::Game& g, Player& p);
// Empties the slots (after an attack, a discard, a death).
void ClearSlots(core::Game& g, Player& p);
void DiceStepTouch(core::Game& g, Player& p);
// The auto-play switch.
void StepTouch(core::Game& g, Player& p);
void RerollScript(core::Game& g, Player& p);
void RerollTutorial(core::Game& g, Player& p);

// The name text of a hand kind in the controller's current language.
const std::string& hand_name(const Player& p, int kind);

}  // namespace dice
