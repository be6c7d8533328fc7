// The simulated players: one row per way of playing, looked up by the name given on the command line.
#pragma once

#include <string>
#include <string_view>

namespace sim {

struct Strategy {
  std::string_view name;
  std::string_view summary;  // one line for --help
  bool spend_gold;           // gold goes to the cheapest stat upgrade the player can pay, as soon as it can
  bool spend_gems;           // gems go to the cheapest relic the player can pay, then to the cheapest card
  bool claim_rewards;        // attendance, daily quests, the weekly ladder and offline gold
  // Play comes in sessions: `session_hours` with the game open, then `away_hours` with the game in the
  // background, again and again from the start. No away time: the game stays open throughout.
  double session_hours;
  double away_hours;
  // Human pace: how often the player looks at what it can buy, and the frames between two taps.
  double look_every_seconds;
  int tap_gap_frames;
};

// Nullptr for an unknown name.
const Strategy* find_strategy(std::string_view name);
// The names of every row, joined by ", ", for messages.
std::string strategy_names();
// Every row, in table order.
const Strategy* strategies_begin();
const Strategy* strategies_end();

}  // namespace sim
