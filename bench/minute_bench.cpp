// A whole headless minute of play from a mid-game save: the save loaded, the title passed and 3600 frames of
// an auto-play fight on floor 40, reported as how many times faster than the minute itself. Every minute must
// have launched attacks and felled enemies (their gold reached the counter).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/live_run.h"

namespace {

constexpr long long kMinute = 3600;

void BM_HeadlessMinute(benchmark::State& state) {
  long long floors = 0, attacks = 0, minutes = 0;
  double gold = 0;
  std::string frozen;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::LiveRun>();
    state.ResumeTiming();
    if (!run->start()) {
      frozen = run->error();
      break;
    }
    run->watch();
    for (long long i = 0; i < kMinute; ++i) run->frame();
    state.PauseTiming();
    if (run->seen().attacks == 0 || run->seen().gold_gained <= 0)
      frozen = "a minute without attacks or kills";
    floors += run->seen().floors_cleared;
    attacks += run->seen().attacks;
    gold += run->seen().gold_gained;
    ++minutes;
    run.reset();  // the save folder goes with it
    state.ResumeTiming();
    if (!frozen.empty()) break;
  }
  if (!frozen.empty()) {
    state.SkipWithError(frozen.c_str());
    return;
  }
  const double m = static_cast<double>(minutes);
  state.counters["floors_per_minute"] = static_cast<double>(floors) / m;
  state.counters["attacks_per_minute"] = static_cast<double>(attacks) / m;
  state.counters["gold_per_minute"] = gold / m;
  // Minutes of play per second of the benchmark's time: 60 over the time of one minute is the speed-up.
  state.counters["x_real_time"] = benchmark::Counter(60.0 * m, benchmark::Counter::kIsRate);
}
// A fixed count of minutes, so that every timed run is checked.
BENCHMARK(BM_HeadlessMinute)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
