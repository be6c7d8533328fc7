// Walks the introduction through touches as a player would: the answer, a tap on each line, the control the
// hand points at, the marked dice dragged to the slots, the attacks watched to their end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "dice/pools.h"
#include "dice/slots.h"
#include "harness/harness.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "screens/tutorial.h"
#include "support/play_session.h"

namespace dice {
// Failures name a step by its number, as the state dump does.
inline void PrintTo(TutorialStep s, std::ostream* os) {
  *os << "step " << static_cast<int>(s);
}
}  // namespace dice

namespace testing_support {

class TutorialWalk {
 public:
  explicit TutorialWalk(harness::Harness& h) : h_(h) {}

  core::Game& g() { return h_.game(); }
  screens::PlayScreen& p() { return *g().play_screen; }
  screens::Tutorial* tutorial() { return g().reg.first<screens::Tutorial>(); }
  // Whether the introduction runs and is at `step`.
  bool at(screens::TutorialStep step) { return tutorial() != nullptr && tutorial()->state == step; }

  // Called after every frame the walk runs, for checks that hold all the way.
  std::function<void()> on_frame;

  void step() {
    h_.step();
    if (on_frame) on_frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void run(const platform::InputFrame& f) {
    h_.queued_input.push_back(f);
    step();
  }
  void down(double x, double y) { run(touch(true, true, false, x, y)); }
  void move(double x, double y) { run(touch(false, true, false, x, y)); }
  void up(double x, double y) { run(touch(false, false, true, x, y)); }
  // A tap at a player's pace: the finger rests a few frames, and a few more pass before the next touch.
  void tap(double x, double y) {
    down(x, y);
    for (int i = 0; i < 3; ++i) move(x, y);
    up(x, y);
    frames(6);
  }
  void tap(const ui::Area& a) { tap(a.cx, a.cy); }
  // A press and release on the field, where no control of a dialogue step is.
  void tap_line() { tap(g().screen_w / 2, g().screen_h / 6); }
  // Drags from one point to another over a few frames.
  void drag(double x0, double y0, double x1, double y1) {
    down(x0, y0);
    for (int i = 1; i <= 4; ++i) move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    up(x1, y1);
    frames(4);
  }
  ui::Area slot(int i) { return screens::SlotBoxArea(g(), i); }
  // Drags pool n's die down to the next slot, once it is ready.
  void drag_pool(int n) {
    ASSERT_TRUE(until([&] { return p().table.dice[n] == dice::kPoolReady; }, 400))
        << "pool " << n << " never ready";
    const ui::Area to = slot(static_cast<int>(p().table.dice_slot_array.size()));
    const ui::Area from = dice::PoolArea(g(), n);
    drag(from.cx, from.cy, to.cx, to.cy);
  }

  // Runs frames until `done` holds (checked before each frame); false when it never did.
  bool until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Taps the title and runs until the introduction has started.
  bool start() {
    tap(g().screen_w / 2, g().screen_h * 0.8);
    return until([&] { return tutorial() != nullptr; }, 400);
  }

  // One player's action for the step the introduction is at.
  void act() {
    screens::Tutorial* t = tutorial();
    ASSERT_NE(t, nullptr);
    using S = screens::TutorialStep;
    const S s = t->state;
    if (s == S::Question) {
      tap(screens::TutorialAnswerArea(g(), true));
    } else if (s == S::ShowHandTable && !t->show) {
      const double w2 = g().screen_w / 2, h2 = g().screen_h / 2;
      tap(w2, h2 + 470);  // the hand table's close button
    } else if (t->show) {
      tap_line();
    } else if (s == S::GuidedDrag) {
      drag_pool(t->touch_step);
    } else if (s == S::FiveDiceAttack) {
      if (p().table.dice_slot_array.size() < 5) {
        ASSERT_TRUE(until([&] { return ready_open_pool() > 0; }, 400));
        drag_pool(ready_open_pool());
      } else {
        tap(dice::AttackArea(g()));
      }
    } else if (s == S::FirstAttackFlying || s == S::FiveDiceAttackFlying) {
      frames(1);  // the attack flies
    } else {
      const auto target = screens::TutorialTarget(g(), *t);
      ASSERT_TRUE(target.has_value()) << "step " << static_cast<int>(s) << " shows nothing to touch";
      tap(*target);
    }
  }
  // Acts until the introduction reaches `step`.
  bool walk_to(screens::TutorialStep step, int max_actions = 3000) { return walk(&step, max_actions); }
  // Acts until the introduction has ended.
  bool walk_to_end(int max_actions = 3000) { return walk(nullptr, max_actions); }

 private:
  bool walk(const screens::TutorialStep* step, int max_actions) {
    for (int i = 0; i < max_actions; ++i) {
      if (tutorial() == nullptr) return step == nullptr;
      if (step != nullptr && tutorial()->state == *step) return true;
      act();
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return false;
  }
  int ready_open_pool() {
    screens::Tutorial* t = tutorial();
    for (int n = 1; n <= 3; ++n)
      if (t->dice_open[n] && p().table.dice[n] == dice::kPoolReady) return n;
    return 0;
  }
  harness::Harness& h_;
};

}  // namespace testing_support
