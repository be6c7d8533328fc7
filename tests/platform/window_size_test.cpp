// The desktop window: opened at the surface's size over 2.5, and kept in its proportion when resized.
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSize, OpensAtTheSurfaceOverTwoAndAHalf) {
  const struct {
    int sw, sh, w, h;
  } cases[] = {
      {1080, 2340, 432, 936}, {1080, 1920, 432, 768}, {1082, 2340, 433, 936}, {1536, 2048, 614, 819}};
  for (const auto& c : cases) {
    const platform::sdl::WindowSize s = platform::sdl::initial_window_size(c.sw, c.sh);
    EXPECT_EQ(s.w, c.w) << c.sw << "x" << c.sh;
    EXPECT_EQ(s.h, c.h) << c.sw << "x" << c.sh;
  }
}

TEST(WindowSize, AResizeKeepsTheDraggedSideAndTheProportion) {
  const struct {
    const char* what;
    platform::sdl::WindowSize before, now, want;
    platform::sdl::WindowSize limit = {1920, 1400};
  } cases[] = {
      {"wider: the height follows", {432, 936}, {540, 936}, {540, 1170}},
      {"taller: the width follows", {432, 936}, {432, 1170}, {540, 1170}},
      {"both, width more", {432, 936}, {300, 900}, {300, 650}},
      {"both, height more", {432, 936}, {420, 468}, {216, 468}},
      {"already in proportion", {432, 936}, {216, 468}, {216, 468}},
      {"a pixel off is left alone", {432, 936}, {540, 1171}, {540, 1171}},
      {"wider than the screen is tall", {432, 936}, {600, 936}, {461, 999}, {1280, 1000}},
      {"taller than the screen", {432, 936}, {432, 1400}, {461, 999}, {1280, 1000}},
      {"no screen known", {432, 936}, {432, 3000}, {1385, 3000}, {0, 0}},
  };
  for (const auto& c : cases) {
    const platform::sdl::WindowSize got =
        platform::sdl::proportional_window_size(c.before, c.now, 1080, 2340, c.limit);
    EXPECT_EQ(got.w, c.want.w) << c.what;
    EXPECT_EQ(got.h, c.want.h) << c.what;
  }
}

}  // namespace
