// Screen sizing, the camera and screen layer, the background per floor and its cross-fade, and the
// conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "ui/touch.h"

namespace {

struct SurfaceCase {
  int display_w, display_h;
  int dis_ww, dis_hh, ideal_w, ideal_h;
};

TEST(ScreenSize, PortraitSurfaceFromTheDisplay) {
  const SurfaceCase cases[] = {
      {1080, 2340, 1080, 2340, 1080, 2340},
      {2340, 1080, 1080, 2340, 1080, 2340},  // a landscape report is turned upright
      {1081, 2340, 1081, 2340, 1082, 2340},  // an odd width gets one more pixel
      {2340, 1081, 1081, 2340, 1082, 2340},
      {1080, 1920, 1080, 1920, 1080, 1920},
      {1536, 2048, 1536, 2048, 1536, 2048},
      {720, 720, 720, 720, 720, 720},
      {0, 0, 1080, 2340, 1080, 2340},  // nothing reported: the phone the art was made for
  };
  for (const auto& c : cases) {
    int dw = 0, dh = 0, iw = 0, ih = 0;
    core::surface_size(c.display_w, c.display_h, dw, dh, iw, ih);
    EXPECT_EQ(dw, c.dis_ww) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(dh, c.dis_hh) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(iw, c.ideal_w) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(ih, c.ideal_h) << c.display_w << "x" << c.display_h;
  }
}

class CameraTest : public ::testing::Test {
 protected:
  void make(int w, int h) {
    device.width = w;
    device.height = h;
    g.svc.device = &device;
    g.svc.rng = &rng;
    g.dm.create(g);
    g.cam.create(g);
  }
  core::Game g;
  platform::headless::FakeDevice device;
  core::Random rng{3};
};

struct CameraCase {
  int w, h;
  double zoom, default_w, default_h, gui_w, gui_h;
};

TEST_F(CameraTest, ZoomViewAndScreenLayerForCommonPhones) {
  // Worked by hand: aspect 2340/1080 gives zoom 0.7*16/9/aspect and divisor 1.9+(aspect-16/9)*0.32;
  // 16:9 gives zoom 0.7 and divisor 1.9; 4:3 takes the short-screen branches (0.8*1.52.../aspect, 2-...*1.5).
  const CameraCase cases[] = {
      {1080, 2340, 0.5743589743589743, 1404, 3042, 693.523600439078, 1502.6344676180024},
      {1080, 1920, 0.7, 1404, 2496, 738.9473684210527, 1313.6842105263158},
      {1536, 2048, 0.913709677419355, 1403.4375, 1871.71875, 1052.578125, 1403.7890625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    make(c.w, c.h);
    EXPECT_NEAR(g.cam.zoom_level, c.zoom, 1e-12);
    EXPECT_NEAR(g.cam.default_zoom_width, c.default_w, 1e-9);
    EXPECT_NEAR(g.cam.default_zoom_height, c.default_h, 1e-9);
    EXPECT_NEAR(g.screen_w, c.gui_w, 1e-9);
    EXPECT_NEAR(g.screen_h, c.gui_h, 1e-9);
    EXPECT_EQ(g.cam.camera_target, 0);
    EXPECT_DOUBLE_EQ(g.cam.view_x, 1000);
    EXPECT_DOUBLE_EQ(g.cam.view_y, 1000);
  }
}

TEST_F(CameraTest, EasesTowardTheFieldAndRestsThereAfterARoomStarts) {
  make(1080, 1920);
  // One end step from the creation view (1404 x 2496 at 1000, 1000, following nothing), by hand:
  // width 1404 + (982.8 - 1404) * 0.1 = 1361.88, x 1000 + 21.06 then 25 % toward 2500 - 680.94;
  // height 2421.12, y 1000 + 22.464 then 50 % toward 2500 - 0.4 * 2421.12.
  g.cam.end_step(g);
  EXPECT_NEAR(g.cam.view_w, 1361.88, 1e-9);
  EXPECT_NEAR(g.cam.view_h, 2421.12, 1e-9);
  EXPECT_NEAR(g.cam.view_x, 1220.56, 1e-9);
  EXPECT_NEAR(g.cam.view_y, 1277.008, 1e-9);

  // A room start places the zoomed view on the base point; from there the easing has nowhere to go.
  g.cam.room_start(g);
  EXPECT_EQ(g.cam.camera_target, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(g.cam.view_w, 982.8, 1e-9);
    EXPECT_NEAR(g.cam.view_h, 1747.2, 1e-9);
    EXPECT_NEAR(g.cam.view_x, 2500 - 491.4, 1e-9);
    EXPECT_NEAR(g.cam.view_y, 2500 - 0.45 * 1747.2, 1e-9);
    g.cam.end_step(g);
  }
}

TEST_F(CameraTest, ScreenPointsGoToTheWorldAndBack) {
  make(1080, 2340);
  g.cam.room_start(g);
  const double points[][2] = {{0, 0}, {693.5, 1502.6}, {346.76, 751.3}, {-20, 3000}, {0.25, 1e-3}};
  for (const auto& pt : points) {
    EXPECT_NEAR(ui::world_to_gui_x(g, ui::gui_to_world_x(g, pt[0])), pt[0], 1e-9);
    EXPECT_NEAR(ui::world_to_gui_y(g, ui::gui_to_world_y(g, pt[1])), pt[1], 1e-9);
  }
  // The layer's corners are the view's corners.
  EXPECT_DOUBLE_EQ(ui::gui_to_world_x(g, 0), g.cam.view_x);
  EXPECT_NEAR(ui::gui_to_world_y(g, g.screen_h), g.cam.view_y + g.cam.view_h, 1e-9);
}

TEST(Background, ImageEveryFiveFloorsRepeatingEveryForty) {
  const struct {
    double floor;
    int image;
  } cases[] = {{1, 0},  {5, 0},  {6, 1},  {10, 1},   {11, 2},   {35, 6},  {36, 7},
               {40, 7}, {41, 0}, {81, 0}, {1001, 0}, {1006, 1}, {1040, 7}};
  for (const auto& c : cases) EXPECT_EQ(core::background_for_stage(c.floor), c.image) << "floor " << c.floor;
}

class CrossFade : public CameraTest {
 protected:
  void SetUp() override {
    make(1080, 2340);
    g.svc.audio = nullptr;  // the music half of the step is not under test here
  }
  void step(double floor) {
    g.ps.real_stage = floor;
    g.dm.step(g, false);
  }
};

TEST_F(CrossFade, FiftyFramesFromOneImageToTheNext) {
  step(1);  // the first wanted image fades in over the black backdrop
  EXPECT_TRUE(g.dm.fading);
  EXPECT_EQ(g.dm.bg_index, 0);
  int frames = 1;
  while (g.dm.fading && frames < 100) {
    step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(g.dm.last_bg, 0);
  EXPECT_DOUBLE_EQ(g.dm.last_alpha, 1);

  step(6);
  EXPECT_EQ(g.dm.bg_index, 1);
  EXPECT_EQ(g.dm.last_bg, 0);
  EXPECT_EQ(g.dm.next_bg, 1);
  EXPECT_NEAR(g.dm.last_alpha, 0.98, 1e-12);
  EXPECT_NEAR(g.dm.next_alpha, 0.02, 1e-12);
  for (int i = 0; i < 24; ++i) step(6);
  EXPECT_NEAR(g.dm.last_alpha, 0.5, 1e-9);
  EXPECT_NEAR(g.dm.next_alpha, 0.5, 1e-9);
}

TEST_F(CrossFade, AFloorChangeDuringAFadeWaitsForItsEnd) {
  for (int i = 0; i < 50; ++i) step(1);
  ASSERT_FALSE(g.dm.fading);
  step(6);                                // fade 0 -> 1 begins
  for (int i = 0; i < 10; ++i) step(11);  // floor 11 wants image 2 while the fade runs
  EXPECT_EQ(g.dm.bg_index, 1);
  EXPECT_EQ(g.dm.next_bg, 1);
  int frames = 11;
  while (g.dm.fading) {
    step(11);
    ++frames;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(g.dm.last_bg, 1);
  step(11);  // only now does image 2 begin
  EXPECT_TRUE(g.dm.fading);
  EXPECT_EQ(g.dm.last_bg, 1);
  EXPECT_EQ(g.dm.next_bg, 2);
  EXPECT_EQ(g.dm.bg_index, 2);
}

}  // namespace
