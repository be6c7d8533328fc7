// The game in a browser page.
#pragma once

#include <string>

#include "app/command_line.h"

namespace app {

// Loads the save folder from the browser's storage, then starts the game and runs it from the page's frame
// callback; returns at once (the page keeps the game running).
int run_web(const Options& options, const std::string& assets);

}  // namespace app
