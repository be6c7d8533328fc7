// Helpers of scripts/bench-report that are not benchmarks:
//   bench_tools bare-window SECONDS   a bare SDL window of the game's size and renderer, presenting frames,
//                                     the reference for the game's resident memory;
//   bench_tools bare-first-frame      the same window presenting its first frame and closing at once, the
//                                     reference for the game's start to its first frame;
//   bench_tools midgame-save DIR [auto]  writes the benchmarks' mid-game save into DIR, auto-play off unless
//                                     `auto` is given (the fights of the benchmarks then replay from the
//                                     command line: --seed 7 and a tap of the title at frames 2 and 3).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/harness.h"
#include "platform/sdl/window_size.h"
#include "support/live_run.h"

namespace {

int bare_window(double seconds, bool first_frame_only) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bench_tools: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  // The same window, hints and renderer as the game's at 1080 x 2340 (src/app/main.cpp), written out here so
  // that one reference builds against every revision scripts/bench-report measures.
  const int surface_w = 1080, surface_h = 2340;
  const platform::sdl::WindowSize win = platform::sdl::initial_window_size(surface_w, surface_h);
  SDL_Window* window = SDL_CreateWindow("Shadowroll", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win.w,
                                        win.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (renderer == nullptr && window != nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "bench_tools: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, surface_w, surface_h);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("renderer %s\n", info.name);
  std::fflush(stdout);
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(freq));
  bool quit = false;
  while (!quit && SDL_GetPerformanceCounter() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first_frame_only) break;
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int midgame_save(const std::string& dir, bool auto_play) {
  bench::Midgame m;
  m.auto_play = auto_play;
  double today = 0;
  harness::parse_clock(harness::HarnessOptions{}.clock, today);
  bench::WriteMidgameSave(dir, m, today);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "bare-window" && argc == 3) return bare_window(std::atof(argv[2]), false);
  if (what == "bare-first-frame" && argc == 2) return bare_window(1, true);
  if (what == "midgame-save" && (argc == 3 || (argc == 4 && std::string(argv[3]) == "auto")))
    return midgame_save(argv[2], argc == 4);
  std::fprintf(stderr,
               "usage: bench_tools bare-window SECONDS | bare-first-frame | midgame-save DIR [auto]\n");
  return 2;
}
