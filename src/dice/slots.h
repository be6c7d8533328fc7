// The attack slots on the home tab: dragging dice in and out, the buttons under them, the reroll and its
// cost.
#pragma once

#include "core/game.h"
#include "ui/touch.h"

namespace dice {

struct DiceTable;

// Touch areas of the home tab, in the screen layer.
inline constexpr double kSlotDropMargin =
    60;  // the slot area is every point below 2/3 of the height less this
bool in_slot_area(const core::Game& g, double y);
// The home tab's buttons: the reroll (centred, or at the left once the slots are in use), the hand table and
// the attack button.
ui::Area RerollArea(const core::Game& g, bool slots_empty);
ui::Area HandTableArea(const core::Game& g);
ui::Area AttackArea(const core::Game& g);
// The auto-play switch above the field's left side.
ui::Area AutoSwitchArea(const core::Game& g);
// Whether the finger is on the attack button (its area is given by its top-left corner).
bool AttackTouched(const core::Game& g);
// Pool n's box, and whether the finger is on it.
ui::Area PoolArea(const core::Game& g, int n);
bool PoolTouched(const core::Game& g, int n);

// Lifts the die of ready pool n into the hand; it counts in the slots at once (as the last value).
void PickDie(core::Game& g, DiceTable& p, int n);
// Lets the held die go: kept as the last slot over the slot area with room, else back to its pool. Returns
// whether it was kept.
bool DropDie(core::Game& g, DiceTable& p);

// Reads the slots as a hand and stores it on the table.
void HandRefresh(core::Game& g, DiceTable& p);
// Empties the slots (after an attack, a discard, a death).
void ClearSlots(core::Game& g, DiceTable& p);
void DiceStepTouch(core::Game& g, DiceTable& p);
void RerollScript(core::Game& g, DiceTable& p);
// The tutorial's reroll: no gold taken; it does nothing once no tutorial runs.
void RerollTutorial(core::Game& g, DiceTable& p);

// The name text of a hand kind in the controller's current language.
const std::string& hand_name(const DiceTable& p, int kind);

}  // namespace dice
