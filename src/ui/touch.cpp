// Hit tests, conversions, easing and the press-hold-release rule every control follows.
#include "ui/touch.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "ui/sound.h"

namespace ui {

bool TouchCheck(const core::Game& g, double x, double y, double w, double h) {
  const double tx = g.input.x, ty = g.input.y;
  const bool hit = x < tx && tx < x + w && y < ty && ty < y + h;
  if (g.touch_probe != nullptr) {
    g.touch_probe->last = {x, y, w, h};
    g.touch_probe->has_last = true;
    g.touch_probe->last_hit = hit;
  }
  return hit;
}

double NotchOffset(const core::Game& g) {
  if (g.svc.device == nullptr || g.ideal_height <= 0) return 0;
  const int inset = std::clamp(g.svc.device->top_inset(), 0, g.ideal_height / 4);
  return inset * g.screen_h / g.ideal_height;
}

bool TouchCheckHalf(const core::Game& g, double cx, double cy, double w, double h) {
  return TouchCheck(g, cx - w / 2, cy - h / 2, w, h);
}

bool TouchCheckWorld(const core::Game& g, double x, double y, double w, double h) {
  const double tx = touch_world_x(g), ty = touch_world_y(g);
  return x < tx && tx < x + w && y < ty && ty < y + h;
}

double gui_to_world_x(const core::Game& g, double x) {
  return g.screen_w > 0 ? g.cam.view_x + x * (g.cam.view_w / g.screen_w) : x;
}
double gui_to_world_y(const core::Game& g, double y) {
  return g.screen_h > 0 ? g.cam.view_y + y * (g.cam.view_h / g.screen_h) : y;
}
double world_to_gui_x(const core::Game& g, double x) {
  return g.cam.view_w > 0 ? (x - g.cam.view_x) * (g.screen_w / g.cam.view_w) : x;
}
double world_to_gui_y(const core::Game& g, double y) {
  return g.cam.view_h > 0 ? (y - g.cam.view_y) * (g.screen_h / g.cam.view_h) : y;
}
double touch_world_x(const core::Game& g) {
  return gui_to_world_x(g, g.input.x);
}
double touch_world_y(const core::Game& g) {
  return gui_to_world_y(g, g.input.y);
}

double ApproachNumber(double current, double target, double rate) {
  if (std::fabs(target - current) < 0.5) return target;
  return current + (target - current) * rate;
}

double ApproachNumberSmall(double current, double target, double rate) {
  if (std::fabs(target - current) < 0.1) return target;
  return current + (target - current) * rate;
}

double SwipePageSnap(double start, double now, int pages) {
  const double distance = now - start;
  double page = std::round(start / 500);
  if (distance > 50) page += 1;
  if (distance < -50) page -= 1;
  return std::clamp(page, 0.0, static_cast<double>(pages - 1)) * 500;
}

void PageSwipe::begin(double x) {
  side_drag = true;
  start_drag_x = scroll_x;
  touch_x = x;
}

void PageSwipe::step(bool held, double x, int pages) {
  if (held) {
    if (!side_drag) return;
    double move = touch_x - x;
    if (scroll_x < 0 || scroll_x > 1000) move *= 0.3;
    scroll_x += move;
    touch_x = x;
    return;
  }
  if (side_drag) {
    side_drag = false;
    target_snap_x = SwipePageSnap(start_drag_x, scroll_x, pages);
  }
  scroll_x = ApproachNumber(scroll_x, target_snap_x, 0.25);
}

int PageSwipe::page() const {
  return static_cast<int>(std::lround(target_snap_x / 500));
}

double FlashScript(const core::Game& g, double divisor, double amplitude, double base) {
  // Every caller draws with it (a pulse or a bob), so with reduced motion it rests at its base.
  if (g.ps.reduce_motion) return base;
  return base + std::sin(g.millis() / divisor) * amplitude;
}

double MoveScript(const core::Game& g, double divisor, double range) {
  return (std::sin(g.millis() / divisor) + 1) / 2 * range;
}

bool Button::update(const core::Game& g, bool hit, bool enabled) {
  if (TouchProbe* probe = g.touch_probe; probe != nullptr && probe->has_last) {
    if (enabled && probe->last_hit == hit) probe->live.push_back(probe->last);
    probe->has_last = false;
  }
  just_pressed = false;
  if (g.input.pressed) {
    pressed = enabled && hit;
    just_pressed = pressed;
  } else if (g.input.held) {
    if (pressed && !hit) pressed = false;
  }
  if (g.input.released && pressed) {
    pressed = false;
    return true;
  }
  if (!g.input.held && !g.input.released) pressed = false;
  return false;
}

bool Button::update_vibe(core::Game& g, bool hit, bool enabled) {
  const bool fired = update(g, hit, enabled);
  if (just_pressed) VibeLight(g.ps);
  return fired;
}

}  // namespace ui
