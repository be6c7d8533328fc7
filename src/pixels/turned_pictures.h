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
    // A stack's picture is kept with its colours multiplied by their alpha, and the part of each row that is
    // not clear.
    bool premultiplied = false;
    std::vector<std::uint16_t> first, last;
    PremultipliedPicture premultiplied_picture() const {
      return {px.data(), w, h, first.data(), last.data()};
    }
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

  // One of the pictures of a stack drawn one over another about one pivot at one angle.
  struct Layer {
    std::uint64_t id = 0;
    ConstPixels source;
    PixelTurn turn;
    PixelPaint paint;
  };
  static constexpr int kMostLayers = 2;
  // The stack `layers` (1 to kMostLayers of them, the first lowest) turned as find does each and laid one
  // over another into a single premultiplied picture, so it is blended once and cheaply: its pixels within a
  // level or two of blending the layers in turn. Nothing when the layers do not share their pivot (within a
  // 64th of a pixel) and angle, none is mirrored, or it was not turned ahead and may not be this frame.
  Placed find_stack(const Layer* layers, int count);
  long long bytes() const { return bytes_; }
  void clear();

 private:
  struct LayerKey {
    std::uint64_t id = 0;
    std::int32_t w = 0, h = 0, cx = 0, cy = 0;  // in 64ths of a pixel
    std::uint32_t paint = 0;
    std::uint8_t white = 0, mirror = 0;
    bool operator==(const LayerKey&) const = default;
  };
  struct Key {
    LayerKey layer[kMostLayers];
    std::int32_t angle = 0, layers = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  Placed make(const Layer* layers, int count, bool premultiply);
  static Placed placed(const Turned& t, const PixelTurn& turn);
  std::unordered_map<Key, Turned, KeyHash> made_;
  // The pictures of the last one found's family (its key but for the angle) by angle, so a run of one sprite
  // at many angles (a frame's shot heads) finds each without a look-up.
  Key family_;
  bool family_known_ = false;
  const Turned* family_by_angle_[kAngles] = {};
  long long bytes_ = 0, budget_;
  int turns_left_ = 0;  // pictures that may still be turned this frame
};

}  // namespace pixels
