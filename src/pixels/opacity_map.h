// Where a picture is opaque, translucent or empty, as a few rectangles: the parts a software renderer can
// copy without blending, the parts it must blend, and the empty ones it can skip.
#pragma once

#include <cstdint>
#include <vector>

namespace pixels {

struct PicturePart {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  // every pixel fully opaque: copied without blending
};

// The parts of a w x h picture of 32-bit pixels whose alpha is the top byte, `pitch` bytes a row: rectangles
// on a grid of `cell` pixels, merged along rows and then down columns, that together cover every pixel that
// is not fully transparent exactly once. Cells mixing opaque and other pixels are translucent parts.
std::vector<PicturePart> MapOpacity(const std::uint32_t* pixels, int w, int h, int pitch, int cell = 32);

}  // namespace pixels
