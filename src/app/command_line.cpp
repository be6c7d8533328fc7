// Parsing the command line: exactly the flags of the headless harness and the window.
#include "app/command_line.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "harness/input_script.h"

namespace app {

const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--headless", "", "run without a window, sound card or display"},
      {"--save-dir", "DIR", "keep the save file in DIR instead of the desktop's per-user folder"},
      {"--seed", "N", "seed the random streams with the whole number N"},
      {"--clock", "YYYY-MM-DDTHH:MM:SS", "start the headless clock at this local date and time"},
      {"--locale", "CODE", "the device language to report (en, ko or ja)"},
      {"--display", "WxH", "the display size in pixels (default 1080x2340)"},
      {"--frames", "N", "stop after N frames (headless default 600)"},
      {"--fast", "", "run frames as fast as possible instead of at 60 a second"},
      {"--input", "SCRIPT", "play the touches of an input script (a recorded one also sets the start)"},
      {"--record", "FILE",
       "record the game played in the window to FILE, for --headless --input FILE to replay"},
      {"--screenshot", "FRAME:FILE.png", "save a picture of frame FRAME (may be given many times)"},
      {"--dump-state", "FILE.json", "write the save keys and the live state when the run ends"},
      {"--export-save", "FILE",
       "write the save as one line of text to FILE (to carry it to another device) and exit"},
      {"--import-save", "FILE",
       "install the save text of FILE, keeping the current save as a backup, and exit"},
      {"--dev", "", "developer mode: the options pop-up offers to erase the save and start anew"},
      {"--help", "", "print this help and exit"},
      {"--version", "", "print the game's version and exit"},
  };
  return table;
}

std::string usage() {
  std::string lines = "usage: shadowroll [OPTION]...\n";
  size_t width = 0;
  for (const Flag& f : flags()) width = std::max(width, std::strlen(f.name) + 1 + std::strlen(f.value));
  for (const Flag& f : flags()) {
    std::string arg = f.name;
    if (*f.value != '\0') arg += std::string(" ") + f.value;
    lines += "  " + arg + std::string(width + 2 - arg.size(), ' ') + f.help + "\n";
  }
  return lines;
}

namespace {

const Flag* find_flag(const std::string& name) {
  for (const Flag& f : flags())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  std::set<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h") a = "--help";
    if (find_flag(a) == nullptr) {
      error = "unknown option " + a;
      return false;
    }
    // Only pictures may be asked for many times; a second value of any other flag is a mistake, not a
    // change of mind.
    if (a != "--screenshot" && !seen.insert(a).second) {
      error = a + " is given more than once";
      return false;
    }
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--dev") {
      o.run.dev_mode = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--save-dir") {
      if (!value(o.save_dir)) return false;
      if (o.save_dir.empty()) {
        error = "--save-dir wants a folder, got an empty name";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!harness::parse_whole_number(v, ~0ULL, o.run.seed)) {
        error = "--seed wants a whole number from 0 to 18446744073709551615, got " + v;
        return false;
      }
      o.seed_given = true;
    } else if (a == "--clock") {
      if (!value(o.run.clock)) return false;
      double t = 0;
      if (!harness::parse_clock(o.run.clock, t)) {
        error = "--clock wants a real date and time as YYYY-MM-DDTHH:MM:SS, got " + o.run.clock;
        return false;
      }
      o.clock_given = true;
    } else if (a == "--locale") {
      if (!value(o.run.locale)) return false;
      if (o.run.locale != "en" && o.run.locale != "ko" && o.run.locale != "ja") {
        error = "--locale wants en, ko or ja, got " + o.run.locale;
        return false;
      }
    } else if (a == "--display") {
      if (!value(v)) return false;
      const auto x = v.find_first_of("xX");
      unsigned long long w = 0, h = 0;
      if (x == std::string::npos || !harness::parse_whole_number(v.substr(0, x), 16384, w) ||
          !harness::parse_whole_number(v.substr(x + 1), 16384, h) || w == 0 || h == 0) {
        error = "--display wants WxH, each from 1 to 16384, got " + v;
        return false;
      }
      o.run.display_w = static_cast<int>(w);
      o.run.display_h = static_cast<int>(h);
      o.display_given = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      unsigned long long n = 0;
      if (!harness::parse_whole_number(v, kMaxFrames, n)) {
        error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", got " + v;
        return false;
      }
      o.run.frames = static_cast<long long>(n);
      o.frames_given = true;
    } else if (a == "--input") {
      if (!value(o.input_path)) return false;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      const auto colon = v.find(':');
      unsigned long long frame = 0;
      if (colon == std::string::npos || !harness::parse_whole_number(v.substr(0, colon), kMaxFrames, frame) ||
          frame < 1 || colon + 1 >= v.size()) {
        error = "--screenshot wants FRAME:FILE.png with FRAME from 1, got " + v;
        return false;
      }
      o.run.screenshots.push_back({static_cast<long long>(frame), v.substr(colon + 1)});
    } else if (a == "--record") {
      if (!value(o.record_path)) return false;
    } else if (a == "--dump-state") {
      if (!value(o.dump_path)) return false;
    } else if (a == "--export-save") {
      if (!value(o.export_path)) return false;
    } else if (a == "--import-save") {
      if (!value(o.import_path)) return false;
    } else {
      error = "the flag " + a + " is listed but not handled";
      return false;
    }
  }
  if (!o.export_path.empty() && !o.import_path.empty()) {
    error = "--export-save and --import-save cannot be used together";
    return false;
  }
  if (o.headless && !o.record_path.empty()) {
    error = "--record records a game played in the window; a headless run is its own record";
    return false;
  }
  o.run.save_dir = o.save_dir;
  return true;
}

}  // namespace app
