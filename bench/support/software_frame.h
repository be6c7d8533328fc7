// Drawing one game frame with SDL's software renderer at the phone's full resolution, as machines without a
// GPU and the screenshots do; and the reference beside it, one copy of a full-screen picture.
#pragma once

#include <SDL.h>

#include <memory>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"

namespace bench {

class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() { return renderer_; }
  SDL_Surface* surface() { return surface_; }
  // The share of a grid of pixels that are not black: a frame that drew nothing shows 0.
  double lit_share() const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The game's canvas over a software target, set up the way the game sets up its own.
std::unique_ptr<platform::sdl::SdlCanvas> MakeCanvas(core::Game& g, SoftwareTarget& t,
                                                     platform::headless::CapturingLog& log);
// One whole frame drawn: cleared, every layer, and every queued command carried out.
void DrawWholeFrame(core::Game& g, platform::sdl::SdlCanvas& canvas, SoftwareTarget& t);

}  // namespace bench
