// The per-user folders follow the XDG rules: an absolute XDG variable wins, else the home's default folder.
#include "platform/posix/user_folders.h"

#include <gtest/gtest.h>

namespace {

TEST(UserFolders, XdgVariableThenHomeThenNothing) {
  const struct {
    const char* xdg;
    const char* home;
    const char* want;
  } cases[] = {
      {"/data", "/home/ann", "/data/shadowroll/shadowroll"},
      {"/data/", "/home/ann", "/data/shadowroll/shadowroll"},
      {nullptr, "/home/ann", "/home/ann/.local/share/shadowroll/shadowroll"},
      {nullptr, "/home/ann//", "/home/ann/.local/share/shadowroll/shadowroll"},
      {"", "/home/ann", "/home/ann/.local/share/shadowroll/shadowroll"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/shadowroll/shadowroll"},
      {nullptr, "/", "/.local/share/shadowroll/shadowroll"},
      {"/", nullptr, "/shadowroll/shadowroll"},
      {nullptr, nullptr, ""},
      {"", "relative-home", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::posix::xdg_folder(c.xdg, c.home, ".local/share", "shadowroll/shadowroll"), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
