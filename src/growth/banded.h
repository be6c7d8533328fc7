// Banded growth: a value that takes, for every level (or floor) from 1 up to n, the step of the band it lies
// in.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace growth {

// A band holds the levels above `above` up to and including the next band's `above`; the last has no end.
struct Band {
  double above;
  double step;  // a factor in products, an amount in sums
};

// How many of the levels 1..n lie in (lo, hi].
inline double levels_in(double n, double lo, double hi) {
  return std::max(0.0, std::min(n, hi) - lo);
}

// base × step^(levels in the band), band by band: one power per band whatever the level.
inline double banded_product(double base, std::span<const Band> bands, double n) {
  double value = base;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const double hi = i + 1 < bands.size() ? bands[i + 1].above : std::numeric_limits<double>::infinity();
    const double count = levels_in(n, bands[i].above, hi);
    if (count > 0) value *= std::pow(bands[i].step, count);
  }
  return value;
}

// base + step × (levels in the band), band by band.
inline double banded_sum(double base, std::span<const Band> bands, double n) {
  double value = base;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const double hi = i + 1 < bands.size() ? bands[i + 1].above : std::numeric_limits<double>::infinity();
    value += bands[i].step * levels_in(n, bands[i].above, hi);
  }
  return value;
}

}  // namespace growth
