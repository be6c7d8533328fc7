// The sound and haptic operations: settings, the laser rule, pitch variation and the hit-sound throttles.
#include "ui/sound.h"

#include <gtest/gtest.h>

#include "support/record_fixture.h"

namespace {

using testing_support::RecordFixture;

TEST(Sound, SettingsGateEveryOperation) {
  RecordFixture f;
  f.ps.sfx = false;
  ui::PlaySound(f.ps, "snd_ui_click");
  ui::PlaySoundPitch(f.ps, "snd_coin");
  ui::PlaySndAtk(f.ps, "snd_slash_medium");
  ui::PlaySndAtkLaser(f.ps, "snd_laser_1");
  EXPECT_TRUE(f.audio.started().empty());

  f.ps.sfx = true;
  ui::PlaySndAtk(f.ps, "snd_laser_1");
  ui::PlaySndAtk(f.ps, "snd_laser_2");
  EXPECT_TRUE(f.audio.started().empty());  // lasers are heard when the shot leaves, not at the swing
  ui::PlaySndAtkLaser(f.ps, "snd_laser_2");
  ui::PlaySndAtk(f.ps, "snd_hard_shot");
  EXPECT_EQ(f.audio.count("snd_laser_2"), 1);
  EXPECT_EQ(f.audio.count("snd_hard_shot"), 1);
  for (const auto& inst : f.audio.recent()) EXPECT_EQ(inst.priority, ui::kSoundEffectPriority);

  f.ps.vibe = false;
  ui::VibeLight(f.ps);
  ui::VibeHeavy(f.ps);
  EXPECT_TRUE(f.haptics.effects.empty());
  f.ps.vibe = true;
  f.haptics.has_vibrator = false;
  ui::VibeHeavy(f.ps);
  EXPECT_TRUE(f.haptics.effects.empty());
  f.haptics.has_vibrator = true;
  ui::VibeLight(f.ps);
  ui::VibeHeavy(f.ps);
  EXPECT_EQ(f.haptics.effects, (std::vector<int>{0, 5}));
}

TEST(Sound, PitchStaysInsideItsRangeAndSkipsAFailedStart) {
  RecordFixture f;
  double lo = 2, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    ui::PlaySoundPitch(f.ps, "snd_coin");
    const double p = f.audio.recent().back().pitch;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  EXPECT_GE(lo, 0.9);
  EXPECT_LT(hi, 1.1);
  EXPECT_LT(lo, 0.92);
  EXPECT_GT(hi, 1.08);
  f.audio.fail_next = true;
  EXPECT_EQ(ui::PlaySoundPitch(f.ps, "snd_coin"), platform::kNoSound);
  ui::PlaySound(f.ps, "snd_ui_click");
  EXPECT_EQ(f.audio.recent().back().pitch, 1);
}

TEST(Sound, HitSoundsAreThrottledInPlainFrames) {
  RecordFixture f;
  for (int i = 0; i < 10; ++i) ui::PlayEnemyHitSound(f.ps);  // ten hits in one frame
  EXPECT_EQ(f.audio.count("snd_enemy_hit"), 1);
  int frames = 0;
  while (f.audio.count("snd_enemy_hit") == 1) {
    ui::TickHitSoundThrottles(f.ps);
    ++frames;
    ui::PlayEnemyHitSound(f.ps);
  }
  EXPECT_EQ(frames, 6);
  // The gap is kept even with sound effects off, so switching them on cannot release a burst.
  f.ps.sfx = false;
  f.ps.snd_hit_player_delay = 0;
  ui::PlayPlayerHitSound(f.ps);
  EXPECT_EQ(f.ps.snd_hit_player_delay, ui::kHitSoundGap);
  EXPECT_EQ(f.audio.count("snd_hit_player"), 0);
}

}  // namespace
