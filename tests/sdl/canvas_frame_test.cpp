// The software frame drawn straight into its pixels shows what SDL's own renderer shows for the same frame:
// a fight with shots, trails, damage numbers, flashes and translucent panels, compared pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/canvas_setup.h"
#include "core/save_schema.h"
#include "game/frame.h"
#include "harness/harness.h"
#include "manifests/art_manifest.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "screens/play_screen.h"
#include "support/game_run.h"

namespace {

struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Target(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::uint32_t at(int x, int y) const {
    return static_cast<const std::uint32_t*>(
        surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x];
  }
};

int gap(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most,
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

TEST(CanvasFrame, DrawnStraightIntoItsPixelsItMatchesSdlsOwnRendering) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  testing_support::RunSetup run;
  run.keys = {{"pkg_item_auto", true}, {"auto", true}, {"stage", 12.0}, {"atk_upg", 40.0}};
  run.seed = 1;
  run.display_w = 540;
  run.display_h = 1170;
  run.script = "2 down 346 1200\n3 up\n";
  const testing_support::SaveFolder folder(run.keys);
  const harness::HarnessOptions o = testing_support::harness_options(run, folder.path);
  harness::Harness h(o);
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();
  // Play on until shots are in flight with enemies about and numbers in the air.
  for (int i = 0; i < 6000; ++i) {
    h.step();
    if (g.reg.count_active(core::TypeId::Shot) >= 4 && g.reg.exists(core::TypeId::AtkNumber) &&
        g.reg.exists(core::TypeId::Enemy))
      break;
  }
  ASSERT_GE(g.reg.count_active(core::TypeId::Shot), 4);

  platform::sdl::CanvasSetup setup =
      app::canvas_setup(SHADOWROLL_ASSET_DIR, g, g.ideal_width, g.ideal_height);
  setup.art_cache_dir.clear();  // nothing kept between runs
  platform::headless::CapturingLog log;
  Target straight(g.ideal_width, g.ideal_height), through_sdl(g.ideal_width, g.ideal_height);
  {
    // Over its own surface the canvas draws into the pixels; without one it leaves every draw to SDL.
    platform::sdl::SdlCanvas a(straight.renderer, straight.surface, *g.art, setup, &log);
    platform::sdl::SdlCanvas b(through_sdl.renderer, nullptr, *g.art, setup, &log);
    for (platform::sdl::SdlCanvas* c : {&a, &b}) {
      c->begin_frame();
      game::DrawFrame(g, *c);
      c->end_frame();
    }
    SDL_RenderFlush(through_sdl.renderer);
  }
  // Pictures scaled or turned take their nearest pixels a little differently, so single pixels may differ at
  // edges; a picture misplaced, missing or wrongly blended would differ over whole areas.
  long long far = 0, lit = 0, all = 0;
  for (int y = 0; y < g.ideal_height; ++y)
    for (int x = 0; x < g.ideal_width; ++x) {
      const std::uint32_t p = straight.at(x, y), q = through_sdl.at(x, y);
      ++all;
      far += gap(p, q) > 24 ? 1 : 0;
      lit += (p & 0xFFFFFF) != 0 ? 1 : 0;
    }
  EXPECT_GT(lit, all / 2) << "the frame is mostly black";
  EXPECT_LT(far, all / 200) << far << " of " << all << " pixels differ by more than 24";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(CanvasFrame, EveryFrameStartsBlackWhereItsFirstPictureLeavesRoom) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  platform::headless::CapturingLog log;
  manifests::ArtManifest art;
  ASSERT_TRUE(art.load(std::string(SHADOWROLL_ASSET_DIR) + "/art", &log));
  platform::sdl::CanvasSetup setup;
  setup.asset_dir = SHADOWROLL_ASSET_DIR;
  setup.surface_w = 270;
  setup.surface_h = 585;
  setup.gui_w = 694;
  setup.gui_h = 1503;
  setup.world_view_w = 806;
  {
    Target t(270, 585);
    platform::sdl::SdlCanvas c(t.renderer, t.surface, art, setup, &log);
    // A frame painted white all over, then one with only a floor's background (opaque, but not the whole
    // frame high) and nothing else: nothing white may be left of the first.
    c.begin_frame();
    c.set_view(0, 0, 806, 1746);
    c.set_gui_size(694, 1503);
    c.rect(platform::Layer::Screen, 0, 0, 694, 1503, platform::kWhite, 1);
    c.end_frame();
    ASSERT_EQ(t.at(5, 580), 0xFFFFFFFFu);
    c.begin_frame();
    platform::SpriteDraw bg;
    bg.sprite = art.index_of("spr_bg_1");
    bg.x = 403;
    bg.y = 500;
    bg.xscale = bg.yscale = 0.78;
    c.sprite(platform::Layer::World, bg);
    c.end_frame();
    int black = 0, white = 0;
    for (int y = 0; y < 585; ++y)
      for (int x = 0; x < 270; ++x) {
        black += (t.at(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        white += t.at(x, y) == 0xFFFFFFFFu ? 1 : 0;
      }
    EXPECT_EQ(white, 0);
    EXPECT_GT(black, 270 * 40) << "the rows below the background are cleared";
    // A frame with nothing drawn is all black.
    c.begin_frame();
    c.end_frame();
    EXPECT_EQ(t.at(135, 300) & 0xFFFFFF, 0u);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
