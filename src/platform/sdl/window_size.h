// The desktop window's size: the drawing surface scaled down, and kept in the surface's proportion on resize.
#pragma once

namespace platform::sdl {

struct WindowSize {
  int w = 0, h = 0;
};

// The window first opened for a drawing surface: the surface divided by 2.5.
WindowSize initial_window_size(int surface_w, int surface_h);

// The size a resized window is set to: the side the user dragged (the one that changed more) is kept and the
// other follows the surface's proportion; when that would not fit in `limit` (the usable screen, 0 x 0 for
// none), the largest size in proportion that fits in it. Equal to `now` when already in proportion (within a
// pixel).
WindowSize proportional_window_size(WindowSize before, WindowSize now, int surface_w, int surface_h,
                                    WindowSize limit = {});

}  // namespace platform::sdl
