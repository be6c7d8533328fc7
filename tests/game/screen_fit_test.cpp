// The screen fitted to the device: the top row kept below a notch, and a display that changes its shape
// while the game runs (a resized page, an unfolded phone) taken at once, with the play left as it was.
#include <gtest/gtest.h>

#include "game/startup.h"
#include "harness/harness.h"
#include "screens/play_screen.h"
#include "screens/title.h"
#include "support/game_run.h"

namespace {

class ScreenFit : public ::testing::Test {
 protected:
  void start(int w, int h, int top_inset) {
    testing_support::RunSetup setup;
    setup.save = false;
    setup.seed = 1;
    setup.display_w = w;
    setup.display_h = h;
    setup.before_start = [top_inset](harness::Harness& started) {
      started.device().top_inset_px = top_inset;
    };
    run = std::make_unique<testing_support::GameRun>(setup);
    harness = run->harness.get();
    ASSERT_TRUE(run->started) << run->error;
  }
  core::Game& g() { return harness->game(); }

  std::unique_ptr<testing_support::GameRun> run;
  harness::Harness* harness = nullptr;
};

TEST_F(ScreenFit, TheTopRowsStandBelowTheDeviceInset) {
  const struct { int inset; } cases[] = {{0}, {177}};
  for (const auto& c : cases) {
    start(1170, 2430, c.inset);
    // The inset in the screen layer's units: display pixels scaled as the surface is into the layer.
    const double notch = c.inset * g().screen_h / g().ideal_height;
    EXPECT_DOUBLE_EQ(g().reg.first<screens::Title>()->ios_y, 20 + notch) << c.inset;
    game::StartRoom(g(), core::Room::Play);
    ASSERT_NE(g().play_screen, nullptr);
    EXPECT_DOUBLE_EQ(g().play_screen->top_row.ios_y, notch) << c.inset;
  }
}

TEST_F(ScreenFit, ANewDisplayShapeIsTakenWithThePlayAsItWas) {
  start(1170, 2430, 177);
  game::StartRoom(g(), core::Room::Play);
  core::AddCoin(g().ps, 1234);
  const screens::PlayScreen* player = g().play_screen;
  const double narrow_w = g().screen_w, narrow_h = g().screen_h;
  // Unfolded, and the notch moved to the side.
  harness->device().width = 2070;
  harness->device().height = 2532;
  harness->device().top_inset_px = 0;
  game::RefitScreen(g());
  EXPECT_EQ(g().ideal_width, 2070);
  EXPECT_EQ(g().ideal_height, 2532);
  EXPECT_NEAR(g().screen_w / g().screen_h, 2070.0 / 2532.0, 1e-3);
  EXPECT_GT(g().screen_w, narrow_w);
  EXPECT_NE(g().screen_h, narrow_h);
  EXPECT_EQ(g().play_screen, player);
  EXPECT_EQ(g().play_screen->ui_ww, g().screen_w);
  EXPECT_EQ(g().play_screen->top_row.ios_y, 0);
  EXPECT_EQ(g().ps.coin, 1234);
}

}  // namespace
