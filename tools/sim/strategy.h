// The simulated players: one row per way of playing, looked up by the name given on the command line.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Where the gold goes.
enum class GoldPlan {
  Keep,      // nothing is bought
  Cheapest,  // the cheapest stat upgrade the gold pays, as soon as it can
  ByValue,  // enough health and defence to take the next boss's strikes, the rest to the best damage per coin
};

// Where the gems go.
enum class GemPlan {
  Keep,          // nothing is bought
  Cheapest,      // the cheapest relic the gems pay, then the cheapest hand card
  OfflineFirst,  // saved for whichever of OFFLINE GOLD and MAX OFFLINE TIME adds more banked gold per gem
  ByValue,       // saved for the relic, card or character that adds the most damage or gold per gem
};

struct Strategy {
  std::string_view name;
  std::string_view summary;  // one line for --help
  GoldPlan gold = GoldPlan::Keep;
  GemPlan gems = GemPlan::Keep;
  bool claim_rewards = false;  // attendance, daily quests, the weekly ladder and offline gold
  // Play comes in sessions: `session_hours` with the game open, then `away_hours` with the game in the
  // background, again and again from the start. No away time: the game stays open throughout.
  double session_hours = 0;
  double away_hours = 0;
  // Or visits by the clock: `visits_per_day` visits of `session_hours`, the first at `first_visit_hour`
  // (local time), then every `visit_gap_hours`; the game is in the background between them. The run starts
  // with a visit.
  int visits_per_day = 0;
  double first_visit_hour = 0;
  double visit_gap_hours = 0;
  // Human pace: how often the player looks at what it can buy, and the frames between two taps.
  double look_every_seconds = 30;
  int tap_gap_frames = 8;
  // The gold rush at every look: strikes (0: never played), each released within ±`rush_error_ms` of the
  // moment the pointer crosses the target (uniformly), after `rush_react_ms` to see the new target.
  int rush_strikes = 0;
  double rush_error_ms = 0;
  double rush_react_ms = 0;
};

// Nullptr for an unknown name.
const Strategy* find_strategy(std::string_view name);
// The names of every row, joined by ", ", for messages.
std::string strategy_names();
// Every row, in table order.
const Strategy* strategies_begin();
const Strategy* strategies_end();

}  // namespace sim
