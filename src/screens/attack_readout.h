// The band under the slots while an attack runs: the hand, the shots still to land, the damage so far.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace screens {

class PlayScreen;

// Drawn in place of the buttons (which hide during an attack), over the progress of the shots that landed.
void DrawAttackProgress(core::Game& g, PlayScreen& p, platform::Canvas& c);

// Shots of the running attack not yet landed: those still to launch and those in flight.
double ShotsLeft(const core::Game& g, const PlayScreen& p);

}  // namespace screens
