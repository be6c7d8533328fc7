// The desktop's frame loop: waits until game frames are due, then runs them in one pass of the window and
// draws the last, so the game keeps 60 frames a second at any refresh rate and on slow frames. The window
// and the clock come in through small interfaces so that a test can drive the loop at any display rate.
#pragma once

#include "app/frame_pacer.h"
#include "platform/input.h"

namespace app {

// What the loop drives: the window runner in the game, a made-up window in the tests.
class LoopWindow {
 public:
  virtual ~LoopWindow() = default;
  // Reads the events of this pass; false once the window has been closed.
  virtual bool poll(platform::InputFrame& in) = 0;
  virtual bool hidden() const = 0;
  // While hidden: tells the game it is paused, then blocks until an event arrives.
  virtual void pause_and_wait() = 0;
  virtual void resumed() = 0;
  // Runs `steps` game frames and draws and presents the last (a present may wait for the display's
  // refresh); false once the game has ended.
  virtual bool run(const platform::InputFrame& in, int steps) = 0;
  // Game frames per drawn frame: 2 while the battery saver is on, else 1.
  virtual int frames_per_draw() const = 0;
};

class LoopClock {
 public:
  virtual ~LoopClock() = default;
  // A steady clock in milliseconds.
  virtual double now_ms() = 0;
  virtual void sleep_ms(double ms) = 0;
};

// Runs until the window closes or the game ends. `unpaced`: one game frame per pass, as fast as the
// machine goes (--fast).
void RunDesktopLoop(LoopWindow& window, LoopClock& clock, bool unpaced);

}  // namespace app
