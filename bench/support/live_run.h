// A mid-game player's fight run headless for the benchmarks: the save, the start past the title, the review
// prompt answered as a player would, and the evidence that the fight went on.
#pragma once

#include <memory>
#include <string>

#include "core/game.h"
#include "harness/harness.h"

namespace bench {

struct Midgame {
  bool auto_play = true;        // auto-play owned and switched on, or the dice left to the player
  double stage = 40;            // the floor the save stands on (world 1)
  unsigned long long seed = 7;  // the run's random streams
  int display_w = 1080, display_h = 2340;
};

// What a run did while it was watched: a benchmark that saw no floor cleared and no attack measured a
// frozen game.
struct Evidence {
  long long frames = 0;
  long long floors_cleared = 0;
  long long attacks = 0;
  long long review_prompts = 0;
  double gold_gained = 0;  // gold that reached the counter: enemies fell
  int most_shots = 0;      // the most shots in flight in one frame (counted only when asked)
  long long most_shots_frame = 0;
};

class LiveRun {
 public:
  // Writes the save in a fresh folder; start() then starts the game on it.
  explicit LiveRun(const Midgame& m = {}, harness::Harness::CanvasFactory screenshots = nullptr,
                   std::vector<harness::HarnessOptions::Shot> shots = {});
  ~LiveRun();
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Loads the save, starts the game and taps past the title until play has begun; false (with error()) when
  // it did not.
  bool start();
  // The game started and play has begun (the title passed, the floor's enemies coming).
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  core::Game& g() { return harness_->game(); }
  harness::Harness& harness() { return *harness_; }

  // One frame of play; a review prompt that opened is answered "no" on the next two frames.
  void frame();
  // Frames until `frames` more have run, also keeping the most shots in flight.
  void frames_counting_shots(long long frames);
  void watch() { seen_ = Evidence{}; }
  const Evidence& seen() const { return seen_; }
  // Empty when floors were cleared and attacks launched since watch(); otherwise what was missing.
  std::string frozen() const;

 private:
  void observe();

  std::string folder_;
  harness::HarnessOptions options_;
  harness::Harness::CanvasFactory factory_;
  std::unique_ptr<harness::Harness> harness_;
  bool ok_ = false;
  std::string error_;
  Evidence seen_;
  double last_stage_ = 0, last_coin_ = 0;
  bool last_attacking_ = false;
  int answering_ = 0;
};

// Starts the run for a benchmark; false, with the benchmark marked failed for the reason, when it did not.
template <typename State>
bool StartFor(State& state, LiveRun& run) {
  if (run.start()) return true;
  state.SkipWithError(run.error().c_str());
  return false;
}

// Writes the mid-game save into `folder` with today's attendance and quests done as of `today` (a date-time
// of the game's clock).
void WriteMidgameSave(const std::string& folder, const Midgame& m, double today);

// A folder for run files in memory where the system has one (/dev/shm), so figures count the game's work and
// not the disk's sync; the folder is made fresh and named with `tag`.
std::string MakeRunFolder(const char* tag);
void RemoveRunFolder(const std::string& folder);

}  // namespace bench
