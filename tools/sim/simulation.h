// One simulated stretch of play: the real game in the headless harness, a simulated player, and the time
// series of the run, with the player's sessions and the time away between them.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "observer.h"
#include "strategy.h"

namespace sim {

inline constexpr long long kFramesPerHour = 60 * kFramesPerMinute;
inline constexpr double kMostHours = 24.0 * 366;

struct SimOptions {
  std::string strategy;              // a row of the strategy table
  const Strategy* custom = nullptr;  // a row of the caller's own instead (tests)
  double hours = 1;                  // simulated time, away time included
  unsigned long long seed = 1;
  std::string save_dir;  // empty: a temporary folder, removed afterwards
  std::string asset_dir;
  // Where the clock starts, "YYYY-MM-DDTHH:MM:SS". Empty: at the save's last time stamp, so a run goes on
  // from where the last one in the folder stopped, or at the headless default for a new save.
  std::string clock;
};

struct SimSummary {
  std::vector<Sample> samples;     // one a simulated minute, minute 0 first
  long long frames_simulated = 0;  // away time included
  long long frames_played = 0;
  double real_seconds = 0;
  long long deaths = 0, attacks = 0;
  double lowest_gold = 0, lowest_gems = 0;
  bool all_finite = true, floors_in_range = true;
  bool tutorial_done = false;
  bool tutorial_declined = false;  // the introduction was on screen and the player's NO ended it
};

// Called now and then with the simulated frames so far (away time included), the frames wanted, the frames
// the game ran and the game itself.
using ProgressFn =
    std::function<void(long long done, long long total, long long played, const core::Game& g)>;

// Runs the simulation; writes the CSV header and one row a minute to `csv` when given. False with `error`
// set when the options cannot be used or the player could not play as its strategy says.
bool RunSimulation(const SimOptions& options, std::ostream* csv, SimSummary& summary, std::string* error,
                   const ProgressFn& progress = nullptr);

}  // namespace sim
