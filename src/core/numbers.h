// Turning saved reals into whole numbers safely: a save edited by hand may hold any number.
#pragma once

#include <cstddef>

#include "util/whole_number.h"

namespace core {

using util::to_whole;

// The whole part of v held within lo..hi; NaN gives lo.
inline int clamp_to_int(double v, int lo, int hi) {
  return util::to_whole<int>(v, lo, hi);
}

// Entry n of a table the game numbers from 1 (a day of the attendance week, a weekly rung, a stat row): the
// table holds entry 1 first, with no unused slot before it.
template <class T, std::size_t N>
constexpr const T& Nth(const T (&table)[N], int n) {
  return table[n - 1];
}

}  // namespace core
