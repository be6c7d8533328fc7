// Drawing one game frame in software at the phone's full resolution, as machines without a GPU and the
// screenshots do: the canvas draws straight into the pixels of a surface with its own pixel code (SDL's
// software renderer only holds the surface). Beside it the references, timed in the same iterations: a
// memcpy of the frame (the floor) and one blended copy of a full-screen picture through SDL.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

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

// The two references of a software frame, on surfaces of their own so the frame under test keeps its pixels.
class FrameReferences {
 public:
  FrameReferences(int w, int h);
  ~FrameReferences();
  FrameReferences(const FrameReferences&) = delete;
  FrameReferences& operator=(const FrameReferences&) = delete;
  bool ok() const { return target_.ok() && texture_ != nullptr; }
  // Seconds of one memcpy of a whole frame's pixels.
  double memcpy_seconds();
  // Seconds of one blended copy of a full-screen picture onto the frame through SDL's software renderer.
  double blended_copy_seconds();
  // True when the copies timed really happened: the memcpy's frame holds the picture, and the blended copy
  // (where it was timed) covers its frame.
  bool checked() const;

 private:
  SoftwareTarget target_;
  SDL_Texture* texture_ = nullptr;
  std::vector<Uint32> from_, to_;
  bool memcpied_ = false, copied_ = false;
};

// A figure timed beside its references iteration by iteration, reported as the benchmark's time (manual
// time) and counters: memcpy_ms, blended_copy_ms, x_memcpy and x_blended_copy (the figure over each).
class Interleaved {
 public:
  explicit Interleaved(FrameReferences& refs) : refs_(refs) {}
  // Records one timed run of the figure and times each reference once beside it.
  void add(double figure_seconds);
  template <typename State>
  void report(State& state) const {
    if (n_ == 0) return;
    state.counters["memcpy_ms"] = memcpy_ / n_ * 1e3;
    state.counters["blended_copy_ms"] = copy_ / n_ * 1e3;
    state.counters["x_memcpy"] = memcpy_ > 0 ? figure_ / memcpy_ : 0;
    state.counters["x_blended_copy"] = copy_ > 0 ? figure_ / copy_ : 0;
  }

 private:
  FrameReferences& refs_;
  double figure_ = 0, memcpy_ = 0, copy_ = 0;
  int n_ = 0;
};

// The game's canvas over a software target, set up the way the game sets up its own.
std::unique_ptr<platform::sdl::SdlCanvas> MakeCanvas(core::Game& g, SoftwareTarget& t,
                                                     platform::headless::CapturingLog& log);
// One whole frame drawn: cleared, every layer, and every queued command carried out.
void DrawWholeFrame(core::Game& g, platform::sdl::SdlCanvas& canvas, SoftwareTarget& t);

}  // namespace bench
