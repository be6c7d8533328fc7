// Rasterises the art the title's first frame draws, for each display named, into a folder in the art cache's
// own format, packed small. The game ships that folder among its assets, so its first start on those
// displays reads the title's art as a warm start would instead of rasterising it; the files are checked
// against the SVGs as cached ones are, so a folder left from other art is never drawn from.
// usage: shadowroll_ready_art ASSETS OUT WxH...
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/canvas_setup.h"
#include "harness/harness.h"
#include "platform/sdl/sdl_window.h"

namespace {

// Draws the title's first frame at one display, the art it draws going into `out`.
bool make_for_display(const std::string& assets, const std::string& out, int w, int h) {
  platform::sdl::MemoryCanvases surfaces;
  harness::HarnessOptions run;
  run.asset_dir = assets;
  run.display_w = w;
  run.display_h = h;
  run.frames = 1;
  // The picture itself is not wanted: asking for it is what makes the frame draw.
  const std::string shot = out + "/first-frame.png";
  run.screenshots.push_back({1, shot});
  auto factory = [&](core::Game& g, int sw, int sh) {
    platform::sdl::CanvasSetup setup = app::canvas_setup(assets, g, sw, sh);
    setup.art_cache_dir = out;
    setup.ready_art_dir.clear();
    setup.art_packing = platform::sdl::Packing::Small;
    // In the order a window's GPU textures take, as the game's window draws through one.
    setup.art_pixel_order = SDL_PIXELFORMAT_ABGR8888;
    return surfaces.make(*g.art, setup, g.svc.log);
  };
  bool ok = false;
  {
    harness::Harness harness(run, factory);
    std::string error;
    if (!harness.start(&error)) {
      std::fprintf(stderr, "shadowroll_ready_art: %s\n", error.c_str());
      return false;
    }
    harness.run();
    ok = harness.failures().empty() && harness.drawn_frames() == 1;
  }
  std::error_code ec;
  std::filesystem::remove(shot, ec);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: shadowroll_ready_art ASSETS OUT WxH...\n");
    return 2;
  }
  const std::string assets = argv[1], out = argv[2];
  // Only what this run makes is shipped: pictures for art or displays no longer made go.
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "shadowroll_ready_art: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(argv[i], "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 || w > 8192 || h > 8192) {
      std::fprintf(stderr, "shadowroll_ready_art: not a display: %s\n", argv[i]);
      return 2;
    }
    if (!make_for_display(assets, out, w, h)) {
      std::fprintf(stderr, "shadowroll_ready_art: the title could not be drawn at %s\n", argv[i]);
      return 1;
    }
  }
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(out, ec)) files += e.path().extension() == ".px";
  if (files == 0) {
    std::fprintf(stderr, "shadowroll_ready_art: the title drew no art\n");
    return 1;
  }
  return 0;
}
