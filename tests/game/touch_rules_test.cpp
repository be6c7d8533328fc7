// The touch helpers every screen uses: open hit rectangles, easing, oscillators and the one button rule.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "ui/touch.h"

namespace {

core::Game& at(core::Game& g, double x, double y) {
  g.input.x = x;
  g.input.y = y;
  return g;
}

TEST(TouchCheck, RectanglesAreOpen) {
  core::Game g;
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{100, 150, false},    {101, 151, true},  {100.001, 150.001, true},
               {149.5, 229.5, true}, {150, 200, false}, {149.999, 229.999, true},
               {150, 229, false},    {120, 230, false}, {99, 180, false}};
  for (const auto& c : cases) {
    at(g, c.x, c.y);
    // TouchCheck's corner is (100, 150), 50 x 80; TouchCheckHalf's centre (125, 190) is the same rectangle.
    EXPECT_EQ(ui::TouchCheck(g, 100, 150, 50, 80), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(ui::TouchCheckHalf(g, 125, 190, 50, 80), c.inside) << c.x << "," << c.y;
  }
}

TEST(TouchCheck, WorldRectanglesUseTheCameraView) {
  core::Game g;
  g.screen_w = 500;
  g.screen_h = 1000;
  g.cam.view_x = 2000;
  g.cam.view_y = 1500;
  g.cam.view_w = 1000;
  g.cam.view_h = 2000;
  at(g, 250, 500);  // the middle of the layer is world (2500, 2500)
  EXPECT_TRUE(ui::TouchCheckWorld(g, 2499, 2499, 2, 2));
  EXPECT_FALSE(ui::TouchCheckWorld(g, 2500, 2400, 100, 200));  // on the left edge
  EXPECT_FALSE(ui::TouchCheckWorld(g, 2400, 2500, 200, 100));  // on the top edge
  EXPECT_FALSE(ui::TouchCheck(g, 2499, 2499, 2, 2));           // the same numbers on the layer miss
}

TEST(ApproachNumber, EasesByTheRateAndLandsExactly) {
  const double expected[] = {37.5, 60.9375};
  double v = 0;
  for (double e : expected) {
    v = ui::ApproachNumber(v, 100, 0.375);
    EXPECT_DOUBLE_EQ(v, e);
  }
  int steps = 2;
  while (v != 100 && steps < 100) {
    const double next = ui::ApproachNumber(v, 100, 0.375);
    EXPECT_LE(next, 100);
    EXPECT_GT(next, v);
    v = next;
    ++steps;
  }
  EXPECT_EQ(v, 100);
  EXPECT_EQ(steps, 13);                                         // 100 * 0.625^12 < 0.5 lands on the 13th
  EXPECT_EQ(ui::ApproachNumber(99.6, 100, 0.375), 100);         // less than 0.5 away: the target at once
  EXPECT_EQ(ui::ApproachNumber(100.49, 100, 0.01), 100);        // from above too
  EXPECT_DOUBLE_EQ(ui::ApproachNumber(99.5, 100, 0.5), 99.75);  // exactly 0.5 away still eases
  EXPECT_EQ(ui::ApproachNumberSmall(0.95, 1, 0.1), 1);
  EXPECT_DOUBLE_EQ(ui::ApproachNumberSmall(0.8, 1, 0.5), 0.9);
}

TEST(ApproachNumber, NeverOvershootsForRatesBelowOne) {
  for (double rate : {0.01, 0.1, 0.25, 0.375, 0.5, 0.75, 0.99}) {
    for (double target : {-1e6, -3.0, 0.4, 100.0, 1e12}) {
      double v = 0;
      for (int i = 0; i < 5000 && v != target; ++i) {
        const double next = ui::ApproachNumber(v, target, rate);
        ASSERT_LE(std::fabs(target - next), std::fabs(target - v)) << rate << " " << target;
        ASSERT_TRUE(target >= 0 ? next <= target : next >= target) << rate << " " << target;
        v = next;
      }
      EXPECT_EQ(v, target) << rate << " " << target;
    }
  }
}

TEST(FlashScript, StaysWithinBaseAndAmplitude) {
  core::Game g;
  platform::headless::FakeClock clock;
  g.svc.clock = &clock;
  double low = 10, high = -10, mlow = 1000, mhigh = -1000;
  for (int i = 0; i < 2000; ++i) {
    clock.advance(1.0 / 60);
    const double f = ui::FlashScript(g);
    const double m = ui::MoveScript(g);
    low = std::min(low, f);
    high = std::max(high, f);
    mlow = std::min(mlow, m);
    mhigh = std::max(mhigh, m);
  }
  EXPECT_GE(low, 0.6);
  EXPECT_LE(high, 1.0);
  EXPECT_LT(low, 0.61);
  EXPECT_GT(high, 0.99);
  EXPECT_GE(mlow, 0);
  EXPECT_LE(mhigh, 100);
  EXPECT_GT(mhigh - mlow, 99);
}

// One frame of the finger: down (pressed), held, up (released), and whether it lies on the control.
struct Touch {
  char phase;  // 'd' down, 'h' held, 'u' up, '-' no finger
  bool on;
};

bool run(const std::vector<Touch>& frames, std::vector<bool>* fired_each = nullptr) {
  core::Game g;
  ui::Button b;
  bool fired = false;
  for (const Touch& t : frames) {
    g.input = {};
    g.input.pressed = t.phase == 'd';
    g.input.held = t.phase == 'd' || t.phase == 'h';
    g.input.released = t.phase == 'u';
    const bool f = b.update(g, t.on);
    if (fired_each) fired_each->push_back(f);
    fired = fired || f;
  }
  return fired;
}

TEST(Button, PressOnItStayOnItReleaseToAct) {
  const struct {
    const char* what;
    std::vector<Touch> frames;
    bool acts;
  } cases[] = {
      {"tap", {{'d', true}, {'u', true}}, true},
      {"hold then release", {{'d', true}, {'h', true}, {'h', true}, {'u', true}}, true},
      {"press elsewhere, slide on", {{'d', false}, {'h', true}, {'u', true}}, false},
      {"slide off", {{'d', true}, {'h', false}, {'u', false}}, false},
      {"slide off and back does not re-arm", {{'d', true}, {'h', false}, {'h', true}, {'u', true}}, false},
      {"no finger", {{'-', true}, {'-', true}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.frames), c.acts) << c.what;

  std::vector<bool> each;
  run({{'d', true}, {'h', true}, {'u', true}, {'-', true}, {'u', true}}, &each);
  EXPECT_EQ(each, std::vector<bool>({false, false, true, false, false}));  // once, on the release
}

TEST(Button, DisabledControlsIgnoreThePress) {
  core::Game g;
  ui::Button b;
  g.input.pressed = g.input.held = true;
  EXPECT_FALSE(b.update(g, true, false));
  EXPECT_FALSE(b.pressed);
  g.input = {};
  g.input.released = true;
  EXPECT_FALSE(b.update(g, true, true));
}

TEST(Button, TheLightVibrationComesWithThePress) {
  core::Game g;
  platform::headless::RecordingHaptics haptics;
  g.ps.svc.haptics = &haptics;
  g.ps.vibe = true;
  ui::Button b;
  g.input.pressed = g.input.held = true;
  b.update_vibe(g, true);
  EXPECT_EQ(haptics.effects, std::vector<int>({0}));
  g.input.pressed = false;
  b.update_vibe(g, true);
  EXPECT_EQ(haptics.effects.size(), 1u);
  haptics.has_vibrator = false;  // a device without a vibrator: nothing reaches it
  ui::Button b2;
  g.input.pressed = true;
  b2.update_vibe(g, true);
  EXPECT_EQ(haptics.effects.size(), 1u);
  EXPECT_TRUE(b2.pressed);
}

}  // namespace
