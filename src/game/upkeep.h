// The player record's own frame: hit-sound throttles, pause and resume, the back key and its three timers.
#pragma once

#include "core/game.h"

namespace game {

void RecordStep(core::Game& g);
// Closes every open pop-up at once (the back key).
void CloseAllPopups(core::Game& g);

}  // namespace game
