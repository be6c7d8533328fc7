// The software-drawn frame at 1080 x 2340, drawn by the canvas's own pixel code straight into the frame's
// pixels: the frames of a mid-game fight nobody touches, the heaviest attack found in 200000 frames of real
// auto-play, and made-up fields of 300 and 3200 shots in flight (real play does not reach them: an attack
// launches one shot every few frames and most land within a second). Frames are played and drawn whole
// (cleared, world, screen layer, top layer) one after another, as in play, so the canvas's caches see what
// they see in play. Each drawn frame is timed beside a memcpy of the frame (the floor) and a blended
// full-screen copy through SDL, iteration by iteration, so a busy machine moves both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/canvas_setup.h"
#include "game/frame.h"
#include "screens/play_screen.h"
#include "support/live_run.h"
#include "support/made_up_field.h"
#include "support/software_frame.h"

namespace {

constexpr int kW = 1080, kH = 2340;

// With SHADOWROLL_BENCH_PNG_DIR set, a frame each benchmark draws at the same moment every run (the last one
// before the timing starts, or the timed one) is saved there as NAME.png, to compare the pictures before and
// after a change to the drawing.
void save_last_frame(platform::sdl::SdlCanvas& canvas, const std::string& name) {
  if (const char* dir = std::getenv("SHADOWROLL_BENCH_PNG_DIR"))
    canvas.save_png(std::string(dir) + "/" + name + ".png");
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor alone: one memcpy of a whole frame's pixels.
void BM_FullScreenMemcpy(benchmark::State& state) {
  bench::FrameReferences refs(kW, kH);
  for (auto _ : state) state.SetIterationTime(refs.memcpy_seconds());
  if (!refs.checked()) state.SkipWithError("the copy did not happen");
}
BENCHMARK(BM_FullScreenMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);

// One blended copy of a full-screen picture through SDL's software renderer, alone.
void BM_FullScreenBlendedCopy(benchmark::State& state) {
  bench::FrameReferences refs(kW, kH);
  if (!refs.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  for (auto _ : state) state.SetIterationTime(refs.blended_copy_seconds());
  if (!refs.checked()) state.SkipWithError("the copy did not cover the frame");
}
BENCHMARK(BM_FullScreenBlendedCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);

// Frames of play drawn before any is timed: long enough for the canvas to settle as it does in play.
constexpr int kSettle = 60;

// The fight with nobody touching: the Shadow and the enemies trade blows, the pools fill, no shot flies. Each
// frame is played, then its drawing timed.
void BM_SoftwareFrame_IdleFight(benchmark::State& state) {
  bench::LiveRun run({.auto_play = false});
  if (!bench::StartFor(state, run)) return;
  for (int i = 0; i < 1200; ++i) run.frame();
  bench::SoftwareTarget t(kW, kH);
  bench::FrameReferences refs(kW, kH);
  if (!t.ok() || !refs.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  platform::headless::CapturingLog log;
  auto canvas = bench::MakeCanvas(run.g(), t, log);
  for (int i = 0; i < kSettle; ++i) {
    run.frame();
    bench::DrawWholeFrame(run.g(), *canvas, t);
  }
  save_last_frame(*canvas, "idle_fight");
  bench::Interleaved timed(refs);
  int shots = 0;
  for (auto _ : state) {
    run.frame();
    const auto start = std::chrono::steady_clock::now();
    bench::DrawWholeFrame(run.g(), *canvas, t);
    const double s = seconds_since(start);
    state.SetIterationTime(s);
    timed.add(s);
    shots += run.g().reg.count_active(core::TypeId::Shot);
  }
  timed.report(state);
  const double lit = t.lit_share();
  state.counters["lit"] = lit;
  state.counters["enemies"] = run.g().reg.count(core::TypeId::Enemy);
  if (lit < 0.3 || shots > 0 || !run.g().reg.exists(core::TypeId::Enemy) || !refs.checked())
    state.SkipWithError("the idle frames drew almost nothing, had shots in flight or no enemy");
}
BENCHMARK(BM_SoftwareFrame_IdleFight)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

// The frame with the most shots in flight in 200000 frames of a real mid-game auto-play fight. Each timed run
// plays the fight again to it, drawing the frames just before it, and times the drawing of that frame alone.
void BM_SoftwareFrame_HeaviestRealAttack(benchmark::State& state) {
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
  bench::FrameReferences refs(kW, kH);
  bench::Interleaved timed(refs);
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
    if (run.g().reg.count_active(core::TypeId::Shot) != most) {
      state.SkipWithError("the replay did not reach the same attack");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    bench::DrawWholeFrame(run.g(), *canvas, t);
    const double s = seconds_since(start);
    state.SetIterationTime(s);
    timed.add(s);
    lit = std::min(lit, t.lit_share());
    save_last_frame(*canvas, "heaviest_real_attack");
  }
  timed.report(state);
  state.counters["lit"] = lit;
  state.counters["shots"] = most;
  state.counters["frame"] = static_cast<double>(frame);
  if (lit < 0.3 || !refs.checked()) state.SkipWithError("the frame drew almost nothing");
}
BENCHMARK(BM_SoftwareFrame_HeaviestRealAttack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A made-up field of state.range(0) shots in flight (see support/made_up_field.h): each timed run puts the
// field back, plays one frame from it (some shots land, leaving remnants, bursts and numbers) and times its
// drawing.
void BM_SoftwareFrame_MadeUpField(benchmark::State& state) {
  bench::MadeUpField field(static_cast<int>(state.range(0)));
  if (!field.fights()) {
    state.SkipWithError("the prepared field lands no shot");
    return;
  }
  bench::SoftwareTarget t(kW, kH);
  bench::FrameReferences refs(kW, kH);
  if (!t.ok() || !refs.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  platform::headless::CapturingLog log;
  auto canvas = bench::MakeCanvas(field.g(), t, log);
  for (int i = 0; i < kSettle; ++i) {
    field.restore();
    field.step();
    bench::DrawWholeFrame(field.g(), *canvas, t);
  }
  save_last_frame(*canvas, "made_up_field_" + std::to_string(field.shots()));
  bench::Interleaved timed(refs);
  int in_flight = 0;
  for (auto _ : state) {
    field.restore();
    field.step();
    in_flight = field.g().reg.count_active(core::TypeId::Shot);
    const auto start = std::chrono::steady_clock::now();
    bench::DrawWholeFrame(field.g(), *canvas, t);
    const double s = seconds_since(start);
    state.SetIterationTime(s);
    timed.add(s);
  }
  timed.report(state);
  const double lit = t.lit_share();
  state.counters["lit"] = lit;
  state.counters["shots"] = in_flight;
  if (lit < 0.3 || in_flight < field.shots() * 9 / 10 || !refs.checked())
    state.SkipWithError("the frame drew almost nothing or its shots were not in flight");
}
BENCHMARK(BM_SoftwareFrame_MadeUpField)
    ->Arg(300)
    ->Arg(3200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1);

// The canvas set to draw as on a GPU, and the draws it counted in its last frame (-1 where a canvas counts
// none): older canvases, measured by scripts/bench-report --before, have neither.
template <typename Setup>
void set_draw_as_gpu(Setup& s) {
  if constexpr (requires { s.draw_as_gpu = true; }) s.draw_as_gpu = true;
}
template <typename Canvas>
long long draws_of(const Canvas& c) {
  if constexpr (requires { c.draws_last_frame(); })
    return c.draws_last_frame();
  else
    return -1;
}

// The draws a frame of the made-up field hands to SDL on the GPU path (a canvas drawing as on a GPU, here
// over SDL's software renderer, so its time says nothing): the figure is the count, reported as
// draws_per_frame.
void BM_GpuPathDraws_MadeUpField(benchmark::State& state) {
  bench::MadeUpField field(static_cast<int>(state.range(0)));
  bench::SoftwareTarget t(kW / 4, kH / 4);
  if (!t.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  platform::headless::CapturingLog log;
  platform::sdl::CanvasSetup setup = app::canvas_setup(SHADOWROLL_ASSET_DIR, field.g(), kW / 4, kH / 4);
  set_draw_as_gpu(setup);
  platform::sdl::SdlCanvas canvas(t.renderer(), nullptr, *field.g().art, setup, &log);
  long long draws = 0, frames = 0;
  int in_flight = 0;
  for (auto _ : state) {
    field.restore();
    field.step();
    in_flight = field.g().reg.count_active(core::TypeId::Shot);
    canvas.begin_frame();
    game::DrawFrame(field.g(), canvas);
    canvas.end_frame();
    draws += draws_of(canvas);
    ++frames;
  }
  if (draws < 0) {
    state.SkipWithError("this canvas does not count its draws");
    return;
  }
  state.counters["draws_per_frame"] =
      frames > 0 ? static_cast<double>(draws) / static_cast<double>(frames) : 0;
  state.counters["shots"] = in_flight;
  if (draws < frames * 10 || in_flight < field.shots() * 9 / 10)
    state.SkipWithError("the frames drew almost nothing or their shots were not in flight");
}
BENCHMARK(BM_GpuPathDraws_MadeUpField)->Arg(300)->Arg(3200)->Unit(benchmark::kMillisecond)->Iterations(3);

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
