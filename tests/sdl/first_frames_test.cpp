// A window makes only the art its first frame shows (the title's) before that frame, and the play screen's in
// the spare time of the passes after it. A player who taps at once may reach the play screen before any of
// that is done: that screen must still show every picture it draws, in the very frame it is first drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
