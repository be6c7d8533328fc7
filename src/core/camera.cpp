// Camera sizing from the display's aspect, and its per-frame easing toward the field.
#include "core/camera.h"

#include <cmath>

#include "core/game.h"

namespace core {

double camera_zoom_for_aspect(double aspect) {
  if (aspect <= 1.6) return 0.8 * 1.5228494623655915 / aspect;
  return 0.7 * 1.7777777777777777 / aspect;
}

double camera_gui_divisor(double aspect) {
  if (aspect <= 1.69) return 2 - (1.7777777777777777 - aspect) * 1.5;
  return 1.9 - (1.7777777777777777 - aspect) * 0.32;
}

void Camera::create(Game& g) {
  const double aspect = static_cast<double>(g.dm.dis_hh) / g.dm.dis_ww;
  const double scale = 1080.0 / g.dm.dis_ww;
  zoom_level = camera_zoom_for_aspect(aspect);
  view_w = std::floor(g.ideal_width * 1.3);
  view_h = std::floor(g.ideal_height * 1.3);
  view_x = 1000;
  view_y = 1000;
  default_zoom_width = view_w * scale;
  default_zoom_height = view_h * scale;
  camera_target = 0;
  const double d = camera_gui_divisor(aspect);
  g.screen_w = default_zoom_width / d;
  g.screen_h = default_zoom_height / d;
}

void Camera::room_start(Game& g) {
  const double aspect = static_cast<double>(g.dm.dis_hh) / g.dm.dis_ww;
  zoom_level = camera_zoom_for_aspect(aspect);
  camera_target = 1;
  view_w = zoom_level * default_zoom_width;
  view_h = zoom_level * default_zoom_height;
  view_x = base_x - view_w / 2;
  view_y = base_y - 0.45 * view_h;
  shake_frames = 0;
}

void Camera::shake(int frames, double power) {
  const double left = shake_length > 0 ? shake_power * shake_frames / shake_length : 0;
  if (power < left) return;
  shake_frames = shake_length = frames;
  shake_power = power;
}

void Camera::shake_offset(long long frame, double& dx, double& dy) const {
  dx = dy = 0;
  if (shake_frames <= 0 || shake_length <= 0) return;
  // Two unrelated frequencies, so the wobble does not trace a line; no random draw, so replays stay exact.
  const double fade = static_cast<double>(shake_frames) / shake_length;
  const double t = static_cast<double>(frame);
  dx = shake_power * fade * std::sin(t * 2.1);
  dy = shake_power * fade * 0.7 * std::cos(t * 2.9);
}

void Camera::end_step(Game&) {
  if (shake_frames > 0) --shake_frames;
  // Grow about the horizontal centre and a point 30 % down from the top.
  const double tw = zoom_level * default_zoom_width;
  const double th = zoom_level * default_zoom_height;
  const double nw = view_w + (tw - view_w) * 0.1;
  const double nh = view_h + (th - view_h) * 0.1;
  view_x -= (nw - view_w) * 0.5;
  view_y -= (nh - view_h) * 0.3;
  view_w = nw;
  view_h = nh;
  view_x += (base_x - view_w / 2 - view_x) * 0.25;
  const double ty = camera_target == 0 ? base_y - view_h * 0.4 : base_y - view_h * 0.45;
  view_y += (ty - view_y) * 0.5;
}

}  // namespace core
