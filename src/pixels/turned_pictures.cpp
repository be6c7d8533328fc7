// Pictures turned once for each of a fixed set of angles, kept and drawn upright.
#include "pixels/turned_pictures.h"

#include <algorithm>
#include <cmath>

namespace pixels {

namespace {

// Pictures turned in one frame at most: each costs about what drawing it turned does a few dozen times, so a
// frame that first meets many angles at once is not held up.
constexpr int kTurnsPerFrame = 32;

std::int32_t sixty_fourths(double v) {
  return static_cast<std::int32_t>(std::clamp(std::llround(v * 64.0), -(1LL << 30), 1LL << 30));
}

}  // namespace

std::size_t TurnedPictures::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
  for (const std::uint64_t v :
       {static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.w)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.h)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.cx)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.cy)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.angle)), static_cast<std::uint64_t>(k.paint),
        static_cast<std::uint64_t>(k.white) << 8 | k.mirror})
    h = (h ^ v) * 0x100000001B3ull + (h >> 29);
  return static_cast<std::size_t>(h);
}

void TurnedPictures::begin_frame() {
  if (bytes_ > budget_) clear();
  turns_left_ = kTurnsPerFrame;
}

void TurnedPictures::clear() {
  made_.clear();
  bytes_ = 0;
}

TurnedPictures::Placed TurnedPictures::find(std::uint64_t id, ConstPixels source, const PixelTurn& turn,
                                            PixelPaint paint) {
  Placed out;
  if (source.px == nullptr || source.w <= 0 || source.h <= 0 || turn.w <= 0 || turn.h <= 0 ||
      !std::isfinite(turn.angle) || !std::isfinite(turn.x) || !std::isfinite(turn.y))
    return out;
  const double turns = turn.angle / 360.0;
  const int angle = static_cast<int>(((std::llround((turns - std::floor(turns)) * kAngles)) % kAngles));
  const Key key{id,
                sixty_fourths(turn.w),
                sixty_fourths(turn.h),
                sixty_fourths(turn.cx),
                sixty_fourths(turn.cy),
                angle,
                static_cast<std::uint32_t>(paint.r) << 24 | static_cast<std::uint32_t>(paint.g) << 16 |
                    static_cast<std::uint32_t>(paint.b) << 8 | paint.alpha,
                static_cast<std::uint8_t>(paint.white ? 1 : 0),
                static_cast<std::uint8_t>((turn.mirror_x ? 1 : 0) | (turn.mirror_y ? 2 : 0))};
  auto it = made_.find(key);
  if (it == made_.end()) {
    if (turns_left_ <= 0 || bytes_ > budget_) return out;
    --turns_left_;
    // Turned about a pivot on a pixel corner of a square that holds the picture at any angle.
    const double reach = std::max(std::hypot(turn.cx, turn.cy), std::hypot(turn.w - turn.cx, turn.cy));
    const double far = std::max(
        {reach, std::hypot(turn.cx, turn.h - turn.cy), std::hypot(turn.w - turn.cx, turn.h - turn.cy)});
    const int half = static_cast<int>(std::ceil(far)) + 1;
    if (half > 4096) return out;
    const int side = 2 * half;
    std::vector<std::uint32_t> square(static_cast<size_t>(side) * static_cast<size_t>(side));
    PixelTurn at = turn;
    at.angle = angle * (360.0 / kAngles);
    at.x = half - turn.cx;
    at.y = half - turn.cy;
    TurnPicture({square.data(), side, side, side}, source, at, paint);
    // Trimmed to the pixels that show.
    int x0 = side, x1 = -1, y0 = side, y1 = -1;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if ((square[static_cast<size_t>(y) * side + x] >> 24) != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    Turned t;
    if (x1 >= x0) {
      t.w = x1 - x0 + 1;
      t.h = y1 - y0 + 1;
      t.px.resize(static_cast<size_t>(t.w) * static_cast<size_t>(t.h));
      for (int y = 0; y < t.h; ++y)
        std::copy_n(square.data() + static_cast<size_t>(y0 + y) * side + x0, t.w,
                    t.px.data() + static_cast<size_t>(y) * t.w);
    }
    t.from_pivot_x = x0 - half;
    t.from_pivot_y = y0 - half;
    bytes_ += static_cast<long long>(t.px.size()) * 4 + 64;
    it = made_.emplace(key, std::move(t)).first;
  }
  const Turned& t = it->second;
  out.picture = &t;
  // The pivot in the frame, to the nearest pixel corner.
  const long long pivot_x = std::llround(turn.x + turn.cx), pivot_y = std::llround(turn.y + turn.cy);
  out.to = {static_cast<int>(std::clamp<long long>(pivot_x + t.from_pivot_x, -(1 << 29), 1 << 29)),
            static_cast<int>(std::clamp<long long>(pivot_y + t.from_pivot_y, -(1 << 29), 1 << 29)), t.w, t.h};
  return out;
}

}  // namespace pixels
