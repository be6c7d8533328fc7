// Auto-play: every few frames the most promising die goes into the slots; five dice launch the attack.
#pragma once

#include "core/game.h"

namespace dice {

struct DiceTable;

void AutoPlay(core::Game& g, DiceTable& p);
// The pool whose die auto-play takes next, or -1 when no open pool holds a die.
int FindBestPool(const core::Game& g, const DiceTable& p);

}  // namespace dice
