// A scratch save area for the save tests: a fresh temporary folder, its files, a captured debug output and a
// fixed clock, plus small helpers to put raw bytes on disk and read them back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/save_schema.h"
#include "core/save_store.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "support/scratch_folder.h"

namespace save_test {

inline constexpr const char* kSaveName = "usersavesave.vault";

class SaveArea : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = std::make_unique<testing_support::ScratchFolder>("shadowroll-save");
    ASSERT_TRUE(scratch->made);
    dir = scratch->path;
    files = std::make_unique<platform::posix::FolderFiles>(dir.string());
    clock.set_local(2026, 12, 23, 10, 15, 0);
  }
  void TearDown() override { scratch.reset(); }

  std::filesystem::path path(const std::string& name) const { return dir / name; }
  void put_bytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string bytes_of(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
  std::string all_lines() const {
    std::string s;
    for (const auto& l : log.lines) s += l + "\n";
    return s;
  }

  std::unique_ptr<testing_support::ScratchFolder> scratch;
  std::filesystem::path dir;
  std::unique_ptr<platform::posix::FolderFiles> files;
  platform::headless::CapturingLog log;
  platform::headless::FakeClock clock;
};

// A store named "save" with the schema's 70 keys but none of its range checks: what the byte format itself
// carries, extreme numbers included.
inline std::unique_ptr<core::SaveStore> plain_schema_store(platform::Files& files, platform::DebugLog& log,
                                                           const platform::Clock* clock) {
  auto store = std::make_unique<core::SaveStore>("save", files, log, clock);
  for (const core::SaveKeyDef& k : core::save_schema()) {
    switch (k.type) {
      case core::KeyType::Text:
        store->register_key(k.name, k.type, std::string(k.text_default));
        break;
      case core::KeyType::Number:
        store->register_key(k.name, k.type, k.number_default);
        break;
      case core::KeyType::Flag:
        store->register_key(k.name, k.type, k.flag_default);
        break;
    }
  }
  return store;
}

inline std::string read_whole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace save_test
