// Parsing the command line: exactly the flags of the headless harness and the window.
#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace app {

const char* usage() {
  return "usage: shadowroll [--headless] [--save-dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS]\n"
         "                  [--locale CODE] [--display WxH] [--frames N] [--fast] [--input SCRIPT]\n"
         "                  [--screenshot FRAME:FILE.png]... [--dump-state FILE.json]\n";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--save-dir") {
      if (!value(o.save_dir)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.run.seed = std::strtoull(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != '\0') {
        error = "--seed wants a whole number, got " + v;
        return false;
      }
      o.seed_given = true;
    } else if (a == "--clock") {
      if (!value(o.run.clock)) return false;
      double t = 0;
      if (!game::parse_clock(o.run.clock, t)) {
        error = "--clock wants YYYY-MM-DDTHH:MM:SS, got " + o.run.clock;
        return false;
      }
      o.clock_given = true;
    } else if (a == "--locale") {
      if (!value(o.run.locale)) return false;
    } else if (a == "--display") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char x = 0;
      if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0 ||
          w > 16384 || h > 16384) {
        error = "--display wants WxH, got " + v;
        return false;
      }
      o.run.display_w = w;
      o.run.display_h = h;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.run.frames = std::strtoll(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != '\0' || o.run.frames < 0) {
        error = "--frames wants a whole number, got " + v;
        return false;
      }
      o.frames_given = true;
    } else if (a == "--input") {
      if (!value(o.input_path)) return false;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      const auto colon = v.find(':');
      char* end = nullptr;
      const long long frame =
          colon == std::string::npos ? 0 : std::strtoll(v.substr(0, colon).c_str(), &end, 10);
      if (colon == std::string::npos || frame < 1 || colon + 1 >= v.size()) {
        error = "--screenshot wants FRAME:FILE.png, got " + v;
        return false;
      }
      o.run.screenshots.push_back({frame, v.substr(colon + 1)});
    } else if (a == "--dump-state") {
      if (!value(o.dump_path)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  o.run.save_dir = o.save_dir;
  return true;
}

}  // namespace app
