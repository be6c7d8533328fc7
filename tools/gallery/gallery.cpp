// Pictures every stop of the screen tour (or every step of the introduction): one PNG per screen, display
// shape and language, named NAME_WxH_LANG.png, and a list of what it wrote (name, shape, language, file, the
// stop's line) on stdout.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/canvas_setup.h"
#include "game/frame.h"
#include "harness/screen_tour.h"
#include "manifests/art_manifest.h"
#include "platform/posix/posix_files.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_canvas.h"

namespace {

struct Args {
  std::string assets = SHADOWROLL_ASSET_DIR, out = "gallery", only_stop, only_lang;
  // Save keys laid over every stop's own, as JSON: --keys '{"notation": 1}'.
  std::string keys;
  int only_w = 0, only_h = 0;
  // --introduction: every step of the introduction instead of the tour's stops.
  bool introduction = false;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--assets" && has_value) {
      a.assets = argv[++i];
    } else if (arg == "--out" && has_value) {
      a.out = argv[++i];
    } else if (arg == "--stop" && has_value) {
      a.only_stop = argv[++i];
    } else if (arg == "--keys" && has_value) {
      a.keys = argv[++i];
    } else if (arg == "--lang" && has_value) {
      a.only_lang = argv[++i];
    } else if (arg == "--introduction") {
      a.introduction = true;
    } else if (arg == "--display" && has_value) {
      if (std::sscanf(argv[++i], "%dx%d", &a.only_w, &a.only_h) != 2) return false;
    } else {
      return false;
    }
  }
  return true;
}

// A software canvas for one display shape, kept across the stops so its art is rasterised once.
struct Surface {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::sdl::SdlCanvas> canvas;
  ~Surface() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// The canvas reads sprites from `art`, which outlives every run (each run's game has its own copy).
std::unique_ptr<Surface> make_surface(const std::string& assets, const manifests::ArtManifest& art,
                                      core::Game& g) {
  auto s = std::make_unique<Surface>();
  s->surface = SDL_CreateRGBSurfaceWithFormat(0, g.ideal_width, g.ideal_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s->surface == nullptr) return nullptr;
  s->renderer = SDL_CreateSoftwareRenderer(s->surface);
  if (s->renderer == nullptr) return nullptr;
  s->canvas = std::make_unique<platform::sdl::SdlCanvas>(
      s->renderer, s->surface, art, app::canvas_setup(assets, g, g.ideal_width, g.ideal_height), nullptr);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::cerr << "usage: shadowroll_gallery [--assets DIR] [--out DIR] [--stop NAME] [--display WxH] "
                 "[--lang en|ko|ja] [--keys JSON] [--introduction]\n";
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "shadowroll_gallery: SDL could not start: " << SDL_GetError() << '\n';
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  platform::posix::make_dirs(a.out);
  manifests::ArtManifest art;
  if (!art.load(a.assets + "/art", nullptr)) {
    std::cerr << "shadowroll_gallery: the art in " << a.assets << " does not load\n";
    return 1;
  }
  int failures = 0;
  for (const harness::TourShape& shape : harness::TourShapes()) {
    if (a.only_w != 0 && (shape.w != a.only_w || shape.h != a.only_h)) continue;
    std::unique_ptr<Surface> surface;
    for (const std::string& lan : harness::TourLanguages()) {
      if (!a.only_lang.empty() && lan != a.only_lang) continue;
      for (const harness::TourStop& stop :
           a.introduction ? harness::IntroductionSteps() : harness::TourStops()) {
        if (!a.only_stop.empty() && stop.name != a.only_stop) continue;
        harness::TourRun run(a.assets, shape, lan);
        run.extra_keys = a.keys;
        std::string error;
        if (!run.reach(stop, &error)) {
          std::cerr << "shadowroll_gallery: " << stop.name << " " << shape.w << "x" << shape.h << " " << lan
                    << ": " << error << '\n';
          ++failures;
          continue;
        }
        run.settle(nullptr);
        if (!surface) surface = make_surface(a.assets, art, run.game());
        if (!surface) {
          std::cerr << "shadowroll_gallery: no software renderer: " << SDL_GetError() << '\n';
          return 1;
        }
        surface->canvas->begin_frame();
        game::DrawFrame(run.game(), *surface->canvas);
        surface->canvas->end_frame();
        const std::string file =
            stop.name + "_" + std::to_string(shape.w) + "x" + std::to_string(shape.h) + "_" + lan + ".png";
        if (!surface->canvas->save_png(a.out + "/" + file)) {
          std::cerr << "shadowroll_gallery: cannot write " << a.out << "/" << file << '\n';
          ++failures;
          continue;
        }
        std::cout << stop.name << '\t' << shape.w << 'x' << shape.h << '\t' << lan << '\t' << file << '\t'
                  << stop.what << '\n';
      }
    }
  }
  IMG_Quit();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
