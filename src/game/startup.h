// Starting the game: the player record's creation steps, the display manager, the camera and the title room.
#pragma once

#include <memory>

#include "core/game.h"

namespace game {

// Runs the record's creation steps in order (load, floor, stats, speed, cool-down, language, offline gold,
// timers, badges, attendance and quest checks) and then the display manager's and the camera's.
void StartGame(core::Game& g);
// The record's first steps alone: load the save and derive what the rest of the game reads.
void CreatePlayerStats(core::Game& g);
// Switches to a room at once: removes the old room's objects and creates the new room's.
void StartRoom(core::Game& g, core::Room room);
// The game-end hook: stamps the time.
void EndGame(core::Game& g);
// The display changed its shape while the game runs (a resized page, an unfolded phone, a turned notch):
// the drawing surface, the camera and the screen layer are sized afresh as at start, and the play screen and
// the title take the new layer and notch. Nothing of the play changes.
void RefitScreen(core::Game& g);
// Starts the game over as if it had just been launched, with the same services, assets and developer flag;
// deletes the save file first when the old game asked for it. The frame count goes on, so input scripts keep
// their timing. Nothing of the old game is written.
void RestartGame(std::unique_ptr<core::Game>& g);

}  // namespace game
