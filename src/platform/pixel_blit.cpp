// The copy, blend and fill loops of the software frame; four pixels at a time where the processor has SSE2.
#include "platform/pixel_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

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

// A row of source pixels over a row of frame pixels.
void blend_row(std::uint32_t* d, const std::uint32_t* s, int n, const PixelPaint& p) {
  const bool plain = p.plain();
  int i = 0;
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
  std::uint32_t row[kChunk];
  for (int y = y0; y < y1; ++y) {
    const int sy = from.y + std::min(from.h - 1, static_cast<int>(((y - to.y) * step_y + step_y / 2) >> 16));
    const std::uint32_t* srow = src.px + static_cast<std::ptrdiff_t>(sy) * src.stride + from.x;
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
    for (int x = x0; x < x1; x += kChunk) {
      const int n = std::min(kChunk, x1 - x);
      std::int64_t fx = (x - to.x) * step_x + step_x / 2;
      for (int i = 0; i < n; ++i, fx += step_x)
        row[i] = srow[std::min(from.w - 1, static_cast<int>(fx >> 16))];
      blend_row(d + x, row, n, paint);
    }
  }
}

void BlitTurned(Pixels dst, ConstPixels src, const PixelTurn& t, PixelPaint paint) {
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
  std::uint32_t row[kChunk];
  for (int y = y0; y < y1; ++y) {
    const double qy = y + 0.5 - py;
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
    for (int x = x0; x < x1; x += kChunk) {
      const int n = std::min(kChunk, x1 - x);
      for (int i = 0; i < n; ++i) {
        // Back from the frame into the rectangle: turned the other way about the pivot.
        const double qx = x + i + 0.5 - px;
        const double rx = qx * c + qy * s + t.cx, ry = -qx * s + qy * c + t.cy;
        if (rx < 0 || ry < 0 || rx >= t.w || ry >= t.h) {
          row[i] = 0;  // outside the picture: clear
          continue;
        }
        int u = std::min(src.w - 1, static_cast<int>(rx * ku)),
            v = std::min(src.h - 1, static_cast<int>(ry * kv));
        if (t.mirror_x) u = src.w - 1 - u;
        if (t.mirror_y) v = src.h - 1 - v;
        row[i] = src.px[static_cast<std::ptrdiff_t>(v) * src.stride + u];
      }
      blend_row(d + x, row, n, paint);
    }
  }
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

inline std::uint32_t add_capped(std::uint32_t d, int r, int g, int b) {
  const int dr = std::min(255, static_cast<int>((d >> 16) & 0xFF) + r);
  const int dg = std::min(255, static_cast<int>((d >> 8) & 0xFF) + g);
  const int db = std::min(255, static_cast<int>(d & 0xFF) + b);
  return 0xFF000000u | static_cast<std::uint32_t>(dr) << 16 | static_cast<std::uint32_t>(dg) << 8 |
         static_cast<std::uint32_t>(db);
}

void add_triangle(Pixels dst, PixelVertex v0, PixelVertex v1, PixelVertex v2) {
  std::int64_t X[3] = {std::llround(v0.x * 16.0), std::llround(v1.x * 16.0), std::llround(v2.x * 16.0)};
  std::int64_t Y[3] = {std::llround(v0.y * 16.0), std::llround(v1.y * 16.0), std::llround(v2.y * 16.0)};
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v1, v2);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  // The edge opposite each corner: its function, over the area, is that corner's weight.
  const Edge e[3] = {edge(X[1], Y[1], X[2], Y[2]), edge(X[2], Y[2], X[0], Y[0]),
                     edge(X[0], Y[0], X[1], Y[1])};
  const PixelVertex* corner[3] = {&v0, &v1, &v2};
  float col[3][3];
  for (int i = 0; i < 3; ++i) {
    const float a = corner[i]->a / 255.0f;
    col[i][0] = corner[i]->r * a;
    col[i][1] = corner[i]->g * a;
    col[i][2] = corner[i]->b * a;
  }
  const float inv = 1.0f / static_cast<float>(area);
  float step[3];  // colour change per pixel to the right
  for (int k = 0; k < 3; ++k) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += static_cast<float>(-e[i].dy * 16) * col[i][k];
    step[k] = sum * inv;
  }
  const std::int64_t lo_y = std::min({Y[0], Y[1], Y[2]}), hi_y = std::max({Y[0], Y[1], Y[2]});
  const std::int64_t y0 = std::max<std::int64_t>(0, floor_div(lo_y, 16));
  const std::int64_t y1 = std::min<std::int64_t>(dst.h, ceil_div(hi_y, 16) + 1);
  for (std::int64_t y = y0; y < y1; ++y) {
    const std::int64_t cy = 16 * y + 8;
    // The pixels of this row inside all three edges: each edge bounds x on one side.
    std::int64_t xl = 0, xr = dst.w - 1;
    for (const Edge& ed : e) {
      const std::int64_t e0 = ed.at(8, cy) + ed.bias;  // at x = 0
      const std::int64_t slope = -ed.dy * 16;          // per pixel
      if (slope > 0) {
        xl = std::max(xl, ceil_div(-e0, slope));
      } else if (slope < 0) {
        xr = std::min(xr, floor_div(e0, -slope));
      } else if (e0 < 0) {
        xr = -1;
      }
    }
    if (xl > xr) continue;
    float cr = 0, cg = 0, cb = 0;
    const std::int64_t cx = 16 * xl + 8;
    for (int i = 0; i < 3; ++i) {
      const float w = static_cast<float>(e[i].at(cx, cy)) * inv;
      cr += w * col[i][0];
      cg += w * col[i][1];
      cb += w * col[i][2];
    }
    std::uint32_t* d = dst.px + static_cast<std::ptrdiff_t>(y) * dst.stride;
    for (std::int64_t x = xl; x <= xr; ++x) {
      d[x] = add_capped(d[x], static_cast<int>(cr + 0.5f), static_cast<int>(cg + 0.5f),
                        static_cast<int>(cb + 0.5f));
      cr += step[0];
      cg += step[1];
      cb += step[2];
    }
  }
}

}  // namespace

void AddTriangles(Pixels dst, const PixelVertex* v, int vertex_count, const int* indices, int index_count) {
  if (dst.px == nullptr || v == nullptr || indices == nullptr) return;
  for (int i = 0; i + 2 < index_count; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertex_count || b >= vertex_count || c >= vertex_count) continue;
    add_triangle(dst, v[a], v[b], v[c]);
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

}  // namespace platform
