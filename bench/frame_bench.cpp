// The software-drawn frame at 1080 x 2340: a full-screen copy (the reference), the frames of a mid-game fight
// nobody touches, and the frame of the heaviest attack found in 200000 frames of auto-play. Frames are played
// and drawn whole (cleared, world, screen layer, top layer) into SDL's software renderer one after another,
// as on a machine without a GPU, so the canvas's caches see what they see in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "dice/player.h"
#include "support/live_run.h"
#include "support/software_frame.h"

namespace {

constexpr int kW = 1080, kH = 2340;

// Reference: one copy of a full-screen picture onto the frame, drawn the way the game draws its art (a
// texture with its own opacity, blended).
void BM_FullScreenCopy(benchmark::State& state) {
  bench::SoftwareTarget t(kW, kH);
  if (!t.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < kW; ++x)
      row[x] = 0xFF000000u | static_cast<Uint32>((x * 255 / kW) << 16 | (y * 255 / kH) << 8 | 0x40);
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(t.renderer(), picture);
  SDL_FreeSurface(picture);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_RenderCopy(t.renderer(), tex, nullptr, nullptr);
    SDL_RenderFlush(t.renderer());
  }
  SDL_DestroyTexture(tex);
  if (t.lit_share() < 0.99) state.SkipWithError("the copy did not cover the frame");
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond)->MinTime(1);

// Frames of play drawn before any is timed: long enough for the canvas to settle as it does in play.
constexpr int kSettle = 60;

// The fight with nobody touching: the Shadow and the enemies trade blows, the pools fill, no shot flies. Each
// timed frame is played and then drawn.
void BM_SoftwareIdleFrame(benchmark::State& state) {
  bench::LiveRun run({.auto_play = false});
  if (!bench::StartFor(state, run)) return;
  for (int i = 0; i < 1200; ++i) run.frame();
  bench::SoftwareTarget t(kW, kH);
  if (!t.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  platform::headless::CapturingLog log;
  auto canvas = bench::MakeCanvas(run.g(), t, log);
  for (int i = 0; i < kSettle; ++i) {
    run.frame();
    bench::DrawWholeFrame(run.g(), *canvas, t);
  }
  int shots = 0;
  for (auto _ : state) {
    run.frame();
    bench::DrawWholeFrame(run.g(), *canvas, t);
    shots += run.g().reg.count_active(core::TypeId::PBulletGui);
  }
  const double lit = t.lit_share();
  state.counters["lit"] = lit;
  state.counters["enemies"] = run.g().reg.count(core::TypeId::EnemyNormal);
  if (lit < 0.3 || shots > 0 || !run.g().reg.exists(core::TypeId::EnemyNormal))
    state.SkipWithError("the idle frames drew almost nothing, had shots in flight or no enemy");
}
BENCHMARK(BM_SoftwareIdleFrame)->Unit(benchmark::kMillisecond)->MinTime(1);

// The frame with the most shots in flight in 200000 frames of a mid-game auto-play fight. Each timed run
// plays the fight again to it, drawing the frames just before it, and times the drawing of that frame alone.
void BM_SoftwareHeaviestAttack(benchmark::State& state) {
  long long frame = 0;
  int most = 0;
  {
    bench::LiveRun search;
    if (!bench::StartFor(state, search)) return;
    search.frames_counting_shots(200000);
    if (!search.frozen().empty()) {
      state.SkipWithError(("the fight froze: " + search.frozen()).c_str());
      return;
    }
    frame = search.seen().most_shots_frame;
    most = search.seen().most_shots;
  }
  double lit = 1;
  for (auto _ : state) {
    bench::LiveRun run;
    if (!bench::StartFor(state, run)) return;
    while (run.g().frame < frame - kSettle) run.frame();
    bench::SoftwareTarget t(kW, kH);
    platform::headless::CapturingLog log;
    auto canvas = bench::MakeCanvas(run.g(), t, log);
    while (run.g().frame < frame - 1) {
      run.frame();
      bench::DrawWholeFrame(run.g(), *canvas, t);
    }
    run.frame();
    if (run.g().reg.count_active(core::TypeId::PBulletGui) != most) {
      state.SkipWithError("the replay did not reach the same attack");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    bench::DrawWholeFrame(run.g(), *canvas, t);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    lit = std::min(lit, t.lit_share());
  }
  state.counters["lit"] = lit;
  state.counters["shots"] = most;
  state.counters["frame"] = static_cast<double>(frame);
  if (lit < 0.3) state.SkipWithError("the frame drew almost nothing");
}
BENCHMARK(BM_SoftwareHeaviestAttack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// What the canvas says the whole art set needs as textures at its size, and its budget, where it says them.
template <typename Canvas>
void art_set_of(const Canvas& c, double& bytes, double& budget) {
  if constexpr (requires {
                  c.art_set_bytes();
                  c.texture_budget();
                }) {
    bytes = static_cast<double>(c.art_set_bytes());
    budget = static_cast<double>(c.texture_budget());
  }
}

// What the whole art set takes as textures at 1080 x 2340 beside the canvas's budget: every sprite made at
// once, counted, and compared with what the canvas works out from the art's sizes. The time is the making of
// them from the art cache.
void BM_ArtSetTextures(benchmark::State& state) {
  bench::LiveRun run({.auto_play = false});
  if (!bench::StartFor(state, run)) return;
  bench::SoftwareTarget t(kW, kH);
  platform::headless::CapturingLog log;
  double made = 0, bytes = 0, budget = 0;
  for (auto _ : state) {
    auto canvas = bench::MakeCanvas(run.g(), t, log);
    art_set_of(*canvas, bytes, budget);
    canvas->set_texture_budget(1LL << 40);
    canvas->preload();
    made = static_cast<double>(canvas->texture_bytes());
  }
  // Older canvases tell nothing but what they made.
  if (bytes <= 0) bytes = made;
  state.counters["art_set_bytes"] = bytes;
  state.counters["made_bytes"] = made;
  state.counters["budget_bytes"] = budget;
  if (made <= 0) state.SkipWithError("no texture was made");
}
BENCHMARK(BM_ArtSetTextures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
