// The command line of the game: one table of flags drives the parser, --help and the manual page.
#pragma once

#include <string>
#include <vector>

#include "harness/harness.h"

namespace app {

struct Options {
  bool headless = false;
  bool fast = false;
  bool help = false;
  bool version = false;
  std::string save_dir;
  bool seed_given = false;
  bool clock_given = false;
  std::string dump_path;
  std::string input_path;
  std::string record_path;      // --record: the window writes its seed, clock, save and input here
  std::string export_path;      // --export-save: write the save text here and exit
  std::string import_path;      // --import-save: install the save text from here and exit
  harness::HarnessOptions run;  // seed, clock, locale, display, frames, screenshots
  bool frames_given = false;
  bool display_given = false;
};

// The longest run a command line may ask for: about 150 000 years at 60 frames a second, and far from
// overflowing the frame counter.
inline constexpr unsigned long long kMaxFrames = 1ULL << 48;

// One flag of the command line as --help and the manual page describe it.
struct Flag {
  const char* name;   // "--seed"
  const char* value;  // "N", or "" for a switch
  const char* help;   // one line
};

// Every flag the game takes, in the order --help lists them.
const std::vector<Flag>& flags();

// Parses argv; false with `error` set on an unknown flag or a malformed value.
bool parse_options(int argc, char** argv, Options& out, std::string& error);

// The one-line synopsis of every flag, then each flag on a line of its own.
std::string usage();

}  // namespace app
