// Window sizing for desktop play.
#include "platform/sdl/window_size.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::sdl {

WindowSize initial_window_size(int surface_w, int surface_h) {
  return {static_cast<int>(std::lround(surface_w / 2.5)), static_cast<int>(std::lround(surface_h / 2.5))};
}

WindowSize proportional_window_size(WindowSize before, WindowSize now, int surface_w, int surface_h,
                                    WindowSize limit) {
  if (surface_w <= 0 || surface_h <= 0 || now.w <= 0 || now.h <= 0) return now;
  const double ratio = static_cast<double>(surface_h) / surface_w;
  WindowSize out = now;
  if (std::abs(now.w - before.w) >= std::abs(now.h - before.h)) {
    out.h = static_cast<int>(std::lround(now.w * ratio));
  } else {
    out.w = static_cast<int>(std::lround(now.h / ratio));
  }
  if (limit.w > 0 && limit.h > 0 && (out.w > limit.w || out.h > limit.h)) {
    out.w = std::min(limit.w, static_cast<int>(limit.h / ratio));
    out.h = static_cast<int>(std::lround(out.w * ratio));
  }
  if (std::abs(out.w - now.w) <= 1 && std::abs(out.h - now.h) <= 1) return now;
  return out;
}

}  // namespace platform::sdl
