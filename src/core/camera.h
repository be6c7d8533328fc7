// The camera: the world view's size and easing, and the size of the screen layer where controls live.
#pragma once

namespace core {

struct Game;

struct Camera {
  double zoom_level = 1;
  double default_zoom_width = 0;
  double default_zoom_height = 0;
  double base_x = 2500;
  double base_y = 2500;
  int camera_target = 0;
  double view_x = 1000, view_y = 1000, view_w = 0, view_h = 0;

  // A shake of the field as it is drawn (the view the game reads never moves): frames left, its length and
  // its strength in world units. Plain frames, not the game speed.
  int shake_frames = 0, shake_length = 0;
  double shake_power = 0;

  void create(Game& g);
  void room_start(Game& g);
  void end_step(Game& g);
  // Starts a shake unless a stronger one is running.
  void shake(int frames, double power);
  // Where the field is drawn this frame relative to the view: a fading, deterministic wobble.
  void shake_offset(long long frame, double& dx, double& dy) const;
};

// Zoom for a display aspect (height / width).
double camera_zoom_for_aspect(double aspect);
// Divisor of the default view that gives the screen layer.
double camera_gui_divisor(double aspect);

}  // namespace core
