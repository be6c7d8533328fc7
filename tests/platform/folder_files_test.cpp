// The headless folder of files while a simulated player plays: changes are held in memory, seen by the game
// as if made, and the folder on the disk holds their outcome once durability returns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/folder_files.h"

namespace {

namespace fs = std::filesystem;

std::string on_disk(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FolderFiles, HeldChangesAreSeenAtOnceAndReachTheDiskWhenDurableAgain) {
  char tmpl[] = "/tmp/shadowroll-held-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  std::ofstream(dir / "usersave.old") << "kept before";
  std::ofstream(dir / "usersave.gone") << "removed while held";
  {
    platform::posix::FolderFiles files(dir.string());
    ASSERT_TRUE(files.lock(nullptr));
    files.set_durable(false);
    ASSERT_TRUE(files.write_atomic("usersave.new", "first", nullptr));
    ASSERT_TRUE(files.write_atomic("usersave.new", "second", nullptr));
    ASSERT_TRUE(files.rename("usersave.old", "usersave.moved", nullptr));
    ASSERT_TRUE(files.remove("usersave.gone"));
    EXPECT_FALSE(files.remove("usersave.never"));
    EXPECT_FALSE(files.rename("usersave.never", "usersave.other", nullptr));
    // The game sees its changes...
    EXPECT_EQ(files.read("usersave.new", 1024).bytes.value_or(""), "second");
    EXPECT_EQ(files.read("usersave.moved", 1024).bytes.value_or(""), "kept before");
    EXPECT_TRUE(files.read("usersave.old", 1024).missing);
    EXPECT_FALSE(files.exists("usersave.gone"));
    EXPECT_EQ(files.list("usersave"), (std::vector<std::string>{"usersave.moved", "usersave.new"}));
    // ...while the disk has none of them yet.
    EXPECT_FALSE(fs::exists(dir / "usersave.new"));
    EXPECT_TRUE(fs::exists(dir / "usersave.old"));
    EXPECT_TRUE(fs::exists(dir / "usersave.gone"));
    std::string why;
    ASSERT_TRUE(files.set_durable(true, &why)) << why;
    EXPECT_EQ(on_disk(dir / "usersave.new"), "second");
    EXPECT_EQ(on_disk(dir / "usersave.moved"), "kept before");
    EXPECT_FALSE(fs::exists(dir / "usersave.old"));
    EXPECT_FALSE(fs::exists(dir / "usersave.gone"));
    // Held again and never made durable: the folder still gets them when it is closed.
    files.set_durable(false);
    ASSERT_TRUE(files.write_atomic("usersave.last", "at the end", nullptr));
  }
  EXPECT_EQ(on_disk(dir / "usersave.last"), "at the end");
  fs::remove_all(dir);
}

}  // namespace
