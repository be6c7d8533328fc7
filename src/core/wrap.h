// Shortcuts on the frame step's hot paths that answer to the bit what the library's own call answers: a
// remainder without its division where the value is already within one or two turns, a distance test
// without its square root where either side alone reaches the distance.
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

// std::hypot(dx, dy) < r. The hypotenuse is never shorter than either side, so a side of r or more answers
// at once; otherwise (NaN included) std::hypot decides.
inline bool closer_than(double dx, double dy, double r) {
  if (std::fabs(dx) >= r || std::fabs(dy) >= r) return false;
  return std::hypot(dx, dy) < r;
}

}  // namespace core
