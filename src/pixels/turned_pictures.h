// Pictures turned ahead of time: a sprite drawn turned again and again (every shot's head, at whatever angle
// it flies) is turned once for each of a fixed set of angles, painted, and trimmed to what shows, so drawing
// it is a plain blend of an upright picture instead of a turn worked out pixel by pixel.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pixels/pixel_blit.h"

namespace pixels {

class TurnedPictures {
 public:
  // The angles a full turn is cut into: a picture drawn between two is drawn at the nearer, its outline at
  // most a third of a pixel from where it would be at the size of a shot's head.
  static constexpr int kAngles = 128;

  struct Turned {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    // Where the turned picture's top left lies from the pivot, in whole pixels.
    int from_pivot_x = 0, from_pivot_y = 0;
  };
  // Where a turned picture goes in the frame: its pixels and the rectangle its top left starts.
  struct Placed {
    const Turned* picture = nullptr;
    PixelRect to;
  };

  // At most this many bytes are kept; past them no picture is turned ahead until the next frame starts, which
  // forgets them all if they are over it.
  explicit TurnedPictures(long long budget_bytes = 16LL << 20) : budget_(budget_bytes) {}
  // A new frame: a few pictures may be turned again, and all are forgotten when they take too much.
  void begin_frame();
  // `source` (the picture `id` stands for: the same id always the same pixels) turned, painted and placed as
  // `turn` and `paint` ask, at the nearest of the angles and with its pivot within half a pixel of the
  // turn's. Nothing (picture null) when it was not turned ahead and may not be this frame: drawn turned
  // the usual way then.
  Placed find(std::uint64_t id, ConstPixels source, const PixelTurn& turn, PixelPaint paint);
  long long bytes() const { return bytes_; }
  void clear();

 private:
  struct Key {
    std::uint64_t id;
    std::int32_t w, h, cx, cy;  // in 64ths of a pixel
    std::int32_t angle;
    std::uint32_t paint;
    std::uint8_t white, mirror;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, Turned, KeyHash> made_;
  long long bytes_ = 0, budget_;
  int turns_left_ = 0;  // pictures that may still be turned this frame
};

}  // namespace pixels
