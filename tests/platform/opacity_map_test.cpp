// The opacity map of a picture: its parts cover every visible pixel exactly once, opaque parts hold only
// opaque pixels, and plain pictures come out as few parts.
#include "pixels/opacity_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Alpha = std::function<std::uint32_t(int x, int y)>;

struct Picture {
  const char* what;
  int w, h, pad;  // pad: extra pixels at the end of each row, as surfaces may have
  Alpha alpha;
  size_t most_parts;  // how many parts a sensible map needs at most
};

void check(const Picture& p, int cell) {
  const int stride = p.w + p.pad;
  std::vector<std::uint32_t> px(static_cast<size_t>(stride * p.h), 0xFFFFFFFFu);  // padding is opaque junk
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) px[static_cast<size_t>(y * stride + x)] = p.alpha(x, y) << 24 | 0x123456u;
  const auto parts = pixels::MapOpacity(px.data(), p.w, p.h, stride * 4, cell);
  std::vector<int> covered(static_cast<size_t>(p.w * p.h), 0);
  for (const auto& part : parts) {
    ASSERT_TRUE(part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= p.w &&
                part.y + part.h <= p.h)
        << p.what << ": a part leaves the picture";
    for (int y = part.y; y < part.y + part.h; ++y)
      for (int x = part.x; x < part.x + part.w; ++x) {
        ++covered[static_cast<size_t>(y * p.w + x)];
        if (part.opaque) {
          ASSERT_EQ(p.alpha(x, y), 0xFFu) << p.what << ": a clear pixel in an opaque part";
        }
      }
  }
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const int n = covered[static_cast<size_t>(y * p.w + x)];
      if (p.alpha(x, y) != 0) {
        ASSERT_EQ(n, 1) << p.what << ": pixel " << x << "," << y << " covered " << n;
      }
      ASSERT_LE(n, 1) << p.what << ": parts overlap at " << x << "," << y;
    }
  EXPECT_LE(parts.size(), p.most_parts) << p.what << " with cells of " << cell;
}

TEST(OpacityMap, PartsCoverWhatIsVisibleOnceAndOpaquePartsHoldOnlyOpaquePixels) {
  const Picture pictures[] = {
      {"all opaque", 100, 70, 0, [](int, int) { return 0xFFu; }, 1},
      {"all clear", 64, 64, 3, [](int, int) { return 0u; }, 0},
      {"one half-clear pixel", 50, 50, 0, [](int x, int y) { return x == 33 && y == 7 ? 0x80u : 0u; }, 1},
      {"a panel with a soft rim", 301, 203, 5,
       [](int x, int y) {
         const int d = std::min(std::min(x, 300 - x), std::min(y, 202 - y));
         return d >= 12 ? 0xFFu : static_cast<std::uint32_t>(d * 20);
       },
       40},
      {"a ring: opaque band, clear middle", 160, 160, 0,
       [](int x, int y) {
         const int dx = x - 80, dy = y - 80, r2 = dx * dx + dy * dy;
         return r2 < 30 * 30 ? 0u : r2 < 70 * 70 ? 0xFFu : r2 < 75 * 75 ? 0x40u : 0u;
       },
       80},
      {"stripes of every kind", 97, 41, 1,
       [](int x, int) { return x % 3 == 0   ? 0xFFu
                               : x % 3 == 1 ? 0x7Fu
                                            : 0u; }, 200},
  };
  for (const auto& p : pictures)
    for (int cell : {32, 7, 1}) {
      SCOPED_TRACE(std::string(p.what) + ", cell " + std::to_string(cell));
      if (cell == 1 && p.w * p.h > 20000)
        continue;  // one pixel a cell: only the small ones, to keep it quick
      check(p, cell);
    }
}

TEST(OpacityMap, NothingForNoPicture) {
  std::uint32_t px = 0xFF000000u;
  EXPECT_TRUE(pixels::MapOpacity(nullptr, 4, 4, 16).empty());
  EXPECT_TRUE(pixels::MapOpacity(&px, 0, 1, 4).empty());
  EXPECT_TRUE(pixels::MapOpacity(&px, 1, 1, 4, 0).empty());
  EXPECT_EQ(pixels::MapOpacity(&px, 1, 1, 4).size(), 1u);
}

}  // namespace
