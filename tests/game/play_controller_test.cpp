// The play-screen controller's frame: the pop-up rule and the volumes, regeneration, eased counters,
// animation counters, and the play starting only once the title has gone.
#include <gtest/gtest.h>

#include "engine_run.h"
#include "screens/title.h"
#include "support/test_popup.h"

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;
using testing_support::TestPopup;

double w2(EngineRun& r) {
  return r.g().screen_w / 2;
}
double h2(EngineRun& r) {
  return r.g().screen_h / 2;
}
double tab_x(EngineRun& r, int k) {
  return w2(r) + (k - 2) * 120;
}
double bar_y(EngineRun& r) {
  return r.g().screen_h - 80;
}
double pool_x(EngineRun& r, int n) {
  return w2(r) + (n - 1) % 4 * 149 - 298 + 69.5;
}
double pool_y(EngineRun& r, int n) {
  return h2(r) + (n <= 4 ? -165 : 1) + 78;
}

// Runs until the play has begun and pool 1 holds a die.
bool ready(EngineRun& r) {
  r.frames(1);
  if (!r.to_play()) return false;
  for (int i = 0; i < 600; ++i) {
    if (r.p()->table.dice[1] == dice::kPoolReady) return true;
    r.frames(1);
  }
  return false;
}

void expect_gains(EngineRun& r, double music, double effects, double game_volume) {
  EXPECT_DOUBLE_EQ(r.audio().group_gain(1), music);
  EXPECT_DOUBLE_EQ(r.audio().group_gain(2), effects);
  EXPECT_DOUBLE_EQ(r.p()->game_volume, game_volume);
}

TEST(PlayController, AnOpenPopupKeepsTouchesFromTheTabsAndLowersTheVolumes) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  ASSERT_TRUE(ready(r));
  expect_gains(r, 0.15, 1, 1);
  auto* popup = r.g().reg.create<TestPopup>();
  r.frames(1);
  expect_gains(r, 0.05, 0.2, 0.2);
  const int moves = r.audio().count("snd_ui_move");
  const int pickups = r.audio().count("snd_pickup");
  r.tap(tab_x(r, 3), bar_y(r));  // the shop icon
  r.down(pool_x(r, 1), pool_y(r, 1));
  r.move(w2(r), r.g().screen_h * 0.75);
  r.up(w2(r), r.g().screen_h * 0.75);
  EXPECT_EQ(r.p()->bar.tab, screens::Tab::Home);
  EXPECT_FALSE(r.p()->table.dice_holding);
  EXPECT_TRUE(r.p()->table.dice_slot_array.empty());
  EXPECT_EQ(r.p()->table.dice[1], dice::kPoolReady);
  EXPECT_EQ(r.audio().count("snd_ui_move"), moves);
  EXPECT_EQ(r.audio().count("snd_pickup"), pickups);
  expect_gains(r, 0.05, 0.2, 0.2);

  r.g().reg.destroy(r.g(), popup);
  r.frames(1);
  expect_gains(r, 0.15, 1, 1);
  r.tap(tab_x(r, 3), bar_y(r));  // now the bar answers
  EXPECT_EQ(r.p()->bar.tab, screens::Tab::Shop);
}

TEST(PlayController, ShopTabLowersAndLeavingItRestoresOnTheNextFrame) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  ASSERT_TRUE(ready(r));
  r.p()->open_tab(screens::Tab::Shop);
  r.frames(1);
  expect_gains(r, 0.05, 0.2, 0.2);
  r.frames(10);
  expect_gains(r, 0.05, 0.2, 0.2);
  r.p()->open_tab(screens::Tab::Home);
  r.frames(1);
  expect_gains(r, 0.15, 1, 1);
}

TEST(PlayController, AHeldDieHumsAndKeepsTheMusicLowUntilDropped) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  ASSERT_TRUE(ready(r));
  r.down(pool_x(r, 1), pool_y(r, 1));
  ASSERT_TRUE(r.p()->table.dice_holding);
  // The hum waits for the pick-up sound to end (it lasts a few frames).
  EXPECT_TRUE(r.audio().is_sound_playing("snd_pickup"));
  EXPECT_FALSE(r.audio().is_sound_playing("snd_electric_loop"));
  int frames = 0;
  while (!r.audio().is_sound_playing("snd_electric_loop") && frames < 120) {
    EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.15);  // held: the volume rule leaves the gains alone
    r.move(pool_x(r, 1), pool_y(r, 1) + 40);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  ASSERT_TRUE(r.audio().is_sound_playing("snd_electric_loop"));
  const auto& hum = r.audio().recent().back();
  EXPECT_EQ(hum.name, "snd_electric_loop");
  EXPECT_TRUE(hum.loop);
  EXPECT_EQ(hum.priority, 100);
  EXPECT_DOUBLE_EQ(hum.pitch, 0.9);
  for (int i = 0; i < 20; ++i) {
    r.move(pool_x(r, 1) + i, pool_y(r, 1) + 60);
    EXPECT_DOUBLE_EQ(r.audio().group_gain(1), 0.05) << "held frame " << i;
  }
  r.up(w2(r), r.g().screen_h * 0.75);
  EXPECT_FALSE(r.p()->table.dice_holding);
  EXPECT_FALSE(r.audio().is_sound_playing("snd_electric_loop"));
  r.frames(1);
  expect_gains(r, 0.15, 1, 1);
}

// Regeneration is checked while the title still fades out over the play room: no enemy is about yet.
class Regeneration : public ::testing::TestWithParam<double> {};

TEST_P(Regeneration, PerSecondWhateverTheSpeedNeverFromZeroNeverAboveTheMaximum) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  r.tap(w2(r), r.g().screen_h * 0.8);
  while (r.g().room == core::Room::Title) r.frames(1);
  core::PlayerStats& ps = r.g().ps;
  ps.gamespd = GetParam();
  ps.hp_regen = 60;  // one point a frame
  ps.hp = ps.hp_max / 2;
  r.frames(1);
  EXPECT_DOUBLE_EQ(ps.hp, ps.hp_max / 2 + 1);
  r.frames(9);
  EXPECT_DOUBLE_EQ(ps.hp, ps.hp_max / 2 + 10);

  ps.hp = ps.hp_max - 0.25;
  r.frames(1);
  EXPECT_DOUBLE_EQ(ps.hp, ps.hp_max);
  ps.hp = 0;
  r.frames(5);
  EXPECT_DOUBLE_EQ(ps.hp, 0);
  ps.hp = ps.hp_max + 50;  // as after a stat refresh that lowered the maximum
  r.frames(1);
  EXPECT_DOUBLE_EQ(ps.hp, ps.hp_max);
  EXPECT_TRUE(r.g().reg.exists(core::TypeId::Title));
}

INSTANTIATE_TEST_SUITE_P(Speeds, Regeneration, ::testing::Values(1.5, 2.0));

TEST(PlayController, ShownCountersEaseAtAQuarterOfTheSpeed) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  r.tap(w2(r), r.g().screen_h * 0.8);
  while (r.g().room == core::Room::Title) r.frames(1);
  r.frames(2);
  core::PlayerStats& ps = r.g().ps;
  screens::PlayScreen& p = *r.p();
  ASSERT_DOUBLE_EQ(p.top_row.show_gem, ps.gem);
  const double gem = ps.gem, coin = ps.coin;
  ps.gem = gem + 100;
  ps.coin = coin + 1000;
  r.frames(1);
  EXPECT_DOUBLE_EQ(p.top_row.show_gem, gem + 37.5);
  EXPECT_DOUBLE_EQ(p.top_row.show_coin, coin + 375);
  r.frames(1);
  EXPECT_DOUBLE_EQ(p.top_row.show_gem, gem + 60.9375);
  int frames = 2;
  while (p.top_row.show_gem != ps.gem && frames < 100) {
    EXPECT_LT(p.top_row.show_gem, ps.gem);
    r.frames(1);
    ++frames;
  }
  EXPECT_EQ(p.top_row.show_gem, ps.gem);  // lands exactly
  EXPECT_EQ(frames, 13);                  // 12 eased steps, then less than 0.5 remains

  ps.gamespd = 2;
  const double base = p.top_row.show_gem;
  ps.gem = base + 100;
  r.frames(1);
  EXPECT_DOUBLE_EQ(p.top_row.show_gem, base + 50);
  EXPECT_DOUBLE_EQ(p.table.gamespd, 2);
}

TEST(PlayController, AnimationCountersRunOnTheGameSpeed) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  r.tap(w2(r), r.g().screen_h * 0.8);
  while (r.g().room == core::Room::Title) r.frames(1);
  screens::PlayScreen& p = *r.p();
  p.table.select_dice_a = 1;
  p.table.select_dice_up = false;
  p.table.slot_anim = 0;
  p.top_row.hp_light = 1;
  p.top_row.coin_size = 2;
  r.frames(1);
  EXPECT_NEAR(p.table.select_dice_a, 0.985, 1e-12);
  EXPECT_NEAR(p.table.slot_anim, 0.3, 1e-12);
  EXPECT_NEAR(p.top_row.hp_light, 1 - 0.045, 1e-12);
  EXPECT_NEAR(p.top_row.coin_size, 2 - 0.15, 1e-12);
  // The selection glow falls to 0.6 and comes back; the slot pulse wraps after reaching 8.
  double low = 1, high = 0;
  bool wrapped = false;
  for (int i = 0; i < 120; ++i) {
    const double before = p.table.slot_anim;
    r.frames(1);
    low = std::min(low, p.table.select_dice_a);
    high = std::max(high, p.table.select_dice_a);
    if (p.table.slot_anim < before) {
      EXPECT_GE(before, 8);
      EXPECT_EQ(p.table.slot_anim, 0);
      wrapped = true;
    }
  }
  EXPECT_NEAR(low, 0.6, 1e-9);
  EXPECT_NEAR(high, 1, 1e-9);
  EXPECT_TRUE(wrapped);
}

TEST(PlayController, CoverFadesInThenOutAndPlayStartsOnlyOnceTheTitleIsGone) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  r.down(w2(r), 200);  // the band above y = 350 starts nothing
  r.up(w2(r), 200);
  r.frames(5);
  auto* title = r.g().reg.first<screens::Title>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->destroy);
  EXPECT_EQ(r.audio().count("snd_start"), 0);

  r.down(w2(r), 360);
  r.up(w2(r), 360);  // the release starts the fade on its own frame
  EXPECT_TRUE(title->destroy);
  EXPECT_EQ(r.audio().count("snd_start"), 1);
  EXPECT_NEAR(title->cover_a, 0.03, 1e-12);
  r.frames(33);  // 34 frames of fading bring the cover to full black
  EXPECT_EQ(r.g().room, core::Room::Title);
  EXPECT_GE(title->cover_a, 1);
  r.frames(1);
  ASSERT_EQ(r.g().room, core::Room::Play);
  ASSERT_NE(r.p(), nullptr);
  EXPECT_EQ(r.g().reg.first<screens::Title>(), title);  // the title lives on into the play room

  int frames = 0;
  while (r.g().reg.exists(core::TypeId::Title)) {
    EXPECT_FALSE(r.p()->table.start) << "fade-out frame " << frames;
    EXPECT_FALSE(r.g().reg.exists(core::TypeId::StageNotice));
    r.frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 53);
  // The frame the title ended is the frame the floor began.
  EXPECT_TRUE(r.p()->table.start);
  EXPECT_TRUE(r.g().reg.exists(core::TypeId::StageNotice));
  EXPECT_EQ(r.g().reg.count(core::TypeId::Shot), 100);
  EXPECT_EQ(r.g().reg.count_active(core::TypeId::Shot), 0);
}

}  // namespace
