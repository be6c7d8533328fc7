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

  void create(Game& g);
  void room_start(Game& g);
  void end_step(Game& g);
};

// Zoom for a display aspect (height / width).
double camera_zoom_for_aspect(double aspect);
// Divisor of the default view that gives the screen layer.
double camera_gui_divisor(double aspect);

}  // namespace core
