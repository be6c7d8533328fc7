// The table of simulated players. Adding a way of playing is adding a row.
#include "strategy.h"

#include <iterator>

namespace sim {

namespace {

constexpr Strategy kStrategies[] = {
    // name, summary, gold, gems, rewards, session h, away h, look every s, tap gap
    {"idle", "auto-play on, nothing spent, nothing claimed", false, false, false, 0, 0, 30, 8},
    {"greedy", "auto-play on; gold to the cheapest stat, gems to relics then cards", true, true, false, 0, 0,
     30, 8},
    {"daily", "greedy, plus attendance, quests and offline gold; 4 hours of play twice a day", true, true,
     true, 4, 8, 30, 8},
};

}  // namespace

const Strategy* find_strategy(std::string_view name) {
  for (const Strategy& s : kStrategies)
    if (s.name == name) return &s;
  return nullptr;
}

std::string strategy_names() {
  std::string out;
  for (const Strategy& s : kStrategies) {
    if (!out.empty()) out += ", ";
    out += s.name;
  }
  return out;
}

const Strategy* strategies_begin() {
  return std::begin(kStrategies);
}
const Strategy* strategies_end() {
  return std::end(kStrategies);
}

}  // namespace sim
