// Cost of one save as the game makes it: a realistic 70-key record encoded in mode 2 (JSON, zlib,
// scrambler, header) and decoded back into a fresh key set. The goal is 200 microseconds or less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_file.h"
#include "core/save_store.h"

namespace {

class NoFiles final : public platform::Files {
 public:
  Read read(std::string_view, std::size_t) override { return Read{std::nullopt, true, "none"}; }
  bool write_atomic(std::string_view, std::string_view, std::string*) override { return true; }
  bool exists(std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
  bool rename(std::string_view, std::string_view, std::string*) override { return false; }
  std::vector<std::string> list(std::string_view) override { return {}; }
  std::string describe(std::string_view name) override { return std::string(name); }
};

class NoLog final : public platform::DebugLog {
 public:
  void line(std::string_view) override {}
};

// A player some weeks in: gold with fractions, dates, upgrade levels in the hundreds, half the items owned.
void fill_midgame(core::SaveStore& save) {
  int i = 0;
  for (const auto& k : save.keys()) {
    ++i;
    switch (k.type) {
      case core::KeyType::Text:
        save.write_key(k.name, std::string("48213977.36215478"));
        break;
      case core::KeyType::Number: {
        // Within the key's range, as a real game's values are (the load holds them there anyway).
        const core::SaveRange& r = core::find_save_key(k.name)->range;
        double v = i % 5 == 0 ? 1766484000.25 + i : 37.0 * i + 0.5 * (i % 3);
        if (r.whole) v = std::floor(v);
        save.write_key(k.name, std::min(std::max(v, r.lo), r.hi));
        break;
      }
      case core::KeyType::Flag:
        save.write_key(k.name, i % 2 == 0);
        break;
    }
  }
}

void BM_SaveEncodeDecodeMode2(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  core::SaveFile save(files, log);
  fill_midgame(save);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = save.encode(2);
    core::SaveFile loaded(files, log);
    const bool ok = loaded.decode(file, "bench");
    if (!ok) state.SkipWithError("the save did not load back");
    benchmark::DoNotOptimize(ok);
    bytes = file.size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveEncodeDecodeMode2)->Unit(benchmark::kMicrosecond);

void BM_SaveEncodeMode2(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  core::SaveFile save(files, log);
  fill_midgame(save);
  for (auto _ : state) {
    std::string file = save.encode(2);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_SaveEncodeMode2)->Unit(benchmark::kMicrosecond);

}  // namespace
