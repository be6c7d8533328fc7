// The desktop loop: 60 game frames a second on displays of any refresh rate and on slow frames, up to the
// catch-up limit; with the battery saver every second frame is drawn and the game keeps its speed.
#include "app/desktop_loop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A made-up clock and window: a present waits for the display's next refresh (none: it returns at once),
// drawing a frame takes `draw_ms`, and every `drop_every`-th present misses one refresh more.
struct Display {
  double refresh_ms = 0;
  double draw_ms = 2;
  int drop_every = 0;
};

class FakeClock : public app::LoopClock {
 public:
  double t = 1000;
  double now_ms() override { return t; }
  void sleep_ms(double ms) override { t += ms; }
};

class FakeWindow : public app::LoopWindow {
 public:
  FakeWindow(FakeClock& clock, Display display, bool battery, double seconds)
      : clock_(clock), display_(display), battery_(battery), end_(clock.t + seconds * 1000) {}
  bool poll(platform::InputFrame&) override { return clock_.t < end_; }
  bool hidden() const override { return false; }
  void pause_and_wait() override {}
  void resumed() override {}
  bool run(const platform::InputFrame&, int steps) override {
    frames += steps;
    most = steps > most ? steps : most;
    ++draws;
    clock_.t += display_.draw_ms;
    if (display_.refresh_ms > 0) {
      int refreshes = 1;
      if (display_.drop_every > 0 && draws % display_.drop_every == 0) ++refreshes;
      clock_.t = (std::floor(clock_.t / display_.refresh_ms) + refreshes) * display_.refresh_ms;
    }
    return true;
  }
  int frames_per_draw() const override { return battery_ ? 2 : 1; }

  long long frames = 0, draws = 0;
  int most = 0;

 private:
  FakeClock& clock_;
  Display display_;
  bool battery_;
  double end_;
};

TEST(DesktopLoop, SixtyGameFramesASecondAtAnyRateUpToTheCatchUpLimit) {
  struct Case {
    const char* display;
    Display d;
    bool battery;
    long long frames;  // in ten seconds
    long long most_draws;
  };
  const Case cases[] = {
      {"50 Hz", {1000.0 / 50, 2, 0}, false, 600, 500},
      {"60 Hz", {1000.0 / 60, 2, 0}, false, 600, 600},
      {"144 Hz", {1000.0 / 144, 2, 0}, false, 600, 600},
      {"30 ms frames", {0, 30, 0}, false, 600, 334},
      // Past the catch-up limit (four frames a pass) the game slows: 100 ms frames give 40 a second.
      {"100 ms frames", {0, 100, 0}, false, 400, 100},
      {"50 Hz, battery saver", {1000.0 / 50, 2, 0}, true, 600, 300},
      {"60 Hz, battery saver", {1000.0 / 60, 2, 0}, true, 600, 300},
      {"144 Hz, battery saver", {1000.0 / 144, 2, 0}, true, 600, 300},
      {"60 Hz dropping every fifth frame, battery saver", {1000.0 / 60, 2, 5}, true, 600, 300},
      {"30 ms frames, battery saver", {0, 30, 0}, true, 600, 300},
      // The battery saver's catch-up covers as many dropped frames: 100 ms frames keep the game's speed.
      {"100 ms frames, battery saver", {0, 100, 0}, true, 600, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    FakeClock clock;
    FakeWindow window(clock, c.d, c.battery, 10);
    app::RunDesktopLoop(window, clock, false);
    // The ten seconds end within a pass, whose frames are not yet counted.
    EXPECT_NEAR(static_cast<double>(window.frames), static_cast<double>(c.frames), 1 + window.most);
    EXPECT_LE(window.draws, c.most_draws + 1);
    // The battery saver draws every second game frame at most.
    if (c.battery) {
      EXPECT_LE(window.draws * 2, window.frames + 2);
    }
  }
}

TEST(DesktopLoop, FastRunsOneFramePerPassWithoutWaiting) {
  FakeClock clock;
  FakeWindow window(clock, {0, 1, 0}, false, 1);
  app::RunDesktopLoop(window, clock, true);
  EXPECT_EQ(window.frames, 1000);
  EXPECT_EQ(window.most, 1);
}

}  // namespace
