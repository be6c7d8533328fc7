// Frame pacing for displays at any refresh rate.
#include "app/frame_pacer.h"

#include <cmath>

namespace app {

int FramePacer::due(double now_ms) {
  if (!started_) {
    started_ = true;
    last_ = now_ms;
    owed_ = 0;
    return 1;
  }
  double elapsed = now_ms - last_;
  last_ = now_ms;
  if (elapsed < 0) elapsed = 0;
  owed_ += elapsed;
  const double most = max_steps() * kFrameMs;
  if (owed_ > most) owed_ = most;
  const int steps = static_cast<int>(std::floor((owed_ + kEarlyMs) / kFrameMs));
  // With the battery saver a display frame waits until a whole drawn frame's worth of game frames is due.
  if (steps < frames_per_draw_) return 0;
  owed_ -= steps * kFrameMs;
  return steps;
}

int FramePacer::due_now(double now_ms) {
  const int steps = due(now_ms);
  if (steps > 0) return steps;
  // Run ahead by one drawn frame, at most: a burst of inputs does not run the game ahead further.
  if (owed_ < -kEarlyMs) return 0;
  owed_ -= frames_per_draw_ * kFrameMs;
  return frames_per_draw_;
}

double FramePacer::next_due_ms() const {
  if (!started_) return 0;
  return last_ + frames_per_draw_ * kFrameMs - kEarlyMs - owed_;
}

}  // namespace app
