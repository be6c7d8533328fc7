// The music the display manager keeps playing: per room, the introduction, stage tracks in turn, bosses,
// the music setting and the death sequence.
#include <gtest/gtest.h>

#include "core/display_manager.h"
#include "engine_run.h"
#include "support/tutorial_walk.h"

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;

// The track the display manager holds, if it is still sounding.
const platform::headless::RecordingAudio::Instance* track(EngineRun& r) {
  return r.audio().instance(r.g().dm.playing);
}

int music_instances(EngineRun& r) {
  int n = 0;
  for (const char* name : core::kStageTracks) n += r.audio().is_sound_playing(name) ? 1 : 0;
  for (const char* name : core::kBossTracks) n += r.audio().is_sound_playing(name) ? 1 : 0;
  for (const char* name : {"mus_title", "mus_tutorial"}) n += r.audio().is_sound_playing(name) ? 1 : 0;
  return n;
}

TEST(Music, TitleThenIntroductionThenTheFirstStageTrack) {
  RunSetup s;
  s.save = false;  // a new player: the introduction is not finished
  EngineRun r(s);
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, "mus_title");
  EXPECT_TRUE(track(r)->loop);
  EXPECT_EQ(track(r)->priority, 10);

  r.tap(r.g().screen_w / 2, r.g().screen_h * 0.8);
  while (r.g().room == core::Room::Title) r.frames(1);
  r.frames(1);  // the title still fades out over the play room: the introduction's track
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, "mus_tutorial");
  EXPECT_TRUE(track(r)->loop);
  testing_support::TutorialWalk walk(*r.harness);
  ASSERT_TRUE(walk.until([&] { return walk.tutorial() != nullptr; }, 200));
  EXPECT_EQ(track(r)->name, "mus_tutorial");
  walk.tap(screens::TutorialAnswerArea(r.g(), false));  // no introduction, thank you
  r.frames(1);
  // The introduction hands over to the stage list once it is declined.
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, "mus_stage_1");
  EXPECT_FALSE(track(r)->loop);
  EXPECT_EQ(music_instances(r), 1);
}

TEST(Music, StageTracksFollowOneAnotherWhenEachEnds) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_TRUE(r.to_play());
  r.frames(1);
  for (int turn = 0; turn < 7; ++turn) {
    const int index = r.g().dm.track_index;
    ASSERT_NE(track(r), nullptr);
    const std::string name = track(r)->name;
    EXPECT_EQ(name, core::kStageTracks[index]);
    EXPECT_FALSE(track(r)->loop);
    const double length = r.audio().duration(name);
    EXPECT_GT(length, 30) << name << ": the rendered track should last a minute or two";
    // Almost to its end it still plays and nothing changes.
    r.audio().advance(length - track(r)->elapsed - 0.5);
    r.frames(1);
    EXPECT_EQ(r.g().dm.track_index, index);
    r.frames(40);  // past its end: the next one in the list, from its beginning
    EXPECT_EQ(r.g().dm.track_index, (index + 1) % 6);
    ASSERT_NE(track(r), nullptr);
    EXPECT_LT(track(r)->elapsed, 0.7);
    EXPECT_EQ(music_instances(r), 1);
  }
}

TEST(Music, BossTrackReplacesTheStageTrackAndGivesItBackFromItsStart) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_TRUE(r.to_play());
  r.frames(1);
  const int index = r.g().dm.track_index;
  const std::string stage = core::kStageTracks[index];
  const int stage_starts = r.audio().count(stage);
  r.frames(30);

  r.p()->table.boss = true;
  r.frames(1);
  ASSERT_NE(track(r), nullptr);
  const std::string boss = track(r)->name;
  EXPECT_TRUE(boss == "mus_boss_1" || boss == "mus_boss_2") << boss;
  EXPECT_TRUE(track(r)->loop);
  EXPECT_FALSE(r.audio().is_sound_playing(stage));
  r.audio().advance(600);  // a looping boss track outlasts any length
  r.frames(5);
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, boss);  // kept for the whole fight
  EXPECT_EQ(r.audio().count(boss), 1);

  r.p()->table.boss = false;
  r.frames(1);
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, stage);
  EXPECT_EQ(r.g().dm.track_index, index);
  EXPECT_EQ(r.audio().count(stage), stage_starts + 1);
  EXPECT_LT(track(r)->elapsed, 0.1);
  EXPECT_EQ(music_instances(r), 1);
}

TEST(Music, MusicOffStopsTheTrackAndOnStartsItAfresh) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(3);
  ASSERT_NE(track(r), nullptr);
  r.g().ps.music = false;
  r.frames(1);
  EXPECT_EQ(r.g().dm.playing, platform::kNoSound);
  EXPECT_EQ(music_instances(r), 0);
  r.frames(20);
  EXPECT_EQ(r.audio().count("mus_title"), 1);

  r.g().ps.music = true;
  r.frames(1);
  ASSERT_NE(track(r), nullptr);
  EXPECT_EQ(track(r)->name, "mus_title");
  EXPECT_EQ(r.audio().count("mus_title"), 2);
  // A fresh track starts silent and fades in over a second.
  const std::vector<std::pair<double, int>> fade_in{{0.0, 0}, {1.0, 1000}};
  EXPECT_EQ(track(r)->gain_changes, fade_in);
}

TEST(Music, NoMusicWhileTheCharacterIsDead) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  ASSERT_TRUE(r.to_play());
  r.frames(1);
  r.p()->table.boss = true;
  r.frames(1);
  ASSERT_TRUE(r.g().dm.is_boss_playing);
  r.g().ps.death = true;
  r.frames(1);
  EXPECT_EQ(r.g().dm.playing, platform::kNoSound);
  EXPECT_FALSE(r.g().dm.is_boss_playing);
  EXPECT_EQ(music_instances(r), 0);
  // A fresh stage track is drawn for every dead frame; over many frames every index shows up.
  bool seen[6] = {};
  for (int i = 0; i < 200; ++i) {
    r.frames(1);
    seen[r.g().dm.track_index] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_EQ(music_instances(r), 0);
}

}  // namespace
