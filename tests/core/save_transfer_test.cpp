// Carrying a save as text: export then import gives the same keys, and any damage to the text is refused
// before anything is installed.
#include "core/save_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/save_schema.h"
#include "save_test_support.h"

namespace {

using core::SaveFile;
using save_test::kSaveName;

class SaveTransferTest : public save_test::SaveArea {
 protected:
  // A save with every key away from its default and within its range.
  std::string played_save() {
    SaveFile s(*files, log, &clock);
    int i = 0;
    for (const core::SaveKeyDef& def : core::save_schema()) {
      ++i;
      if (def.type == core::KeyType::Text) s.write_key(def.name, core::coin_to_text(123456.75));
      if (def.type == core::KeyType::Flag) s.write_key(def.name, !def.flag_default);
      if (def.type == core::KeyType::Number)
        s.write_key(def.name, def.range.hi > 500 ? def.range.lo + 100 + i : def.range.hi);
    }
    s.choose_mode(2).write_file("usersave");
    return bytes_of(kSaveName);
  }
};

TEST_F(SaveTransferTest, ExportThenImportGivesIdenticalKeys) {
  const std::string file = played_save();
  const std::string text = core::save_to_text(file);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.rfind(std::string(core::kSaveTextTag) + ":", 0), 0u);

  // Another device: its own folder with a save of its own, which becomes the newest backup.
  save_test::SaveArea::TearDown();
  save_test::SaveArea::SetUp();
  SaveFile other(*files, log, &clock);
  other.write_key("gem", 3.0);
  ASSERT_TRUE(other.choose_mode(2).write_file("usersave"));
  const std::string replaced = bytes_of(kSaveName);

  std::string why;
  const auto bytes = core::save_from_text("  " + text + "\r\n", why);  // as a clipboard may hold it
  ASSERT_TRUE(bytes.has_value()) << why;
  ASSERT_TRUE(core::install_save(*files, log, *bytes, why)) << why;
  EXPECT_EQ(bytes_of("usersavesave.vault.bak1"), replaced);

  SaveFile from(*files, log, &clock), original(*files, log, &clock);
  ASSERT_TRUE(from.read_file("usersave")) << all_lines();
  ASSERT_TRUE(original.decode(file, "original"));
  for (const auto& k : original.keys()) EXPECT_EQ(from.read_key(k.name), original.read_key(k.name)) << k.name;
}

TEST_F(SaveTransferTest, DamagedTextIsRefusedWithItsReason) {
  const std::string text = core::save_to_text(played_save());
  const std::size_t crc_at = text.rfind(':');
  std::string flipped = text;
  flipped[text.size() / 2] = flipped[text.size() / 2] == 'A' ? 'B' : 'A';
  const std::pair<std::string, const char*> bad[] = {
      {"", "not save text"},
      {"hello", "not save text"},
      {"shadowroll-save-2:" + text.substr(18), "not save text"},
      {text.substr(0, crc_at), "not save text"},
      {text.substr(0, 18 + (crc_at - 18) / 8 * 4) + text.substr(crc_at), "checksum"},  // cut short
      {flipped, "checksum"},
      {text.substr(0, crc_at) + ":00000000", "checksum"},
      {"shadowroll-save-1:!!!!:00000000", "base64"},
      {"shadowroll-save-1:" + std::string(2u << 20, 'A') + ":00000000", "larger than any save"},
  };
  for (const auto& [t, reason] : bad) {
    SCOPED_TRACE(t.substr(0, 60));
    std::string why;
    EXPECT_FALSE(core::save_from_text(t, why).has_value());
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
  // Text that checks out but holds no save is not installed, and the save in place stays.
  const std::string before = bytes_of(kSaveName);
  std::string why;
  const auto junk = core::save_from_text(core::save_to_text("not a save file"), why);
  ASSERT_TRUE(junk.has_value());
  EXPECT_FALSE(core::install_save(*files, log, *junk, why));
  EXPECT_NE(why.find("does not load"), std::string::npos) << why;
  EXPECT_EQ(bytes_of(kSaveName), before);
}

TEST_F(SaveTransferTest, BackupsListNewestFirstWithTheirFloors) {
  for (double stage : {3.0, 4.0, 5.0}) {
    SaveFile s(*files, log, &clock);
    s.write_key("stage", stage);
    s.write_key("last_login", 1798020000.0 + stage);
    ASSERT_TRUE(s.choose_mode(2).write_file("usersave"));
    ASSERT_TRUE(s.backup("usersave"));
  }
  put_bytes("usersavesave.vault.bak2", "damaged");
  const std::vector<core::SaveBackup> list = core::list_backups(*files);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].slot, 1);
  EXPECT_EQ(list[0].summary.stage, 5);
  EXPECT_EQ(list[0].summary.last_login, 1798020005.0);
  EXPECT_FALSE(list[1].summary.loads);
  EXPECT_EQ(list[2].summary.stage, 3);
}

TEST_F(SaveTransferTest, InstallingOverASaveThatDoesNotLoadKeepsItAsideNotAsABackup) {
  const std::string incoming = played_save();
  const struct {
    const char* what;
    const char* current;  // nullptr: no save in the folder
    const char* says;
  } cases[] = {
      {"no save before", nullptr, "there was no save before it"},
      {"a damaged save before", "not a save at all", "did not load and is kept as"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    log.lines.clear();
    if (c.current != nullptr) put_bytes(kSaveName, c.current);
    std::string why;
    ASSERT_TRUE(core::install_save(*files, log, incoming, why)) << why;
    EXPECT_EQ(bytes_of(kSaveName), incoming);
    EXPECT_TRUE(logged(c.says)) << all_lines();
    EXPECT_FALSE(logged(".bak1")) << all_lines();
    EXPECT_FALSE(std::filesystem::exists(path("usersavesave.vault.bak1")));
    if (c.current != nullptr) {
      EXPECT_EQ(bytes_of("usersavesave.vault.damaged-1"), c.current);
    }
  }
}

}  // namespace
