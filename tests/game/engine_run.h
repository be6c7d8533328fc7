// The engine's tests run the game as every suite does (support/game_run.h).
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "core/save_file.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "screens/play_screen.h"
#include "support/game_run.h"
#include "support/play_session.h"

namespace engine_test {

using SaveKeys = testing_support::SaveKeys;
using RunSetup = testing_support::RunSetup;
using EngineRun = testing_support::GameRun;

}  // namespace engine_test
