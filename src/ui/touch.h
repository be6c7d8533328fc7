// Touch and screen helpers: hit tests, world/screen conversions, easing, oscillators, and the button rule.
#pragma once

#include <vector>

#include "core/game.h"

namespace ui {

// Open rectangles: a point exactly on an edge is outside.
bool TouchCheck(const core::Game& g, double x, double y, double w, double h);
bool TouchCheckHalf(const core::Game& g, double cx, double cy, double w, double h);
bool TouchCheckWorld(const core::Game& g, double x, double y, double w, double h);

// A control's touch area in the screen layer, by its centre and size (the tutorial points at its centre).
struct Area {
  double cx = 0, cy = 0, w = 0, h = 0;
};
inline bool TouchCheckArea(const core::Game& g, const Area& a) {
  return TouchCheckHalf(g, a.cx, a.cy, a.w, a.h);
}

double gui_to_world_x(const core::Game& g, double x);
double gui_to_world_y(const core::Game& g, double y);
double world_to_gui_x(const core::Game& g, double x);
double world_to_gui_y(const core::Game& g, double y);
// The finger's position in the world.
double touch_world_x(const core::Game& g);
double touch_world_y(const core::Game& g);

double ApproachNumber(double current, double target, double rate);
double ApproachNumberSmall(double current, double target, double rate);
// Moves `value` that share of the way toward `target` (no snapping).
inline double Ease(double value, double target, double rate) {
  return value + (target - value) * rate;
}

// Where a sideways swipe of 500-unit pages settles: the page nearest its start, one on for more than 50 units
// of travel either way, held within the first and the last page. Returns the scroll of that page.
double SwipePageSnap(double start, double now, int pages);

// A sideways swipe through pages 500 units apart: the scroll, the page it settles on and the drag in
// progress.
struct PageSwipe {
  double scroll_x = 0, target_snap_x = 0, start_drag_x = 0, touch_x = 0;
  bool side_drag = false;

  // A drag starts with the finger at `x`.
  void begin(double x);
  // One frame: while the finger is down a running drag follows it, damped to 30 % below 0 or above 1000;
  // once it is up, an ended drag picks one of `pages` (SwipePageSnap) and the scroll lands on it exactly, so
  // a hair past the last page cannot damp the next swipe.
  void step(bool held, double x, int pages);
  // The page settled on.
  int page() const;
};

double FlashScript(const core::Game& g, double divisor = 250, double amplitude = 0.2, double base = 0.8);
double MoveScript(const core::Game& g, double divisor = 250, double range = 100);
// The device's top inset (status bar, camera notch) in screen-layer units.
double NotchOffset(const core::Game& g);
// Moves a top row of controls below the device's top inset.
inline void iOSNotch(const core::Game& g, double& ios_y) {
  ios_y = NotchOffset(g);
}

// Collects the controls a frame tests, for the layout test: each hit test's area is kept until the control
// that asked for it reports whether it may be pressed now. An area whose result the control turns around (a
// "tap outside" control) is not a control's own and is left out.
struct TouchProbe {
  struct Area {
    double x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<Area> live;  // areas of the controls that may be pressed this frame
  Area last;
  bool has_last = false, last_hit = false;
};

// How much smaller most controls are drawn while the finger holds them down.
inline constexpr double kPressedScale = 0.94;

// The one control convention: armed on press if the finger is on it, kept only while the finger stays on it,
// acting on release. `update` returns true on the frame the control fires.
struct Button {
  bool pressed = false;
  // `hit` says whether the finger is on the control this frame; `enabled` whether it may be pressed now.
  bool update(const core::Game& g, bool hit, bool enabled = true);
  // As update, and a light vibration when it is armed.
  bool update_vibe(core::Game& g, bool hit, bool enabled = true);
  bool just_pressed = false;
  // The control's drawing scale: `pressed_scale` while the finger holds it down, else 1.
  double press_scale(double pressed_scale = kPressedScale) const { return pressed ? pressed_scale : 1; }
};

}  // namespace ui
