// What the SDL canvas needs to know of a game: its surface, its two layers' sizes and where rasterised art is
// kept. One definition for the window, the browser, the gallery, the benchmarks and the canvas tests.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_canvas.h"

namespace app {

// The canvas setup for drawing `g` into a w x h surface with the art under `assets`.
inline platform::sdl::CanvasSetup canvas_setup(const std::string& assets, const core::Game& g, int w, int h) {
  platform::sdl::CanvasSetup s;
  s.asset_dir = assets;
  s.surface_w = w;
  s.surface_h = h;
  s.gui_w = g.screen_w;
  s.gui_h = g.screen_h;
  s.world_view_w = g.cam.zoom_level * g.cam.default_zoom_width;
  s.art_cache_dir = platform::sdl::DefaultArtCacheFolder();
  return s;
}

}  // namespace app
