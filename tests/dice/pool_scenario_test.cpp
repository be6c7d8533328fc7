// Dice pools in play: which pools open, when an emptied pool shows its next die, and the golden and joker
// draw.
#include <gtest/gtest.h>

#include "dice/pools.h"
#include "home_fixture.h"

namespace {

using testing_support::HomeRun;

TEST(DicePools, TheRelicOpensPoolsFourToEight) {
  for (double level : {0.0, 2.0, 5.0}) {
    HomeRun r({{"relic_dice_slot", level}});
    ASSERT_TRUE(r.started);
    r.frames(60);
    for (int n = 1; n <= dice::kPools; ++n) {
      const bool open = n <= 3 + level;
      EXPECT_EQ(r.p()->table.dice[n] == dice::kPoolReady, open) << "level " << level << " pool " << n;
      if (!open) {
        EXPECT_EQ(r.p()->table.dice_draw[n], -1);
      }
    }
    // A closed box does not pick up.
    if (level == 0) {
      r.tap(r.pool_x(4), r.pool_y(4));
      EXPECT_FALSE(r.p()->table.dice_holding);
      EXPECT_TRUE(r.p()->table.dice_slot_array.empty());
    }
  }
}

// Frames after `act` (its own frame is 0) until pool n first shows a die.
template <typename Act>
int frames_until_ready(HomeRun& r, int n, Act act) {
  act();
  for (int k = 1; k <= 400; ++k) {
    r.frames(1);
    if (r.p()->table.dice[n] == dice::kPoolReady) return k;
  }
  return -1;
}

TEST(DicePools, AnEmptiedPoolShowsItsNextDieAfterOneRollTurnAndItsCoolDown) {
  struct Case {
    bool spd_x2;
    double cool_relic;
    int after_reroll, after_placing;
  };
  const Case cases[] = {
      {false, 0, 20, 115},                       // 150 frames of cool-down at speed 1.5
      {true, 0, 16, 91},                         // speed 2
      {false, 5, 20, 58},                        // 75 frames
      {true, 5, 16, 46},   {false, 10, 20, 20},  // no cool-down at all
  };
  for (const Case& c : cases) {
    HomeRun r({{"spd_x2", c.spd_x2}, {"relic_dice_create_spd", c.cool_relic}, {"coin", std::string("1000")}});
    ASSERT_TRUE(r.started);
    SCOPED_TRACE(testing::Message() << "x2 " << c.spd_x2 << " relic " << c.cool_relic);
    EXPECT_EQ(frames_until_ready(r, 1, [&] { r.drop_in_slots(1); }), c.after_placing);
    EXPECT_EQ(frames_until_ready(r, 2, [&] { r.tap(r.w2() - 265, r.buttons_y()); }), c.after_reroll);
  }
}

TEST(DicePools, PoolsStayEmptyWhileADieIsHeld) {
  HomeRun r({{"relic_dice_create_spd", 10.0}});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  r.down(r.pool_x(1), r.pool_y(1));
  r.move(r.w2(), r.slot_y());
  r.frames(40);  // the finger stays down
  EXPECT_EQ(p.table.dice[1], dice::kPoolEmpty);
  r.up(r.w2(), r.slot_y());
  EXPECT_EQ(p.table.dice[1], dice::kPoolEmpty);  // the frame of the release
  r.frames(1);
  EXPECT_EQ(p.table.dice[1], dice::kPoolRolling);
  EXPECT_EQ(frames_until_ready(r, 1, [] {}), 19);
}

TEST(DicePools, GoldenAndJokerDraws) {
  struct Case {
    double gold_relic, gold_bonus, joker_relic, joker_bonus;
    double golden_share, joker_share;  // expected chances of each
  };
  const Case cases[] = {
      {0, 50, 0, 50, 0, 0},  // at relic level 0 no bonus makes a golden die or a joker
      {1, 0, 0, 0, 5.0 / 101, 0},   {15, 0, 0, 0, 33.0 / 101, 0},           {15, 15, 0, 0, 48.0 / 101, 0},
      {0, 0, 15, 0, 0, 33.0 / 101}, {15, 0, 15, 0, 33.0 / 101, 33.0 / 101},
  };
  HomeRun r({});
  ASSERT_TRUE(r.started);
  core::PlayerStats& ps = r.g().ps;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gold_relic << " " << c.gold_bonus << " " << c.joker_relic);
    ps.relic_gold_dice = c.gold_relic;
    ps.bonus_gold_dice = c.gold_bonus;
    ps.relic_joker_dice = c.joker_relic;
    ps.bonus_joker = c.joker_bonus;
    const int sounds = r.audio().count("snd_gold_dice");
    const int flashes = r.g().reg.count(core::TypeId::SlotGoldFlash);
    const int kDraws = 6000;
    int golden = 0, joker = 0, golden_joker = 0, faces[17] = {};
    for (int i = 0; i < kDraws; ++i) {
      const int v = dice::DiceRandomDraw(r.g(), r.p()->table, 1 + i % 3);
      ASSERT_TRUE((v >= 0 && v <= 6) || (v >= 10 && v <= 15)) << v;  // never a golden six
      ++faces[v];
      golden += v >= 10;
      joker += v == 0 || v == 10;
      golden_joker += v == 10;
    }
    EXPECT_NEAR(golden / double(kDraws), c.golden_share, 0.025);
    EXPECT_NEAR(joker / double(kDraws), c.joker_share, 0.025);
    EXPECT_NEAR(golden_joker / double(kDraws), c.golden_share * c.joker_share, 0.02);
    EXPECT_EQ(r.audio().count("snd_gold_dice") - sounds, golden);
    EXPECT_EQ(r.g().reg.count(core::TypeId::SlotGoldFlash) - flashes, golden);
    const int plain = kDraws - golden - joker + golden_joker;
    for (int f = 1; f <= 6; ++f) EXPECT_NEAR(faces[f] / double(plain), 1.0 / 6, 0.03) << f;
    if (golden > 0) {
      for (int f = 11; f <= 15; ++f) EXPECT_GT(faces[f], 0) << f;
    }
  }
}

}  // namespace
