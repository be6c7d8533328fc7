// What the save area must survive: planted links, special files at the save's name, damage with backups to
// fall back on, an unreadable save, a full disk, and a second game on the same folder.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/save_schema.h"
#include "core/save_store.h"
#include "platform/posix/posix_files.h"
#include "save_test_support.h"

namespace {

using core::SaveFile;
using core::SaveLoadReport;
using save_test::kSaveName;
namespace fs = std::filesystem;

class SaveSafetyTest : public save_test::SaveArea {
 protected:
  // A save of the given gems, as the game writes it.
  std::string good_save(double gems) {
    platform::posix::FolderFiles nowhere("/nonexistent");
    SaveFile s(nowhere, log);
    s.write_key("gem", gems);
    return s.encode(2);
  }
  int count_named(const std::string& part) const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().find(part) != std::string::npos;
    return n;
  }
};

// Kills the test, rather than letting it hang for ever, if a read blocks.
struct Watchdog {
  explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
  ~Watchdog() { ::alarm(0); }
};

TEST_F(SaveSafetyTest, PlantedLinksAreNeverFollowed) {
  // Each link points at a file outside the save folder that must come through untouched.
  const char* names[] = {"usersavesave.vault.tmp", kSaveName, "usersavesave.vault.bak1",
                         "usersavesave.vault.bak2", "usersavesave.vault.damaged-20261223-101500"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(dir);
    fs::create_directory(dir);
    const fs::path target = dir.string() + "-outside";
    std::ofstream(target) << "precious";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, path(name));
    if (std::string(name).find("damaged") != std::string::npos) put_bytes(kSaveName, "junk to set aside");

    SaveFile save(*files, log, &clock);
    save.read_file("usersave");
    save.write_key("gem", 9.0);
    for (int i = 0; i < 4; ++i) {  // enough writes and backups to rotate through every backup name
      ASSERT_TRUE(save.choose_mode(2).write_file("usersave")) << all_lines();
      save.write_key("gem", 10.0 + i);
      save.backup("usersave");
    }
    EXPECT_EQ(save_test::read_whole(target), "precious");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::is_symlink(path(kSaveName)));
    SaveFile again(*files, log, &clock);
    EXPECT_TRUE(again.read_file("usersave"));
    EXPECT_EQ(again.read_number("gem"), 12);
    fs::remove(target);
  }
}

TEST_F(SaveSafetyTest, SpecialFilesAtTheSaveNameAreRefusedAtOnceAndSetAside) {
  struct Special {
    const char* what;
    void (*make)(const fs::path& at);
    const char* diagnostic;
  };
  const Special specials[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a FIFO"},
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       "symbolic link"},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder"},
      {"a 100 MB file",
       [](const fs::path& at) {
         std::ofstream(at) << "VAULT";
         fs::resize_file(at, 100u << 20);
       },
       "more than the 1048576 bytes"},
  };
  for (const Special& s : specials) {
    SCOPED_TRACE(s.what);
    fs::remove_all(dir);
    fs::create_directory(dir);
    log.lines.clear();
    s.make(path(kSaveName));
    {
      const Watchdog dog(20);
      SaveFile save(*files, log, &clock);
      EXPECT_FALSE(save.read_file("usersave"));
      EXPECT_TRUE(logged(s.diagnostic)) << all_lines();
      EXPECT_EQ(save.load_report().outcome, SaveLoadReport::Outcome::Reset);
      ASSERT_TRUE(save.damaged_copy().has_value());
      // Renamed, not copied: the thing itself sits under the new name.
      EXPECT_TRUE(fs::exists(fs::symlink_status(path(*save.damaged_copy()))));
      save.write_key("gem", 3.0);
      EXPECT_TRUE(save.choose_mode(2).write_file("usersave")) << all_lines();
    }
    SaveFile again(*files, log, &clock);
    EXPECT_TRUE(again.read_file("usersave"));
    EXPECT_EQ(again.read_number("gem"), 3);
  }
}

TEST_F(SaveSafetyTest, TheNewestBackupThatLoadsIsRestoredAndTheDamageKeptAside) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;  // name -> bytes
    SaveLoadReport::Outcome outcome;
    double gem;
    const char* restored_from;
  };
  const std::string junk = "VAULT\0 junk", cut = good_save(7).substr(0, 70);
  const Case cases[] = {
      {"a damaged save and a good backup",
       {{kSaveName, junk}, {"usersavesave.vault.bak1", good_save(41)}},
       SaveLoadReport::Outcome::Restored,
       41,
       "usersavesave.vault.bak1"},
      {"the newest backup damaged too",
       {{kSaveName, cut},
        {"usersavesave.vault.bak1", junk},
        {"usersavesave.vault.bak2", good_save(40)},
        {"usersavesave.vault.bak3", good_save(39)}},
       SaveLoadReport::Outcome::Restored,
       40,
       "usersavesave.vault.bak2"},
      {"only the oldest backup loads",
       {{kSaveName, junk}, {"usersavesave.vault.bak3", good_save(39)}},
       SaveLoadReport::Outcome::Restored,
       39,
       "usersavesave.vault.bak3"},
      {"no backup at all", {{kSaveName, junk}}, SaveLoadReport::Outcome::Reset, 0, ""},
      // A lost save beside its backups is not a new game: the backups would be pushed out one by one.
      {"no save, a good backup",
       {{"usersavesave.vault.bak1", good_save(94)}},
       SaveLoadReport::Outcome::Restored,
       94,
       "usersavesave.vault.bak1"},
      {"no save, the newest backup damaged",
       {{"usersavesave.vault.bak1", junk}, {"usersavesave.vault.bak2", good_save(93)}},
       SaveLoadReport::Outcome::Restored,
       93,
       "usersavesave.vault.bak2"},
      {"no save, no backup that loads",
       {{"usersavesave.vault.bak1", junk}},
       SaveLoadReport::Outcome::Reset,
       0,
       ""},
      {"a good save is loaded itself",
       {{kSaveName, good_save(50)}, {"usersavesave.vault.bak1", good_save(41)}},
       SaveLoadReport::Outcome::Loaded,
       50,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directory(dir);
    log.lines.clear();
    for (const auto& [name, bytes] : c.files) put_bytes(name, bytes);
    SaveFile save(*files, log, &clock);
    save.read_file("usersave");
    const SaveLoadReport& r = save.load_report();
    EXPECT_EQ(r.outcome, c.outcome) << all_lines();
    EXPECT_EQ(save.read_number("gem"), c.gem);
    EXPECT_EQ(r.restored_from, c.restored_from);
    if (c.outcome == SaveLoadReport::Outcome::Loaded) continue;
    // The damaged save is kept byte for byte, the line names it and the backup, and the backup is already
    // the save, so a game killed before its next write starts from it too.
    if (c.files[0].first == std::string(kSaveName)) {
      ASSERT_FALSE(r.kept_as.empty());
      EXPECT_EQ(bytes_of(r.kept_as), c.files[0].second);
      EXPECT_TRUE(logged(path(r.kept_as).string())) << all_lines();
    }
    if (c.outcome == SaveLoadReport::Outcome::Restored) {
      EXPECT_TRUE(logged("restored the backup \"" + path(c.restored_from).string())) << all_lines();
      SaveFile next(*files, log, &clock);
      EXPECT_TRUE(next.read_file("usersave"));
      EXPECT_EQ(next.read_number("gem"), c.gem);
    }
  }
}

TEST_F(SaveSafetyTest, BackupsRotateOnlyWhenTheSaveChanged) {
  SaveFile save(*files, log, &clock);
  EXPECT_FALSE(save.backup("usersave"));  // nothing loaded or written yet
  for (double gems : {1.0, 2.0, 2.0, 3.0, 4.0}) {
    save.write_key("gem", gems);
    ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));
    ASSERT_TRUE(save.backup("usersave"));
  }
  // 2 was backed up once; 1 has fallen off the end.
  const double expected[] = {4, 3, 2};
  for (int n = 1; n <= 3; ++n) {
    SaveFile b(*files, log, &clock);
    put_bytes(kSaveName, bytes_of("usersavesave.vault.bak" + std::to_string(n)));
    ASSERT_TRUE(b.read_file("usersave"));
    EXPECT_EQ(b.read_number("gem"), expected[n - 1]) << n;
  }
  EXPECT_FALSE(fs::exists(path("usersavesave.vault.bak4")));
}

TEST_F(SaveSafetyTest, ASecondGameOnTheFolderIsRefusedAndTouchesNothing) {
  auto first = std::make_unique<platform::posix::FolderFiles>(dir.string());
  platform::posix::FolderFiles second(dir.string());
  std::string why;
  ASSERT_TRUE(first->lock(&why)) << why;
  put_bytes(kSaveName, good_save(5));
  bool busy = false;
  EXPECT_FALSE(second.lock(&why, &busy));
  EXPECT_TRUE(busy);
  EXPECT_NE(why.find("already using the save folder " + dir.string()), std::string::npos) << why;
  EXPECT_NE(why.find(std::to_string(::getpid())), std::string::npos) << why;
  EXPECT_EQ(bytes_of(kSaveName), good_save(5));
  // A killed game's temporary files go when the next game takes the folder; names that only look alike are
  // someone else's and stay.
  const char* ours[] = {"usersavesave.vault.tmp-123-4-0000beef", "usersavesave.vault.bak0.tmp-9-1-deadbeef"};
  const char* theirs[] = {"report.tmp-2024-01-15",
                          "photo.jpg.tmp-1-2-3",
                          "notes.tmp-abc-def-0",
                          "photo.jpg.tmp-123-4-0000beef",
                          "usersavesave.vault.tmp-1-2-3",
                          "usersavesave.vault.tmp-1-2-0000BEEF",
                          "usersavesave.vault.tmp-x1-2-0000beef"};
  for (const char* n : ours) put_bytes(n, "half a save");
  for (const char* n : theirs) put_bytes(n, "a file of the player's");
  first.reset();  // the first game ends
  EXPECT_TRUE(second.lock(&why)) << why;
  for (const char* n : ours) EXPECT_FALSE(fs::exists(path(n))) << n;
  for (const char* n : theirs) EXPECT_EQ(bytes_of(n), "a file of the player's") << n;
  EXPECT_EQ(bytes_of(kSaveName), good_save(5));
}

// The files of a folder that fail to write past a given number of writes: a disk that fills up.
class FillingFiles final : public platform::Files {
 public:
  FillingFiles(platform::Files& real, int writes_left) : real_(real), left_(writes_left) {}
  Read read(std::string_view n, std::size_t max) override { return real_.read(n, max); }
  bool write_atomic(std::string_view n, std::string_view b, std::string* why) override {
    if (left_-- <= 0) {
      if (why != nullptr) *why = "no space left on the device";
      return false;
    }
    return real_.write_atomic(n, b, why);
  }
  bool exists(std::string_view n) override { return real_.exists(n); }
  bool remove(std::string_view n) override { return real_.remove(n); }
  bool rename(std::string_view f, std::string_view t, std::string* why) override {
    return real_.rename(f, t, why);
  }
  std::vector<std::string> list(std::string_view p) override { return real_.list(p); }
  std::string describe(std::string_view n) override { return real_.describe(n); }

 private:
  platform::Files& real_;
  int left_;
};

TEST_F(SaveSafetyTest, TheRotationKeepsEveryDistinctGoodStateAndNoDamagedFile) {
  // Each backup slot as a kind of file: a good save of some gems, or something that does not load.
  enum Kind { None, Good, Junk, UnknownKey, Link, Folder };
  struct Slot {
    Kind kind;
    double gems;
  };
  struct Case {
    const char* what;
    bool save_damaged;  // else a good save of 60 gems
    Slot slots[3];
    double expected[3];  // gems in bak1..bak3 afterwards, -1 for no file
  };
  const Case cases[] = {
      {"the newest backup damaged", true, {{Junk, 0}, {Good, 40}, {Good, 39}}, {40, 39, -1}},
      {"the newest backup a link", true, {{Link, 0}, {Good, 40}, {Good, 39}}, {40, 39, -1}},
      {"the newest backup a folder", true, {{Folder, 0}, {Good, 40}, {Good, 39}}, {40, 39, -1}},
      {"the newest backup with an unknown key",
       true,
       {{UnknownKey, 0}, {Good, 40}, {Good, 39}},
       {40, 39, -1}},
      {"a damaged backup between good ones", false, {{Good, 41}, {Junk, 0}, {Good, 39}}, {60, 41, 39}},
      {"copies of one state", false, {{Good, 41}, {Good, 41}, {Good, 39}}, {60, 41, 39}},
      {"a copy of the save itself", false, {{Good, 60}, {Good, 41}, {Good, 39}}, {60, 41, 39}},
      {"three distinct states: the oldest falls off",
       false,
       {{Good, 41}, {Good, 40}, {Good, 39}},
       {60, 41, 40}},
      {"gaps", false, {{None, 0}, {Good, 40}, {None, 0}}, {60, 40, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directory(dir);
    put_bytes(kSaveName, c.save_damaged ? std::string("VAULT\0 junk", 11) : good_save(60));
    std::vector<std::string> damaged;
    for (int n = 1; n <= 3; ++n) {
      const std::string name = "usersavesave.vault.bak" + std::to_string(n);
      const Slot& s = c.slots[n - 1];
      if (s.kind == Good) put_bytes(name, good_save(s.gems));
      if (s.kind == Junk) put_bytes(name, "not a save");
      if (s.kind == UnknownKey)
        put_bytes(name, std::string("VAULT\0", 6) + std::string(58, '\0') + R"({"gem":5,"nope":1})");
      if (s.kind == Link) fs::create_symlink("/etc/passwd", path(name));
      if (s.kind == Folder) fs::create_directory(path(name));
      if (s.kind == Junk || s.kind == UnknownKey) damaged.push_back(bytes_of(name));
    }
    SaveFile save(*files, log, &clock);
    ASSERT_TRUE(save.read_file("usersave")) << all_lines();
    ASSERT_TRUE(save.backup("usersave")) << all_lines();
    for (int n = 1; n <= 3; ++n) {
      const std::string name = "usersavesave.vault.bak" + std::to_string(n);
      if (c.expected[n - 1] < 0) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(path(name)))) << name;
        continue;
      }
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path(name)))) << name;
      SaveFile b(*files, log, &clock);
      ASSERT_TRUE(b.decode(bytes_of(name), name)) << name;
      EXPECT_EQ(b.read_number("gem"), c.expected[n - 1]) << name;
    }
    // Whatever did not load is kept aside, never moved along nor lost.
    for (const std::string& bytes : damaged) {
      bool kept = false;
      for (const auto& e : fs::directory_iterator(dir))
        kept |= e.path().filename().string().find(".damaged-") != std::string::npos &&
                bytes_of(e.path().filename().string()) == bytes;
      EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(fs::exists(path("usersavesave.vault.bak0")));
  }
}

TEST_F(SaveSafetyTest, ARotationThatCannotWriteLeavesEveryBackupWhereItWas) {
  put_bytes(kSaveName, good_save(60));
  for (int n = 1; n <= 3; ++n) put_bytes("usersavesave.vault.bak" + std::to_string(n), good_save(50 - n));
  FillingFiles full(*files, 0);
  SaveFile save(full, log, &clock);
  ASSERT_TRUE(save.read_file("usersave"));
  EXPECT_FALSE(save.backup("usersave"));
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(bytes_of("usersavesave.vault.bak" + std::to_string(n)), good_save(50 - n)) << n;
  EXPECT_FALSE(fs::exists(path("usersavesave.vault.bak0")));
}

TEST_F(SaveSafetyTest, TheLockFollowsTheFolderTheGameWritesInto) {
  // The folder is moved away under a running game and another one put in its place.
  for (bool another_game : {false, true}) {
    SCOPED_TRACE(another_game ? "another game takes the new folder" : "nobody else");
    fs::remove_all(dir);
    fs::create_directory(dir);
    platform::posix::FolderFiles running(dir.string());
    std::string why;
    ASSERT_TRUE(running.lock(&why)) << why;
    SaveFile save(running, log, &clock);
    save.write_key("gem", 1.0);
    ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));
    const fs::path moved = dir.string() + ".old";
    fs::remove_all(moved);
    fs::rename(dir, moved);
    fs::create_directory(dir);
    fs::copy_file(moved / kSaveName, path(kSaveName));
    const std::string copied = bytes_of(kSaveName);
    platform::posix::FolderFiles second(dir.string());
    if (another_game) {
      ASSERT_TRUE(second.lock(&why)) << why;
    }
    save.write_key("gem", 2.0);
    if (another_game) {
      // The other game owns the folder now: this one stops saving and says so once.
      EXPECT_FALSE(save.choose_mode(2).write_file("usersave"));
      EXPECT_FALSE(save.choose_mode(2).write_file("usersave"));
      EXPECT_TRUE(save.stopped_mid_run());
      EXPECT_TRUE(save.take_stop_notice());
      EXPECT_FALSE(save.take_stop_notice());
      EXPECT_EQ(bytes_of(kSaveName), copied);
    } else {
      // The lock is taken again on the folder written into, so a second game is turned away from it.
      EXPECT_TRUE(save.choose_mode(2).write_file("usersave")) << all_lines();
      bool busy = false;
      EXPECT_FALSE(second.lock(&why, &busy));
      EXPECT_TRUE(busy);
    }
    fs::remove_all(moved);
  }
}

// ---- an unreadable save, as a user the permissions bind (root reads everything) ----

// Runs `body` in a child process as nobody when the test runs as root, as ourselves otherwise; the child's
// exit status is the number of failed checks.
template <class Body>
void as_plain_user(const fs::path& dir, Body body) {
  const passwd* nobody = ::getpwnam("nobody");
  const bool root = ::geteuid() == 0;
  if (root && nobody == nullptr) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  if (root) {
    ASSERT_EQ(::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (root &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died";
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot drop from root to nobody here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the child";
}

TEST_F(SaveSafetyTest, AnUnreadableSaveIsRenamedAsideNeverOverwritten) {
  const std::string bytes = good_save(77);
  put_bytes(kSaveName, bytes);
  ::chmod(path(kSaveName).c_str(), 0);
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody != nullptr) {
      ASSERT_EQ(::chown(path(kSaveName).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
  }
  std::string kept;
  as_plain_user(dir, [&] {
    int failed = 0;
    platform::headless::CapturingLog child_log;
    platform::posix::FolderFiles child_files(dir.string());
    SaveFile save(child_files, child_log, &clock);
    failed += save.read_file("usersave");  // it cannot be read
    failed += save.load_report().outcome != SaveLoadReport::Outcome::Reset;
    failed += !save.choose_mode(2).write_file("usersave");
    return failed;
  });
  if (HasFatalFailure() || IsSkipped()) return;
  // As root again: the original bytes sit under the aside name, and the new save is a fresh one.
  ASSERT_TRUE(fs::exists(path("usersavesave.vault.damaged-20261223-101500")));
  EXPECT_EQ(bytes_of("usersavesave.vault.damaged-20261223-101500"), bytes);
  SaveFile fresh(*files, log, &clock);
  EXPECT_TRUE(fresh.read_file("usersave"));
  EXPECT_EQ(fresh.read_number("gem"), 0);
}

TEST_F(SaveSafetyTest, ASaveThatCannotBeSetAsideTurnsSavingOffAndStaysAsItWas) {
  const std::string bytes = "VAULT\0 damaged and unreadable";
  put_bytes(kSaveName, bytes);
  ::chmod(path(kSaveName).c_str(), 0);
  // The folder the plain user may not change: its save can be neither read nor renamed.
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  fs::rename(path(kSaveName), locked / kSaveName);
  ::chmod(locked.c_str(), 0555);
  as_plain_user(dir, [&] {
    int failed = 0;
    platform::headless::CapturingLog child_log;
    platform::posix::FolderFiles child_files(locked.string());
    SaveFile save(child_files, child_log, &clock);
    failed += save.read_file("usersave");
    failed += save.load_report().outcome != SaveLoadReport::Outcome::SavingOff;
    failed += !save.saving_off();
    failed += save.choose_mode(2).write_file("usersave");
    failed += save.backup("usersave");
    return failed;
  });
  if (HasFatalFailure() || IsSkipped()) return;
  ::chmod(locked.c_str(), 0755);
  ::chmod((locked / kSaveName).c_str(), 0600);
  EXPECT_EQ(save_test::read_whole(locked / kSaveName), bytes);
}

// ---- a full disk at start, on a small file system of its own ----

TEST_F(SaveSafetyTest, ADamagedSaveOnAFullDiskIsRenamedAsideAndSurvivesTheNextWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "a small tmpfs to fill needs root";
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{dir};
  const std::string damaged = "VAULT\0" + std::string(3000, 'x');
  put_bytes(kSaveName, damaged);
  {  // fill every block that is left
    std::ofstream filler(path("filler"), std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  SaveFile save(*files, log, &clock);
  EXPECT_FALSE(save.read_file("usersave"));
  EXPECT_TRUE(logged("could not be written")) << all_lines();
  ASSERT_FALSE(save.load_report().kept_as.empty()) << all_lines();
  EXPECT_FALSE(save.saving_off());
  EXPECT_FALSE(save.choose_mode(2).write_file("usersave"));  // still full
  fs::remove(path("filler"));
  save.write_key("gem", 12.0);
  EXPECT_TRUE(save.write_file("usersave")) << all_lines();
  EXPECT_EQ(bytes_of(save.load_report().kept_as), damaged);
}

}  // namespace
