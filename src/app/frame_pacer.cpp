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
  if (owed_ > kMaxSteps * kFrameMs) owed_ = kMaxSteps * kFrameMs;
  const int steps = static_cast<int>(std::floor((owed_ + kEarlyMs) / kFrameMs));
  if (steps <= 0) return 0;
  owed_ -= steps * kFrameMs;
  return steps;
}

}  // namespace app
