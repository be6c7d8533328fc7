// SDL's start and stop, the game's window, its renderer and memory frame, canvases on memory surfaces, and
// SDL's clock and folders.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_size.h"

namespace platform::sdl {

bool StartVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "shadowroll: SDL could not start: " << SDL_GetError() << '\n';
    return false;
  }
  // Without a display SDL falls back to a driver that shows nothing: the game would run unseen, holding the
  // save folder's lock. Only a driver the user asked for by name is taken as meant.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (asked == nullptr || *asked == '\0') &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::cerr << "shadowroll: there is no display to open the window on (SDL found only its " << driver
              << " driver); run with --headless, or set DISPLAY or WAYLAND_DISPLAY\n";
    SDL_Quit();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  return true;
}

void StopVideo() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

void NameTheProgram(const char* app_id, const char* name) {
  ::setenv("SDL_VIDEO_X11_WMCLASS", app_id, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, name);
}

std::string ProgramFolder() {
  std::string folder;
  if (char* b = SDL_GetBasePath()) {
    folder = b;
    SDL_free(b);
  }
  return folder;
}

std::string PreferenceFolder(const char* organisation, const char* program) {
  std::string folder;
  if (char* pref = SDL_GetPrefPath(organisation, program)) {
    folder = pref;
    SDL_free(pref);
  }
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

double SteadyMs() {
  static const Uint64 start = SDL_GetPerformanceCounter();
  static const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks_per_ms;
}

void SleepMs(double ms) {
  SDL_Delay(static_cast<Uint32>(ms));
}

GameWindow::~GameWindow() {
  drop_canvas();
  close();
}

bool GameWindow::open(int surface_w, int surface_h) {
  if (window_ == nullptr) {
    const WindowSize win = initial_window_size(surface_w, surface_h);
    window_ = SDL_CreateWindow("Shadowroll", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win.w, win.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (renderer_ == nullptr) {
    renderer_ = window_
                    ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                    : nullptr;
    if (renderer_ == nullptr && window_ != nullptr)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    std::cerr << "shadowroll: no renderer: " << SDL_GetError() << '\n';
    return false;
  }
  return true;
}

std::unique_ptr<SdlCanvas> GameWindow::make_canvas(const manifests::ArtManifest& art,
                                                   const CanvasSetup& setup, DebugLog* log) {
  const int w = setup.surface_w, h = setup.surface_h;
  // Draw at the game's surface size; SDL scales it into the window, keeping its proportion.
  SDL_RenderSetLogicalSize(renderer_, w, h);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    frame_surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    frame_renderer_ = frame_surface_ != nullptr ? SDL_CreateSoftwareRenderer(frame_surface_) : nullptr;
    frame_texture_ = frame_renderer_ != nullptr ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                                    SDL_TEXTUREACCESS_STREAMING, w, h)
                                                : nullptr;
  }
  if (frame_texture_ != nullptr)
    return std::make_unique<SdlCanvas>(frame_renderer_, frame_surface_, art, setup, log);
  return std::make_unique<SdlCanvas>(renderer_, nullptr, art, setup, log);
}

void GameWindow::drop_canvas() {
  if (frame_texture_ != nullptr) SDL_DestroyTexture(frame_texture_);
  if (frame_renderer_ != nullptr) SDL_DestroyRenderer(frame_renderer_);
  if (frame_surface_ != nullptr) SDL_FreeSurface(frame_surface_);
  frame_texture_ = nullptr;
  frame_renderer_ = nullptr;
  frame_surface_ = nullptr;
}

std::unique_ptr<SdlInput> GameWindow::make_input(double gui_w, double gui_h, int surface_w, int surface_h) {
  return std::make_unique<SdlInput>(window_, gui_w, gui_h, surface_w, surface_h);
}

void GameWindow::present() {
  if (frame_texture_ == nullptr) return;
  SDL_UpdateTexture(frame_texture_, nullptr, frame_surface_->pixels, frame_surface_->pitch);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void GameWindow::close() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

MemoryCanvases::~MemoryCanvases() {
  for (auto& [surface, renderer] : surfaces_) {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
}

std::unique_ptr<OffscreenCanvas> MemoryCanvases::make(const manifests::ArtManifest& art,
                                                      const CanvasSetup& setup, DebugLog* log) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    IMG_Init(IMG_INIT_PNG);
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, setup.surface_w, setup.surface_h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  surfaces_.emplace_back(surface, renderer);
  if (renderer == nullptr) return nullptr;
  return std::make_unique<SdlCanvas>(renderer, surface, art, setup, log);
}

}  // namespace platform::sdl
