// The command line of the game.
#pragma once

#include <string>
#include <vector>

#include "game/harness.h"

namespace app {

struct Options {
  bool headless = false;
  bool fast = false;
  bool help = false;
  std::string save_dir;
  bool seed_given = false;
  bool clock_given = false;
  std::string dump_path;
  std::string input_path;
  game::HarnessOptions run;  // seed, clock, locale, display, frames, screenshots
  bool frames_given = false;
};

// Parses argv; false with `error` set on an unknown flag or a malformed value.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
