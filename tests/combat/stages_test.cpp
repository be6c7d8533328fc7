// Floors: the clear and its banners across worlds, the review trigger, the death sequence and its timing,
// and coins that pay on arrival even across a death.
#include <gtest/gtest.h>

#include <string>

#include "combat/balance.h"
#include "combat/drops.h"
#include "combat/fight_fixture.h"
#include "combat/stages.h"
#include "dice/pools.h"

namespace {

using fight_test::Fight;

TEST(Floors, ClearingAFloorMovesUpWritesTheFileAndAnnouncesTheNext) {
  struct Case {
    double world, stage;
    bool boss_floor_done;
    double new_world, new_stage;
    bool review;
  };
  const Case cases[] = {
      {1, 1000, true, 2, 1, false}, {1, 5, true, 1, 6, true},   {1, 4, false, 1, 5, false},
      {2, 5, true, 2, 6, false},    {1, 7, false, 1, 8, false}, {1, 999, false, 1, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.stage));
    Fight f({{"world", c.world}, {"stage", c.stage}});
    ASSERT_TRUE(f.started);
    f.quiet();
    f.p().table.boss = c.boss_floor_done;
    if (c.boss_floor_done) combat::ShowBossBanner(f.g());
    f.ps().hp = 20;
    const double weekly = f.ps().weekly_clear;
    f.frames(1);
    EXPECT_EQ(f.ps().world, c.new_world);
    EXPECT_EQ(f.ps().stage, c.new_stage);
    EXPECT_EQ(f.ps().real_stage, c.new_stage + (c.new_world - 1) * 1000);
    EXPECT_EQ(f.ps().new_stage, f.ps().real_stage);
    EXPECT_EQ(f.ps().weekly_clear, weekly + 1);
    EXPECT_EQ(f.ps().timer_review, c.review ? 240 : -1);
    EXPECT_NEAR(f.ps().hp, c.boss_floor_done ? f.ps().hp_max : 20, 0.01);  // only a boss floor heals
    EXPECT_FALSE(f.p().table.boss);
    EXPECT_EQ(f.p().table.stage_enemy, combat::EnemySpawnBalance(f.ps().real_stage));
    EXPECT_EQ(f.saved()->read_number("world"), c.new_world);
    EXPECT_EQ(f.saved()->read_number("stage"), c.new_stage);
    EXPECT_TRUE(f.g().reg.exists(core::TypeId::StageClear));
    EXPECT_FALSE(f.g().reg.exists(core::TypeId::StageBoss)) << "the clear takes the boss banner away";
    EXPECT_FALSE(f.g().reg.exists(core::TypeId::StageNotice));
    EXPECT_EQ(f.audio().count("snd_stage_clear"), 1);
    // The banner holds for 110 / 1.5 frames, fades, and hands over to the next floor's notice.
    for (int i = 0; i < 200 && f.g().reg.exists(core::TypeId::StageClear); ++i) f.frames(1);
    auto* notice = f.g().reg.first<combat::StageNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(combat::floor_label(f.g(), notice->world, notice->stage),
              std::to_string(static_cast<int>(c.new_world)) + "-" +
                  std::to_string(static_cast<int>(c.new_stage)) + "F");
  }
}

TEST(Floors, ClearingAFloorAlreadyPassedCountsNoNewHeight) {
  Fight f({{"stage", 4.0}, {"new_stage", 30.0}, {"weekly_clear", 2.0}});
  ASSERT_TRUE(f.started);
  f.quiet();
  f.frames(1);
  EXPECT_EQ(f.ps().stage, 5);
  EXPECT_EQ(f.ps().new_stage, 30);
  EXPECT_EQ(f.ps().weekly_clear, 2);
}

TEST(Floors, ADeathDarkensTheFieldForAboutThreeSecondsAndStartsOneFloorLower) {
  struct Case {
    double world, stage, back_world, back_stage;
  };
  for (const Case c :
       {Case{2, 1, 1, 1000}, Case{1, 1, 1, 1}, Case{1, 2, 1, 1}, Case{1, 7, 1, 6}, Case{3, 1, 2, 1000}}) {
    SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.stage));
    Fight f({{"world", c.world}, {"stage", c.stage}});
    ASSERT_TRUE(f.started);
    f.quiet();
    f.p().table.boss = true;
    f.ps().hp = 1;
    f.slots({4, 4});
    f.place(2370)->atk_power = 1000;
    int strike = 0;
    for (int i = 1; i <= 10 && strike == 0; ++i) {
      f.frames(1);
      if (f.ps().death) strike = i;
    }
    ASSERT_NE(strike, 0);
    EXPECT_TRUE(f.p().table.dice_slot_array.empty()) << "the dice go at the strike";
    int reset = 0;
    for (int i = 1; i <= 200 && reset == 0; ++i) {
      if (i == 169) {
        for (int s = 0; s < 3; ++s)
          combat::BulletPool(f.g(), f.p().table);  // in flight when the field is swept
      }
      f.frames(1);
      if (!f.ps().death) reset = i;
    }
    EXPECT_EQ(reset, 170) << "frames from the strike to the reset";
    EXPECT_EQ(f.g().reg.count(core::TypeId::Enemy), 0);
    EXPECT_EQ(f.active_shots(), 0);
    EXPECT_EQ(f.ps().hp, f.ps().hp_max);
    EXPECT_EQ(f.p().top_row.show_hp, f.ps().hp_max);
    EXPECT_FALSE(f.p().table.boss);
    EXPECT_EQ(f.ps().world, c.back_world);
    EXPECT_EQ(f.ps().stage, c.back_stage);
    EXPECT_EQ(f.p().table.stage_enemy, combat::EnemySpawnBalance(f.ps().real_stage));
    EXPECT_EQ(f.saved()->read_number("world"), c.back_world);
    EXPECT_EQ(f.saved()->read_number("stage"), c.back_stage);
    EXPECT_EQ(f.fighter().anim, combat::PlayerCharacter::Anim::Idle);
    ASSERT_TRUE(f.g().reg.exists(core::TypeId::DeathCover));
    f.frames(1);
    EXPECT_FALSE(f.g().reg.exists(core::TypeId::DeathCover)) << "the cover goes on the frame after the reset";
    EXPECT_TRUE(f.p().table.start);
    EXPECT_TRUE(f.g().reg.exists(core::TypeId::StageNotice));
  }
}

TEST(Floors, KillsDuringTheDeathCoverLeaveNothing) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.place(2900);
  f.ps().death = true;
  combat::CreateDeathCover(f.g());
  const double monsters = f.ps().daily_monster;
  combat::Enemy* e = f.place(2800);
  e->hp = 0;
  f.g().reg.destroy(f.g(), e);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Coin), 0);
  EXPECT_EQ(f.ps().daily_monster, monsters);
}

TEST(Floors, ACoinsGoldCountsWhenItReachesTheCounterEvenAcrossADeath) {
  Fight f({{"coin", std::string("1000")}});
  ASSERT_TRUE(f.started);
  f.quiet();
  f.place(2900);
  combat::Enemy* e = f.place(2800);
  e->hp = 0;
  f.g().reg.destroy(f.g(), e);
  ASSERT_EQ(f.g().reg.count(core::TypeId::Coin), 1);
  const double reward = f.g().reg.first<combat::Coin>()->reward;
  const double before = f.ps().coin;
  f.frames(5);
  EXPECT_EQ(f.ps().coin, before) << "no gold before the coin lands";
  // The death sequence's sweep leaves coins flying.
  f.ps().death = true;
  combat::CreateDeathCover(f.g());
  combat::DeathReset(f.g());
  EXPECT_EQ(f.g().reg.count(core::TypeId::Coin), 1);
  for (int i = 0; i < 200 && f.g().reg.exists(core::TypeId::Coin); ++i) f.frames(1);
  EXPECT_DOUBLE_EQ(f.ps().coin, before + reward);
  EXPECT_EQ(f.ps().savefile->read_text("coin"), core::coin_to_text(before + reward));
  EXPECT_EQ(f.p().top_row.coin_size > 1, true);
}

}  // namespace
