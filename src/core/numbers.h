// Turning saved reals into whole numbers safely: a save edited by hand may hold any number.
#pragma once

#include "util/whole_number.h"

namespace core {

using util::to_whole;

// The whole part of v held within lo..hi; NaN gives lo.
inline int clamp_to_int(double v, int lo, int hi) {
  return util::to_whole<int>(v, lo, hi);
}

}  // namespace core
