// How many game frames are due at each of the display's frames: the game counts 60 frames a second whatever
// rate the display refreshes at.
#pragma once

namespace app {

class FramePacer {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  // A display frame may come this much early and still run a game frame, so a 60 Hz display's jitter
  // neither skips nor doubles one.
  static constexpr double kEarlyMs = 4.0;
  // At most this many game frames catch up in one display frame; a longer stall is not made up.
  static constexpr int kMaxSteps = 4;

  // The game frames to run at a display frame shown at `now_ms` (a steady clock in milliseconds).
  int due(double now_ms);
  // Forgets the time that has passed (after the page was hidden, nothing is made up).
  void reset() { started_ = false; }

 private:
  bool started_ = false;
  double last_ = 0;
  double owed_ = 0;  // milliseconds of game time not yet run
};

}  // namespace app
