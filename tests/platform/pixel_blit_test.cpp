// Pictures drawn straight into a frame: blended and copied as SDL's blend mode would, tinted, faded and
// white, scaled by the nearest pixel, and clipped to the frame.
#include "pixels/pixel_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using pixels::PixelPaint;
using pixels::PixelRect;

std::uint32_t argb(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// The blend worked out in reals: colour = src * a + dst * (1 - a), the frame opaque.
std::uint32_t expected(std::uint32_t s, std::uint32_t d, const pixels::PixelPaint& p) {
  const double a = ((s >> 24) / 255.0) * (p.alpha / 255.0);
  auto ch = [&](int shift, int tint) {
    const double sc = p.white ? 255.0 : ((s >> shift) & 0xFF) * (tint / 255.0);
    return static_cast<std::uint32_t>(std::lround(sc * a + ((d >> shift) & 0xFF) * (1 - a)));
  };
  return 0xFF000000u | ch(16, p.r) << 16 | ch(8, p.g) << 8 | ch(0, p.b);
}

int channel_gap(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16, 24})
    most = std::max(most,
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

struct Frame {
  int w, h;
  std::vector<std::uint32_t> px;
  Frame(int ww, int hh) : w(ww), h(hh), px(static_cast<size_t>(ww * hh)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[static_cast<size_t>(y * w + x)] = argb(255, x * 9 & 255, y * 13 & 255, 77);
  }
  pixels::Pixels view() { return {px.data(), w, h, w}; }
};

// A picture with every kind of alpha, padded rows like a surface's.
struct Pic {
  int w, h, stride;
  std::vector<std::uint32_t> px;
  Pic(int ww, int hh) : w(ww), h(hh), stride(ww + 3), px(static_cast<size_t>((ww + 3) * hh), 0xDEADBEEFu) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int a = (x + y) % 4 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : (x * 37 + y * 11) & 255;
        px[static_cast<size_t>(y * stride + x)] = argb(a, (x * 29) & 255, (y * 41) & 255, (x ^ y) * 7 & 255);
      }
  }
  pixels::ConstPixels view() const { return {px.data(), w, h, stride}; }
  std::uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * stride + x)]; }
};

TEST(PixelBlit, BlendsTintsFadesAndWhitensLikeTheBlendFormulaAndClipsToTheFrame) {
  const Pic pic(24, 20);
  const struct {
    const char* what;
    pixels::PixelRect from, to;
    pixels::PixelPaint paint;
  } cases[] = {
      {"plain, whole", {0, 0, 24, 20}, {5, 6, 24, 20}, {}},
      {"a part from the middle", {7, 3, 9, 11}, {30, 2, 9, 11}, {}},
      {"tinted", {0, 0, 24, 20}, {1, 1, 24, 20}, {200, 90, 10, 255, false}},
      {"faded", {0, 0, 24, 20}, {1, 1, 24, 20}, {255, 255, 255, 100, false}},
      {"white silhouette at half", {0, 0, 24, 20}, {1, 1, 24, 20}, {255, 255, 255, 128, true}},
      {"over the left and top edges", {0, 0, 24, 20}, {-10, -7, 24, 20}, {}},
      {"over the right and bottom edges", {0, 0, 24, 20}, {30, 25, 24, 20}, {}},
      {"twice as large", {0, 0, 24, 20}, {2, 3, 48, 40}, {}},
      {"half as large, tinted", {0, 0, 24, 20}, {2, 3, 12, 10}, {10, 250, 120, 200, false}},
      {"a part twice as large, clipped", {4, 4, 8, 8}, {40, 30, 16, 16}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame before(50, 40), after(50, 40);
    pixels::BlitPicture(after.view(), pic.view(), c.from, c.to, c.paint, false);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) {
        const std::uint32_t d = before.px[static_cast<size_t>(y * 50 + x)];
        std::uint32_t want = d;
        if (x >= c.to.x && x < c.to.x + c.to.w && y >= c.to.y && y < c.to.y + c.to.h) {
          // The picture pixel under the frame pixel's centre.
          const int sx = c.from.x + (2 * (x - c.to.x) + 1) * c.from.w / (2 * c.to.w);
          const int sy = c.from.y + (2 * (y - c.to.y) + 1) * c.from.h / (2 * c.to.h);
          want = expected(pic.at(sx, sy), d, c.paint);
        }
        ASSERT_LE(channel_gap(after.px[static_cast<size_t>(y * 50 + x)], want), 1) << "at " << x << "," << y;
      }
  }
}

TEST(PixelBlit, RowsOfEveryWidthBlendToTheSameBytesPixelByPixel) {
  // However a row is split into runs of eight, four and single pixels, each pixel ends as the rounded
  // integer blend: the paint applied first (each channel times its factor / 255, rounded), then
  // colour = (src * a + dst * (255 - a)) / 255, rounded.
  auto div255 = [](std::uint32_t x) { return (x + 127) / 255; };
  auto exact = [&](std::uint32_t s, std::uint32_t d, const PixelPaint& p) {
    const std::uint32_t a = div255((s >> 24) * p.alpha);
    std::uint32_t out = 0xFF000000u;
    const int tints[3] = {p.b, p.g, p.r};
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t sc = p.white ? 255u : div255(((s >> (8 * c)) & 0xFFu) * tints[c]);
      out |= div255(sc * a + ((d >> (8 * c)) & 0xFFu) * (255 - a)) << (8 * c);
    }
    return out;
  };
  const Pic pic(41, 3);
  const PixelPaint paints[] = {{}, {200, 90, 10, 170, false}, {255, 255, 255, 128, true}};
  for (const PixelPaint& paint : paints)
    for (int width = 1; width <= 41; ++width) {
      SCOPED_TRACE(std::to_string(width) + " pixels, paint alpha " + std::to_string(paint.alpha));
      Frame before(44, 3), after(44, 3);
      pixels::BlitPicture(after.view(), pic.view(), {0, 0, width, 3}, {2, 0, width, 3}, paint, false);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 44; ++x) {
          const std::uint32_t d = before.px[static_cast<size_t>(y * 44 + x)];
          const std::uint32_t want = x >= 2 && x < 2 + width ? exact(pic.at(x - 2, y), d, paint) : d;
          ASSERT_EQ(after.px[static_cast<size_t>(y * 44 + x)], want) << x << "," << y;
        }
    }
}

TEST(PixelBlit, AnOpaquePartIsCopiedExactlyAndNothingOutsideTheTargetChanges) {
  Pic pic(16, 16);
  for (auto& p : pic.px) p |= 0xFF000000u;
  Frame f(20, 20);
  const Frame before = f;
  pixels::BlitPicture(f.view(), pic.view(), {2, 3, 10, 8}, {-4, 15, 10, 8}, {}, true);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x < 6 && y >= 15;
      const std::uint32_t want =
          inside ? pic.at(x + 4 + 2, y - 15 + 3) : before.px[static_cast<size_t>(y * 20 + x)];
      ASSERT_EQ(f.px[static_cast<size_t>(y * 20 + x)], want) << x << "," << y;
    }
}

TEST(PixelBlit, NothingHappensForEmptyOrOutsideTargetsAndPartsBeyondThePicture) {
  const Pic pic(8, 8);
  const pixels::PixelRect whole{0, 0, 8, 8};
  const pixels::PixelRect targets[] = {{0, 0, 0, 5}, {60, 0, 8, 8}, {0, -8, 8, 8}, {-8, 3, 8, 8}};
  for (const pixels::PixelRect& to : targets) {
    Frame f(10, 10);
    const Frame before = f;
    pixels::BlitPicture(f.view(), pic.view(), whole, to, {}, false);
    EXPECT_EQ(f.px, before.px);
  }
  Frame f(10, 10);
  const Frame before = f;
  pixels::BlitPicture(f.view(), pic.view(), {-1, 0, 4, 4}, {0, 0, 4, 4}, {}, false);
  pixels::BlitPicture(f.view(), pic.view(), {9, 0, 4, 4}, {0, 0, 4, 4}, {}, false);
  EXPECT_EQ(f.px, before.px);
}

TEST(PixelBlit, TurnedPicturesLandWhereSdlPutsThemMirroredAndTurned) {
  // A picture of distinct opaque pixels turned about its own top left corner by quarter turns lands exactly.
  Pic pic(6, 4);
  for (auto& p : pic.px) p |= 0xFF000000u;
  const struct {
    double angle;
    bool mirror;
    int (*to_x)(int u, int v);
    int (*to_y)(int u, int v);
  } cases[] = {
      {0, false, [](int u, int) { return 20 + u; }, [](int, int v) { return 20 + v; }},
      {90, false, [](int, int v) { return 20 - 1 - v; }, [](int u, int) { return 20 + u; }},
      {180, false, [](int u, int) { return 20 - 1 - u; }, [](int, int v) { return 20 - 1 - v; }},
      {-90, false, [](int, int v) { return 20 + v; }, [](int u, int) { return 20 - 1 - u; }},
      {0, true, [](int u, int) { return 20 + 5 - u; }, [](int, int v) { return 20 + v; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + (c.mirror ? " mirrored" : ""));
    Frame f(40, 40);
    pixels::PixelTurn t;
    t.x = 20;
    t.y = 20;
    t.w = 6;
    t.h = 4;
    t.angle = c.angle;
    t.mirror_x = c.mirror;
    pixels::BlitTurned(f.view(), pic.view(), t, {});
    for (int v = 0; v < 4; ++v)
      for (int u = 0; u < 6; ++u)
        ASSERT_EQ(f.px[static_cast<size_t>(c.to_y(u, v) * 40 + c.to_x(u, v))], pic.at(u, v)) << u << "," << v;
  }
}

TEST(PixelBlit, TrianglesAddTheirColourOnceEvenAlongSharedEdges) {
  // A fan of thin triangles around a centre and a strip of quads: every pixel inside is added to exactly
  // once.
  std::vector<pixels::PixelVertex> v;
  std::vector<int> idx;
  const pixels::PixelVertex centre{30.3f, 29.7f, 40, 20, 10, 255};
  v.push_back(centre);
  const int spokes = 37;
  for (int k = 0; k < spokes; ++k) {
    const double a = 2 * 3.14159265358979 * k / spokes;
    v.push_back({static_cast<float>(30.3 + 25.7 * std::cos(a)), static_cast<float>(29.7 + 21.1 * std::sin(a)),
                 40, 20, 10, 255});
  }
  for (int k = 0; k < spokes; ++k) {
    idx.push_back(0);
    idx.push_back(1 + k);
    idx.push_back(1 + (k + 1) % spokes);
  }
  Frame black(64, 64);
  for (auto& p : black.px) p = 0xFF000000u;
  pixels::AddTriangles(black.view(), v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  int inside = 0;
  for (std::uint32_t p : black.px) {
    ASSERT_TRUE(p == 0xFF000000u || p == argb(255, 40, 20, 10)) << std::hex << p;
    inside += p != 0xFF000000u;
  }
  EXPECT_GT(inside, 1200);  // about the ellipse's area, 25.7 * 21.1 * pi = 1703, less the fan's flat sides
  EXPECT_LT(inside, 1800);

  // A grid of squares cut along their diagonals, every corner on a pixel centre: the shared edges run right
  // through pixel centres, which the top and left edges own.
  v.clear();
  idx.clear();
  for (int j = 0; j <= 6; ++j)
    for (int i = 0; i <= 6; ++i)
      v.push_back(
          {4.5f + 5.0f * static_cast<float>(i), 4.5f + 5.0f * static_cast<float>(j), 40, 20, 10, 255});
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) {
      const int a = j * 7 + i, b = a + 1, c = a + 8, d = a + 7;
      for (int k : {a, b, c, a, c, d}) idx.push_back(k);
    }
  Frame grid(40, 40);
  for (auto& p : grid.px) p = 0xFF000000u;
  pixels::AddTriangles(grid.view(), v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The grid spans centres 4.5 to 34.5: its top and left sides are owned, its bottom and right are not.
      const bool in = x >= 4 && x < 34 && y >= 4 && y < 34;
      ASSERT_EQ(grid.px[static_cast<size_t>(y * 40 + x)], in ? argb(255, 40, 20, 10) : 0xFF000000u)
          << x << "," << y;
    }
}

TEST(PixelBlit, TriangleColoursFollowTheirCornersAndCapAtWhite) {
  // Alpha from 0 at the left to 255 at the right across a quad: the added colour grows along x.
  const pixels::PixelVertex v[] = {{0, 0, 200, 100, 50, 0},
                                   {32, 0, 200, 100, 50, 255},
                                   {32, 8, 200, 100, 50, 255},
                                   {0, 8, 200, 100, 50, 0}};
  const int idx[] = {0, 1, 2, 0, 2, 3};
  // The whole frame, and a frame cutting the quad off two pixels short: its rows end off the four-pixel
  // step, the last of them at the very end of the frame's pixels.
  for (const int width : {32, 30}) {
    SCOPED_TRACE(width);
    Frame f(width, 8);
    for (auto& p : f.px) p = argb(255, 100, 10, 0);
    pixels::AddTriangles(f.view(), v, 4, idx, 6);
    for (int x = 0; x < width; ++x) {
      const double a = (x + 0.5) / 32;
      const std::uint32_t want =
          argb(255, std::min(255, static_cast<int>(std::lround(100 + 200 * a))),
               static_cast<int>(std::lround(10 + 100 * a)), static_cast<int>(std::lround(50 * a)));
      for (int y = 0; y < 8; ++y)
        ASSERT_LE(channel_gap(f.px[static_cast<size_t>(y * width + x)], want), 1) << x << "," << y;
    }
  }
}

TEST(PixelBlit, FillsCopyWhenOpaqueAndBlendOtherwise) {
  Frame f(20, 20);
  const Frame before = f;
  pixels::FillPixels(f.view(), {-5, 2, 10, 3}, 10, 20, 30, 255);
  pixels::FillPixels(f.view(), {12, 10, 50, 50}, 0, 0, 0, 204);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t d = before.px[static_cast<size_t>(y * 20 + x)];
      std::uint32_t want = d;
      if (x < 5 && y >= 2 && y < 5) want = argb(255, 10, 20, 30);
      if (x >= 12 && y >= 10) want = expected(argb(204, 0, 0, 0), d, {});
      ASSERT_LE(channel_gap(f.px[static_cast<size_t>(y * 20 + x)], want), 1) << x << "," << y;
    }
}

TEST(PixelBlit, AFrameDrawnBandByBandIsTheFrameDrawnAtOnce) {
  // Pictures, fills, turned pictures and ribbons overlapping each other and the bands' edges, some beyond the
  // frame: recorded and drawn band by band, every pixel ends as when each was drawn at once in turn.
  const Pic pic(9, 7);
  std::vector<pixels::PixelVertex> v;
  std::vector<int> idx;
  for (int i = 0; i < 12; ++i) {
    const float y = -6.0f + 11.3f * static_cast<float>(i);
    v.push_back({10.2f + 2.0f * static_cast<float>(i), y, 200, 60, 180, static_cast<std::uint8_t>(20 * i)});
    v.push_back(
        {24.7f + 2.5f * static_cast<float>(i), y + 3.1f, 200, 60, 180, static_cast<std::uint8_t>(20 * i)});
  }
  for (int i = 0; i + 3 < static_cast<int>(v.size()); i += 2)
    for (int k : {i, i + 1, i + 2, i + 1, i + 3, i + 2}) idx.push_back(k);
  pixels::PixelTurn turn;
  turn.x = 20.5;
  turn.y = 27.25;
  turn.w = 30;
  turn.h = 22;
  turn.cx = 15;
  turn.cy = 11;
  turn.angle = 33;
  const pixels::PixelPaint tinted{200, 120, 255, 180, false}, white{255, 255, 255, 140, true};
  Frame at_once(64, 100), banded_frame(64, 100);
  auto draw = [&](auto&& blit, auto&& turned, auto&& fill, auto&& triangles) {
    fill(pixels::PixelRect{-3, 20, 50, 30}, 30, 200, 90, 255);
    blit(pixels::PixelRect{0, 0, 9, 7}, pixels::PixelRect{5, 25, 40, 50}, pixels::PixelPaint{}, false);
    triangles();
    turned(tinted);
    fill(pixels::PixelRect{10, 60, 70, 50}, 250, 20, 10, 120);
    blit(pixels::PixelRect{2, 1, 5, 5}, pixels::PixelRect{30, 28, 5, 5}, white, false);
    turned(pixels::PixelPaint{});
    blit(pixels::PixelRect{0, 0, 9, 7}, pixels::PixelRect{40, 90, 9, 7}, tinted, false);
  };
  draw([&](pixels::PixelRect f, pixels::PixelRect t, pixels::PixelPaint p,
           bool o) { pixels::BlitPicture(at_once.view(), pic.view(), f, t, p, o); },
       [&](pixels::PixelPaint p) { pixels::BlitTurned(at_once.view(), pic.view(), turn, p); },
       [&](pixels::PixelRect r, int cr, int cg, int cb, int a) {
         pixels::FillPixels(at_once.view(), r, static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg),
                            static_cast<std::uint8_t>(cb), static_cast<std::uint8_t>(a));
       },
       [&] {
         pixels::AddTriangles(at_once.view(), v.data(), static_cast<int>(v.size()), idx.data(),
                              static_cast<int>(idx.size()));
       });
  pixels::BandedFrame banded;
  banded.start(64, 100);
  draw([&](pixels::PixelRect f, pixels::PixelRect t, pixels::PixelPaint p,
           bool o) { banded.blit(pic.view(), f, t, p, o); },
       [&](pixels::PixelPaint p) { banded.turned(pic.view(), turn, p); },
       [&](pixels::PixelRect r, int cr, int cg, int cb, int a) {
         banded.fill(r, static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg),
                     static_cast<std::uint8_t>(cb), static_cast<std::uint8_t>(a));
       },
       [&] {
         banded.add_triangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
       });
  ASSERT_FALSE(banded.empty());
  banded.draw(banded_frame.view());
  EXPECT_TRUE(banded.empty());
  ASSERT_NE(at_once.px, Frame(64, 100).px) << "nothing was drawn";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(banded_frame.px[static_cast<size_t>(y * 64 + x)], at_once.px[static_cast<size_t>(y * 64 + x)])
          << x << "," << y;
}

TEST(PixelBlit, WhatAnOpaqueCopyOrFillCoversLaterIsLeftUndrawnOnlyWhereItIsReallyCovered) {
  // Drawn band by band, a copy or fill painted over by opaque ones recorded after it may be left undrawn;
  // each scene must still end exactly as when everything is drawn at once in turn. Each draws a backdrop
  // over the whole frame, then what may or may not cover it, then something blended on top.
  Pic opaque(80, 110);
  for (auto& p : opaque.px) p |= 0xFF000000u;
  const Pic mixed(9, 7);
  struct Step {
    enum { Copy, Fill } kind;
    const Pic* pic;
    pixels::PixelRect from, to;
    pixels::PixelPaint paint;
    bool opaque;
    std::uint8_t alpha;  // of a fill
  };
  auto copy = [&](pixels::PixelRect from, pixels::PixelRect to, pixels::PixelPaint paint = {}) {
    return Step{Step::Copy, &opaque, from, to, paint, true, 0};
  };
  auto fill = [](pixels::PixelRect r, std::uint8_t alpha) {
    return Step{Step::Fill, nullptr, {}, r, {}, false, alpha};
  };
  const Step backdrop = fill({0, 0, 64, 100}, 255);
  const Step on_top{Step::Copy, &mixed, {0, 0, 9, 7}, {20, 28, 30, 45}, {}, false, 0};
  const pixels::PixelRect whole{0, 0, 70, 100}, over_all{-3, 0, 70, 100};
  const struct {
    const char* what;
    std::vector<Step> steps;
  } scenes[] = {
      {"a copy over the whole frame hides what is under it", {backdrop, copy(whole, over_all), on_top}},
      {"a copy over the frame's left edge hides only what lies inside the frame",
       {backdrop, copy({0, 0, 40, 90}, {-10, 5, 40, 90}), on_top}},
      {"two copies hide a fill's top and bottom rows, not the rows between them",
       {backdrop, fill({0, 0, 64, 100}, 255), copy({0, 0, 70, 40}, {-2, -5, 70, 40}),
        copy({0, 10, 64, 50}, {0, 50, 64, 50}), on_top}},
      {"a copy one column narrower than the fill hides none of it",
       {backdrop, fill({0, 10, 64, 60}, 255), copy({0, 0, 63, 80}, {0, 10, 63, 80}), on_top}},
      {"a faded opaque picture is blended, not copied",
       {backdrop, copy(whole, over_all, {255, 255, 255, 128, false}), on_top}},
      {"a tinted opaque picture hides nothing",
       {backdrop, copy(whole, over_all, {200, 100, 50, 255, false}), on_top}},
      {"a white opaque picture hides nothing", {backdrop, copy(whole, over_all, {255, 255, 255, 255, true})}},
      {"a part starting before its picture draws nothing and hides nothing",
       {backdrop, copy({-1, 0, 70, 100}, over_all), copy({0, -1, 70, 100}, over_all), on_top}},
      {"a translucent fill hides nothing", {backdrop, fill({0, 0, 64, 100}, 254), on_top}},
      {"an opaque fill hides a copy under it", {copy(whole, over_all), fill({0, 20, 64, 70}, 255), on_top}},
      {"copies in the middle of a fill and of a blended picture hide only their own pixels",
       {backdrop, Step{Step::Copy, &mixed, {0, 0, 9, 7}, {3, 2, 58, 95}, {}, false, 0},
        copy({0, 0, 10, 40}, {7, 20, 10, 40}), copy({3, 5, 12, 30}, {12, 50, 12, 30}),
        fill({30, 10, 20, 60}, 255), copy({0, 0, 5, 5}, {31, 11, 5, 5}), on_top}},
      {"copies side by side hide the columns under them together",
       {backdrop, copy({0, 0, 30, 50}, {-4, 10, 30, 50}), copy({0, 0, 20, 60}, {26, 0, 20, 60}),
        copy({0, 0, 20, 45}, {46, 20, 20, 45}), on_top}},
  };
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.what);
    Frame at_once(64, 100), banded_frame(64, 100);
    pixels::BandedFrame banded;
    banded.start(64, 100);
    for (const Step& s : scene.steps) {
      if (s.kind == Step::Copy) {
        pixels::BlitPicture(at_once.view(), s.pic->view(), s.from, s.to, s.paint, s.opaque);
        banded.blit(s.pic->view(), s.from, s.to, s.paint, s.opaque);
      } else {
        pixels::FillPixels(at_once.view(), s.to, 40, 90, 160, s.alpha);
        banded.fill(s.to, 40, 90, 160, s.alpha);
      }
    }
    banded.draw(banded_frame.view());
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(banded_frame.px[static_cast<size_t>(y * 64 + x)],
                  at_once.px[static_cast<size_t>(y * 64 + x)])
            << x << "," << y;
  }
}

TEST(PixelBlit, APremultipliedPictureInABandedFrameIsDrawnAsAtOnceAndNotUnderLaterOpaqueFills) {
  // Premultiplied pictures across band edges and the frame's edges, some partly under an opaque fill drawn
  // after them: the banded frame leaves what the fill covers undrawn and shows what drawing at once shows.
  const int pw = 23, ph = 41;
  std::vector<std::uint32_t> px(static_cast<size_t>(pw * ph));
  std::vector<std::uint16_t> first(ph), last(ph);
  for (int y = 0; y < ph; ++y) {
    first[static_cast<size_t>(y)] = static_cast<std::uint16_t>(y % 5);
    last[static_cast<size_t>(y)] = static_cast<std::uint16_t>(pw - y % 3);
    for (int x = 0; x < pw; ++x) {
      const int a = (x * 11 + y * 7) % 256;
      px[static_cast<size_t>(y * pw + x)] =
          argb(a, a * (x * 29 % 256) / 255, a * (y * 41 % 256) / 255, a / 3);
    }
  }
  const pixels::PremultipliedPicture pic{px.data(), pw, ph, first.data(), last.data()};
  const int places[][2] = {{5, 20}, {-7, 50}, {50, -9}, {44, 75}};
  Frame at_once(64, 100), banded_frame(64, 100);
  pixels::BandedFrame banded;
  banded.start(64, 100);
  for (const auto& at : places) {
    pixels::BlitPremultiplied(at_once.view(), pic, at[0], at[1]);
    banded.blit_premultiplied(pic, at[0], at[1]);
  }
  pixels::FillPixels(at_once.view(), PixelRect{10, 30, 30, 40}, 10, 200, 30, 255);
  banded.fill(PixelRect{10, 30, 30, 40}, 10, 200, 30, 255);
  banded.draw(banded_frame.view());
  ASSERT_NE(at_once.px, Frame(64, 100).px) << "nothing was drawn";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(banded_frame.px[static_cast<size_t>(y * 64 + x)], at_once.px[static_cast<size_t>(y * 64 + x)])
          << x << "," << y;
}

TEST(PixelBlit, LightAddedAtHalfResolutionFillsItsShapeInItsTurnAndIsGoneTheNextFrame) {
  // A quad of flat light added at half resolution, then a fill over part of it: well inside the quad the
  // frame has the light added (a level or two of rounding aside), well outside it nothing changes, and the
  // fill recorded after it covers it. The next frame, with light elsewhere, shows none of the first.
  const pixels::PixelVertex quad[4] = {{9.3f, 11.0f, 200, 60, 180, 255},
                                       {51.6f, 13.2f, 200, 60, 180, 255},
                                       {8.4f, 88.7f, 200, 60, 180, 255},
                                       {50.2f, 90.1f, 200, 60, 180, 255}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  const Frame before(64, 100);
  Frame f(64, 100);
  pixels::BandedFrame banded;
  banded.start(64, 100);
  banded.add_triangles_at_half_resolution(quad, 4, idx, 6);
  banded.fill(pixels::PixelRect{30, 60, 40, 10}, 10, 20, 30, 255);
  banded.draw(f.view());
  auto inside = [](int x, int y, double margin) {
    return x + 0.5 > 9.3 + margin && x + 0.5 < 50.2 - margin && y + 0.5 > 13.2 + margin &&
           y + 0.5 < 88.7 - margin;
  };
  auto outside = [](int x, int y, double margin) {
    return x + 0.5 < 8.4 - margin || x + 0.5 > 51.6 + margin || y + 0.5 < 11.0 - margin ||
           y + 0.5 > 90.1 + margin;
  };
  auto added = [](std::uint32_t d) {
    auto ch = [&](int shift, int add) {
      return static_cast<std::uint32_t>(std::min(255u, ((d >> shift) & 0xFFu) + add));
    };
    return 0xFF000000u | ch(16, 200) << 16 | ch(8, 60) << 8 | ch(0, 180);
  };
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 64; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const size_t at = static_cast<size_t>(y * 64 + x);
      if (x >= 30 && y >= 60 && y < 70) {
        ASSERT_EQ(f.px[at], argb(255, 10, 20, 30));
      } else if (inside(x, y, 2.5)) {
        ASSERT_LE(channel_gap(f.px[at], added(before.px[at])), 2);
        ++lit;
      } else if (outside(x, y, 2.5)) {
        ASSERT_EQ(f.px[at], before.px[at]);
      }
    }
  EXPECT_GT(lit, 1500);
  Frame next(64, 100);
  banded.start(64, 100);
  // A sliver down the left edge, over every row the first frame's light was on.
  const pixels::PixelVertex edge[3] = {{0, 0, 0, 0, 90, 255}, {4, 0, 0, 0, 90, 255}, {0, 100, 0, 0, 90, 255}};
  const int three[3] = {0, 1, 2};
  banded.add_triangles_at_half_resolution(edge, 3, three, 3);
  banded.draw(next.view());
  for (int y = 0; y < 100; ++y)
    for (int x = 8; x < 64; ++x)
      ASSERT_EQ(next.px[static_cast<size_t>(y * 64 + x)], before.px[static_cast<size_t>(y * 64 + x)])
          << x << "," << y << ": light left from the frame before";
  EXPECT_NE(next.px[64 + 1], before.px[64 + 1]) << "the second frame's light is missing";
}

TEST(PixelBlit, LightAddedAtHalfResolutionAlongABendingRibbonIsAddedOnceAcrossItsPieces) {
  // A ribbon of flat light, its pieces sharing their ends, bending as a shot's trail does, in several
  // headings: inside it every frame pixel has the light added once; a seam added twice or left out between
  // two pieces would show as a line brighter or darker than the rest.
  const struct {
    const char* name;
    double heading;  // of the ribbon's start, degrees
  } cases[] = {{"steeply down", 80}, {"shallow to the right", 8}, {"up and to the left", 205}, {"up", 272}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int kW = 160, kH = 160, kPoints = 12;
    constexpr double kHalfWidth = 11;
    double cx[kPoints], cy[kPoints];
    std::vector<pixels::PixelVertex> v;
    double heading = c.heading * 3.14159265358979 / 180, x = 80 - 50 * std::cos(heading),
           y = 80 - 50 * std::sin(heading);
    for (int i = 0; i < kPoints; ++i) {
      cx[i] = x;
      cy[i] = y;
      const double ax = -std::sin(heading) * kHalfWidth, ay = std::cos(heading) * kHalfWidth;
      v.push_back({static_cast<float>(x + ax), static_cast<float>(y + ay), 0, 40, 0, 255});
      v.push_back({static_cast<float>(x - ax), static_cast<float>(y - ay), 0, 40, 0, 255});
      x += 9.3 * std::cos(heading);
      y += 9.3 * std::sin(heading);
      heading += 0.07;
    }
    std::vector<int> idx;
    for (int i = 0; i + 3 < static_cast<int>(v.size()); i += 2)
      for (const int k : {i, i + 1, i + 2, i + 1, i + 3, i + 2}) idx.push_back(k);
    std::vector<std::uint32_t> black(kW * kH, 0xFF000000u);
    pixels::BandedFrame banded;
    banded.start(kW, kH);
    banded.add_triangles_at_half_resolution(v.data(), static_cast<int>(v.size()), idx.data(),
                                            static_cast<int>(idx.size()));
    banded.draw({black.data(), kW, kH, kW});
    // How far a point is from the ribbon's middle line, and whether it lies past either end.
    auto distance = [&](double px, double py) {
      double best = 1e9;
      for (int i = 0; i + 1 < kPoints; ++i) {
        const double dx = cx[i + 1] - cx[i], dy = cy[i + 1] - cy[i];
        const double t = std::clamp(((px - cx[i]) * dx + (py - cy[i]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(px - cx[i] - t * dx, py - cy[i] - t * dy));
      }
      return best;
    };
    int inside = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const double ends = std::min(std::hypot(px + 0.5 - cx[0], py + 0.5 - cy[0]),
                                     std::hypot(px + 0.5 - cx[kPoints - 1], py + 0.5 - cy[kPoints - 1]));
        if (distance(px + 0.5, py + 0.5) > kHalfWidth - 4 || ends < kHalfWidth + 4) continue;
        ++inside;
        const std::uint32_t got = black[static_cast<size_t>(py * kW + px)];
        ASSERT_LE(channel_gap(got, argb(255, 0, 40, 0)), 1) << px << "," << py;
      }
    EXPECT_GT(inside, 800);
  }
}

TEST(PixelBlit, LightAddedAtHalfResolutionFadesAlongARibbonFromOneEndToTheOther) {
  // A ribbon piece dark at its top end and green at its bottom, slanted: down its middle the green added
  // grows evenly from one end to the other.
  const pixels::PixelVertex piece[4] = {{10.0f, 0.0f, 0, 0, 0, 0},
                                        {40.0f, 4.0f, 0, 0, 0, 0},
                                        {14.0f, 100.0f, 0, 200, 0, 255},
                                        {44.0f, 104.0f, 0, 200, 0, 255}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  std::vector<std::uint32_t> black(64 * 104, 0xFF000000u);
  pixels::BandedFrame banded;
  banded.start(64, 104);
  banded.add_triangles_at_half_resolution(piece, 4, idx, 6);
  banded.draw({black.data(), 64, 104, 64});
  for (int y = 10; y < 95; y += 5) {
    SCOPED_TRACE(y);
    const int x = 27 + y / 25;
    const int green = static_cast<int>((black[static_cast<size_t>(y * 64 + x)] >> 8) & 0xFF);
    EXPECT_NEAR(green, 200.0 * (y + 0.5 - 2.0) / 100.0, 4.0);
  }
}

}  // namespace
