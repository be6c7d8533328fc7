// A shot's head (a glow with a white core over it) drawn into the software frame: exactly as its two
// sprites one after the other in a frame of few trails, and within a level or two of that where many trails
// let the canvas lay the two into one picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/canvas_setup.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "support/game_run.h"

namespace {

constexpr int kW = 270, kH = 585;

// The frame drawn with `strips` trails (all beside the screen, so they add no light) and a row of heads at
// several angles, each drawn as one stack or as its two sprites in turn.
std::vector<std::uint32_t> heads_frame(core::Game& g, int strips, bool as_stack) {
  platform::sdl::CanvasSetup setup = app::canvas_setup(SHADOWROLL_ASSET_DIR, g, kW, kH);
  setup.art_cache_dir.clear();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint32_t> px;
  if (renderer == nullptr) return px;
  {
    platform::headless::CapturingLog log;
    platform::sdl::SdlCanvas canvas(renderer, surface, *g.art, setup, &log);
    std::vector<platform::TrailVertex> v;
    std::vector<int> starts;
    for (int s = 0; s < strips; ++s) {
      starts.push_back(static_cast<int>(v.size()));
      for (int k = 0; k < 2; ++k)
        for (const float side : {1.0f, -1.0f})
          v.push_back({-900.0f, 40.0f * static_cast<float>(k + s), 0, side, 10, k == 0 ? 1.0f : 0.5f,
                       platform::kWhite, 1});
    }
    // Each frame may turn only a few pictures ahead: the first frames turn them, the last is kept.
    for (int frame = 0; frame < 4; ++frame) {
      canvas.begin_frame();
      canvas.rect(platform::Layer::Screen, 0, 0, g.screen_w, g.screen_h, platform::Color(40, 70, 150), 1);
      if (strips > 0)
        canvas.trails(platform::Layer::Screen, v.data(), starts.data(), strips, static_cast<int>(v.size()));
      for (int i = 0; i < 9; ++i) {
        platform::SpriteDraw d[2];
        d[0].sprite = g.sprite("spr_fx_shot");
        d[0].x = 40 + 70 * (i % 3);
        d[0].y = 60 + 90 * (i / 3);
        d[0].angle = 17.3 + 41 * i;
        d[1] = d[0];
        d[0].tint = platform::Color(255, 60, 200);
        d[0].xscale = d[0].yscale = 1.1;
        d[1].xscale = d[1].yscale = 0.45;
        if (as_stack) {
          canvas.sprite_stack(platform::Layer::Screen, d, 2);
        } else {
          canvas.sprite(platform::Layer::Screen, d[0]);
          canvas.sprite(platform::Layer::Screen, d[1]);
        }
      }
      canvas.end_frame();
    }
    const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      px.insert(px.end(), p + y * (surface->pitch / 4), p + y * (surface->pitch / 4) + kW);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return px;
}

TEST(ShotHeads, DrawnAsTheirTwoSpritesWithFewTrailsAndWithinALevelOrTwoWithMany) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  testing_support::RunSetup run;
  run.seed = 1;
  run.display_w = kW;
  run.display_h = kH;
  const testing_support::SaveFolder folder(run.keys);
  harness::Harness h(testing_support::harness_options(run, folder.path));
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();
  const struct {
    const char* name;
    int strips;
    int most_gap;  // in any channel of any pixel
  } cases[] = {
      {"no trails", 0, 0}, {"an attack of 48 trails", 48, 0}, {"49 trails", 49, 2}, {"300 trails", 300, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint32_t> stacked = heads_frame(g, c.strips, true);
    const std::vector<std::uint32_t> in_turn = heads_frame(g, c.strips, false);
    ASSERT_EQ(stacked.size(), in_turn.size());
    ASSERT_FALSE(stacked.empty());
    int most = 0;
    long long lit = 0;
    for (size_t i = 0; i < stacked.size(); ++i) {
      for (const int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>(stacked[i] >> shift & 0xFFu) -
                                       static_cast<int>(in_turn[i] >> shift & 0xFFu)));
      lit += (in_turn[i] & 0xFF0000u) > 0x800000u ? 1 : 0;
    }
    EXPECT_GT(lit, 300) << "the heads were not drawn";
    EXPECT_LE(most, c.most_gap);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
