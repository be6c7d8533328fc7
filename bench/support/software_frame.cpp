// The software target of the drawing benchmarks.
#include "support/software_frame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "app/canvas_setup.h"
#include "game/frame.h"
#include "platform/sdl/art_cache.h"

namespace bench {

SoftwareTarget::SoftwareTarget(int w, int h) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SoftwareTarget::~SoftwareTarget() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

double SoftwareTarget::lit_share() const {
  if (surface_ == nullptr) return 0;
  int lit = 0, all = 0;
  for (int y = 0; y < surface_->h; y += 37) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      static_cast<size_t>(y) * surface_->pitch);
    for (int x = 0; x < surface_->w; x += 37) {
      ++all;
      lit += (row[x] & 0x00FFFFFFu) != 0 ? 1 : 0;
    }
  }
  return all > 0 ? static_cast<double>(lit) / all : 0;
}

FrameReferences::FrameReferences(int w, int h) : target_(w, h) {
  if (!target_.ok()) return;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  from_.resize(n);
  to_.assign(n, 0);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) return;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = 0xFF000000u | static_cast<Uint32>((x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x40);
      from_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = row[x];
    }
  }
  texture_ = SDL_CreateTextureFromSurface(target_.renderer(), picture);
  SDL_FreeSurface(picture);
  if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

FrameReferences::~FrameReferences() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

double FrameReferences::memcpy_seconds() {
  const auto start = std::chrono::steady_clock::now();
  std::memcpy(to_.data(), from_.data(), from_.size() * sizeof(Uint32));
  benchmark::ClobberMemory();
  memcpied_ = true;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FrameReferences::blended_copy_seconds() {
  const auto start = std::chrono::steady_clock::now();
  SDL_RenderCopy(target_.renderer(), texture_, nullptr, nullptr);
  SDL_RenderFlush(target_.renderer());
  copied_ = true;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FrameReferences::checked() const {
  return (memcpied_ || copied_) && (!memcpied_ || (!to_.empty() && to_ == from_)) &&
         (!copied_ || target_.lit_share() >= 0.99);
}

void Interleaved::add(double figure_seconds) {
  figure_ += figure_seconds;
  memcpy_ += refs_.memcpy_seconds();
  copy_ += refs_.blended_copy_seconds();
  ++n_;
}

std::unique_ptr<platform::sdl::SdlCanvas> MakeCanvas(core::Game& g, SoftwareTarget& t,
                                                     platform::headless::CapturingLog& log) {
  return std::make_unique<platform::sdl::SdlCanvas>(
      t.renderer(), t.surface(), *g.art,
      app::canvas_setup(SHADOWROLL_ASSET_DIR, g, t.surface()->w, t.surface()->h), &log);
}

void DrawWholeFrame(core::Game& g, platform::sdl::SdlCanvas& canvas, SoftwareTarget& t) {
  canvas.begin_frame();
  game::DrawFrame(g, canvas);
  canvas.end_frame();
  SDL_RenderFlush(t.renderer());
}

}  // namespace bench
