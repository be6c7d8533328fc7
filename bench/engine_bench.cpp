// Cost of one frame of the game loop with no touch: the play screen (the character fighting, the pools
// rolling, the HUD drawn into the null canvas) and, for comparison, the title. The goal for a play frame is
// 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/harness.h"

namespace {

// A game played up to the first floor: the title tapped, the fade done, enemies about.
std::unique_ptr<game::Harness> make_game(bool play) {
  game::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;  // a fresh save in a temporary folder the harness removes
  o.seed = 21;
  if (play) o.input_script = "2 down 346 1200\n3 up\n";
  auto h = std::make_unique<game::Harness>(o);
  if (!h->start(nullptr)) return nullptr;
  for (int i = 0; i < 400; ++i) h->step();
  return h;
}

void run_frames(benchmark::State& state, bool play) {
  auto h = make_game(play);
  if (!h) {
    state.SkipWithError("the game did not start (assets missing?)");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    h->step();
    ++frames;
  }
  state.counters["room_is_play"] = h->game().room == core::Room::Play ? 1 : 0;
  state.counters["live_objects"] = h->game().reg.live_count();
  state.SetItemsProcessed(frames);
}

void BM_IdlePlayFrame(benchmark::State& state) {
  run_frames(state, true);
}
void BM_IdleTitleFrame(benchmark::State& state) {
  run_frames(state, false);
}

BENCHMARK(BM_IdlePlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
