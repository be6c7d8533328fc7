// One frame of input: the first finger in screen-layer units, the back key, and the paused state.
#pragma once

namespace platform {

struct InputFrame {
  bool pressed = false;   // the finger went down this frame
  bool held = false;      // the finger is down (also on the frame it went down)
  bool released = false;  // the finger went up this frame
  double x = 0, y = 0;    // last known finger position, screen-layer units
  bool back = false;      // the back key was pressed this frame
  bool paused = false;    // the system reports the game as paused (in the background)
  bool quit = false;      // the window was closed
};

// A frame whose only input is the finger: going down, held, going up, at (x, y).
inline InputFrame FingerFrame(bool pressed, bool held, bool released, double x, double y) {
  InputFrame f;
  f.pressed = pressed;
  f.held = held;
  f.released = released;
  f.x = x;
  f.y = y;
  return f;
}

}  // namespace platform
