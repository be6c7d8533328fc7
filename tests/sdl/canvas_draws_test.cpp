// The draws the canvas hands to the GPU stay few however many shots are in flight: the shots' heads, the
// sprites drawn one after another from one texture and the numbers in the air each go as one draw, counted
// on a canvas drawing as on a GPU.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/canvas_setup.h"
#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "core/save_schema.h"
#include "game/frame.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "screens/play_screen.h"
#include "support/game_run.h"
#include "ui/touch.h"

namespace {

// A fight past its title with `shots` shots homing in on ten enemies from all over the screen, each with a
// full trail, and a number in the air for every tenth shot, every number a different text.
void fill_field(core::Game& g, int shots) {
  screens::PlayScreen& p = *g.play_screen;
  std::vector<combat::Enemy*> enemies;
  for (int i = 0; i < 10; ++i) enemies.push_back(g.reg.create<combat::Enemy>(g, 2620 + i * 20, 2140, false));
  core::Random layout(5);
  for (int i = 0; i < shots; ++i) combat::BulletPool(g, p.table);
  int i = 0;
  for (core::Instance* inst : g.reg.of_type(core::TypeId::Shot)) {
    auto* b = static_cast<combat::Shot*>(inst);
    combat::Enemy* e = enemies[static_cast<size_t>(i++) % enemies.size()];
    const double a = layout.random_range(0, 6.283), d = layout.random_range(120, 900);
    b->x = ui::world_to_gui_x(g, e->x) + std::cos(a) * d;
    b->y = ui::world_to_gui_y(g, e->y) - std::sin(a) * d;
    b->state = 2;
    b->target = g.reg.handle(e);
    b->trail_points.clear();
    for (int k = 21; k >= 0; --k)
      b->trail_points.push_front({static_cast<float>(b->x - std::cos(a) * 30 * k),
                                  static_cast<float>(b->y + std::sin(a) * 30 * k), static_cast<float>(a)},
                                 22);
  }
  for (int k = 0; k < shots / 10; ++k)
    g.reg.create<combat::AtkNumber>(2450 + (k % 30) * 15, 1900 + (k / 30) * 32, std::to_string(1000 + k * 7),
                                    platform::Color::hex(0xFFE10B));
}

TEST(CanvasDraws, AFrameOnTheGpuPathTakesAtMostAHundredDrawsWhateverTheShotsInFlight) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (const int shots : {0, 100, 3200}) {
    SCOPED_TRACE(std::to_string(shots) + " shots");
    testing_support::RunSetup run;
    run.keys = {{"stage", 12.0}};
    run.seed = 1;
    run.display_w = 270;
    run.display_h = 585;
    run.script = "2 down 346 1200\n3 up\n";
    const testing_support::SaveFolder folder(run.keys);
    const harness::HarnessOptions o = testing_support::harness_options(run, folder.path);
    harness::Harness h(o);
    ASSERT_TRUE(h.start(nullptr));
    core::Game& g = h.game();
    for (int i = 0; i < 400 && !(g.play_screen != nullptr && g.play_screen->table.start); ++i) h.step();
    ASSERT_TRUE(g.play_screen != nullptr && g.play_screen->table.start);
    fill_field(g, shots);
    ASSERT_EQ(g.reg.count_active(core::TypeId::Shot), shots);

    platform::sdl::CanvasSetup setup = app::canvas_setup(SHADOWROLL_ASSET_DIR, g, 270, 585);
    setup.art_cache_dir.clear();
    setup.draw_as_gpu = true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 585, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      platform::headless::CapturingLog log;
      platform::sdl::SdlCanvas canvas(renderer, nullptr, *g.art, setup, &log);
      canvas.begin_frame();
      game::DrawFrame(g, canvas);
      canvas.end_frame();
      EXPECT_GT(canvas.draws_last_frame(), 10) << "the frame drew almost nothing";
      EXPECT_LE(canvas.draws_last_frame(), 100);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
