// Sorting a picture's cells into opaque, translucent and empty, and merging them into few rectangles.
#include "pixels/opacity_map.h"

#include <algorithm>

namespace pixels {

namespace {

enum class Cell : std::uint8_t { Empty, Translucent, Opaque };

Cell classify(const std::uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1) {
  bool all_opaque = true, any_visible = false;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t a = row[x] >> 24;
      all_opaque &= a == 0xFFu;
      any_visible |= a != 0;
    }
  }
  return all_opaque ? Cell::Opaque : any_visible ? Cell::Translucent : Cell::Empty;
}

}  // namespace

std::vector<PicturePart> MapOpacity(const std::uint32_t* pixels, int w, int h, int pitch, int cell) {
  std::vector<PicturePart> done;
  if (pixels == nullptr || w <= 0 || h <= 0 || cell <= 0) return done;
  const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
  // Runs of equal cells in the row above, still open for merging with the same run below.
  std::vector<PicturePart> open, next;
  std::vector<Cell> kinds(static_cast<size_t>(cols));
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * cell, y1 = std::min(h, y0 + cell);
    for (int c = 0; c < cols; ++c)
      kinds[c] = classify(pixels, pitch, c * cell, y0, std::min(w, (c + 1) * cell), y1);
    next.clear();
    for (int c = 0; c < cols;) {
      int end = c + 1;
      while (end < cols && kinds[end] == kinds[c]) ++end;
      if (kinds[c] != Cell::Empty)
        next.push_back({c * cell, y0, std::min(w, end * cell) - c * cell, y1 - y0, kinds[c] == Cell::Opaque});
      c = end;
    }
    // A run exactly under an open one of the same kind extends it; the open ones left are finished.
    for (PicturePart& n : next) {
      auto above = std::find_if(open.begin(), open.end(), [&](const PicturePart& o) {
        return o.x == n.x && o.w == n.w && o.opaque == n.opaque && o.y + o.h == n.y;
      });
      if (above != open.end()) {
        n.y = above->y;
        n.h += above->h;
        open.erase(above);
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

}  // namespace pixels
