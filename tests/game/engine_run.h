// The engine's tests run the game as every suite does (support/game_run.h).
#pragma once

#include "screens/play_screen.h"
#include "support/game_run.h"

namespace engine_test {

using SaveKeys = testing_support::SaveKeys;
using RunSetup = testing_support::RunSetup;
using EngineRun = testing_support::GameRun;

}  // namespace engine_test
