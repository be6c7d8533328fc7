// Cost of the fight: the update of a made-up field of 3200 shots in flight with full trails (30 enemies, 320
// floating numbers), nothing drawn, and its trails alone drawn by the canvas's own pixel code at 1080 x 2340;
// and the frames per second of a live mid-game auto-play fight, headless.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "core/save_schema.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "screens/play_screen.h"
#include "support/live_run.h"
#include "support/made_up_field.h"
#include "support/software_frame.h"
#include "ui/touch.h"

namespace {

// One frame of the game's update from the made-up field of 3200 shots, nothing drawn: the shots' flight and
// landings, their remnants and bursts, the numbers.
void BM_MadeUpField3200_UpdateOnly(benchmark::State& state) {
  bench::MadeUpField w(3200);
  if (!w.fights()) {
    state.SkipWithError("the prepared field lands no shot");
    return;
  }
  long long landed = 0;
  for (auto _ : state) {
    w.step();
    state.PauseTiming();
    landed += w.g().reg.count(core::TypeId::ShotRemnant);
    w.restore();
    state.ResumeTiming();
  }
  state.counters["shots"] = w.shots();
  state.counters["landed_per_frame"] = static_cast<double>(landed) / static_cast<double>(state.iterations());
  if (landed < state.iterations()) state.SkipWithError("frames from the field landed no shot");
}
BENCHMARK(BM_MadeUpField3200_UpdateOnly)->Unit(benchmark::kMillisecond);

// A live fight: a mid-game save on floor 40 with auto-play on, the review prompt answered whenever it opens.
// It fails unless floors were cleared and attacks launched while it was timed; a fixed count of frames (about
// five hours of play) keeps every timed run long enough to show both.
void BM_AutoPlayFrames(benchmark::State& state) {
  bench::LiveRun run;
  if (!bench::StartFor(state, run)) return;
  const double first_floor = run.g().ps.real_stage;
  run.watch();
  for (auto _ : state) run.frame();
  const std::string frozen = run.frozen();
  if (!frozen.empty()) {
    state.SkipWithError(("the fight froze: " + frozen).c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["first_floor"] = first_floor;
  state.counters["floor"] = run.g().ps.real_stage;
  state.counters["floors_cleared"] = static_cast<double>(run.seen().floors_cleared);
  state.counters["attacks"] = static_cast<double>(run.seen().attacks);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoPlayFrames)->Unit(benchmark::kMicrosecond)->Iterations(1000000);

// The trail renderer's ribbons alone, whichever pass of it draws them.
template <typename Trails>
void draw_trails(Trails& t, core::Game& g, platform::Canvas& c) {
  if constexpr (requires { t.draw_trails(g, c); })
    t.draw_trails(g, c);
  else
    t.draw_gui(g, c);
}

// The trails of the made-up field of 3200 shots alone, drawn by the canvas's own pixel code into a 1080 x
// 2340 frame.
void BM_MadeUpField3200_TrailsOnlySoftware(benchmark::State& state) {
  bench::SoftwareTarget target(1080, 2340);
  if (!target.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  bench::MadeUpField w(3200);
  core::Game& g = w.g();
  platform::headless::CapturingLog log;
  {
    auto canvas = bench::MakeCanvas(g, target, log);
    canvas->set_view(g.cam.view_x, g.cam.view_y, g.cam.view_w, g.cam.view_h);
    canvas->set_gui_size(g.screen_w, g.screen_h);
    auto* trails = g.reg.first<combat::TrailRenderer>();
    for (auto _ : state) {
      canvas->begin_frame();
      canvas->set_view(g.cam.view_x, g.cam.view_y, g.cam.view_w, g.cam.view_h);
      canvas->set_gui_size(g.screen_w, g.screen_h);
      draw_trails(*trails, g, *canvas);
      canvas->end_frame();
    }
    if (std::getenv("SHADOWROLL_BENCH_PNG") != nullptr) canvas->save_png(std::getenv("SHADOWROLL_BENCH_PNG"));
  }
  if (target.lit_share() < 0.05) state.SkipWithError("the trails drew almost nothing");
}
BENCHMARK(BM_MadeUpField3200_TrailsOnlySoftware)->Unit(benchmark::kMillisecond);

}  // namespace
