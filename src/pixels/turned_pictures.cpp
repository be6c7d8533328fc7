// Pictures turned once for each of a fixed set of angles, kept and drawn upright.
#include "pixels/turned_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pixels {

namespace {

// Pictures turned in one frame at most: each costs about what drawing it turned does a few dozen times, so a
// frame that first meets many angles at once is not held up.
constexpr int kTurnsPerFrame = 32;

std::int32_t sixty_fourths(double v) {
  return static_cast<std::int32_t>(std::clamp(std::llround(v * 64.0), -(1LL << 30), 1LL << 30));
}

// Pixel `top` (straight alpha) laid over `below` into one pixel that, blended over anything, gives what
// blending `below` and then `top` over it gives, to rounding.
std::uint32_t laid_over(std::uint32_t top, std::uint32_t below) {
  const std::uint32_t ta = top >> 24, ba = below >> 24;
  if (ta == 255 || ba == 0) return top;
  if (ta == 0) return below;
  const double t = ta / 255.0, b = ba / 255.0 * (1.0 - t), a = t + b;
  auto mix = [&](int shift) {
    const double v = (((top >> shift) & 0xFFu) * t + ((below >> shift) & 0xFFu) * b) / a;
    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
  };
  const std::uint32_t alpha = static_cast<std::uint32_t>(std::clamp(std::lround(a * 255.0), 1L, 255L));
  return alpha << 24 | mix(16) | mix(8) | mix(0);
}

// A straight-alpha pixel with its colours multiplied by its alpha.
std::uint32_t premultiplied(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  auto ch = [&](int shift) { return ((((p >> shift) & 0xFFu) * a + 127u) / 255u) << shift; };
  return a << 24 | ch(16) | ch(8) | ch(0);
}

}  // namespace

std::size_t TurnedPictures::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.angle) << 8 | static_cast<std::uint64_t>(k.layers);
  for (int i = 0; i < k.layers && i < kMostLayers; ++i) {
    const LayerKey& l = k.layer[i];
    for (const std::uint64_t v :
         {l.id, static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.w)),
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.h)),
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.cx)),
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.cy)), static_cast<std::uint64_t>(l.paint),
          static_cast<std::uint64_t>(l.white) << 8 | l.mirror})
      h = (h ^ v) * 0x100000001B3ull + (h >> 29);
  }
  return static_cast<std::size_t>(h);
}

void TurnedPictures::begin_frame() {
  if (bytes_ > budget_) clear();
  turns_left_ = kTurnsPerFrame;
}

void TurnedPictures::clear() {
  family_known_ = false;
  made_.clear();
  bytes_ = 0;
}

TurnedPictures::Placed TurnedPictures::find(std::uint64_t id, ConstPixels source, const PixelTurn& turn,
                                            PixelPaint paint) {
  const Layer layer{id, source, turn, paint};
  return make(&layer, 1, false);
}

TurnedPictures::Placed TurnedPictures::find_stack(const Layer* layers, int count) {
  if (layers == nullptr || count < 1 || count > kMostLayers) return {};
  const PixelTurn& first = layers[0].turn;
  for (int i = 0; i < count; ++i) {
    const PixelTurn& t = layers[i].turn;
    if (t.mirror_x || t.mirror_y || t.angle != first.angle ||
        sixty_fourths(t.x + t.cx) != sixty_fourths(first.x + first.cx) ||
        sixty_fourths(t.y + t.cy) != sixty_fourths(first.y + first.cy))
      return {};
  }
  return make(layers, count, true);
}

TurnedPictures::Placed TurnedPictures::make(const Layer* layers, int count, bool premultiply) {
  Placed out;
  for (int i = 0; i < count; ++i) {
    const ConstPixels& source = layers[i].source;
    const PixelTurn& turn = layers[i].turn;
    if (source.px == nullptr || source.w <= 0 || source.h <= 0 || turn.w <= 0 || turn.h <= 0 ||
        !std::isfinite(turn.angle) || !std::isfinite(turn.x) || !std::isfinite(turn.y))
      return out;
  }
  const PixelTurn& turn = layers[0].turn;
  const double turns = turn.angle / 360.0;
  const int angle = static_cast<int>(((std::llround((turns - std::floor(turns)) * kAngles)) % kAngles));
  Key key;
  key.angle = angle;
  key.layers = premultiply ? -count : count;
  for (int i = 0; i < count; ++i) {
    const PixelTurn& t = layers[i].turn;
    const PixelPaint& paint = layers[i].paint;
    key.layer[i] = {layers[i].id,
                    sixty_fourths(t.w),
                    sixty_fourths(t.h),
                    sixty_fourths(t.cx),
                    sixty_fourths(t.cy),
                    static_cast<std::uint32_t>(paint.r) << 24 | static_cast<std::uint32_t>(paint.g) << 16 |
                        static_cast<std::uint32_t>(paint.b) << 8 | paint.alpha,
                    static_cast<std::uint8_t>(paint.white ? 1 : 0),
                    static_cast<std::uint8_t>((t.mirror_x ? 1 : 0) | (t.mirror_y ? 2 : 0))};
  }
  Key family = key;
  family.angle = 0;
  if (!family_known_ || !(family == family_)) {
    family_ = family;
    family_known_ = true;
    std::fill(std::begin(family_by_angle_), std::end(family_by_angle_), nullptr);
  }
  if (const Turned* known = family_by_angle_[angle]) return placed(*known, turn);
  auto it = made_.find(key);
  if (it == made_.end()) {
    if (turns_left_ <= 0 || bytes_ > budget_) return out;
    --turns_left_;
    // Turned about a pivot on a pixel corner of a square that holds every layer at any angle.
    double far = 0;
    for (int i = 0; i < count; ++i) {
      const PixelTurn& t = layers[i].turn;
      far = std::max({far, std::hypot(t.cx, t.cy), std::hypot(t.w - t.cx, t.cy), std::hypot(t.cx, t.h - t.cy),
                      std::hypot(t.w - t.cx, t.h - t.cy)});
    }
    const int half = static_cast<int>(std::ceil(far)) + 1;
    if (half > 4096) return out;
    const int side = 2 * half;
    const size_t area = static_cast<size_t>(side) * static_cast<size_t>(side);
    std::vector<std::uint32_t> square(area), above(count > 1 ? area : 0);
    for (int i = 0; i < count; ++i) {
      PixelTurn at = layers[i].turn;
      at.angle = angle * (360.0 / kAngles);
      at.x = half - at.cx;
      at.y = half - at.cy;
      if (i == 0) {
        TurnPicture({square.data(), side, side, side}, layers[i].source, at, layers[i].paint);
      } else {
        TurnPicture({above.data(), side, side, side}, layers[i].source, at, layers[i].paint);
        for (size_t k = 0; k < area; ++k) square[k] = laid_over(above[k], square[k]);
      }
    }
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
    if (premultiply) {
      t.premultiplied = true;
      t.first.assign(static_cast<size_t>(t.h), 0);
      t.last.assign(static_cast<size_t>(t.h), 0);
      for (int y = 0; y < t.h; ++y) {
        std::uint32_t* row = t.px.data() + static_cast<size_t>(y) * t.w;
        int first = t.w, last = 0;
        for (int x = 0; x < t.w; ++x) {
          row[x] = premultiplied(row[x]);
          if (row[x] >> 24 != 0) {
            first = std::min(first, x);
            last = x + 1;
          }
        }
        t.first[static_cast<size_t>(y)] = static_cast<std::uint16_t>(std::min(first, last));
        t.last[static_cast<size_t>(y)] = static_cast<std::uint16_t>(last);
      }
    }
    bytes_ += static_cast<long long>(t.px.size()) * 4 + static_cast<long long>(t.first.size()) * 4 + 64;
    it = made_.emplace(key, std::move(t)).first;
  }
  family_by_angle_[angle] = &it->second;
  return placed(it->second, turn);
}

TurnedPictures::Placed TurnedPictures::placed(const Turned& t, const PixelTurn& turn) {
  Placed out;
  out.picture = &t;
  // The pivot in the frame, to the nearest pixel corner.
  const long long pivot_x = std::llround(turn.x + turn.cx), pivot_y = std::llround(turn.y + turn.cy);
  out.to = {static_cast<int>(std::clamp<long long>(pivot_x + t.from_pivot_x, -(1 << 29), 1 << 29)),
            static_cast<int>(std::clamp<long long>(pivot_y + t.from_pivot_y, -(1 << 29), 1 << 29)), t.w, t.h};
  return out;
}

}  // namespace pixels
