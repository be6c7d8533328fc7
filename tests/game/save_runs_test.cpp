// Whole headless runs on one save folder: a run ends as a closed game does, so chained runs keep what was
// granted at the very end; a second game on the folder is refused while the first plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/save_schema.h"
#include "harness/harness.h"
#include "support/play_session.h"

namespace {

using testing_support::SaveFolder;

harness::HarnessOptions run_on(const std::string& folder, long long frames) {
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder;
  o.frames = frames;
  return o;
}

double saved_gems(const std::string& folder) {
  platform::posix::FolderFiles files(folder);
  platform::headless::CapturingLog log;
  core::SaveFile save(files, log);
  save.read_file("usersave");
  return save.read_number("gem");
}

TEST(SaveRuns, ChainedHeadlessRunsKeepAGemGrantedOnTheLastFrame) {
  SaveFolder folder({{"gem", 100.0}});
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    harness::Harness h(run_on(folder.path, 60));
    ASSERT_TRUE(h.start(nullptr));
    EXPECT_EQ(h.game().ps.gem, 100.0 * run);
    while (h.game().frame < 59) h.step();
    // Gems only set their key; the file hears of them with the next write, here the game's end.
    core::AddGem(h.game().ps, 100);
    h.run();
  }
  EXPECT_EQ(saved_gems(folder.path), 400);
}

TEST(SaveRuns, ASecondGameOnTheFolderIsRefusedWhileTheFirstPlaysOn) {
  SaveFolder folder({{"gem", 7.0}});
  harness::Harness first(run_on(folder.path, 600));
  ASSERT_TRUE(first.start(nullptr));
  first.step();
  std::string error;
  harness::Harness second(run_on(folder.path, 600));
  EXPECT_FALSE(second.start(&error));
  EXPECT_TRUE(second.folder_in_use());
  EXPECT_NE(error.find("already using the save folder"), std::string::npos) << error;
  core::AddGem(first.game().ps, 5);
  first.run();
  EXPECT_EQ(saved_gems(folder.path), 12);
}

TEST(SaveRuns, AScreenshotThatCannotBeTakenIsAFailure) {
  SaveFolder folder({});
  harness::HarnessOptions o = run_on(folder.path, 5);
  o.screenshots = {{3, folder.path + "/shot.png"}, {9, folder.path + "/late.png"}};
  harness::Harness h(o);  // no picture can be drawn without a canvas to draw on
  ASSERT_TRUE(h.start(nullptr));
  h.run();
  ASSERT_EQ(h.failures().size(), 2u);
  EXPECT_NE(h.failures()[0].find("frame 3"), std::string::npos);
  EXPECT_NE(h.failures()[1].find("frame 9 was never taken"), std::string::npos);
}

TEST(SaveRuns, ASaveDirThatIsNotAFolderIsRefused) {
  SaveFolder folder({});
  const std::string file = folder.path + "/plain";
  std::ofstream(file) << "x";
  std::string error;
  harness::Harness h(run_on(file, 5));
  EXPECT_FALSE(h.start(&error));
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

}  // namespace
