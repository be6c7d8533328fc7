// The reduce-motion setting as the drawing code reads it: decoration that moves or flashes is held still.
#pragma once

#include "core/game.h"

namespace ui {

// True while the player has asked for less motion: no screen shake, no flashes, no decorative pulsing.
inline bool ReduceMotion(const core::Game& g) {
  return g.ps.reduce_motion;
}

// A pulsing or bobbing value as it is drawn: the value itself, or the resting value while motion is reduced.
// Only drawing reads it, so the counters behind the pulse, and every timing, run the same either way.
inline double Pulse(const core::Game& g, double moving, double resting) {
  return g.ps.reduce_motion ? resting : moving;
}

}  // namespace ui
