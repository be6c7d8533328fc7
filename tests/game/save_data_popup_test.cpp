// The save data pop-up from the options' free place: the save copied as text, a pasted save installed only
// after YES, a backup gone back to, and the notice when the save could not be loaded at start.
#include "screens/save_data_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/save_schema.h"
#include "core/save_transfer.h"
#include "harness/harness.h"
#include "screens/popups.h"
#include "screens/save_notice.h"
#include "screens/title.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::SaveFolder;
using testing_support::touch;

// A save file of the given gems and floor, as another device would have written it.
std::string save_bytes(double gems, double stage) {
  platform::posix::FolderFiles nowhere("/nonexistent");
  platform::headless::CapturingLog log;
  core::SaveFile s(nowhere, log);
  s.write_key("gem", gems);
  s.write_key("stage", stage);
  s.write_key("tutorial", true);
  return s.encode(2);
}

class SaveDataPopup : public ::testing::Test {
 protected:
  void start(const testing_support::SaveKeys& keys = {{"gem", 10.0}}) {
    folder = std::make_unique<SaveFolder>(keys);
    harness::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder->path;
    h = std::make_unique<harness::Harness>(o);
    ASSERT_TRUE(h->start(nullptr));
  }
  core::Game& g() { return h->game(); }
  double w2() { return g().screen_w / 2; }
  double h2() { return g().screen_h / 2; }
  void tap(double x, double y) {
    run_with(*h, touch(true, true, false, x, y));
    run_with(*h, touch(false, false, true, x, y));
  }
  screens::PopupSaveData* popup() { return g().reg.first<screens::PopupSaveData>(); }
  // Options, then the free place of its grid.
  void open() {
    screens::OpenOptionPopup(g());
    tap(w2() + 170, h2() + 130);
  }
  void tap_copy() { tap(w2() - 130, h2() - 160); }
  void tap_paste() { tap(w2() + 130, h2() - 160); }
  void tap_restore(int row) { tap(w2() + 175, h2() + 50 + 92 * row); }
  void tap_yes() { tap(w2() + 130, h2() + 165); }
  void tap_no() { tap(w2() - 130, h2() + 165); }
  std::string file(const std::string& name) {
    std::ifstream in(folder->path + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::unique_ptr<SaveFolder> folder;
  std::unique_ptr<harness::Harness> h;
};

TEST_F(SaveDataPopup, WarnsWhenTheDeviceMayEraseTheSaveByItself) {
  start();
  open();
  ASSERT_NE(popup(), nullptr);
  for (const bool at_risk : {false, true}) {
    h->device().storage_not_kept = at_risk;
    EXPECT_EQ(std::string(popup()->warning(g())), at_risk ? "str_save_not_kept" : "") << at_risk;
  }
}

TEST_F(SaveDataPopup, StandsInTheOptionsFreePlaceOnlyWithoutTheDeveloperFlag) {
  start();
  open();
  ASSERT_NE(popup(), nullptr);
  // The options beneath take no touch while it is open.
  tap(w2() - 170, h2() - 50);
  EXPECT_TRUE(g().ps.music);
  tap(w2(), h2() + 450);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(g().reg.exists(core::TypeId::PopupOption));
  // With the developer flag the place is the developer's erase: no save data opens there.
  g().dev_mode = true;
  tap(w2() + 170, h2() + 130);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(g().reg.exists(core::TypeId::PopupSaveData));
}

TEST_F(SaveDataPopup, CopyPutsTheGameAsItIsNowOnTheClipboard) {
  start();
  core::AddGem(g().ps, 5);  // not yet written to the file: the copy still holds it
  open();
  tap_copy();
  EXPECT_EQ(popup()->message, "str_copied");
  std::string why;
  const auto bytes = core::save_from_text(h->device().clipboard_text, why);
  ASSERT_TRUE(bytes.has_value()) << why;
  EXPECT_EQ(core::summarize_save(*bytes).gem, 15);

  h->device().has_clipboard = false;
  tap_copy();
  EXPECT_EQ(popup()->message, "str_clipboard_failed");
}

TEST_F(SaveDataPopup, PastedTextIsCheckedAndInstalledOnlyAfterYes) {
  start();
  open();
  struct Bad {
    std::string clipboard;
    const char* message;
  };
  const Bad bad[] = {{"", "str_not_a_save"},
                     {"hello", "str_not_a_save"},
                     {core::save_to_text("not a save file"), "str_not_a_save"}};
  for (const Bad& b : bad) {
    h->device().clipboard_text = b.clipboard;
    tap_paste();
    EXPECT_EQ(popup()->message, b.message);
    EXPECT_STREQ(popup()->page_name(), "list");
  }
  const std::string before = file("usersavesave.vault");
  h->device().clipboard_text = "\n" + core::save_to_text(save_bytes(999, 42)) + "\n";
  tap_paste();
  ASSERT_STREQ(popup()->page_name(), "confirm_paste");
  EXPECT_EQ(popup()->pending_summary.stage, 42);
  tap_no();
  EXPECT_STREQ(popup()->page_name(), "list");
  EXPECT_EQ(file("usersavesave.vault"), before);
  EXPECT_EQ(g().ps.gem, 10);

  tap_paste();
  tap_yes();
  // The game starts again on the new save; its good load makes it the newest backup, and the game it
  // replaced is the one before.
  EXPECT_EQ(g().ps.gem, 999);
  EXPECT_EQ(g().ps.stage, 42);
  EXPECT_EQ(g().room, core::Room::Title);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(core::summarize_save(file("usersavesave.vault.bak1")).gem, 999);
  EXPECT_EQ(core::summarize_save(file("usersavesave.vault.bak2")).gem, 10);
  h->run();
  platform::headless::CapturingLog log;
  core::SaveFile after(h->files(), log);
  ASSERT_TRUE(after.read_file("usersave"));
  EXPECT_EQ(after.read_number("gem"), 999);
}

TEST_F(SaveDataPopup, ABackupIsListedByFloorAndGoneBackTo) {
  start({{"gem", 10.0}, {"stage", 7.0}});
  // Two earlier games in the backups, newest first.
  std::ofstream(folder->path + "/usersavesave.vault.bak1", std::ios::binary) << save_bytes(300, 30);
  std::ofstream(folder->path + "/usersavesave.vault.bak2", std::ios::binary) << "damaged";
  std::ofstream(folder->path + "/usersavesave.vault.bak3", std::ios::binary) << save_bytes(200, 20);
  open();
  ASSERT_EQ(popup()->backups.size(), 3u);
  EXPECT_FALSE(popup()->backups[1].summary.loads);
  tap_restore(1);  // a damaged backup cannot be chosen
  EXPECT_STREQ(popup()->page_name(), "list");
  tap_restore(2);
  ASSERT_STREQ(popup()->page_name(), "confirm_restore");
  tap_yes();
  EXPECT_EQ(g().ps.stage, 20);
  EXPECT_EQ(g().ps.gem, 200);
  EXPECT_EQ(core::summarize_save(file("usersavesave.vault.bak2")).stage, 7);
}

// A backup's moment is written the way its language writes dates; one never known says so in words.
TEST_F(SaveDataPopup, ABackupsMomentIsWrittenInTheGamesLanguage) {
  start();
  struct Case {
    const char* lan;
    double datetime;
    const char* shown;
  };
  // 2026-12-23 07:05 and 2027-01-02 13:40 on the harness's clock (UTC).
  const Case cases[] = {
      {"en", 1798009500, "Dec 23, 2026 07:05"},
      {"ko", 1798009500, "2026년 12월 23일 07:05"},
      {"ja", 1798009500, "2026年12月23日 07:05"},
      {"en", 1798897200, "Jan 2, 2027 13:40"},
      {"en", 0, "Date unknown"},
      {"ko", 0, "날짜 모름"},
      {"ja", 0, "日時不明"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lan);
    ui::SaveDataTexts texts;
    ui::FillTexts(texts, *g().texts, c.lan);
    EXPECT_EQ(screens::backup_time_text(g(), texts, c.datetime), c.shown);
  }
}

TEST_F(SaveDataPopup, ASaveThatFailedToLoadIsToldOnTheTitle) {
  folder = std::make_unique<SaveFolder>(testing_support::SaveKeys{});
  std::ofstream(folder->path + "/usersavesave.vault", std::ios::binary) << "VAULT junk";
  std::ofstream(folder->path + "/usersavesave.vault.bak1", std::ios::binary) << save_bytes(77, 3);
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder->path;
  h = std::make_unique<harness::Harness>(o);
  ASSERT_TRUE(h->start(nullptr));
  EXPECT_EQ(g().ps.gem, 77);
  ASSERT_TRUE(g().reg.exists(core::TypeId::SaveNotice));
  // The title waits for the notice.
  tap(w2(), g().screen_h * 0.8);
  EXPECT_TRUE(g().reg.exists(core::TypeId::SaveNotice));
  h->step();
  EXPECT_EQ(g().room, core::Room::Title);
  EXPECT_FALSE(g().reg.first<screens::Title>()->destroy);
  tap(w2(), h2() + 180);
  EXPECT_FALSE(g().reg.exists(core::TypeId::SaveNotice));
  // A good load tells nothing.
  h.reset();
  h = std::make_unique<harness::Harness>(o);
  ASSERT_TRUE(h->start(nullptr));
  EXPECT_FALSE(g().reg.exists(core::TypeId::SaveNotice));
}

}  // namespace

namespace {

TEST_F(SaveDataPopup, SavingThatStopsDuringPlayIsToldAtOnce) {
  // The save folder moved away under the running game, and another game holding the one in its place.
  start();
  run_with(*h, platform::InputFrame{});
  ASSERT_FALSE(g().reg.exists(core::TypeId::SaveNotice));
  const std::string moved = folder->path + ".moved";
  std::filesystem::rename(folder->path, moved);
  std::filesystem::create_directory(folder->path);
  platform::posix::FolderFiles other(folder->path);
  std::string why;
  ASSERT_TRUE(other.lock(&why)) << why;
  core::FileSave(g().ps);
  run_with(*h, platform::InputFrame{});
  auto* notice = g().reg.first<screens::SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->texts.str_notice_folder_taken.empty());
  EXPECT_TRUE(g().ps.savefile->saving_off());
  // Told once: closed, it stays closed while the writes keep being refused.
  g().reg.destroy(g(), notice);
  core::FileSave(g().ps);
  run_with(*h, platform::InputFrame{});
  EXPECT_FALSE(g().reg.exists(core::TypeId::SaveNotice));
  std::filesystem::remove_all(moved);
}

}  // namespace
