// A made-up field for the heaviest cases real play never reaches: a game past its title on the play screen,
// 30 enemies that never fall and any number of shots homing in from all over the screen with full trails,
// a sixteenth of them a step from their targets (so some land every frame), a number in the air for every
// tenth shot. restore() puts it back as it was after a frame has been played from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "core/game.h"
#include "harness/harness.h"

namespace bench {

// A game past its title on the play screen, from a save with the introduction done.
class PlayScreenRun {
 public:
  explicit PlayScreenRun(bool auto_play);
  ~PlayScreenRun();
  PlayScreenRun(const PlayScreenRun&) = delete;
  PlayScreenRun& operator=(const PlayScreenRun&) = delete;
  core::Game& g() { return harness->game(); }

  std::string folder;
  std::unique_ptr<harness::Harness> harness;
};

class MadeUpField {
 public:
  explicit MadeUpField(int shots);
  // Back to the prepared field: every shot in flight where it was, the numbers as before, no remnant or
  // burst.
  void restore();
  // One frame of play from the field.
  void step() { run.harness->step(); }
  core::Game& g() { return run.g(); }
  int shots() const { return static_cast<int>(saved.size()); }
  // True when the field fights: one frame from it lands shots, each leaving its remnant and its burst. The
  // field is restored after.
  bool fights();

 private:
  struct ShotState {
    combat::Shot* shot;
    double x, y, direction, spd;
    int state;
    core::Handle target;
    combat::TrailPoints trail;
  };
  PlayScreenRun run;
  std::vector<combat::Enemy*> enemies;
  std::vector<ShotState> saved;
  int landing = 0, numbers = 0;
};

}  // namespace bench
