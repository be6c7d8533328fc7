// Turning saved reals into whole numbers safely: a save edited by hand may hold any number.
#pragma once

#include <cmath>

namespace core {

// The whole part of v held within lo..hi; NaN gives lo.
inline int clamp_to_int(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(std::floor(v));
}

}  // namespace core
