// Reading the simulator's flags.
#include "cli.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "simulation.h"
#include "strategy.h"

namespace sim {

namespace {

bool read_hours(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
  out = v;
  return v > 0 && v <= kMostHours;
}

bool read_seed(const std::string& text, unsigned long long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

}  // namespace

std::string usage_text() {
  std::string t =
      "usage: shadowroll-sim --strategy NAME --hours H [--seed N] [--save-dir DIR] [--csv FILE]\n"
      "\n"
      "Plays the game headless as a simulated player for H hours of simulated time (time away included)\n"
      "from the save in DIR (made when missing; a new save when DIR holds none; a temporary folder without\n"
      "--save-dir) and writes one CSV row per simulated minute, and one at the end when the run stops\n"
      "within a minute, to FILE (standard output without --csv). Progress goes to standard error: a bar\n"
      "on a terminal, else a line at each tenth of the run.\n"
      "\n"
      "Strategies:\n";
  for (const Strategy* s = strategies_begin(); s != strategies_end(); ++s) {
    t += "  ";
    t += s->name;
    t.append(s->name.size() < 10 ? 10 - s->name.size() : 1, ' ');
    t += s->summary;
    t += '\n';
  }
  return t;
}

bool parse_cli(const std::vector<std::string>& args, CliArgs& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (k == "--help" || k == "-h") {
      out.help = true;
      return true;
    }
    if (k != "--strategy" && k != "--hours" && k != "--seed" && k != "--save-dir" && k != "--csv") {
      error = "unknown argument " + k;
      return false;
    }
    // A flag where the value should be is a value left out, not the value.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      error = k + " wants a value";
      return false;
    }
    const std::string& v = args[++i];
    if (k == "--strategy") {
      if (find_strategy(v) == nullptr) {
        error = "no strategy called \"" + v + "\" (there are " + strategy_names() + ")";
        return false;
      }
      out.strategy = v;
    } else if (k == "--hours") {
      if (!read_hours(v, out.hours)) {
        error = "--hours wants a number above 0 and at most " + std::to_string(static_cast<int>(kMostHours)) +
                ", got " + v;
        return false;
      }
    } else if (k == "--seed") {
      if (!read_seed(v, out.seed)) {
        error = "--seed wants a whole number from 0 up, got " + v;
        return false;
      }
    } else if (k == "--save-dir") {
      out.save_dir = v;
    } else {
      out.csv = v;
    }
  }
  if (out.strategy.empty() || out.hours <= 0) {
    error = out.strategy.empty() ? "--strategy is needed" : "--hours is needed";
    return false;
  }
  return true;
}

}  // namespace sim
