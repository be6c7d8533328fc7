// The table of simulated players. Adding a way of playing is adding a row.
#include "strategy.h"

#include <iterator>

namespace sim {

namespace {

constexpr Strategy kStrategies[] = {
    // The game open day and night: with no time away there is no offline gold to claim.
    {.name = "idle", .summary = "auto-play on, nothing spent, nothing claimed"},
    {.name = "greedy",
     .summary = "auto-play on; gold to the cheapest stat, gems to relics then cards",
     .gold = GoldPlan::Cheapest,
     .gems = GemPlan::Cheapest},
    {.name = "daily",
     .summary = "greedy, plus attendance, quests and offline gold; 4 hours of play twice a day",
     .gold = GoldPlan::Cheapest,
     .gems = GemPlan::Cheapest,
     .claim_rewards = true,
     .session_hours = 4,
     .away_hours = 8},
    {.name = "goldrush",
     .summary = "greedy, plus 10 gold-rush strikes at every look, each within 50 ms of the target",
     .gold = GoldPlan::Cheapest,
     .gems = GemPlan::Cheapest,
     .rush_strikes = 10,
     .rush_error_ms = 50,
     .rush_react_ms = 400},
    {.name = "checkin",
     .summary = "6-minute visits at 8, 11, 14, 17, 20 and 23 h; claims; gems saved for offline relics",
     .gold = GoldPlan::Cheapest,
     .gems = GemPlan::OfflineFirst,
     .claim_rewards = true,
     .session_hours = 0.1,
     .visits_per_day = 6,
     .first_visit_hour = 8,
     .visit_gap_hours = 3},
    {.name = "planner",
     .summary = "daily's hours and claims; gold and gems spent by value, gems saved for the best buy",
     .gold = GoldPlan::ByValue,
     .gems = GemPlan::ByValue,
     .claim_rewards = true,
     .session_hours = 4,
     .away_hours = 8},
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
