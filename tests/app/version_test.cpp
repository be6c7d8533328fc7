// One version everywhere: the title screen shows the version that --version, the packages and the manual page
// carry (the project's, set in CMakeLists.txt).
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/title.h"
#include "support/play_session.h"

namespace {

TEST(Version, TheTitleShowsTheGamesVersion) {
  testing_support::SaveFolder folder{{}, false};
  game::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder.path;
  game::Harness h(o);
  ASSERT_TRUE(h.start(nullptr));
  const game::Title* title = h.game().reg.first<game::Title>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->str_version, std::string("V.") + SHADOWROLL_VERSION);
}

}  // namespace
