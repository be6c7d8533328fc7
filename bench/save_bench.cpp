// Cost of one save as the game makes it: a mid-game record of every key encoded in mode 2 (JSON, zlib,
// scrambler, header) and decoded back into the key set the game loads into; and, as the reference, zlib's own
// deflate and inflate of the same JSON body in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_json.h"
#include "core/save_schema.h"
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

// Between two saves the game changes a few keys: the gold, a quest counter and the time stamp.
void play_a_little(core::SaveStore& save, long long n) {
  save.write_key("coin", std::string("48213977.3621") + std::to_string(n % 10000));
  save.write_key("daily_monster", static_cast<double>(n % 1000));
  save.write_key("last_login", 1766484000.25 + static_cast<double>(n));
}

void BM_SaveEncodeDecodeMode2(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  core::SaveFile save(files, log);
  fill_midgame(save);
  core::SaveFile loaded(files, log);
  std::size_t bytes = 0;
  long long n = 0;
  bool all_ok = true;
  for (auto _ : state) {
    play_a_little(save, ++n);
    const std::string file = save.encode(2);
    all_ok &= loaded.decode(file, "bench");
    bytes = file.size();
  }
  // The loaded set must hold what was saved last.
  all_ok &= loaded.read_key("last_login") == save.read_key("last_login") &&
            loaded.read_key("coin") == save.read_key("coin");
  if (!all_ok) state.SkipWithError("a save did not load back");
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveEncodeDecodeMode2)->Unit(benchmark::kMicrosecond);

void BM_SaveEncodeMode2(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  core::SaveFile save(files, log);
  fill_midgame(save);
  long long n = 0;
  for (auto _ : state) {
    play_a_little(save, ++n);
    std::string file = save.encode(2);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_SaveEncodeMode2)->Unit(benchmark::kMicrosecond);

// Reference: zlib alone on the same JSON body with the settings the save uses (the default level, a window
// just large enough for the body, memory level 6), a fresh stream each way as for one save, into buffers made
// once.
void BM_ZlibDeflateInflate(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  core::SaveFile save(files, log);
  fill_midgame(save);
  const std::string json = core::save_json_write(save.keys());
  int window_bits = 9;
  while (window_bits < 15 && (std::size_t{1} << window_bits) < json.size() + 262) ++window_bits;
  std::string packed(json.size() * 2 + 64, '\0');
  std::string back(json.size(), '\0');
  bool all_ok = true;
  for (auto _ : state) {
    z_stream d{};
    all_ok &= deflateInit2(&d, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, 6, Z_DEFAULT_STRATEGY) == Z_OK;
    d.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
    d.avail_in = static_cast<uInt>(json.size());
    d.next_out = reinterpret_cast<Bytef*>(packed.data());
    d.avail_out = static_cast<uInt>(packed.size());
    all_ok &= deflate(&d, Z_FINISH) == Z_STREAM_END;
    const uInt packed_len = static_cast<uInt>(d.total_out);
    deflateEnd(&d);
    z_stream i{};
    all_ok &= inflateInit(&i) == Z_OK;
    i.next_in = reinterpret_cast<Bytef*>(packed.data());
    i.avail_in = packed_len;
    i.next_out = reinterpret_cast<Bytef*>(back.data());
    i.avail_out = static_cast<uInt>(back.size());
    all_ok &= inflate(&i, Z_FINISH) == Z_STREAM_END;
    inflateEnd(&i);
    benchmark::DoNotOptimize(back.data());
  }
  if (!all_ok || back != json) state.SkipWithError("zlib did not give the body back");
  state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_ZlibDeflateInflate)->Unit(benchmark::kMicrosecond);

// A hostile save: a mode-0 body of the given size made only of members whose numbers are too large for a
// real, the worst a file of that size can do to the reader. The load must cost time linear in the size (the
// complexity fit below, up to the 1 MiB a save may hold) and hold each such key at its largest value.
void BM_SaveLoadNumbersTooLargeForAReal(benchmark::State& state) {
  NoFiles files;
  NoLog log;
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  std::string file(64, '\0');
  file.replace(0, 6, std::string("VAULT\0", 6));
  file += '{';
  while (file.size() + 20 < size) file += "\"gem\":1e999,";
  file += "\"world\":-1e999}";
  core::SaveFile loaded(files, log);
  bool all_ok = true;
  for (auto _ : state) {
    loaded.reset_values();
    all_ok &= loaded.decode(file, "bench");
  }
  all_ok &= loaded.read_number("gem") == 9007199254740992.0 && loaded.read_number("world") == 1;
  if (!all_ok) state.SkipWithError("the hostile save did not load with its keys held at their ends");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(file.size()));
  state.SetComplexityN(static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_SaveLoadNumbersTooLargeForAReal)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
