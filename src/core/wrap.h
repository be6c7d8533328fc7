// Remainders on the frame step's hot paths, to the bit what std::fmod gives, without its division where the
// value is already within one or two turns.
#pragma once

#include <cmath>

namespace core {

// std::fmod(x, n): x itself when 0 <= x < n, and x - n (exact there) when n <= x < 2n, as an animation's
// frame counter nearly always is; std::fmod for anything else (negative, NaN, far past n, n of 0).
inline double wrap_below(double x, double n) {
  if (x >= 0 && x < n) return x;
  if (x >= n && x < 2 * n) return x - n;
  return std::fmod(x, n);
}

}  // namespace core
