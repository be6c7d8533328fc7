// The copy, blend and fill loops of the software frame; four pixels at a time where the processor has SSE2,
// eight where it has AVX2.
#include "pixels/pixel_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 desktops the blend also has an AVX2 form, chosen when the processor has it.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define SHADOWROLL_AVX2_BLEND 1
#include <immintrin.h>
#endif

namespace pixels {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
  return (x + 0x80u + ((x + 0x80u) >> 8)) >> 8;
}

// The same on two 8-bit channels held 16 bits apart.
inline std::uint32_t div255_pair(std::uint32_t x) {
  const std::uint32_t t = x + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One source pixel over one frame pixel: colour = src * a + dst * (1 - a); the frame stays opaque.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t na = 255 - a;
  const std::uint32_t rb = div255_pair((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na);
  const std::uint32_t g = div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na);
  return 0xFF000000u | rb | g << 8;
}

// Two colours added channel by channel (red, green, blue), each capped at 255.
inline std::uint32_t add_bytes_capped_rgb(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (const int shift : {0, 8, 16})
    out |= std::min<std::uint32_t>(255u, ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu)) << shift;
  return out;
}

// The source pixel with the paint applied.
inline std::uint32_t painted(std::uint32_t s, const PixelPaint& p) {
  const std::uint32_t a = div255((s >> 24) * p.alpha);
  if (p.white) return a << 24 | 0x00FFFFFFu;
  const std::uint32_t r = div255(((s >> 16) & 0xFFu) * p.r), g = div255(((s >> 8) & 0xFFu) * p.g),
                      b = div255((s & 0xFFu) * p.b);
  return a << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)

// x / 255 on eight 16-bit lanes, each at most 255 * 255.
inline __m128i div255_x8(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels (as 16-bit lanes B G R A) over two frame pixels.
inline __m128i over_x2(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return div255_x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}

// Four pixels over four frame pixels, the paint applied first unless it is plain.
inline __m128i over_x4(__m128i s, __m128i d, bool plain, __m128i paint, __m128i white) {
  const __m128i zero = _mm_setzero_si128();
  __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  if (!plain) {
    slo = _mm_or_si128(div255_x8(_mm_mullo_epi16(slo, paint)), white);
    shi = _mm_or_si128(div255_x8(_mm_mullo_epi16(shi, paint)), white);
  }
  const __m128i lo = over_x2(slo, _mm_unpacklo_epi8(d, zero));
  const __m128i hi = over_x2(shi, _mm_unpackhi_epi8(d, zero));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

#endif

#if defined(SHADOWROLL_AVX2_BLEND)

// x / 255 on sixteen 16-bit lanes, and eight pixels (as 16-bit lanes B G R A) over eight frame pixels, as
// div255_x8 and over_x2 do below.
__attribute__((target("avx2"))) inline __m256i div255_x16(__m256i x) {
  const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(0x80));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i over_x4_wide(__m256i s, __m256i d) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return div255_x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, na)));
}

// The SSE2 blend below eight pixels at a time, for processors that have AVX2 (asked once): the same sums on
// lanes twice as wide, so the same pixels. Returns how many pixels it blended, a multiple of eight.
__attribute__((target("avx2"))) int blend_row_x8(std::uint32_t* d, const std::uint32_t* s, int n,
                                                 const PixelPaint& p) {
  const bool plain = p.plain();
  const __m256i paint = _mm256_setr_epi16(p.b, p.g, p.r, p.alpha, p.b, p.g, p.r, p.alpha, p.b, p.g, p.r,
                                          p.alpha, p.b, p.g, p.r, p.alpha);
  const __m256i white =
      p.white ? _mm256_setr_epi16(255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0)
              : _mm256_setzero_si256();
  const __m256i alpha_bytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i alphas = _mm256_and_si256(sv, alpha_bytes);
    if (_mm256_testz_si256(sv, alpha_bytes)) continue;  // eight clear pixels
    if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alpha_bytes)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);  // eight opaque pixels
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
    if (!plain) {
      slo = _mm256_or_si256(div255_x16(_mm256_mullo_epi16(slo, paint)), white);
      shi = _mm256_or_si256(div255_x16(_mm256_mullo_epi16(shi, paint)), white);
    }
    const __m256i lo = over_x4_wide(slo, _mm256_unpacklo_epi8(dv, zero));
    const __m256i hi = over_x4_wide(shi, _mm256_unpackhi_epi8(dv, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                        _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha_bytes));
  }
  return i;
}

bool has_avx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

#endif

// A row of source pixels over a row of frame pixels.
void blend_row(std::uint32_t* d, const std::uint32_t* s, int n, const PixelPaint& p) {
  const bool plain = p.plain();
  int i = 0;
#if defined(SHADOWROLL_AVX2_BLEND)
  if (has_avx2()) i = blend_row_x8(d, s, n, p);
#endif
#if defined(__SSE2__)
  // Lanes B G R A: the tint on the colours and the opacity on the alpha; white replaces the colours after.
  const __m128i paint = _mm_setr_epi16(p.b, p.g, p.r, p.alpha, p.b, p.g, p.r, p.alpha);
  const __m128i white = p.white ? _mm_setr_epi16(255, 255, 255, 0, 255, 255, 255, 0) : _mm_setzero_si128();
  const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int zero_alpha =
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alpha_bytes), _mm_setzero_si128()));
    if (zero_alpha == 0xFFFF) continue;  // four clear pixels
    if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alpha_bytes), alpha_bytes)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);  // four opaque pixels
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), over_x4(sv, dv, plain, paint, white));
  }
#endif
  if (plain) {
    for (; i < n; ++i) d[i] = over(s[i], d[i]);
  } else {
    for (; i < n; ++i) d[i] = over(painted(s[i], p), d[i]);
  }
}

// Rows of frame pixels are gathered from the picture this many at a time before they are blended.
constexpr int kChunk = 256;

}  // namespace

void BlitPicture(Pixels dst, ConstPixels src, PixelRect from, PixelRect to, PixelPaint paint, bool opaque) {
  // The part must lie inside the picture, and the target have a size.
  from.w = std::min(from.w, src.w - from.x);
  from.h = std::min(from.h, src.h - from.y);
  if (dst.px == nullptr || src.px == nullptr || from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 ||
      to.w <= 0 || to.h <= 0)
    return;
  const int x0 = std::max(0, to.x), y0 = std::max(0, to.y);
  const int x1 = std::min(dst.w, to.x + to.w), y1 = std::min(dst.h, to.y + to.h);
  if (x0 >= x1 || y0 >= y1) return;
  if (to.w == from.w && to.h == from.h) {
    const int n = x1 - x0;
    const bool copy = opaque && paint.plain();
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride + x0;
      const std::uint32_t* s =
          src.px + static_cast<std::ptrdiff_t>(from.y + y - to.y) * src.stride + from.x + (x0 - to.x);
      if (copy) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
      } else {
        blend_row(d, s, n, paint);
      }
    }
    return;
  }
  // Scaled: each frame pixel takes the picture pixel under its centre (16.16 fixed point).
  const std::int64_t step_x = (static_cast<std::int64_t>(from.w) << 16) / to.w;
  const std::int64_t step_y = (static_cast<std::int64_t>(from.h) << 16) / to.h;
  // A strip of columns at a time: which picture column each frame column takes is worked out once for all
  // the rows, and a row the same as the one above is gathered once.
  std::uint32_t row[kChunk];
  int column[kChunk];
  for (int x = x0; x < x1; x += kChunk) {
    const int n = std::min(kChunk, x1 - x);
    std::int64_t fx = (x - to.x) * step_x + step_x / 2;
    for (int i = 0; i < n; ++i, fx += step_x) column[i] = std::min(from.w - 1, static_cast<int>(fx >> 16));
    int gathered = -1;
    for (int y = y0; y < y1; ++y) {
      const int sy =
          from.y + std::min(from.h - 1, static_cast<int>(((y - to.y) * step_y + step_y / 2) >> 16));
      if (sy != gathered) {
        const std::uint32_t* srow = src.px + static_cast<std::ptrdiff_t>(sy) * src.stride + from.x;
        for (int i = 0; i < n; ++i) row[i] = srow[column[i]];
        gathered = sy;
      }
      blend_row(dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride + x, row, n, paint);
    }
  }
}

void BlitPremultiplied(Pixels dst, const PremultipliedPicture& pic, int x, int y) {
  if (dst.px == nullptr || pic.px == nullptr || pic.first == nullptr || pic.last == nullptr) return;
  const int y0 = std::max(0, y), y1 = std::min(dst.h, y + pic.h);
  for (int row = y0; row < y1; ++row) {
    const int r = row - y;
    const int from = std::max<int>(pic.first[r], -x), to = std::min<int>(pic.last[r], dst.w - x);
    if (from >= to) continue;
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(row) * dst.stride + x;
    const std::uint32_t* s = pic.px + static_cast<std::ptrdiff_t>(r) * pic.w;
    int i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    for (; i + 4 <= to; i += 4) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i* p = reinterpret_cast<__m128i*>(d + i);
      const __m128i dv = _mm_loadu_si128(p);
      // What each pixel's alpha leaves of the frame, on 16-bit lanes.
      const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
      const __m128i alo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
      const __m128i ahi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
      const __m128i lo = div255_x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), alo));
      const __m128i hi = div255_x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ahi));
      _mm_storeu_si128(p, _mm_or_si128(_mm_adds_epu8(_mm_packus_epi16(lo, hi), sv),
                                       _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    }
#endif
    for (; i < to; ++i) {
      const std::uint32_t sp = s[i], dp = d[i], left = 255 - (sp >> 24);
      const std::uint32_t rb = div255_pair((dp & 0x00FF00FFu) * left), g = div255(((dp >> 8) & 0xFFu) * left);
      d[i] = 0xFF000000u | add_bytes_capped_rgb(sp, rb | g << 8);
    }
  }
}

namespace {

// The turn of BlitTurned: each frame pixel's picture pixel blended there, or with `write`, written there
// painted.
void turn_into(Pixels dst, ConstPixels src, const PixelTurn& t, PixelPaint paint, bool write) {
  if (dst.px == nullptr || src.px == nullptr || src.w <= 0 || src.h <= 0 || t.w <= 0 || t.h <= 0) return;
  const double rad = t.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const double px = t.x + t.cx, py = t.y + t.cy;  // the pivot in the frame
  // The turned rectangle's bounds in the frame.
  double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
  for (const double cx : {-t.cx, t.w - t.cx})
    for (const double cy : {-t.cy, t.h - t.cy}) {
      const double fx = px + cx * c - cy * s, fy = py + cx * s + cy * c;
      lo_x = std::min(lo_x, fx);
      hi_x = std::max(hi_x, fx);
      lo_y = std::min(lo_y, fy);
      hi_y = std::max(hi_y, fy);
    }
  const int x0 = std::max(0, static_cast<int>(std::floor(lo_x)));
  const int x1 = std::min(dst.w, static_cast<int>(std::ceil(hi_x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo_y)));
  const int y1 = std::min(dst.h, static_cast<int>(std::ceil(hi_y)));
  const double ku = src.w / t.w, kv = src.h / t.h;
  // The picture's pixel under each frame pixel in 32.32 fixed point, stepped along the row; a point inside
  // the rectangle is one whose pixel lies inside the picture.
  constexpr double kOne = 4294967296.0;
  const std::int64_t du = static_cast<std::int64_t>(std::llround(c * ku * kOne));
  const std::int64_t dv = static_cast<std::int64_t>(std::llround(-s * kv * kOne));
  const std::uint64_t u_end = static_cast<std::uint64_t>(src.w) << 32,
                      v_end = static_cast<std::uint64_t>(src.h) << 32;
  // Along the row the point moves by (c, -s) a pixel: the pixels i with 0 <= start + step i < size, worked
  // out with the steps' inverses.
  struct Span {
    double inv;  // 1 / the step
    bool moves;
  };
  const Span along_u{std::abs(c) > 1e-12 ? 1.0 / c : 0.0, std::abs(c) > 1e-12};
  const Span along_v{std::abs(s) > 1e-12 ? -1.0 / s : 0.0, std::abs(s) > 1e-12};
  std::uint32_t row[kChunk];
  for (int y = y0; y < y1; ++y) {
    const double qy = y + 0.5 - py;
    // Back from the frame into the rectangle, turned the other way about the pivot: along the row the point
    // moves by (c, -s) a pixel. Only the pixels whose point lies inside the rectangle are drawn.
    const double qx0 = x0 + 0.5 - px;
    const double rx0 = qx0 * c + qy * s + t.cx, ry0 = -qx0 * s + qy * c + t.cy;
    double lo = 0, hi = x1 - x0;  // the pixels i with 0 <= rx0 + c i < w and 0 <= ry0 - s i < h
    auto within = [&](double start, const Span& sp, double size) {
      if (!sp.moves) {
        if (start < 0 || start >= size) hi = -1;
        return;
      }
      const double a = -start * sp.inv, b = (size - start) * sp.inv;
      lo = std::max(lo, std::min(a, b));
      hi = std::min(hi, std::max(a, b));
    };
    within(rx0, along_u, t.w);
    within(ry0, along_v, t.h);
    if (hi < lo) continue;
    // A pixel more each side, tested one by one below, so rounding never loses an edge pixel.
    const int first = std::max(0, static_cast<int>(std::floor(lo)) - 1);
    const int last = std::min(x1 - x0, static_cast<int>(std::ceil(hi)) + 1);
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
    const double rx_first = rx0 + c * first, ry_first = ry0 - s * first;
    std::int64_t uf = static_cast<std::int64_t>(std::floor(rx_first * ku * kOne));
    std::int64_t vf = static_cast<std::int64_t>(std::floor(ry_first * kv * kOne));
    // A mirrored picture is read from its far side: pixel w - 1 - u is (w << 32) - 1 - uf shifted down, and
    // the point inside the picture exactly when uf is.
    std::int64_t step_u = du, step_v = dv;
    if (t.mirror_x) {
      uf = static_cast<std::int64_t>(u_end) - 1 - uf;
      step_u = -du;
    }
    if (t.mirror_y) {
      vf = static_cast<std::int64_t>(v_end) - 1 - vf;
      step_v = -dv;
    }
    for (int x = x0 + first; x < x0 + last; x += kChunk) {
      const int n = std::min(kChunk, x0 + last - x);
      for (int i = 0; i < n; ++i, uf += step_u, vf += step_v) {
        const bool inside = static_cast<std::uint64_t>(uf) < u_end && static_cast<std::uint64_t>(vf) < v_end;
        // Outside the picture the pixel is clear; its first pixel is read in its place and dropped.
        const std::ptrdiff_t at = inside ? static_cast<std::ptrdiff_t>(vf >> 32) * src.stride +
                                               static_cast<std::ptrdiff_t>(uf >> 32)
                                         : 0;
        row[i] = inside ? src.px[at] : 0u;
      }
      if (!write) {
        blend_row(d + x, row, n, paint);
      } else if (paint.plain()) {
        std::memcpy(d + x, row, static_cast<size_t>(n) * 4);
      } else {
        for (int i = 0; i < n; ++i) d[x + i] = painted(row[i], paint);
      }
    }
  }
}

}  // namespace

void BlitTurned(Pixels dst, ConstPixels src, const PixelTurn& t, PixelPaint paint) {
  turn_into(dst, src, t, paint, false);
}

void TurnPicture(Pixels dst, ConstPixels src, const PixelTurn& t, PixelPaint paint) {
  if (dst.px == nullptr) return;
  for (int y = 0; y < dst.h; ++y)
    std::fill(dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride,
              dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride + dst.w, 0u);
  turn_into(dst, src, t, paint, true);
}

namespace {

// Floor and ceiling of a / b for b > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
  return -floor_div(-a, b);
}

struct Edge {
  std::int64_t ax, ay, dx, dy;  // start and direction in sixteenths of a pixel
  std::int64_t bias;            // 0 on top and left edges, which own the pixel centres lying on them
  // The edge function at a point in sixteenths of a pixel: positive inside.
  std::int64_t at(std::int64_t x16, std::int64_t y16) const { return dx * (y16 - ay) - dy * (x16 - ax); }
};

Edge edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  Edge e{ax, ay, bx - ax, by - ay, 0};
  const bool top_left = e.dy < 0 || (e.dy == 0 && e.dx > 0);
  e.bias = top_left ? 0 : -1;
  return e;
}

// One edge's bound on x along the rows: the first pixel inside it (a left bound) or the last (a right bound),
// kept as a quotient and remainder that move by fixed amounts from row to row, so no row divides.
struct RowBound {
  std::int64_t r = 0, step_r = 0, div = 1;  // the remainder of the bound's division, its step, the divisor
  std::int32_t q = 0, step_q = 0;           // the bound and its step a row
  bool left = true;
  // The bound of the first row: for a left bound ceil(n / d), for a right one floor(n / d); each row after
  // adds `step` to n.
  void start(std::int64_t n, std::int64_t d, std::int64_t step, bool is_left) {
    div = d;
    left = is_left;
    std::int64_t qq = left ? ceil_div(n, d) : floor_div(n, d);
    r = left ? qq * d - n : n - qq * d;  // 0 <= r < d
    const std::int64_t sq = floor_div(step, d);
    step_r = step - sq * d;  // 0 <= step_r < d
    // Bounds far outside the frame are held at a distance that still says which side they are on.
    q = static_cast<std::int32_t>(std::clamp<std::int64_t>(qq, -(1 << 28), 1 << 28));
    step_q = static_cast<std::int32_t>(std::clamp<std::int64_t>(sq, -(1 << 20), 1 << 20));
  }
  void next_row() {
    q += step_q;
    if (left) {
      r -= step_r;
      if (r < 0) {
        r += div;
        ++q;
      }
    } else {
      r += step_r;
      if (r >= div) {
        r -= div;
        ++q;
      }
    }
  }
};

// A triangle made ready to be filled row by row: its rows, the bounds of its sloped edges, and its colour as
// a plane over the pixels near it.
struct TriangleRows {
  RowBound bound[4];
  int bounds = 0;
  int y = 0, y_end = 0;  // the next row to fill and the row after the last
  int ref_x = 0, ref_y = 0;
  float colour[3], step_x[3],
      step_y[3];  // at the pixel (ref_x, ref_y), and the changes a pixel right and down
};

#if defined(__SSE2__)

// Adds a row of colours to the frame, capped at white: each pixel's colour held as 32-bit lanes B G R 0 in
// 16.16 fixed point, `first` at the row's first pixel and changing by `step` a pixel, already half a level up
// so that dropping the fraction rounds it. Packing the lanes down to bytes caps each channel at 0 and 255.
// The frame's pixels run on up to `frame_end`: a row's last few pixels are added four at a time too, where
// the pixels after them are in the frame (they are read and written back unchanged).
void add_row(std::uint32_t* d, int n, __m128i first, __m128i step, const std::uint32_t* frame_end) {
  __m128i p0 = first;
  __m128i p1 = _mm_add_epi32(p0, step);
  __m128i p2 = _mm_add_epi32(p1, step);
  __m128i p3 = _mm_add_epi32(p2, step);
  const __m128i step4 = _mm_slli_epi32(step, 2);
  auto four = [&]() {
    const __m128i lo = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    const __m128i hi = _mm_packs_epi32(_mm_srai_epi32(p2, 16), _mm_srai_epi32(p3, 16));
    return _mm_packus_epi16(lo, hi);
  };
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(d + x);
    _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), four()));
    p0 = _mm_add_epi32(p0, step4);
    p1 = _mm_add_epi32(p1, step4);
    p2 = _mm_add_epi32(p2, step4);
    p3 = _mm_add_epi32(p3, step4);
  }
  if (x == n) return;
  // The pixels past the row's end have nothing added.
  const __m128i add =
      _mm_and_si128(four(), _mm_cmpgt_epi32(_mm_set1_epi32(n - x), _mm_setr_epi32(0, 1, 2, 3)));
  if (d + x + 4 <= frame_end) {
    __m128i* p = reinterpret_cast<__m128i*>(d + x);
    _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), add));
    return;
  }
  std::uint32_t last[4] = {};
  std::memcpy(last, d + x, static_cast<size_t>(n - x) * 4);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last),
                   _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(last)), add));
  std::memcpy(d + x, last, static_cast<size_t>(n - x) * 4);
}

#else

// Adds a row of colours starting at (r, g, b) and changing by the steps per pixel, capped at white.
void add_row(std::uint32_t* d, int n, float r, float g, float b, const float step[3]) {
  for (int x = 0; x < n; ++x) {
    const std::uint32_t px = d[x];
    const int ar = std::clamp(static_cast<int>(r + 0.5f), 0, 255);
    const int ag = std::clamp(static_cast<int>(g + 0.5f), 0, 255);
    const int ab = std::clamp(static_cast<int>(b + 0.5f), 0, 255);
    const int dr = std::min(255, static_cast<int>((px >> 16) & 0xFF) + ar);
    const int dg = std::min(255, static_cast<int>((px >> 8) & 0xFF) + ag);
    const int db = std::min(255, static_cast<int>(px & 0xFF) + ab);
    d[x] = (px & 0xFF000000u) | static_cast<std::uint32_t>(dr) << 16 | static_cast<std::uint32_t>(dg) << 8 |
           static_cast<std::uint32_t>(db);
    r += step[0];
    g += step[1];
    b += step[2];
  }
}

#endif

// A frame coordinate in sixteenths of a pixel, to the nearest (halves away from zero), held far outside the
// frame when it lies there.
inline std::int64_t sixteenths(float v) {
  const double t = std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v) * 16.0, -1e15, 1e15);
  return static_cast<std::int64_t>(t >= 0 ? t + 0.5 : t - 0.5);
}

// The rows of a shape inside every one of its edges, from y0 up to (not including) y1, and each sloped edge's
// bound on x along them; false when no row is left.
bool bound_rows(const Edge* e, int edges, std::int64_t y0, std::int64_t y1, TriangleRows& t) {
  // Each edge bounds x on one side in every row: at x = 0 of row y its function is e0, growing by `slope` a
  // pixel to the right and by 16 * dx a row down. An edge along a row bounds the rows instead.
  t.bounds = 0;
  const std::int64_t first = y0;
  for (int k = 0; k < edges; ++k) {
    const Edge& ed = e[k];
    const std::int64_t e0 = ed.at(8, 16 * first + 8) + ed.bias;
    const std::int64_t slope = -ed.dy * 16;
    if (slope > 0) {
      t.bound[t.bounds++].start(-e0, slope, -16 * ed.dx, true);
    } else if (slope < 0) {
      t.bound[t.bounds++].start(e0, -slope, 16 * ed.dx, false);
    } else if (ed.dx > 0) {
      // e0 + 16 dx k >= 0 from row first + k on.
      if (e0 < 0) y0 = std::max(y0, first + ceil_div(-e0, 16 * ed.dx));
    } else {
      // e0 + 16 dx k >= 0 up to row first + k.
      if (e0 < 0) return false;
      y1 = std::min(y1, first + floor_div(e0, -16 * ed.dx) + 1);
    }
  }
  if (y0 >= y1) return false;
  // The bounds were started at the box's first row; rows a flat edge cuts off are stepped over.
  for (std::int64_t k = first; k < y0; ++k)
    for (int b = 0; b < t.bounds; ++b) t.bound[b].next_row();
  t.y = static_cast<int>(y0);
  t.y_end = static_cast<int>(y1);
  return true;
}

// Sets up a triangle; false when it covers no row of the frame.
bool set_up(Pixels dst, PixelVertex v0, PixelVertex v1, PixelVertex v2, TriangleRows& t) {
  std::int64_t X[3] = {sixteenths(v0.x), sixteenths(v1.x), sixteenths(v2.x)};
  std::int64_t Y[3] = {sixteenths(v0.y), sixteenths(v1.y), sixteenths(v2.y)};
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(v1, v2);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  const std::int64_t lo_y = std::min({Y[0], Y[1], Y[2]}), hi_y = std::max({Y[0], Y[1], Y[2]});
  std::int64_t y0 = std::max<std::int64_t>(0, floor_div(lo_y, 16));
  std::int64_t y1 = std::min<std::int64_t>(dst.h, ceil_div(hi_y, 16) + 1);
  const std::int64_t lo_x = std::min({X[0], X[1], X[2]}), hi_x = std::max({X[0], X[1], X[2]});
  if (y0 >= y1 || hi_x < 0 || lo_x > 16 * static_cast<std::int64_t>(dst.w)) return false;
  // The edge opposite each corner: its function, over the area, is that corner's weight.
  const Edge e[3] = {edge(X[1], Y[1], X[2], Y[2]), edge(X[2], Y[2], X[0], Y[0]),
                     edge(X[0], Y[0], X[1], Y[1])};
  if (!bound_rows(e, 3, y0, y1, t)) return false;
  const PixelVertex* corner[3] = {&v0, &v1, &v2};
  float col[3][3];
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(corner[i]->a) / 255.0f;
    col[i][0] = static_cast<float>(corner[i]->r) * a;
    col[i][1] = static_cast<float>(corner[i]->g) * a;
    col[i][2] = static_cast<float>(corner[i]->b) * a;
  }
  // The colour plane is worked out at a pixel inside the triangle's box, so its small steps stay exact.
  t.ref_x = static_cast<int>(std::clamp<std::int64_t>(floor_div(lo_x, 16), 0, dst.w - 1));
  t.ref_y = t.y;
  const double inv = 1.0 / static_cast<double>(area);
  const std::int64_t cx = 16 * static_cast<std::int64_t>(t.ref_x) + 8,
                     cy = 16 * static_cast<std::int64_t>(t.ref_y) + 8;
  for (int k = 0; k < 3; ++k) {
    double at = 0, sx = 0, sy = 0;
    for (int i = 0; i < 3; ++i) {
      at += static_cast<double>(e[i].at(cx, cy)) * inv * col[i][k];
      sx += static_cast<double>(-e[i].dy * 16) * inv * col[i][k];
      sy += static_cast<double>(e[i].dx * 16) * inv * col[i][k];
    }
    t.colour[k] = static_cast<float>(at);
    t.step_x[k] = static_cast<float>(sx);
    t.step_y[k] = static_cast<float>(sy);
  }
  return true;
}

// The first and last pixel of a row anything was added to (first > last: none).
struct RowSpan {
  int first = 1 << 30, last = -1;
};

// Fills the triangle's rows from its next one up to (not including) row `until`; with `spans`, widens each
// filled row's span to take in what was added there.
void fill_rows(Pixels dst, TriangleRows& t, int until, RowSpan* spans = nullptr) {
  const int end = std::min(until, t.y_end);
#if defined(__SSE2__)
  // The colour plane in lanes B G R 0 and 16.16 fixed point, half a level up (see add_row).
  constexpr float kOne = 65536.0f;
  const __m128 at_ref =
      _mm_setr_ps((t.colour[2] + 0.5f) * kOne, (t.colour[1] + 0.5f) * kOne, (t.colour[0] + 0.5f) * kOne, 0);
  const __m128 right = _mm_setr_ps(t.step_x[2] * kOne, t.step_x[1] * kOne, t.step_x[0] * kOne, 0);
  const __m128 down = _mm_setr_ps(t.step_y[2] * kOne, t.step_y[1] * kOne, t.step_y[0] * kOne, 0);
  const __m128i step = _mm_cvtps_epi32(right);
  const std::uint32_t* frame_end = dst.px + static_cast<std::ptrdiff_t>(dst.h - 1) * dst.stride + dst.w;
#endif
  for (; t.y < end; ++t.y) {
    int xl = 0, xr = dst.w - 1;
    for (int b = 0; b < t.bounds; ++b) {
      RowBound& rb = t.bound[b];
      if (rb.left) {
        xl = std::max(xl, rb.q);
      } else {
        xr = std::min(xr, rb.q);
      }
      rb.next_row();
    }
    if (xl > xr) continue;
    if (spans != nullptr) {
      RowSpan& span = spans[t.y];
      span.first = std::min(span.first, xl);
      span.last = std::max(span.last, xr);
    }
    const float dx = static_cast<float>(xl - t.ref_x), dy = static_cast<float>(t.y - t.ref_y);
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(t.y) * dst.stride + xl;
#if defined(__SSE2__)
    const __m128 first =
        _mm_add_ps(_mm_add_ps(at_ref, _mm_mul_ps(right, _mm_set1_ps(dx))), _mm_mul_ps(down, _mm_set1_ps(dy)));
    add_row(d, xr - xl + 1, _mm_cvtps_epi32(first), step, frame_end);
#else
    add_row(d, xr - xl + 1, t.colour[0] + t.step_x[0] * dx + t.step_y[0] * dy,
            t.colour[1] + t.step_x[1] * dx + t.step_y[1] * dy,
            t.colour[2] + t.step_x[2] * dx + t.step_y[2] * dy, t.step_x);
#endif
  }
}

// A convex piece of soft light (a triangle, or a quad of ribbon) made ready for the half-resolution layer,
// whose rows are short and many: each sloped edge's bound on x is kept in 16.16 fixed point and stepped by a
// plain add a row, where the exact bounds of the frame's own triangles take a division's remainder. An edge
// two pieces share is worked out from its two ends alone, in the same order in both, so each pixel centre
// along it falls to exactly one of them.
struct PieceRows {
  static constexpr int kMaxEdges = 4;
  std::int64_t bound[kMaxEdges];  // the first pixel right of the edge, in 16.16 (its floor), this row
  std::int64_t step[kMaxEdges];   // and its change a row
  int lefts = 0, edges = 0;       // edges [0, lefts) bound x from the left, [lefts, edges) from the right
  int y = 0, y_end = 0;
  int ref_x = 0, ref_y = 0;
  float colour[3], step_x[3], step_y[3];
};

// The colour plane through three points, each with its colour (red, green, blue), worked out at the centre
// of pixel (ref_x, ref_y); false when the points lie on a line.
bool colour_plane(const double px[3], const double py[3], const float col[3][3], PieceRows& t) {
  const double det = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
  if (!(std::fabs(det) >= 1e-9)) return false;
  const double rx = t.ref_x + 0.5 - px[0], ry = t.ref_y + 0.5 - py[0], inv = 1.0 / det;
  for (int k = 0; k < 3; ++k) {
    const double d1 = col[1][k] - col[0][k], d2 = col[2][k] - col[0][k];
    const double gx = (d1 * (py[2] - py[0]) - d2 * (py[1] - py[0])) * inv;
    const double gy = (d2 * (px[1] - px[0]) - d1 * (px[2] - px[0])) * inv;
    t.colour[k] = static_cast<float>(col[0][k] + gx * rx + gy * ry);
    t.step_x[k] = static_cast<float>(gx);
    t.step_y[k] = static_cast<float>(gy);
  }
  return true;
}

// The rows and edge bounds of the convex shape with corners x[i], y[i] in turn around it (either way), in
// layer pixels, clipped to the layer's rows; false when it covers no row or is not convex.
bool piece_rows(Pixels layer, const double* x, const double* y, int n, PieceRows& t) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || std::fabs(x[i]) > 1e7 || std::fabs(y[i]) > 1e7)
      return false;
  double twice_area = 0;
  for (int i = 0; i < n; ++i) twice_area += x[i] * y[(i + 1) % n] - x[(i + 1) % n] * y[i];
  if (twice_area == 0) return false;
  const double turn = twice_area > 0 ? 1.0 : -1.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n, k = (i + 2) % n;
    if (turn * ((x[j] - x[i]) * (y[k] - y[j]) - (y[j] - y[i]) * (x[k] - x[j])) < 0) return false;
  }
  double lo_y = y[0], hi_y = y[0], lo_x = x[0], hi_x = x[0];
  for (int i = 1; i < n; ++i) {
    lo_y = std::min(lo_y, y[i]);
    hi_y = std::max(hi_y, y[i]);
    lo_x = std::min(lo_x, x[i]);
    hi_x = std::max(hi_x, x[i]);
  }
  // The rows whose centres lie in [lo_y, hi_y).
  const int y0 = std::max(0, static_cast<int>(std::ceil(lo_y - 0.5)));
  const int y1 = std::min(layer.h, static_cast<int>(std::ceil(hi_y - 0.5)));
  if (y0 >= y1 || hi_x < 0 || lo_x > layer.w) return false;
  // Wound with a positive area (clockwise on the screen), an edge going down bounds x from the right.
  std::int64_t bound[PieceRows::kMaxEdges], step[PieceRows::kMaxEdges];
  bool right[PieceRows::kMaxEdges];
  int edges = 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (std::fabs(y[j] - y[i]) < 1e-6) continue;  // along a row: the rows bound it
    // The edge from its upper end, so the pieces either side of it work it out alike.
    const bool down = y[j] > y[i];
    const double ax = down ? x[i] : x[j], ay = down ? y[i] : y[j];
    const double bx = down ? x[j] : x[i], by = down ? y[j] : y[i];
    const double slope = std::clamp((bx - ax) / (by - ay), -1e6, 1e6);
    // Pixel x lies right of the edge in row r when x + 0.5 >= the edge's x at r + 0.5: x >= ceil(that - 0.5).
    constexpr double kOne = 65536.0;
    const std::int64_t s = static_cast<std::int64_t>(std::floor(slope * kOne + 0.5));
    const std::int64_t at0 =
        static_cast<std::int64_t>(std::floor((ax + (0.5 - ay) * slope - 0.5) * kOne + 0.5));
    bound[edges] = at0 + s * y0 + 0xFFFF;
    step[edges] = s;
    right[edges] = (turn > 0) == down;
    ++edges;
  }
  t.edges = edges;
  t.lefts = 0;
  for (int k = 0; k < edges; ++k)
    if (!right[k]) {
      t.bound[t.lefts] = bound[k];
      t.step[t.lefts++] = step[k];
    }
  for (int k = 0, at = t.lefts; k < edges; ++k)
    if (right[k]) {
      t.bound[at] = bound[k];
      t.step[at++] = step[k];
    }
  t.y = y0;
  t.y_end = y1;
  t.ref_x = static_cast<int>(std::clamp(std::floor(lo_x), 0.0, static_cast<double>(layer.w - 1)));
  t.ref_y = y0;
  return true;
}

float premultiplied(std::uint8_t c, std::uint8_t a) {
  return static_cast<float>(c) * (static_cast<float>(a) / 255.0f);
}

// A triangle of soft light.
bool set_up_piece(Pixels layer, const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                  PieceRows& t) {
  const double x[3] = {a.x, b.x, c.x}, y[3] = {a.y, b.y, c.y};
  if (!piece_rows(layer, x, y, 3, t)) return false;
  const float col[3][3] = {{premultiplied(a.r, a.a), premultiplied(a.g, a.a), premultiplied(a.b, a.a)},
                           {premultiplied(b.r, b.a), premultiplied(b.g, b.a), premultiplied(b.b, b.a)},
                           {premultiplied(c.r, c.a), premultiplied(c.g, c.a), premultiplied(c.b, c.a)}};
  return colour_plane(x, y, col, t);
}

// A convex quad with corners a, b, c, d in turn around it, whose colour is a's and b's along a-b and c's and
// d's along c-d (a piece of ribbon between two of its points): the two triangles a b d and b c d in one, so
// each row is set up once. Its colour is the plane through a, b and the middle of c-d, which is the
// triangles' own where the two ends are parallel. False where it is not convex or covers no row.
bool set_up_piece_quad(Pixels layer, const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                       const PixelVertex& d, PieceRows& t) {
  const double x[4] = {a.x, b.x, c.x, d.x}, y[4] = {a.y, b.y, c.y, d.y};
  if (!piece_rows(layer, x, y, 4, t)) return false;
  const double px[3] = {a.x, b.x, 0.5 * (static_cast<double>(c.x) + d.x)};
  const double py[3] = {a.y, b.y, 0.5 * (static_cast<double>(c.y) + d.y)};
  const float near[3] = {premultiplied(a.r, a.a), premultiplied(a.g, a.a), premultiplied(a.b, a.a)};
  const float col[3][3] = {{near[0], near[1], near[2]},
                           {near[0], near[1], near[2]},
                           {premultiplied(c.r, c.a), premultiplied(c.g, c.a), premultiplied(c.b, c.a)}};
  return colour_plane(px, py, col, t);
}

// Fills the piece's rows from its next one up to (not including) row `until` of the layer, widening each
// filled row's span. The layer's rows have a margin past their ends, so a row's last few pixels are read and
// written four at a time.
void fill_rows(Pixels layer, PieceRows& t, int until, RowSpan* spans) {
  const int end = std::min(until, t.y_end);
  const int lefts = t.lefts, edges = t.edges;
#if defined(__SSE2__)
  constexpr float kOne = 65536.0f;
  const __m128 at_ref =
      _mm_setr_ps((t.colour[2] + 0.5f) * kOne, (t.colour[1] + 0.5f) * kOne, (t.colour[0] + 0.5f) * kOne, 0);
  const __m128 right = _mm_setr_ps(t.step_x[2] * kOne, t.step_x[1] * kOne, t.step_x[0] * kOne, 0);
  const __m128 down = _mm_setr_ps(t.step_y[2] * kOne, t.step_y[1] * kOne, t.step_y[0] * kOne, 0);
  const __m128i step = _mm_cvtps_epi32(right);
  const __m128i step4 = _mm_slli_epi32(step, 2);
  const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
#endif
  for (; t.y < end; ++t.y) {
    std::int64_t xl = 0, xr = layer.w - 1;
    for (int k = 0; k < lefts; ++k) {
      xl = std::max(xl, t.bound[k] >> 16);
      t.bound[k] += t.step[k];
    }
    for (int k = lefts; k < edges; ++k) {
      xr = std::min(xr, (t.bound[k] >> 16) - 1);
      t.bound[k] += t.step[k];
    }
    if (xl > xr) continue;
    const int l = static_cast<int>(xl), r = static_cast<int>(xr);
    RowSpan& span = spans[t.y];
    span.first = std::min(span.first, l);
    span.last = std::max(span.last, r);
    const float dx = static_cast<float>(l - t.ref_x), dy = static_cast<float>(t.y - t.ref_y);
    std::uint32_t* d = layer.px + static_cast<std::ptrdiff_t>(t.y) * layer.stride + l;
    const int n = r - l + 1;
#if defined(__SSE2__)
    const __m128i first = _mm_cvtps_epi32(_mm_add_ps(_mm_add_ps(at_ref, _mm_mul_ps(right, _mm_set1_ps(dx))),
                                                     _mm_mul_ps(down, _mm_set1_ps(dy))));
    __m128i p0 = first, p1 = _mm_add_epi32(p0, step), p2 = _mm_add_epi32(p1, step),
            p3 = _mm_add_epi32(p2, step);
    for (int x = 0; x < n; x += 4) {
      const __m128i lo = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
      const __m128i hi = _mm_packs_epi32(_mm_srai_epi32(p2, 16), _mm_srai_epi32(p3, 16));
      // The pixels past the row's end have nothing added.
      const __m128i add =
          _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_cmpgt_epi32(_mm_set1_epi32(n - x), lane));
      __m128i* p = reinterpret_cast<__m128i*>(d + x);
      _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), add));
      p0 = _mm_add_epi32(p0, step4);
      p1 = _mm_add_epi32(p1, step4);
      p2 = _mm_add_epi32(p2, step4);
      p3 = _mm_add_epi32(p3, step4);
    }
#else
    add_row(d, n, t.colour[0] + t.step_x[0] * dx + t.step_y[0] * dy,
            t.colour[1] + t.step_x[1] * dx + t.step_y[1] * dy,
            t.colour[2] + t.step_x[2] * dx + t.step_y[2] * dy, t.step_x);
#endif
  }
}

// Rows of the frame filled together: every triangle touching them adds its part while they are in the
// processor's cache, so a frame of thousands of long thin ribbons is walked through about once.
constexpr int kBandRows = 32;

// Fills the triangles ready[first, last) band by band: those touching a band add their rows there before the
// next band is begun.
template <typename Rows>
void fill_banded(Pixels dst, std::vector<Rows>& ready, int first, int last, RowSpan* spans) {
  if (first >= last || dst.h <= 0) return;
  const int bands = (dst.h + kBandRows - 1) / kBandRows;
  std::vector<int> starts(static_cast<size_t>(bands) + 1, 0), order(static_cast<size_t>(last - first));
  for (int i = first; i < last; ++i) ++starts[static_cast<size_t>(ready[i].y / kBandRows) + 1];
  for (int b = 0; b < bands; ++b) starts[b + 1] += starts[b];
  {
    std::vector<int> next(starts.begin(), starts.end() - 1);
    for (int i = first; i < last; ++i) order[static_cast<size_t>(next[ready[i].y / kBandRows]++)] = i;
  }
  std::vector<int> active;
  for (int b = 0; b < bands; ++b) {
    for (int k = starts[b]; k < starts[b + 1]; ++k) active.push_back(order[k]);
    const int until = std::min(dst.h, (b + 1) * kBandRows);
    for (size_t k = 0; k < active.size();) {
      Rows& t = ready[static_cast<size_t>(active[k])];
      fill_rows(dst, t, until, spans);
      if (t.y >= t.y_end) {
        active[k] = active.back();
        active.pop_back();
      } else {
        ++k;
      }
    }
  }
}

// Light added at half the frame's resolution, to be spread back over the frame: every pixel stands for two by
// two of the frame's. The rows have a clear margin of eight pixels each side and one row above and below, so
// a row's neighbours can always be read; each row keeps the span anything was added to.
struct HalfLayer {
  static constexpr int kMargin = 8;
  int w = 0, h = 0, stride = 0;
  std::vector<std::uint32_t> px;
  std::vector<RowSpan> spans;
  std::vector<std::uint32_t> mixed, spread;  // one row between rows, and that row made full width

  // Made ready, clear, for a frame of full_w x full_h.
  void start(int full_w, int full_h) {
    const int nw = (full_w + 1) / 2, nh = (full_h + 1) / 2;
    if (nw == w && nh == h) return;
    w = nw;
    h = nh;
    stride = w + 2 * kMargin;
    px.assign(static_cast<size_t>(h + 2) * static_cast<size_t>(stride), 0u);
    spans.assign(static_cast<size_t>(h), RowSpan{});
    mixed.assign(static_cast<size_t>(stride), 0u);
    spread.assign(2 * static_cast<size_t>(stride), 0u);
  }
  std::uint32_t* row(int y) { return px.data() + static_cast<std::ptrdiff_t>(y + 1) * stride + kMargin; }
  Pixels pixels() { return {row(0), w, h, stride}; }
  RowSpan span(int y) const { return y >= 0 && y < h ? spans[static_cast<size_t>(y)] : RowSpan{}; }
  // Clears what was added.
  void clear() {
    for (int y = 0; y < h; ++y) {
      RowSpan& s = spans[static_cast<size_t>(y)];
      if (s.first <= s.last) std::memset(row(y) + s.first, 0, static_cast<size_t>(s.last - s.first + 1) * 4);
      s = RowSpan{};
    }
  }
};

// Bytes averaged four at a time, rounded up.
inline std::uint32_t average_bytes(std::uint32_t a, std::uint32_t b) {
  return (a | b) - (((a ^ b) & 0xFEFEFEFEu) >> 1);
}
// Three quarters of `near` and a quarter of `far`, byte by byte.
inline std::uint32_t mostly(std::uint32_t near, std::uint32_t far) {
  return average_bytes(near, average_bytes(near, far));
}
// Bytes added four at a time, each capped at 255.
inline std::uint32_t add_bytes_capped(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t sum = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
  const std::uint32_t top = (a | b) & 0x80808080u, carry = (a & b & 0x80808080u) | (sum & top);
  return (sum | top) | ((carry >> 7) * 0xFFu);
}

// Adds the half layer's light to frame row `y`, spread smoothly: each frame pixel takes three quarters of the
// layer pixel it lies in and a quarter of the next one towards it, across and down.
void add_half_row(Pixels dst, HalfLayer& layer, int y) {
  const int j = y / 2, k = (y & 1) != 0 ? j + 1 : j - 1;
  const RowSpan a = layer.span(j), b = layer.span(k);
  const int first = std::min(a.first, b.first), last = std::max(a.last, b.last);
  if (first > last) return;
  const std::uint32_t* near = layer.row(j);
  const std::uint32_t* far = layer.row(k);
  std::uint32_t* m = layer.mixed.data() + HalfLayer::kMargin;
  // Layer pixels lo..hi make the frame's from 2 lo to 2 hi + 1; those past the span's neighbours are clear.
  const int lo = first - 1, hi = last + 1;
  int i = lo - 1;
#if defined(__SSE2__)
  for (; i + 4 <= hi + 2; i += 4) {
    const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(near + i));
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(far + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(m + i), _mm_avg_epu8(n, _mm_avg_epu8(n, f)));
  }
#endif
  for (; i <= hi + 1; ++i) m[i] = mostly(near[i], far[i]);
  // The row made full width: pixel 2 i leans to layer pixel i - 1, pixel 2 i + 1 to i + 1.
  std::uint32_t* out = layer.spread.data();  // frame pixel x at out[x - 2 lo]
  auto at = [&](int layer_x) { return out + 2 * static_cast<std::ptrdiff_t>(layer_x - lo); };
  i = lo;
#if defined(__SSE2__)
  for (; i + 4 <= hi + 1; i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i - 1));
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i + 1));
    const __m128i even = _mm_avg_epu8(c, _mm_avg_epu8(c, l)), odd = _mm_avg_epu8(c, _mm_avg_epu8(c, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at(i)), _mm_unpacklo_epi32(even, odd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at(i) + 4), _mm_unpackhi_epi32(even, odd));
  }
#endif
  for (; i <= hi; ++i) {
    at(i)[0] = mostly(m[i], m[i - 1]);
    at(i)[1] = mostly(m[i], m[i + 1]);
  }
  const int x0 = std::max(0, 2 * lo), x1 = std::min(dst.w, 2 * hi + 2);
  std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
  const std::uint32_t* s = out - 2 * static_cast<std::ptrdiff_t>(lo);
  int x = x0;
#if defined(__SSE2__)
  for (; x + 4 <= x1; x += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(d + x);
    _mm_storeu_si128(
        p, _mm_adds_epu8(_mm_loadu_si128(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x))));
  }
#endif
  for (; x < x1; ++x) d[x] = add_bytes_capped(d[x], s[x]);
}

}  // namespace

void AddTriangles(Pixels dst, const PixelVertex* v, int vertex_count, const int* indices, int index_count) {
  if (dst.px == nullptr || v == nullptr || indices == nullptr || dst.w <= 0 || dst.h <= 0) return;
  // Adding is capped at white and never takes away, so the order triangles are added in does not change the
  // picture: they are added band by band. The lists are kept from call to call (the game draws from one
  // thread), so a frame of trails allocates nothing.
  static std::vector<TriangleRows> ready;
  static std::vector<int> first_band_count, order, active;
  ready.clear();
  for (int i = 0; i + 2 < index_count; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertex_count || b >= vertex_count || c >= vertex_count) continue;
    TriangleRows t;
    if (set_up(dst, v[a], v[b], v[c], t)) ready.push_back(t);
  }
  const int bands = (dst.h + kBandRows - 1) / kBandRows;
  // The triangles in the order of the band they start in.
  first_band_count.assign(static_cast<size_t>(bands) + 1, 0);
  for (const TriangleRows& t : ready) ++first_band_count[static_cast<size_t>(t.y / kBandRows) + 1];
  for (int b = 0; b < bands; ++b) first_band_count[b + 1] += first_band_count[b];
  order.resize(ready.size());
  {
    std::vector<int> next(first_band_count.begin(), first_band_count.end() - 1);
    for (int i = 0; i < static_cast<int>(ready.size()); ++i) order[next[ready[i].y / kBandRows]++] = i;
  }
  active.clear();
  for (int b = 0; b < bands; ++b) {
    for (int k = first_band_count[b]; k < first_band_count[b + 1]; ++k) active.push_back(order[k]);
    const int until = std::min(dst.h, (b + 1) * kBandRows);
    for (size_t k = 0; k < active.size();) {
      TriangleRows& t = ready[static_cast<size_t>(active[k])];
      fill_rows(dst, t, until);
      if (t.y >= t.y_end) {
        active[k] = active.back();
        active.pop_back();
      } else {
        ++k;
      }
    }
  }
}

void FillPixels(Pixels dst, PixelRect r, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                std::uint8_t alpha) {
  if (dst.px == nullptr || alpha == 0) return;
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(dst.w, r.x + r.w), y1 = std::min(dst.h, r.y + r.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t colour = static_cast<std::uint32_t>(alpha) << 24 |
                               static_cast<std::uint32_t>(red) << 16 |
                               static_cast<std::uint32_t>(green) << 8 | blue;
  std::uint32_t row[kChunk];
  std::fill(row, row + kChunk, colour);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
    if (alpha == 255) {
      std::fill(d + x0, d + x1, colour);
    } else {
      for (int x = x0; x < x1; x += kChunk) blend_row(d + x, row, std::min(kChunk, x1 - x), PixelPaint{});
    }
  }
}

}  // namespace pixels

namespace pixels {

namespace {

// The rows a turned picture can touch, as BlitTurned works them out.
void turned_rows(const PixelTurn& t, int& top, int& bottom) {
  const double rad = t.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const double py = t.y + t.cy;
  double lo = 1e300, hi = -1e300;
  for (const double cx : {-t.cx, t.w - t.cx})
    for (const double cy : {-t.cy, t.h - t.cy}) {
      const double fy = py + cx * s + cy * c;
      lo = std::min(lo, fy);
      hi = std::max(hi, fy);
    }
  top = static_cast<int>(std::clamp(std::floor(lo), -1.0, 1e9));
  bottom = static_cast<int>(std::clamp(std::ceil(hi), -1.0, 1e9));
}

}  // namespace

struct BandedFrame::Recorded {
  enum class Kind : std::uint8_t { Blit, Turned, Fill, Triangles, HalfTriangles, Premultiplied };
  struct Command {
    Kind kind;
    int index;        // in the list of its kind
    int top, bottom;  // the rows it may touch
  };
  struct Blit {
    ConstPixels src;
    PixelRect from, to;
    PixelPaint paint;
    bool opaque;
  };
  struct Turned {
    ConstPixels src;
    PixelTurn turn;
    PixelPaint paint;
  };
  struct Fill {
    PixelRect r;
    std::uint8_t red, green, blue, alpha;
  };
  struct Triangles {
    int first = 0, last = 0;         // in `ready`
    std::vector<int> starts, order;  // the triangles by the band they start in
    std::vector<int> active;         // those begun and not yet finished
  };
  int w = 0, h = 0;
  std::vector<Command> commands;
  std::vector<Blit> blits;
  std::vector<Turned> turns;
  std::vector<Fill> fills;
  struct Placed {
    PremultipliedPicture pic;
    int x, y;
  };
  std::vector<Placed> premultiplied;
  std::vector<Triangles> triangles;
  std::vector<TriangleRows> ready;
  // Triangles worked out at half resolution, each batch into its own layer (kept from frame to frame).
  struct HalfBatch {
    int first = 0, last = 0;  // in `half_ready`
  };
  std::vector<HalfBatch> half_batches;
  std::vector<PieceRows> half_ready;
  std::vector<PixelVertex> halved;
  std::vector<HalfLayer> half_layers;
  std::vector<std::vector<int>> bands;  // for each band, the commands touching it in their order

  void add(Kind kind, int index, int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, h);
    if (top < bottom) commands.push_back({kind, index, top, bottom});
  }

  // The columns a copy or fill paints, within the frame, and whether it paints every pixel there with
  // opaque pixels whatever was under them (so whatever was drawn there before it is never seen).
  struct Columns {
    int left = 0, right = 0;
    bool covers = false;
  };
  Columns columns(const Command& c) const {
    Columns k;
    PixelRect area;
    if (c.kind == Kind::Blit) {
      const Blit& b = blits[static_cast<size_t>(c.index)];
      area = b.to;
      // Copied, not blended: at its own size, lying whole inside its picture.
      k.covers = b.opaque && b.paint.plain() && b.from.w == b.to.w && b.from.h == b.to.h && b.from.x >= 0 &&
                 b.from.y >= 0 && b.from.w > 0 && b.from.h > 0 && b.from.x + b.from.w <= b.src.w &&
                 b.from.y + b.from.h <= b.src.h;
    } else if (c.kind == Kind::Fill) {
      const Fill& f = fills[static_cast<size_t>(c.index)];
      area = f.r;
      k.covers = f.alpha == 255;
    } else if (c.kind == Kind::Premultiplied) {
      const Placed& p = premultiplied[static_cast<size_t>(c.index)];
      area = {p.x, p.y, p.pic.w, p.pic.h};
    } else {
      return k;
    }
    k.left = std::max(0, area.x);
    k.right = std::min(w, area.x + area.w);
    k.covers = k.covers && k.left < k.right;
    return k;
  }

  // A rectangle of frame pixels, [left, right) x [top, bottom).
  struct Area {
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  // The frame's pixels of an area, as a frame of their own.
  static Pixels view(Pixels dst, const Area& a) {
    return {dst.px + static_cast<std::ptrdiff_t>(a.top) * dst.stride + a.left, a.right - a.left,
            a.bottom - a.top, dst.stride};
  }
  std::vector<Area> covers;  // of the band being drawn, those of the commands after the one at hand
  std::vector<Area> pieces;  // of the band's copies and fills, the parts left to draw
  std::vector<int> piece_begin, piece_end;  // for each command of the band, its pieces
  std::vector<int> row_cuts;
  std::vector<const Area*> over;

  // Works out the pieces of the copies, fills and premultiplied pictures of the band of rows [y0, y1): each
  // is drawn only where no opaque copy or fill recorded after it paints over it. The band's other commands
  // are drawn whole.
  void visible_pieces(const std::vector<int>& in_band, int y0, int y1) {
    covers.clear();
    pieces.clear();
    piece_begin.resize(in_band.size());
    piece_end.resize(in_band.size());
    // Walked from the last command back, so the covers met so far are those drawn after it.
    for (size_t n = in_band.size(); n-- > 0;) {
      const Command& c = commands[static_cast<size_t>(in_band[n])];
      const Columns cols = columns(c);
      const Area whole{cols.left, cols.right, std::max(c.top, y0), std::min(c.bottom, y1)};
      piece_begin[n] = static_cast<int>(pieces.size());
      if ((c.kind == Kind::Blit || c.kind == Kind::Fill || c.kind == Kind::Premultiplied) &&
          whole.left < whole.right && whole.top < whole.bottom)
        add_pieces(whole);
      piece_end[n] = static_cast<int>(pieces.size());
      if (cols.covers && whole.top < whole.bottom) covers.push_back(whole);
    }
  }

  // The parts of `whole` no cover reaches, as rectangles: the rows are cut where a cover begins or ends, and
  // each run of rows keeps the columns between the covers over all of it.
  void add_pieces(const Area& whole) {
    over.clear();
    for (const Area& k : covers)
      if (k.left < whole.right && k.right > whole.left && k.top < whole.bottom && k.bottom > whole.top)
        over.push_back(&k);
    if (over.empty()) {
      pieces.push_back(whole);
      return;
    }
    row_cuts.clear();
    row_cuts.push_back(whole.top);
    row_cuts.push_back(whole.bottom);
    for (const Area* k : over) {
      if (k->top > whole.top) row_cuts.push_back(k->top);
      if (k->bottom < whole.bottom) row_cuts.push_back(k->bottom);
    }
    std::sort(row_cuts.begin(), row_cuts.end());
    row_cuts.erase(std::unique(row_cuts.begin(), row_cuts.end()), row_cuts.end());
    std::sort(over.begin(), over.end(), [](const Area* a, const Area* b) { return a->left < b->left; });
    for (size_t r = 0; r + 1 < row_cuts.size(); ++r) {
      const int top = row_cuts[r], bottom = row_cuts[r + 1];
      int x = whole.left;
      for (const Area* k : over) {
        if (k->top > top || k->bottom < bottom) continue;  // not over these rows
        if (k->left > x) pieces.push_back({x, std::min(k->left, whole.right), top, bottom});
        x = std::max(x, k->right);
        if (x >= whole.right) break;
      }
      if (x < whole.right) pieces.push_back({x, whole.right, top, bottom});
    }
  }
};

BandedFrame::BandedFrame() : rec_(std::make_unique<Recorded>()) {}
BandedFrame::~BandedFrame() = default;

void BandedFrame::start(int w, int h) {
  Recorded& r = *rec_;
  r.w = std::max(0, w);
  r.h = std::max(0, h);
  r.commands.clear();
  r.blits.clear();
  r.turns.clear();
  r.fills.clear();
  r.premultiplied.clear();
  r.triangles.clear();
  r.ready.clear();
  r.half_batches.clear();
  r.half_ready.clear();
}

bool BandedFrame::empty() const {
  return rec_->commands.empty();
}

void BandedFrame::blit(ConstPixels src, PixelRect from, PixelRect to, PixelPaint paint, bool opaque) {
  Recorded& r = *rec_;
  if (src.px == nullptr || to.w <= 0 || to.h <= 0) return;
  r.blits.push_back({src, from, to, paint, opaque});
  r.add(Recorded::Kind::Blit, static_cast<int>(r.blits.size()) - 1, to.y, to.y + to.h);
}

void BandedFrame::turned(ConstPixels src, const PixelTurn& turn, PixelPaint paint) {
  Recorded& r = *rec_;
  if (src.px == nullptr || turn.w <= 0 || turn.h <= 0) return;
  int top = 0, bottom = 0;
  turned_rows(turn, top, bottom);
  r.turns.push_back({src, turn, paint});
  r.add(Recorded::Kind::Turned, static_cast<int>(r.turns.size()) - 1, top, bottom + 1);
}

void BandedFrame::fill(PixelRect rect, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       std::uint8_t alpha) {
  Recorded& r = *rec_;
  if (alpha == 0 || rect.w <= 0 || rect.h <= 0) return;
  r.fills.push_back({rect, red, green, blue, alpha});
  r.add(Recorded::Kind::Fill, static_cast<int>(r.fills.size()) - 1, rect.y, rect.y + rect.h);
}

void BandedFrame::blit_premultiplied(const PremultipliedPicture& pic, int x, int y) {
  Recorded& r = *rec_;
  if (pic.px == nullptr || pic.w <= 0 || pic.h <= 0) return;
  r.premultiplied.push_back({pic, x, y});
  r.add(Recorded::Kind::Premultiplied, static_cast<int>(r.premultiplied.size()) - 1, y, y + pic.h);
}

void BandedFrame::add_triangles(const PixelVertex* v, int vertex_count, const int* indices, int index_count) {
  Recorded& r = *rec_;
  if (v == nullptr || indices == nullptr || r.w <= 0 || r.h <= 0) return;
  const Pixels frame{nullptr, r.w, r.h, r.w};
  Recorded::Triangles batch;
  batch.first = static_cast<int>(r.ready.size());
  int top = r.h, bottom = 0;
  for (int i = 0; i + 2 < index_count; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertex_count || b >= vertex_count || c >= vertex_count) continue;
    TriangleRows t;
    if (!set_up(frame, v[a], v[b], v[c], t)) continue;
    top = std::min(top, t.y);
    bottom = std::max(bottom, t.y_end);
    r.ready.push_back(t);
  }
  batch.last = static_cast<int>(r.ready.size());
  if (batch.first == batch.last) return;
  r.triangles.push_back(std::move(batch));
  r.add(Recorded::Kind::Triangles, static_cast<int>(r.triangles.size()) - 1, top, bottom);
}

void BandedFrame::add_triangles_at_half_resolution(const PixelVertex* v, int vertex_count, const int* indices,
                                                   int index_count) {
  Recorded& r = *rec_;
  if (v == nullptr || indices == nullptr || vertex_count <= 0 || r.w <= 0 || r.h <= 0) return;
  // A layer pixel's centre lies where four frame pixels meet: frame point p is layer point p / 2.
  r.halved.resize(static_cast<size_t>(vertex_count));
  for (int i = 0; i < vertex_count; ++i) {
    r.halved[static_cast<size_t>(i)] = v[i];
    r.halved[static_cast<size_t>(i)].x = v[i].x * 0.5f;
    r.halved[static_cast<size_t>(i)].y = v[i].y * 0.5f;
  }
  const Pixels layer{nullptr, (r.w + 1) / 2, (r.h + 1) / 2, 0};
  Recorded::HalfBatch batch;
  batch.first = static_cast<int>(r.half_ready.size());
  int top = layer.h, bottom = 0;
  auto valid = [&](int k) { return k >= 0 && k < vertex_count; };
  auto same_colour = [](const PixelVertex& p, const PixelVertex& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  };
  for (int i = 0; i + 2 < index_count; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    PieceRows t;
    // Two triangles a b c and b d c of a ribbon, each end one colour: set up as one quad a b d c.
    if (i + 5 < index_count && indices[i + 3] == b && indices[i + 5] == c && valid(indices[i + 4])) {
      const PixelVertex& d = r.halved[indices[i + 4]];
      // A piece wholly beside the layer (most of a long trail whose shot is near an edge) is passed over at
      // once, both its triangles.
      const PixelVertex* corner[4] = {&r.halved[a], &r.halved[b], &r.halved[c], &d};
      bool left = true, right = true, above = true, below = true;
      for (const PixelVertex* p : corner) {
        left = left && p->x < -1.0f;
        right = right && p->x > static_cast<float>(layer.w) + 1.0f;
        above = above && p->y < -1.0f;
        below = below && p->y > static_cast<float>(layer.h) + 1.0f;
      }
      if (left || right || above || below) {
        i += 3;
        continue;
      }
      if (same_colour(r.halved[a], r.halved[b]) && same_colour(r.halved[c], d) &&
          set_up_piece_quad(layer, r.halved[a], r.halved[b], d, r.halved[c], t)) {
        i += 3;
        top = std::min(top, t.y);
        bottom = std::max(bottom, t.y_end);
        r.half_ready.push_back(t);
        continue;
      }
    }
    if (!set_up_piece(layer, r.halved[a], r.halved[b], r.halved[c], t)) continue;
    top = std::min(top, t.y);
    bottom = std::max(bottom, t.y_end);
    r.half_ready.push_back(t);
  }
  batch.last = static_cast<int>(r.half_ready.size());
  if (batch.first == batch.last) return;
  r.half_batches.push_back(batch);
  // A layer row spreads over the two frame rows it stands for and one each side.
  r.add(Recorded::Kind::HalfTriangles, static_cast<int>(r.half_batches.size()) - 1, 2 * top - 1,
        2 * bottom + 1);
}

void BandedFrame::draw(Pixels dst) {
  Recorded& r = *rec_;
  if (dst.px == nullptr || dst.w != r.w || dst.h != r.h) {
    start(r.w, r.h);
    return;
  }
  const int bands = (r.h + kBandRows - 1) / kBandRows;
  if (static_cast<int>(r.bands.size()) < bands) r.bands.resize(static_cast<size_t>(bands));
  for (int b = 0; b < bands; ++b) r.bands[static_cast<size_t>(b)].clear();
  for (int i = 0; i < static_cast<int>(r.commands.size()); ++i) {
    const Recorded::Command& c = r.commands[static_cast<size_t>(i)];
    for (int b = c.top / kBandRows; b <= (c.bottom - 1) / kBandRows; ++b)
      r.bands[static_cast<size_t>(b)].push_back(i);
  }
  for (Recorded::Triangles& t : r.triangles) {
    t.starts.assign(static_cast<size_t>(bands) + 1, 0);
    for (int i = t.first; i < t.last; ++i) ++t.starts[static_cast<size_t>(r.ready[i].y / kBandRows) + 1];
    for (int b = 0; b < bands; ++b) t.starts[b + 1] += t.starts[b];
    t.order.resize(static_cast<size_t>(t.last - t.first));
    std::vector<int> next(t.starts.begin(), t.starts.end() - 1);
    for (int i = t.first; i < t.last; ++i) t.order[static_cast<size_t>(next[r.ready[i].y / kBandRows]++)] = i;
    t.active.clear();
  }
  if (r.half_layers.size() < r.half_batches.size()) r.half_layers.resize(r.half_batches.size());
  for (size_t i = 0; i < r.half_batches.size(); ++i) {
    HalfLayer& layer = r.half_layers[i];
    layer.start(r.w, r.h);
    fill_banded(layer.pixels(), r.half_ready, r.half_batches[i].first, r.half_batches[i].last,
                layer.spans.data());
  }
  for (int b = 0; b < bands; ++b) {
    const int y0 = b * kBandRows, y1 = std::min(r.h, y0 + kBandRows);
    const Pixels band{dst.px + static_cast<std::ptrdiff_t>(y0) * dst.stride, dst.w, y1 - y0, dst.stride};
    const std::vector<int>& in_band = r.bands[static_cast<size_t>(b)];
    r.visible_pieces(in_band, y0, y1);
    for (size_t n = 0; n < in_band.size(); ++n) {
      const int i = in_band[n];
      const Recorded::Command& c = r.commands[static_cast<size_t>(i)];
      switch (c.kind) {
        case Recorded::Kind::Blit: {
          const Recorded::Blit& k = r.blits[static_cast<size_t>(c.index)];
          for (int p = r.piece_begin[n]; p < r.piece_end[n]; ++p) {
            const Recorded::Area& a = r.pieces[static_cast<size_t>(p)];
            PixelRect to = k.to;
            to.x -= a.left;
            to.y -= a.top;
            BlitPicture(r.view(dst, a), k.src, k.from, to, k.paint, k.opaque);
          }
          break;
        }
        case Recorded::Kind::Turned: {
          const Recorded::Turned& k = r.turns[static_cast<size_t>(c.index)];
          PixelTurn turn = k.turn;
          turn.y -= y0;
          BlitTurned(band, k.src, turn, k.paint);
          break;
        }
        case Recorded::Kind::Premultiplied: {
          const Recorded::Placed& k = r.premultiplied[static_cast<size_t>(c.index)];
          for (int p = r.piece_begin[n]; p < r.piece_end[n]; ++p) {
            const Recorded::Area& a = r.pieces[static_cast<size_t>(p)];
            BlitPremultiplied(r.view(dst, a), k.pic, k.x - a.left, k.y - a.top);
          }
          break;
        }
        case Recorded::Kind::Fill: {
          const Recorded::Fill& k = r.fills[static_cast<size_t>(c.index)];
          for (int p = r.piece_begin[n]; p < r.piece_end[n]; ++p) {
            const Recorded::Area& a = r.pieces[static_cast<size_t>(p)];
            PixelRect rect = k.r;
            rect.x -= a.left;
            rect.y -= a.top;
            FillPixels(r.view(dst, a), rect, k.red, k.green, k.blue, k.alpha);
          }
          break;
        }
        case Recorded::Kind::Triangles: {
          Recorded::Triangles& t = r.triangles[static_cast<size_t>(c.index)];
          for (int k = t.starts[b]; k < t.starts[b + 1]; ++k)
            t.active.push_back(t.order[static_cast<size_t>(k)]);
          for (size_t k = 0; k < t.active.size();) {
            TriangleRows& tr = r.ready[static_cast<size_t>(t.active[k])];
            fill_rows(dst, tr, y1);
            if (tr.y >= tr.y_end) {
              t.active[k] = t.active.back();
              t.active.pop_back();
            } else {
              ++k;
            }
          }
          break;
        }
        case Recorded::Kind::HalfTriangles: {
          HalfLayer& layer = r.half_layers[static_cast<size_t>(c.index)];
          for (int y = std::max(y0, c.top); y < std::min(y1, c.bottom); ++y) add_half_row(dst, layer, y);
          break;
        }
      }
    }
  }
  for (size_t i = 0; i < r.half_batches.size(); ++i) r.half_layers[i].clear();
  start(r.w, r.h);
}

}  // namespace pixels
