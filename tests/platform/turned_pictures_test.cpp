// Pictures turned ahead at a set of angles: drawn upright, they land as the turn worked out pixel by pixel
// lands at the nearest of the angles with the pivot on the nearest pixel corner; a frame turns only a few.
#include "pixels/turned_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pixels/pixel_blit.h"

namespace {

using pixels::PixelPaint;
using pixels::PixelTurn;

std::vector<std::uint32_t> a_frame(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w * h));
  for (int i = 0; i < w * h; ++i)
    px[static_cast<size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  return px;
}

// A picture of every kind of alpha.
std::vector<std::uint32_t> a_picture(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = (x + y) % 5 == 0 ? 0u : (x * y) % 3 == 0 ? 255u : (x * 37u + y * 11u) & 255u;
      px[static_cast<size_t>(y * w + x)] = a << 24 | (x * 29u & 255u) << 16 | (y * 41u & 255u) << 8 | 90u;
    }
  return px;
}

TEST(TurnedPictures, ATurnedPictureBlendsAsTheTurnWorkedOutOnTheFrameDoes) {
  // TurnPicture's pixels, blended plain, are what BlitTurned blends with the paint, turned and mirrored.
  const int pw = 13, ph = 9;
  const std::vector<std::uint32_t> pic = a_picture(pw, ph);
  const struct {
    double angle;
    bool mirror;
    pixels::PixelPaint paint;
  } cases[] = {{0, false, {}},
               {33, false, {200, 120, 255, 180, false}},
               {-101.5, true, {}},
               {250, false, {255, 255, 255, 140, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle));
    pixels::PixelTurn t;
    t.x = 11.5;
    t.y = 9.25;
    t.w = 19;
    t.h = 14;
    t.cx = 7;
    t.cy = 5.5;
    t.angle = c.angle;
    t.mirror_x = c.mirror;
    std::vector<std::uint32_t> direct = a_frame(40, 36), via = direct, turned(40 * 36, 0xDEADBEEFu);
    pixels::BlitTurned({direct.data(), 40, 36, 40}, {pic.data(), pw, ph, pw}, t, c.paint);
    pixels::TurnPicture({turned.data(), 40, 36, 40}, {pic.data(), pw, ph, pw}, t, c.paint);
    pixels::BlitPicture({via.data(), 40, 36, 40}, {turned.data(), 40, 36, 40}, {0, 0, 40, 36}, {0, 0, 40, 36},
                        {}, false);
    ASSERT_NE(direct, a_frame(40, 36)) << "nothing was drawn";
    for (int i = 0; i < 40 * 36; ++i)
      ASSERT_EQ(via[static_cast<size_t>(i)], direct[static_cast<size_t>(i)]) << i % 40 << "," << i / 40;
  }
}

TEST(TurnedPictures, APictureTurnedAheadLandsAsTheNearestAngleAndPixelCornerWould) {
  const int pw = 16, ph = 12;
  const std::vector<std::uint32_t> pic = a_picture(pw, ph);
  const double step = 360.0 / pixels::TurnedPictures::kAngles;
  const struct {
    double angle, x, y;
    double nearest_angle;
    double pivot_x, pivot_y;  // the pivot's nearest pixel corner
  } cases[] = {
      {45, 30, 31, 45, 38, 37},                   // on an angle and a corner: exactly the turn
      {45 + 0.4 * step, 30.3, 31.2, 45, 38, 37},  // between: the nearer angle, the nearer corner
      {-90 - 0.6 * step, 29.6, 30.7, -90 - step, 38, 37},
      {725, 30, 31, 2 * step, 38, 37},
  };
  pixels::TurnedPictures ahead;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle));
    ahead.begin_frame();
    pixels::PixelTurn t;
    t.x = c.x;
    t.y = c.y;
    t.w = 22;
    t.h = 15;
    t.cx = 8;
    t.cy = 6;
    t.angle = c.angle;
    const pixels::PixelPaint paint{255, 90, 200, 230, false};
    const pixels::TurnedPictures::Placed placed = ahead.find(7, {pic.data(), pw, ph, pw}, t, paint);
    ASSERT_NE(placed.picture, nullptr);
    std::vector<std::uint32_t> got = a_frame(80, 80), want = got;
    const pixels::TurnedPictures::Turned& p = *placed.picture;
    pixels::BlitPicture({got.data(), 80, 80, 80}, {p.px.data(), p.w, p.h, p.w}, {0, 0, p.w, p.h}, placed.to,
                        {}, false);
    pixels::PixelTurn nearest = t;
    nearest.angle = c.nearest_angle;
    nearest.x = c.pivot_x - t.cx;
    nearest.y = c.pivot_y - t.cy;
    pixels::BlitTurned({want.data(), 80, 80, 80}, {pic.data(), pw, ph, pw}, nearest, paint);
    ASSERT_NE(want, a_frame(80, 80));
    EXPECT_EQ(got, want);
  }
}

TEST(TurnedPictures, AStackTurnedAheadBlendsAsItsLayersBlendedInTurn) {
  // A glow and a smaller, white core about one pivot, laid into one premultiplied picture: blended once it
  // gives what the two pictures turned ahead give blended one after the other, to a level or two of
  // rounding, wherever it lies, partly off the frame too.
  const std::vector<std::uint32_t> pic = a_picture(14, 14);
  const struct {
    const char* name;
    double pivot_x, pivot_y;
  } places[] = {
      {"inside", 30.25, 27.5}, {"over the top left", 3.5, 2.25}, {"over the bottom right", 57, 54.5}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    pixels::TurnedPictures::Layer layers[2];
    for (int i = 0; i < 2; ++i) {
      const double size = i == 0 ? 26 : 11;
      pixels::PixelTurn& t = layers[i].turn;
      t.w = t.h = size;
      t.cx = t.cy = size / 2;
      t.x = place.pivot_x - t.cx;
      t.y = place.pivot_y - t.cy;
      t.angle = 61;
      layers[i].id = 7;
      layers[i].source = {pic.data(), 14, 14, 14};
    }
    layers[0].paint = {255, 60, 200, 255, false};
    layers[1].paint = {255, 255, 255, 230, false};
    pixels::TurnedPictures ahead;
    ahead.begin_frame();
    const auto one = ahead.find_stack(layers, 2);
    const auto low = ahead.find(7, layers[0].source, layers[0].turn, layers[0].paint);
    const auto high = ahead.find(7, layers[1].source, layers[1].turn, layers[1].paint);
    ASSERT_NE(one.picture, nullptr);
    ASSERT_NE(low.picture, nullptr);
    ASSERT_NE(high.picture, nullptr);
    std::vector<std::uint32_t> stacked = a_frame(60, 56), in_turn = stacked;
    auto blend = [](std::vector<std::uint32_t>& f, const pixels::TurnedPictures::Placed& p) {
      const pixels::TurnedPictures::Turned& t = *p.picture;
      pixels::BlitPicture({f.data(), 60, 56, 60}, {t.px.data(), t.w, t.h, t.w}, {0, 0, t.w, t.h}, p.to, {},
                          false);
    };
    pixels::BlitPremultiplied({stacked.data(), 60, 56, 60}, one.picture->premultiplied_picture(), one.to.x,
                              one.to.y);
    blend(in_turn, low);
    blend(in_turn, high);
    ASSERT_NE(in_turn, a_frame(60, 56)) << "nothing was drawn";
    for (int i = 0; i < 60 * 56; ++i)
      for (const int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>(stacked[static_cast<size_t>(i)] >> shift & 0xFFu);
        const int b = static_cast<int>(in_turn[static_cast<size_t>(i)] >> shift & 0xFFu);
        ASSERT_LE(std::abs(a - b), 2) << i % 60 << "," << i / 60;
      }
  }
  // Layers that do not share their pivot or their angle, or are mirrored, are not laid together.
  pixels::TurnedPictures::Layer layers[2];
  for (pixels::TurnedPictures::Layer& l : layers) {
    l.turn.w = l.turn.h = 10;
    l.turn.cx = l.turn.cy = 5;
    l.turn.angle = 61;
    l.source = {pic.data(), 14, 14, 14};
  }
  const struct {
    const char* name;
    double dx, angle;
    bool mirror;
  } apart[] = {
      {"pivot a pixel apart", 1, 61, false}, {"another angle", 0, 95, false}, {"mirrored", 0, 61, true}};
  pixels::TurnedPictures ahead;
  ahead.begin_frame();
  EXPECT_NE(ahead.find_stack(layers, 2).picture, nullptr);
  for (const auto& c : apart) {
    SCOPED_TRACE(c.name);
    pixels::TurnedPictures::Layer moved[2] = {layers[0], layers[1]};
    moved[1].turn.x += c.dx;
    moved[1].turn.angle = c.angle;
    moved[1].turn.mirror_x = c.mirror;
    EXPECT_EQ(ahead.find_stack(moved, 2).picture, nullptr);
  }
}

TEST(TurnedPictures, AFrameTurnsOnlyAFewPicturesAndOneOverTheBudgetForgetsThemAll) {
  const std::vector<std::uint32_t> pic = a_picture(10, 10);
  pixels::PixelTurn t;
  t.w = t.h = 10;
  t.cx = t.cy = 5;
  const double step = 360.0 / pixels::TurnedPictures::kAngles;
  pixels::TurnedPictures ahead;
  ahead.begin_frame();
  int given = 0;
  for (int i = 0; i < pixels::TurnedPictures::kAngles; ++i) {
    t.angle = i * step;
    given += ahead.find(1, {pic.data(), 10, 10, 10}, t, {}).picture != nullptr ? 1 : 0;
  }
  EXPECT_GT(given, 0);
  EXPECT_LT(given, pixels::TurnedPictures::kAngles) << "every angle was turned in one frame";
  // The ones turned are there in the next frame without turning anything.
  ahead.begin_frame();
  t.angle = 0;
  EXPECT_NE(ahead.find(1, {pic.data(), 10, 10, 10}, t, {}).picture, nullptr);

  pixels::TurnedPictures small(1);
  small.begin_frame();
  EXPECT_NE(small.find(1, {pic.data(), 10, 10, 10}, t, {}).picture, nullptr);
  t.angle = 90;
  EXPECT_EQ(small.find(1, {pic.data(), 10, 10, 10}, t, {}).picture, nullptr) << "turned past the budget";
  small.begin_frame();
  EXPECT_EQ(small.bytes(), 0) << "over the budget, the next frame forgets them";
}

}  // namespace
