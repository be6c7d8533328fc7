// Frame pacing for the desktop and the browser: 60 game frames a second at every refresh rate, steady under
// jitter, and no catching up after a stall; with the battery saver a whole drawn frame is waited for.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs the pacer over display frames `interval` ms apart (plus a repeating jitter) for `seconds`;
// returns the game frames run and the largest number run at one display frame.
struct Paced {
  int frames = 0;
  int most = 0;
  int idle = 0;  // display frames that ran nothing
};
Paced Drive(double interval, double seconds, const std::vector<double>& jitter = {0}) {
  app::FramePacer pacer;
  Paced r;
  double t = 1000;
  const int shown = static_cast<int>(seconds * 1000 / interval);
  for (int i = 0; i < shown; ++i) {
    const int n = pacer.due(t + jitter[static_cast<size_t>(i) % jitter.size()]);
    r.frames += n;
    r.most = n > r.most ? n : r.most;
    if (n == 0) ++r.idle;
    t += interval;
  }
  return r;
}

TEST(FramePacer, SixtyGameFramesASecondAtEveryRefreshRate) {
  struct Case {
    double hz;
    int most;
  };
  for (const Case c : {Case{60, 1}, Case{120, 1}, Case{144, 1}, Case{90, 1}, Case{30, 2}, Case{50, 2}}) {
    SCOPED_TRACE(c.hz);
    const Paced r = Drive(1000.0 / c.hz, 10);
    EXPECT_NEAR(r.frames, 600, 2);
    EXPECT_EQ(r.most, c.most);
  }
}

TEST(FramePacer, A60HzDisplaysJitterNeitherSkipsNorDoublesAFrame) {
  const Paced r = Drive(1000.0 / 60, 10, {0, 1.5, -1.5, 1, -1, 0.5, -1.5});
  EXPECT_EQ(r.idle, 0);
  EXPECT_EQ(r.most, 1);
}

TEST(FramePacer, AStallCatchesUpAFewFramesAndAResetNone) {
  app::FramePacer pacer;
  EXPECT_EQ(pacer.due(0), 1);
  EXPECT_EQ(pacer.due(5000), app::FramePacer::kMaxSteps);
  EXPECT_EQ(pacer.due(5000 + 1000.0 / 60), 1);
  pacer.reset();
  EXPECT_EQ(pacer.due(90000), 1);
  EXPECT_EQ(pacer.due(90000 + 1000.0 / 60), 1);
}

TEST(FramePacer, TheBatterySaverRunsTwoFramesAtEverySecondDisplayFrame) {
  app::FramePacer pacer;
  pacer.set_frames_per_draw(2);
  EXPECT_EQ(pacer.due(0), 1);
  int frames = 0, shown = 0;
  for (int i = 1; i <= 600; ++i) {
    const int n = pacer.due(i * 1000.0 / 60);
    EXPECT_TRUE(n == 0 || n == 2) << i << ": " << n;
    frames += n;
    shown += n > 0 ? 1 : 0;
  }
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(shown, 300);
  // A stall catches up as many drawn frames as without the saver.
  EXPECT_EQ(pacer.due(60000), 2 * app::FramePacer::kMaxSteps);
}

TEST(FramePacer, AClockThatStepsBackRunsNothingExtra) {
  app::FramePacer pacer;
  pacer.due(1000);
  EXPECT_EQ(pacer.due(900), 0);
  EXPECT_EQ(pacer.due(900 + 1000.0 / 60), 1);
}

}  // namespace

namespace {

// An input answered at once runs a frame ahead of the display, which the next display frames wait out: the
// game keeps 60 frames a second however many inputs come, and never runs more than a drawn frame ahead.
TEST(FramePacer, AnInputAnsweredAtOnceRunsAheadOnlyWhatTheNextFramesWaitOut) {
  struct Case {
    int frames_per_draw;
    double input_every_ms;  // 0: an input just after every display frame
  };
  for (const Case c : {Case{1, 0}, Case{1, 70}, Case{1, 5}, Case{2, 0}, Case{2, 33}, Case{2, 5}}) {
    SCOPED_TRACE(testing::Message() << c.frames_per_draw << " " << c.input_every_ms);
    app::FramePacer pacer;
    pacer.set_frames_per_draw(c.frames_per_draw);
    int frames = pacer.due(0), most_ahead = 0;
    double next_input = c.input_every_ms;
    const auto track = [&](double now) {
      const double game_ms = frames * 1000.0 / 60;
      most_ahead = std::max(most_ahead, static_cast<int>(std::floor((game_ms - now) * 60 / 1000 + 1e-9)));
    };
    for (int i = 1; i <= 600; ++i) {
      const double shown = i * 1000.0 / 60;
      // The inputs before this display frame, in their order.
      for (; c.input_every_ms > 0 && next_input < shown; next_input += c.input_every_ms) {
        frames += pacer.due_now(next_input);
        track(next_input);
      }
      frames += pacer.due(shown);
      track(shown);
      if (c.input_every_ms == 0) {
        frames += pacer.due_now(shown + 1);
        track(shown + 1);
      }
    }
    EXPECT_NEAR(frames, 601, 2 * c.frames_per_draw);
    EXPECT_LE(most_ahead, 2 * c.frames_per_draw);
  }
}

}  // namespace
