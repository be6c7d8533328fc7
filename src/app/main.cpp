// The game's entry point: a portrait window on the desktop, or the same game headless for tests and tools.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <sys/stat.h>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/options.h"
#include "app/window_runner.h"
#ifdef __EMSCRIPTEN__
#include "app/web_main.h"
#endif
#include "core/art_manifest.h"
#include "core/game.h"
#include "game/dump.h"
#include "game/frame.h"
#include "game/harness.h"
#include "game/startup.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix_files.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window_size.h"
#include "ui/text_table.h"

namespace {

bool is_dir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The assets next to the binary, or where `cmake --install` put them.
std::string find_assets() {
  std::string base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  for (const std::string& c : {base + "assets", base + "../share/shadowroll/assets", std::string("assets")})
    if (is_dir(c + "/art")) return c;
  return base + "assets";
}

std::string read_file(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int run_headless(const app::Options& o, const std::string& assets) {
  game::HarnessOptions run = o.run;
  run.asset_dir = assets;
  if (!o.frames_given) run.frames = 600;
  if (!o.input_path.empty()) {
    bool ok = false;
    run.input_script = read_file(o.input_path, ok);
    if (!ok) {
      std::cerr << "shadowroll: cannot read input script " << o.input_path << '\n';
      return 2;
    }
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  auto factory = [&](core::Game& g, int w, int h) -> std::unique_ptr<platform::OffscreenCanvas> {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
      IMG_Init(IMG_INIT_PNG);
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) return nullptr;
    auto canvas = std::make_unique<platform::sdl::SdlCanvas>(renderer, surface, *g.art,
                                                             app::canvas_setup(assets, g, w, h), g.svc.log);
    return canvas;
  };
  std::unique_ptr<game::Harness> harness;
  if (run.screenshots.empty()) {
    harness = std::make_unique<game::Harness>(run);
  } else {
    harness = std::make_unique<game::Harness>(run, factory);
  }
  std::string error;
  if (!harness->start(&error)) {
    std::cerr << "shadowroll: " << error << '\n';
    return 2;
  }
  harness->log().echo = true;
  harness->run();
  if (!o.dump_path.empty()) {
    std::ofstream out(o.dump_path, std::ios::binary);
    out << harness->dump();
    if (!out) {
      std::cerr << "shadowroll: cannot write " << o.dump_path << '\n';
      return 1;
    }
  }
  harness.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  return 0;
}

// The desktop's loop: one pass of the window runner at a time, paced at 60 frames a second.
int run_window(const app::Options& o, const std::string& assets) {
  app::WindowRunner w(o, assets);
  if (!w.start_sdl()) return 1;
  std::string save_dir = o.save_dir;
  if (save_dir.empty()) {
    if (char* pref = SDL_GetPrefPath("shadowroll", "shadowroll")) {
      save_dir = pref;
      SDL_free(pref);
    }
  }
  if (!save_dir.empty() && save_dir.back() == '/') save_dir.pop_back();
  platform::posix::make_dirs(save_dir);
  w.files = std::make_unique<platform::headless::FolderFiles>(save_dir);
  w.clock = std::make_unique<platform::sdl::LocalClock>();
  w.log = std::make_unique<platform::sdl::StderrLog>();
  w.haptics = std::make_unique<platform::sdl::SdlHaptics>();
  w.device = std::make_unique<platform::sdl::SdlDevice>(o.run.display_w, o.run.display_h, o.run.locale);
  if (!w.open()) return 1;

  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 next = SDL_GetPerformanceCounter();
  platform::InputFrame in;
  while (w.poll(in)) {
    if (w.hidden()) {
      // One frame tells the game it is paused (it stamps the time); then no frames run until it returns.
      w.pause();
      w.wait();
      continue;
    }
    w.resumed();
    if (!w.run(in)) break;
    if (!o.fast) {
      next += freq / 60;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
      } else if (now - next > freq / 4) {
        next = now;
      }
    }
  }
  return w.close();
}

}  // namespace

int main(int argc, char** argv) {
  app::Options o;
  std::string error;
  if (!app::parse_options(argc, argv, o, error)) {
    std::cerr << "shadowroll: " << error << '\n' << app::usage();
    return 2;
  }
  if (o.help) {
    std::cout << app::usage();
    return 0;
  }
  const std::string assets = find_assets();
#ifdef __EMSCRIPTEN__
  // In a browser page the frame loop runs from the page's frame callback once the save has loaded.
  if (!o.headless) return app::run_web(o, assets);
#endif
  return o.headless ? run_headless(o, assets) : run_window(o, assets);
}
