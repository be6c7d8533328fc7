// Save files that fail to load, in part or whole: nothing crashes, the keys keep their defaults or what was
// loaded, and a byte-exact copy of the failing file is kept beside it.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>

#include "core/save_schema.h"
#include "core/save_store.h"
#include "save_test_support.h"

namespace {

using core::SaveFile;
using core::SaveValue;
using save_test::kSaveName;

std::string header(int mode) {
  std::string h(
      "VAULT\0"
      "1.1.2\0",
      12);
  h += static_cast<char>(mode);
  h.resize(64, '\0');
  return h;
}

// A real file of a few keys, from the game's own writer.
std::string written_file(int mode) {
  platform::posix::FolderFiles nowhere("/nonexistent");
  platform::headless::CapturingLog log;
  SaveFile save(nowhere, log);
  save.write_key("gem", 55.0);
  save.write_key("world", 3.0);
  return save.encode(mode);
}

std::string scrambled(std::string bytes) {
  core::save_scramble(bytes);
  return bytes;
}

struct Expect {
  const char* key;
  SaveValue value;
};

struct BadFile {
  const char* what;
  std::string bytes;
  bool loads;  // read_file's result
  const char* diagnostic;
  std::vector<Expect> keys;
};

class SaveLoadFailureTest : public save_test::SaveArea {};

TEST_F(SaveLoadFailureTest, DamagedFilesAreReportedAndKeptAside) {
  const std::string good2 = written_file(2);
  const std::string good0 = written_file(0);
  const std::vector<Expect> defaults = {{"gem", 0.0}, {"world", 1.0}, {"coin", std::string("0")}};
  std::vector<BadFile> cases = {
      {"an empty file", "", false, "not a save file", defaults},
      {"a wrong mark", "VAULX" + good2.substr(5), false, "not a save file", defaults},
      {"the mark without its zero byte", "VAULTX" + good2.substr(6), false, "not a save file", defaults},
      {"no end to the version text", std::string("VAULT\0", 6) + std::string(58, '9') + "{}", false,
       "version", defaults},
      {"a version text ending on the header's last byte",
       std::string("VAULT\0", 6) + std::string(57, '9') + std::string(1, '\0') + "{}", false, "version",
       defaults},
      {"a version text ending just in time for the mode byte",
       std::string("VAULT\0", 6) + std::string(56, '9') + std::string(2, '\0') + R"({"gem": 2})",
       true,
       nullptr,
       {{"gem", 2.0}}},
      {"an older version with its mode byte right after it",
       (std::string("VAULT\0"
                    "1.0\0\1",
                    11) +
        std::string(53, '\0')) +
           core::base64_encode(R"({"gem": 3})"),
       true,
       nullptr,
       {{"gem", 3.0}}},
      {"a mode byte of 3", header(3) + "{}", false, "mode 3", defaults},
      {"a mode byte of 255", header(255) + "{}", false, "mode 255", defaults},
      {"an empty body", header(0), false, "JSON", defaults},
      {"a zlib stream cut short", good2.substr(0, good2.size() - 7), false, "cut short", defaults},
      {"a corrupt zlib stream", header(2) + scrambled("\x78\x9c" + std::string(40, '\xff')), false, "zlib",
       defaults},
      {"stray bytes after the zlib stream", good2 + "tail", false, "stray", defaults},
      {"a body that is not base64", header(1) + "e30=!!!!", false, "base64", defaults},
      {"JSON cut short", good0.substr(0, good0.size() - 20), false, "JSON", defaults},
      {"a JSON array", header(0) + R"([{"gem": 5}])", false, "array", defaults},
      {"a JSON number", header(0) + "42", false, "not a JSON object", defaults},
      {"an unknown member in the middle",
       header(0) + R"({"gem": 5, "no_such_key": true, "world": 4})",
       false,
       "\"no_such_key\"",
       {{"gem", 5.0}, {"world", 4.0}}},
      // A key that cannot be read keeps its default, and the file is kept aside as a damaged one is.
      {"members of the wrong type",
       header(0) + R"({"coin": 12, "gem": "5", "music": "yes", "stage": null,
        "world": [1, 2], "character": {"a": 1}, "auto": 2, "sfx": 0.5, "skin": 4})",
       false,
       "\"gem\"",
       {{"coin", std::string("0")},
        {"gem", 0.0},
        {"music", true},
        {"stage", 1.0},
        {"world", 1.0},
        {"character", 1.0},
        {"auto", true},
        {"sfx", false},
        {"skin", 4.0}}},
      // Held at the largest (or smallest) value of the key, as any number past it is.
      {"numbers too large for a real",
       header(0) + R"({"gem": 1e999, "stage": -1e400, "new_stage": )" + std::string(400, '7') +
           R"(, "world": 3})",
       true,
       "too large",
       {{"gem", 9007199254740992.0}, {"stage", 1.0}, {"new_stage", 9007199254740992.0}, {"world", 3.0}}},
      {"a number too large for a real, nested",
       header(0) + R"({"skin": [2e500], "world": 3})",
       false,
       "\"skin\"",
       {{"skin", 0.0}, {"world", 3.0}}},
      {"the largest real itself, held to the largest whole count",
       header(0) + R"({"gem": 1.7976931348623157e308})",
       true,
       "\"gem\"",
       {{"gem", 9007199254740992.0}}},
  };
  for (std::size_t cut : {3u, 6u, 12u, 13u, 40u, 63u})
    cases.push_back({"a file cut inside its header", good2.substr(0, cut), false,
                     cut < 6 ? "not a save" : "short", defaults});

  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    log.lines.clear();
    put_bytes(kSaveName, c.bytes);

    SaveFile save(*files, log, &clock);
    EXPECT_EQ(save.read_file("usersave"), c.loads) << all_lines();
    if (c.diagnostic != nullptr) {
      EXPECT_TRUE(logged(c.diagnostic)) << all_lines();
    }
    for (const Expect& e : c.keys) EXPECT_EQ(save.read_key(e.key), e.value) << e.key;
    for (const auto& k : save.keys())
      EXPECT_EQ(save.read_key(k.name).index(), k.default_value.index()) << k.name;

    // The original stays where it was; a failed load also leaves a byte-exact copy beside it.
    EXPECT_EQ(bytes_of(kSaveName), c.bytes);
    if (c.loads) {
      EXPECT_FALSE(save.damaged_copy().has_value());
      continue;
    }
    ASSERT_TRUE(save.damaged_copy().has_value());
    EXPECT_EQ(*save.damaged_copy(), "usersavesave.vault.damaged-20261223-101500");
    EXPECT_EQ(bytes_of(*save.damaged_copy()), c.bytes);
    EXPECT_TRUE(logged(path(*save.damaged_copy()).string())) << all_lines();
  }
}

TEST_F(SaveLoadFailureTest, DamagedBytesAreKeptOnceAndCopiesNeverOverwriteEachOther) {
  struct Load {
    const char* bytes;
    bool clock;
    const char* kept_as;
  };
  // The same bytes met again (a game killed before its next write) reuse their copy; new bytes in the same
  // second get the next number; without a clock the copies are numbered.
  const Load loads[] = {
      {"not a save at all", true, "usersavesave.vault.damaged-20261223-101500"},
      {"not a save at all", true, "usersavesave.vault.damaged-20261223-101500"},
      {"not a save either", true, "usersavesave.vault.damaged-20261223-101500-2"},
      {"not a save at all", true, "usersavesave.vault.damaged-20261223-101500"},
      {"a third kind of junk", false, "usersavesave.vault.damaged-1"},
      {"a fourth kind of junk", false, "usersavesave.vault.damaged-2"},
      {"not a save either", false, "usersavesave.vault.damaged-20261223-101500-2"},
  };
  for (const Load& l : loads) {
    SCOPED_TRACE(l.bytes);
    put_bytes(kSaveName, l.bytes);
    SaveFile save(*files, log, l.clock ? &clock : nullptr);
    EXPECT_FALSE(save.read_file("usersave"));
    EXPECT_EQ(save.damaged_copy(), std::optional<std::string>(l.kept_as));
    EXPECT_EQ(bytes_of(l.kept_as), l.bytes);
  }
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    copies += entry.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(copies, 4);

  // The next write replaces the damaged file; the copies stay.
  SaveFile save(*files, log, &clock);
  save.read_file("usersave");
  ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));
  SaveFile again(*files, log, &clock);
  EXPECT_TRUE(again.read_file("usersave"));
  EXPECT_EQ(bytes_of(loads[0].kept_as), loads[0].bytes);
}

TEST_F(SaveLoadFailureTest, AMissingFileIsANewGame) {
  SaveFile save(*files, log, &clock);
  EXPECT_FALSE(save.read_file("usersave"));
  EXPECT_FALSE(save.damaged_copy().has_value());
  EXPECT_EQ(save.read_number("gem"), 0);
  EXPECT_FALSE(std::filesystem::exists(path(kSaveName)));
}

}  // namespace
