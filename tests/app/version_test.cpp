// One version everywhere: the title screen shows the version that --version, the packages and the manual page
// carry (the project's, set in CMakeLists.txt).
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/title.h"
#include "support/game_run.h"

namespace {

TEST(Version, TheTitleShowsTheGamesVersion) {
  testing_support::RunSetup setup;
  setup.save = false;
  setup.seed = 1;
  testing_support::GameRun run(setup);
  ASSERT_TRUE(run.started) << run.error;
  const screens::Title* title = run.g().reg.first<screens::Title>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->str_version, std::string("V.") + SHADOWROLL_VERSION);
}

}  // namespace
