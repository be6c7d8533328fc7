// What the SDL canvas needs to know of a game: its surface, its two layers' sizes and where rasterised art is
// kept. One definition for the window, the browser, the gallery, the benchmarks and the canvas tests.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_canvas.h"

namespace app {

// The art groups of the title and of the screens right after it (the play screen, the first tutorial, the
// pop-ups a return opens with): a window that makes them after its first frame never leaves one out when it
// is drawn sooner.
inline const std::vector<std::string>& art_right_after_title() {
  static const std::vector<std::string> groups = {
      "title", "ui", "dice", "characters", "enemies", "backgrounds", "effects", "tutorial", "popups"};
  return groups;
}

// The folder of the assets holding the art the title's first frame draws, rasterised when the game is built
// (tools/ready_art) for the displays it is made for: a first start on them reads it as if it were cached.
inline constexpr const char* kReadyArtFolder = "ready-art";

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
  s.ready_art_dir = assets + "/" + kReadyArtFolder;
  return s;
}

}  // namespace app
