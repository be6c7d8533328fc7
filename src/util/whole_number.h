// The one way the game turns a real into a whole number: the whole part (rounded down), held within the
// bounds, so a number from a hand-edited save or a runaway sum can never overflow the conversion.
#pragma once

#include <cmath>
#include <limits>

namespace util {

// floor(v) held within lo..hi; NaN gives lo.
template <class Int>
inline Int to_whole(double v, Int lo = std::numeric_limits<Int>::min(),
                    Int hi = std::numeric_limits<Int>::max()) {
  if (!(v >= static_cast<double>(lo))) return lo;
  // hi as a real may round up past hi itself (for 64-bit types), so the test is on the rounded value.
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<Int>(std::floor(v));
}

}  // namespace util
