// The developer's erase control in the options: only with --dev, a brand-new save and a restart into the
// introduction.
#include <gtest/gtest.h>

#include <variant>

#include "core/save_schema.h"

#include "harness/harness.h"
#include "support/game_run.h"
#include "support/tutorial_walk.h"

namespace {

using testing_support::TutorialWalk;

struct ErasePress {
  explicit ErasePress(bool dev) : run(setup_for(dev)), harness(run.harness) {
    started = run.started;
    if (!started) return;
    walk = std::make_unique<TutorialWalk>(*harness);
    walk->tap(walk->g().screen_w / 2, walk->g().screen_h * 0.8);
    started = walk->until(
        [&] { return walk->g().play_screen != nullptr && walk->g().play_screen->table.start; }, 300);
    walk->tap(walk->g().screen_w - 45, 90);  // the options button
    opened = walk->g().reg.exists(core::TypeId::PopupOption);
    walk->tap(walk->g().screen_w / 2 + 170, walk->g().screen_h / 2 + 130);
  }
  // A key as the next start of the game would read it from the file.
  core::SaveValue saved(const char* key) const {
    platform::posix::FolderFiles files(run.folder);
    platform::headless::CapturingLog log;
    core::SaveFile save(files, log);
    save.read_file("usersave");
    return save.read_key(key);
  }
  core::Game& g() { return harness->game(); }

  static testing_support::RunSetup setup_for(bool dev) {
    testing_support::RunSetup s;
    s.keys = {{"gem", 500.0}, {"stage", 7.0}};
    s.seed = 1;
    s.dev_mode = dev;
    return s;
  }

  testing_support::GameRun run;
  std::unique_ptr<harness::Harness>& harness;
  std::unique_ptr<TutorialWalk> walk;
  bool started = false, opened = false;
};

TEST(DeveloperErase, StartsOverOnANewSaveIntoTheIntroduction) {
  ErasePress r(true);
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.opened);
  // The game has started over at its title, on defaults; the old file is gone (the new start writes its own).
  EXPECT_EQ(r.g().room, core::Room::Title);
  EXPECT_EQ(std::get<double>(r.saved("gem")), 0);
  EXPECT_EQ(std::get<double>(r.saved("stage")), 1);
  EXPECT_FALSE(std::get<bool>(r.saved("tutorial")));
  EXPECT_EQ(r.g().ps.gem, 0);
  EXPECT_EQ(r.g().ps.stage, 1);
  EXPECT_FALSE(r.g().ps.tutorial_done);
  EXPECT_TRUE(r.g().dev_mode);
  EXPECT_EQ(r.g().reg.count(core::TypeId::Title), 1);
  EXPECT_TRUE(r.harness->audio().is_sound_playing("mus_title"));
  EXPECT_FALSE(r.harness->audio().is_sound_playing("mus_stage_1"));
  ASSERT_TRUE(r.walk->start());
  EXPECT_TRUE(r.walk->at(screens::TutorialStep::Question));
}

TEST(DeveloperErase, WithoutTheDeveloperFlagTheSaveStays) {
  ErasePress r(false);
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.g().room, core::Room::Play);
  EXPECT_EQ(std::get<double>(r.saved("gem")), 500);
  EXPECT_EQ(r.g().ps.gem, 500);
  EXPECT_TRUE(r.g().ps.tutorial_done);
}

}  // namespace
