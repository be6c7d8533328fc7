// The simulated player: taps through the title and the introduction's first question, switches auto-play
// on, closes the review prompt, and spends and claims through the game's own controls' work, at the pace of
// a person looking at the phone now and then.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/game.h"
#include "core/random.h"
#include "harness/harness.h"
#include "observer.h"
#include "strategy.h"
#include "valuation.h"

namespace sim {

class SimPlayer {
 public:
  // `seed` draws the player's own timing errors, apart from the game's random streams.
  SimPlayer(const Strategy& strategy, Observer& observer, unsigned long long seed);

  // Before every frame the game runs in the foreground: queues this frame's touches and does what is due.
  void before_frame(harness::Harness& h);
  // The player puts the phone down: whatever it was doing is dropped.
  void leave();
  // The game is back from the background: the player first closes what was left open and, if it claims
  // rewards, opens the attendance board and the rewards pop-up.
  void returned();
  // No touch is on its way to the game, so the phone can be put down between two frames.
  bool can_leave(const harness::Harness& h) const { return h.queued_input.empty(); }

  // The introduction was on screen and the player's NO ended it.
  bool declined_tutorial() const { return declined_tutorial_; }
  // Set when a control did not answer the way a player's tap expects; the run cannot go on as that player.
  const std::string& error() const { return error_; }

 private:
  // A step of what the player does: runs after `delay` frames and returns the frames until it runs again,
  // or kDone.
  static constexpr int kDone = -1;
  using Run = std::function<int(harness::Harness&)>;
  struct Step {
    int delay;
    Run run;
  };
  void then(int delay, Run run) { plan_.push_back(Step{delay, std::move(run)}); }

  void plan_start();
  void plan_review();
  void plan_look(const core::Game& g);
  // A top-row button opening its pop-up (unless another is open), clearing `due`; the back key closing one.
  void open_from_top_row(void (*open)(core::Game&), bool& due);
  void close_with_back(core::TypeId popup, std::string what);
  void plan_attendance();
  void plan_rewards();
  void plan_spending(const core::Game& now);
  void plan_home();
  void plan_gold_by_value();
  void plan_gems_by_value(bool offline_only);
  void plan_character_choice();
  void plan_gold_rush();
  // One strike of the gold rush: waits for the target, then taps so that the release lands on the frame the
  // pointer crosses it, give or take the player's timing error. Returns the frames until it runs again.
  int rush_strike(harness::Harness& h, int& stage);
  PlayContext context(const core::Game& g) const;
  // A step that waits until `ready` holds, failing with `what` after `limit` frames.
  void wait_for(std::function<bool(const core::Game&)> ready, int limit, std::string what);

  const Strategy& s_;
  Observer& obs_;
  core::Random timing_;
  // The planner's margin against the next boss, in strikes; each death since its last look raises it.
  double safe_strikes_ = kSafeStrikes;
  long long deaths_seen_ = 0;
  std::deque<Step> plan_;
  int wait_ = 0;
  long long frames_ = 0;
  long long next_look_ = 0;
  bool ready_ = false;
  bool saw_tutorial_ = false, declined_tutorial_ = false;  // play has begun and auto-play is on
  bool handling_review_ = false;
  bool attendance_due_ = false, offline_due_ = false;
  std::string error_;
};

// Touches the game as a finger would: down, held for a moment, up.
void tap(harness::Harness& h, double x, double y);
void press_back(harness::Harness& h);
// Answers NO to the introduction's first question, when the introduction is on screen.
void decline_tutorial(harness::Harness& h);

}  // namespace sim
