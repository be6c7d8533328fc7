// The progress bar on standard error: simulated time, real time and frames a second.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "core/game.h"

namespace sim {

// The simulated span as "2d 07:45:10" (days, hours, minutes, seconds).
std::string span_text(long long frames);

class ProgressBar {
 public:
  // On a terminal the bar is redrawn in place a few times a second; elsewhere (a log, a pipe) a line is
  // written at every tenth of the run, as the run crosses it (the simulation reports often enough that no
  // tenth is skipped).
  ProgressBar(std::FILE* out, std::string label);
  void update(long long done, long long total, long long played, const core::Game& g);
  // Ends the bar's line.
  void finish();

 private:
  std::string line(long long done, long long total, long long played, const core::Game& g) const;

  std::FILE* out_;
  std::string label_;
  bool terminal_;
  bool drawn_ = false;
  int last_tenth_ = -1;
  std::chrono::steady_clock::time_point start_, last_draw_;
};

}  // namespace sim
