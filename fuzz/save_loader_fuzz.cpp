// Feeds arbitrary bytes to the save loader: it must never crash or read out of bounds, must leave every key
// holding a value of its own type within its meaning, and whatever it loaded must survive a write and a
// second load.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "core/player_stats.h"
#include "core/save_schema.h"
#include "core/save_store.h"

namespace {

class MemoryFiles final : public platform::Files {
 public:
  Read read(std::string_view name, std::size_t max_bytes) override {
    auto it = files.find(std::string(name));
    if (it == files.end()) return Read{std::nullopt, true, "missing"};
    if (it->second.size() > max_bytes) return Read{std::nullopt, false, "too large"};
    return Read{it->second, false, ""};
  }
  bool write_atomic(std::string_view name, std::string_view bytes, std::string*) override {
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  bool exists(std::string_view name) override { return files.count(std::string(name)) != 0; }
  bool remove(std::string_view name) override { return files.erase(std::string(name)) != 0; }
  bool rename(std::string_view from, std::string_view to, std::string*) override {
    auto it = files.find(std::string(from));
    if (it == files.end()) return false;
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[std::string(to)] = std::move(bytes);
    return true;
  }
  std::vector<std::string> list(std::string_view prefix) override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
      if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    return names;
  }
  std::string describe(std::string_view name) override { return std::string(name); }
  std::map<std::string, std::string> files;
};

class NullLog final : public platform::DebugLog {
 public:
  void line(std::string_view) override {}
};

// Every key of its own type, finite, and within its meaning: whole where the game counts, inside its range,
// gold a plain decimal number of at least 0.
void check_keys(const core::SaveStore& save) {
  for (const auto& k : save.keys()) {
    const core::SaveValue& v = save.read_key(k.name);
    if (v.index() != k.default_value.index()) std::abort();
    const core::SaveKeyDef* def = core::find_save_key(k.name);
    if (def == nullptr) std::abort();
    if (const double* d = std::get_if<double>(&v)) {
      if (!std::isfinite(*d) || *d < def->range.lo || *d > def->range.hi) std::abort();
      if (def->range.whole && std::floor(*d) != *d) std::abort();
    }
    if (const std::string* t = std::get_if<std::string>(&v)) {
      const std::optional<double> gold = core::parse_coin_text(*t);
      if (!gold || !(*gold >= 0)) std::abort();
    }
  }
}

// The player record filled from the keys: every field within its key's meaning, gold finite and >= 0.
void check_record(const core::PlayerStats& ps) {
  auto& fields = const_cast<core::PlayerStats&>(ps);
  for (const core::SaveKeyDef& def : core::save_schema()) {
    if (def.type != core::KeyType::Number) continue;
    const double d = *def.number_field(fields);
    if (!(d >= def.range.lo && d <= def.range.hi)) std::abort();
    if (def.range.whole && std::floor(d) != d) std::abort();
  }
  if (!std::isfinite(ps.coin) || ps.coin < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFiles files;
  NullLog log;
  core::PlayerStats ps;
  ps.savefile = std::make_unique<core::SaveFile>(files, log);
  core::SaveFile& save = *ps.savefile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  save.decode(bytes, "fuzz");
  check_keys(save);
  ps.load_fields_from_keys();
  check_record(ps);

  // Also through the file path, which keeps a copy of what failed to load.
  files.files["usersavesave.vault"] = std::string(bytes);
  core::SaveFile from_file(files, log);
  if (!from_file.read_file("usersave") && from_file.damaged_copy() &&
      files.files[*from_file.damaged_copy()] != bytes)
    std::abort();
  check_keys(from_file);

  // One mode per input, chosen by its length, keeps every input fast.
  const int mode = static_cast<int>(size % 3);
  core::SaveFile again(files, log);
  if (!again.decode(save.encode(mode), "again")) std::abort();
  for (const auto& k : save.keys())
    if (!(again.read_key(k.name) == save.read_key(k.name))) std::abort();
  return 0;
}
