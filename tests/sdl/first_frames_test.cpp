// A window makes only the art its first frame shows (the title's) before that frame, and the play screen's in
// the spare time of the passes after it. A player who taps at once may reach the play screen before any of
// that is done: that screen must still show every picture it draws, in the very frame it is first drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/canvas_setup.h"
#include "game/frame.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "support/game_run.h"

namespace {

TEST(FirstFrames, ThePlayScreenDrawnRightAfterTheTitleLeavesNoPictureOut) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  testing_support::RunSetup run;
  run.keys = {{"pkg_item_auto", true}, {"stage", 3.0}};
  run.display_w = 540;
  run.display_h = 1170;
  run.script = "2 down 346 1200\n3 up\n";  // the title tapped at once
  const testing_support::SaveFolder folder(run.keys);
  const testing_support::ScratchFolder cache("shadowroll-first-frames");
  harness::Harness h(testing_support::harness_options(run, folder.path));
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, g.ideal_width, g.ideal_height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  platform::headless::CapturingLog log;
  // The window's canvas, and for contrast one that may leave any first-drawn picture for later.
  platform::sdl::CanvasSetup whole =
      app::canvas_setup(SHADOWROLL_ASSET_DIR, g, g.ideal_width, g.ideal_height);
  whole.art_cache_dir = cache.path;
  whole.whole_groups = app::art_right_after_title();
  platform::sdl::CanvasSetup any = whole;
  any.whole_groups.clear();
  platform::sdl::SdlCanvas window(renderer, surface, *g.art, whole, &log);
  platform::sdl::SdlCanvas contrast(renderer, surface, *g.art, any, &log);
  auto draw = [&](platform::sdl::SdlCanvas& c) {
    c.begin_frame();
    game::DrawFrame(g, c);
    c.end_frame();
    return c.pictures_deferred();
  };
  // The first frame makes all it draws.
  h.step();
  EXPECT_EQ(draw(window), 0);
  EXPECT_EQ(draw(contrast), 0);
  // From then on pictures first drawn share a budget, here far too small for them.
  window.set_load_budget_ms(0.001);
  contrast.set_load_budget_ms(0.001);
  for (int i = 0; i < 600 && g.room != core::Room::Play; ++i) h.step();
  ASSERT_EQ(g.room, core::Room::Play);
  h.step();
  EXPECT_EQ(draw(window), 0) << "the play screen right after the title left pictures out";
  EXPECT_GT(draw(contrast), 0) << "this play screen draws no picture that was not made with the title";

  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window opens each font when it first writes with it, so its first frame opens only the title's. Every
// text still comes out as from fonts opened at once, on the title and on the play screen after it, in the
// language whose fonts differ most (Japanese); and a font whose file is missing is told before any frame.
TEST(FirstFrames, FontsOpenedOnFirstUseWriteAsFontsOpenedAtOnce) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (const char* language : {"en", "ja"}) {
    testing_support::RunSetup run;
    run.keys = {{"pkg_item_auto", true}, {"stage", 3.0}};
    run.display_w = 540;
    run.display_h = 1170;
    run.locale = language;
    run.script = "2 down 346 1200\n3 up\n";
    const testing_support::SaveFolder folder(run.keys);
    harness::Harness h(testing_support::harness_options(run, folder.path));
    ASSERT_TRUE(h.start(nullptr));
    core::Game& g = h.game();
    platform::headless::CapturingLog log;
    platform::sdl::CanvasSetup at_once =
        app::canvas_setup(SHADOWROLL_ASSET_DIR, g, g.ideal_width, g.ideal_height);
    at_once.art_cache_dir.clear();
    platform::sdl::CanvasSetup on_use = at_once;
    on_use.fonts_on_first_use = true;
    struct Drawn {
      SDL_Surface* surface;
      SDL_Renderer* renderer;
      std::unique_ptr<platform::sdl::SdlCanvas> canvas;
    };
    Drawn drawn[2];
    for (int i = 0; i < 2; ++i) {
      drawn[i].surface =
          SDL_CreateRGBSurfaceWithFormat(0, g.ideal_width, g.ideal_height, 32, SDL_PIXELFORMAT_ARGB8888);
      drawn[i].renderer = SDL_CreateSoftwareRenderer(drawn[i].surface);
      ASSERT_NE(drawn[i].renderer, nullptr);
      drawn[i].canvas = std::make_unique<platform::sdl::SdlCanvas>(drawn[i].renderer, drawn[i].surface,
                                                                   *g.art, i == 0 ? at_once : on_use, &log);
    }
    EXPECT_TRUE(drawn[1].canvas->fonts_ok());
    const auto same = [&](const char* screen) {
      for (Drawn& d : drawn) {
        d.canvas->begin_frame();
        game::DrawFrame(g, *d.canvas);
        d.canvas->end_frame();
      }
      const size_t bytes = static_cast<size_t>(drawn[0].surface->pitch) * drawn[0].surface->h;
      EXPECT_EQ(std::memcmp(drawn[0].surface->pixels, drawn[1].surface->pixels, bytes), 0)
          << screen << " in " << language << " is written otherwise from fonts opened on first use";
    };
    h.step();
    same("the title");
    for (int i = 0; i < 600 && g.room != core::Room::Play; ++i) h.step();
    ASSERT_EQ(g.room, core::Room::Play);
    for (int i = 0; i < 30; ++i) h.step();
    same("the play screen");
    for (Drawn& d : drawn) {
      d.canvas.reset();
      SDL_DestroyRenderer(d.renderer);
      SDL_FreeSurface(d.surface);
    }
  }

  // A font file missing from the assets is told when the canvas is made.
  const testing_support::ScratchFolder assets("shadowroll-fonts-missing");
  const std::string from = SHADOWROLL_ASSET_DIR;
  std::filesystem::copy(from + "/fonts.json", assets.path + "/fonts.json");
  std::filesystem::copy(from + "/fonts", assets.path + "/fonts");
  std::filesystem::remove(assets.path + "/fonts/NanumSquareB.ttf");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  platform::headless::CapturingLog log;
  platform::sdl::CanvasSetup setup;
  setup.asset_dir = assets.path;
  setup.surface_w = 540;
  setup.surface_h = 1170;
  setup.fonts_on_first_use = true;
  const manifests::ArtManifest art;  // no pictures: only the fonts are looked at
  {
    platform::sdl::SdlCanvas canvas(renderer, surface, art, setup, &log);
    EXPECT_FALSE(canvas.fonts_ok());
    bool told = false;
    for (const std::string& line : log.lines)
      told = told || line.find("NanumSquareB.ttf") != std::string::npos;
    EXPECT_TRUE(told) << "a missing font was not told at start";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A GPU window fills the textures of kept art straight from the kept files, a band of rows at a time: the
// title it draws so is the title drawn from freshly rasterised art, whichever order of colours the files were
// kept in (a GPU's own, or a software frame's from an earlier run).
TEST(FirstFrames, TexturesFilledFromKeptArtDrawTheTitleAsFreshArt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  testing_support::RunSetup run;
  run.display_w = 270;
  run.display_h = 585;
  const testing_support::SaveFolder folder(run.keys);
  harness::Harness h(testing_support::harness_options(run, folder.path));
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();
  h.step();
  const testing_support::ScratchFolder gpu_kept("shadowroll-gpu-kept"), software_kept("shadowroll-sw-kept");
  // The title drawn through textures (as on a GPU) with art kept in `cache` (empty: none), as its pixels.
  const auto title = [&](const std::string& cache, bool as_gpu) {
    platform::sdl::CanvasSetup setup = app::canvas_setup(SHADOWROLL_ASSET_DIR, g, 270, 585);
    setup.art_cache_dir = cache;
    setup.ready_art_dir.clear();
    setup.draw_as_gpu = as_gpu;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 585, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint32_t> px;
    if (renderer != nullptr) {
      platform::headless::CapturingLog log;
      {
        platform::sdl::SdlCanvas canvas(renderer, as_gpu ? nullptr : surface, *g.art, setup, &log);
        canvas.begin_frame();
        game::DrawFrame(g, canvas);
        canvas.end_frame();
      }
      const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
      px.assign(p, p + static_cast<size_t>(surface->pitch / 4) * 585);
      SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return px;
  };
  const std::vector<std::uint32_t> fresh = title("", true);
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(title(gpu_kept.path, true), fresh) << "drawn while its art was kept";
  EXPECT_EQ(title(gpu_kept.path, true), fresh) << "drawn from art kept in a GPU's order";
  title(software_kept.path, false);
  EXPECT_EQ(title(software_kept.path, true), fresh) << "drawn from art kept in a software frame's order";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
