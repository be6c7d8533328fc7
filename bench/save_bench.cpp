// Cost of one save as the game makes it: a realistic 70-key record encoded in mode 2 (JSON, zlib,
// scrambler, header) and decoded back into a fresh key set. The goal is 200 microseconds or less.
#include <benchmark/benchmark.h>

#include <string>

#include "core/save_store.h"

namespace {

class NoFiles final : public platform::Files {
 public:
  std::optional<std::string> read(std::string_view) override { return std::nullopt; }
  bool write_atomic(std::string_view, std::string_view) override { return true; }
  bool exists(std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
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
      case core::KeyType::Number:
        save.write_key(k.name, i % 5 == 0 ? 1766484000.25 + i : 37.0 * i + 0.5 * (i % 3));
        break;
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
