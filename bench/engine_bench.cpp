// Cost of one frame of the game loop headless, with no touch and nothing drawn: the play screen of a
// mid-game fight nobody touches (the Shadow fighting, the pools rolling), and for comparison the title.
#include <benchmark/benchmark.h>

#include <memory>

#include "harness/harness.h"
#include "support/live_run.h"

namespace {

// About an hour of idle play, long enough that the Shadow fells enemies on its own.
void BM_IdlePlayFrame(benchmark::State& state) {
  bench::LiveRun run({.auto_play = false});
  if (!bench::StartFor(state, run)) return;
  run.watch();
  for (auto _ : state) run.frame();
  if (run.seen().gold_gained <= 0 || !run.g().reg.exists(core::TypeId::Enemy)) {
    state.SkipWithError("no enemy fell in the idle fight");
    return;
  }
  state.counters["live_objects"] = run.g().reg.live_count();
  state.counters["gold"] = run.seen().gold_gained;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdlePlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(200000);

void BM_IdleTitleFrame(benchmark::State& state) {
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;  // a fresh save in a temporary folder the harness removes
  o.seed = 21;
  o.frames = 1LL << 60;
  auto h = std::make_unique<harness::Harness>(o);
  if (!h->start(nullptr)) {
    state.SkipWithError("the game did not start (assets missing?)");
    return;
  }
  const long long first = h->game().frame;
  for (auto _ : state) h->step();
  if (h->game().frame - first != static_cast<long long>(state.iterations()) ||
      !h->game().reg.exists(core::TypeId::Title)) {
    state.SkipWithError("the title did not run every frame");
    return;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
