// Every seed of the save loader's fuzz corpus, replayed through the loader: each one returns, leaves every
// key holding a value of its own type, and what it loaded writes and reads back unchanged in every mode.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/save_store.h"
#include "save_test_support.h"

namespace {

TEST(SaveCorpus, EverySeedLoadsSafely) {
  const std::filesystem::path corpus = std::filesystem::path(SHADOWROLL_SOURCE_DIR) / "fuzz/corpus/save";
  platform::posix::FolderFiles nowhere("/nonexistent");
  platform::headless::CapturingLog log;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    ++seeds;
    SCOPED_TRACE(entry.path().filename().string());
    core::SaveFile save(nowhere, log);
    save.decode(save_test::read_whole(entry.path()), entry.path().string());
    for (const auto& k : save.keys()) {
      const core::SaveValue& v = save.read_key(k.name);
      ASSERT_EQ(v.index(), k.default_value.index()) << k.name;
      if (const double* d = std::get_if<double>(&v)) {
        EXPECT_TRUE(std::isfinite(*d)) << k.name;
      }
    }
    for (int mode = 0; mode <= 2; ++mode) {
      core::SaveFile again(nowhere, log);
      ASSERT_TRUE(again.decode(save.encode(mode), "again"));
      for (const auto& k : save.keys()) EXPECT_EQ(again.read_key(k.name), save.read_key(k.name)) << k.name;
    }
  }
  EXPECT_GT(seeds, 0) << "no corpus at " << corpus;
}

}  // namespace
