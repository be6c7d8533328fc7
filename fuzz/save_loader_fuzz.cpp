// Feeds arbitrary bytes to the save loader: it must never crash or read out of bounds, must leave every key
// holding a finite value of its own type, and whatever it loaded must survive a write and a second load.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "core/save_store.h"

namespace {

class MemoryFiles final : public platform::Files {
 public:
  std::optional<std::string> read(std::string_view name) override {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write_atomic(std::string_view name, std::string_view bytes) override {
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  bool exists(std::string_view name) override { return files.count(std::string(name)) != 0; }
  bool remove(std::string_view name) override { return files.erase(std::string(name)) != 0; }
  std::string describe(std::string_view name) override { return std::string(name); }
  std::map<std::string, std::string> files;
};

class NullLog final : public platform::DebugLog {
 public:
  void line(std::string_view) override {}
};

void check_keys(const core::SaveStore& save) {
  for (const auto& k : save.keys()) {
    const core::SaveValue& v = save.read_key(k.name);
    if (v.index() != k.default_value.index()) std::abort();
    if (const double* d = std::get_if<double>(&v); d != nullptr && !std::isfinite(*d)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFiles files;
  NullLog log;
  core::SaveFile save(files, log);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  save.decode(bytes, "fuzz");
  check_keys(save);

  // Also through the file path, which keeps a copy of what failed to load.
  files.files["usersavesave.vault"] = std::string(bytes);
  core::SaveFile from_file(files, log);
  if (!from_file.read_file("usersave") && from_file.damaged_copy() &&
      files.files[*from_file.damaged_copy()] != bytes)
    std::abort();

  // One mode per input, chosen by its length, keeps every input fast.
  const int mode = static_cast<int>(size % 3);
  core::SaveFile again(files, log);
  if (!again.decode(save.encode(mode), "again")) std::abort();
  for (const auto& k : save.keys())
    if (!(again.read_key(k.name) == save.read_key(k.name))) std::abort();
  return 0;
}
