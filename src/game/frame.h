// One frame of the game: input, the upkeep, the display manager, every object, the camera, drawing, cleanup.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace game {

// Runs one frame with the given input; draws into `canvas` when one is given.
void RunFrame(core::Game& g, const platform::InputFrame& input, platform::Canvas* canvas);
// Draws the current state (used by RunFrame and by screenshots).
void DrawFrame(core::Game& g, platform::Canvas& canvas);

}  // namespace game
