// The software target of the drawing benchmarks.
#include "support/software_frame.h"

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
