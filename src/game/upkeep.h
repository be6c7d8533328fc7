// The game's upkeep each frame: hit-sound throttles, pause and resume, the back key and the record's timers.
#pragma once

#include "core/game.h"

namespace game {

void StepUpkeep(core::Game& g);
// Closes every open pop-up at once (the back key).
void CloseAllPopups(core::Game& g);

}  // namespace game
