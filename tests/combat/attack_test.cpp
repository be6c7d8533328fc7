// Attacks from the slots: how many shots leave, their pace and sounds, the double cast, an attack with no
// hand, and an attack cut short by a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/fight_fixture.h"
#include "dice/attack.h"
#include "dice/hand.h"

namespace {

using fight_test::Fight;

int shot_sounds(Fight& f) {
  return f.audio().count("snd_bullet_1") + f.audio().count("snd_bullet_2") + f.audio().count("snd_bullet_3");
}

struct Launches {
  std::vector<int> frames;  // frames of the attack (from 1) in which a shot left
  std::vector<int> sound_frames;
  int most_in_flight = 0;
  int most_objects = 0;
};

// Launches the attack and runs it to its end, noting each frame in which a shot leaves or a shot sound
// starts.
Launches run_attack(Fight& f, int limit) {
  Launches out;
  dice::AttackScript(f.g(), f.p().table);
  double left = f.p().table.multiplier;
  int sounds = shot_sounds(f);
  for (int frame = 1; frame <= limit && f.p().table.attacking; ++frame) {
    f.frames(1);
    if (f.p().table.multiplier < left) out.frames.push_back(frame);
    EXPECT_GE(left - f.p().table.multiplier, 0);
    EXPECT_LE(left - f.p().table.multiplier, 1) << "two shots in one frame at " << frame;
    left = f.p().table.multiplier;
    if (shot_sounds(f) > sounds) out.sound_frames.push_back(frame);
    sounds = shot_sounds(f);
    out.most_in_flight = std::max(out.most_in_flight, f.active_shots());
    out.most_objects = std::max(out.most_objects, f.shot_objects());
  }
  return out;
}

struct ShotCountCase {
  const char* name;
  std::vector<int> dice;
  double relic_double_cast;
  bool allow_double;  // the draw is steered into the double cast's chance, or (false) away from it
  int shots;
  bool doubled;
};

TEST(Attack, TheHandsMultiplierBecomesShotsThatAllLand) {
  const ShotCountCase cases[] = {
      {"one pair", {1, 1}, 0, false, 2, false},
      {"four dice never double", {1, 1, 2, 3}, 15, true, 2, false},
      {"two golden dice", {11, 11, 2, 3}, 0, false, 8, false},
      {"five golden jokers", {10, 10, 10, 10, 10}, 0, false, 1600, false},
      {"five golden jokers cast twice", {10, 10, 10, 10, 10}, 15, true, 3200, true},
  };
  for (const ShotCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fight f({{"relic_double_cast", c.relic_double_cast}});
    ASSERT_TRUE(f.started);
    f.quiet();
    // Out of the fighter's reach, so every point of damage it takes comes from a shot.
    combat::Enemy* target = f.place(2900);
    f.ps().critical_rate = -1;
    f.slots(c.dice);
    // The chance is 3 + 2 x level in 101: 3 at level 0, 33 at the relic's last level, 15.
    if (c.allow_double) {
      f.steer_int(0, 100, [](int v) { return v < 33; });
    } else {
      f.steer_int(0, 100, [](int v) { return v >= 3; });
    }
    const int kind = f.p().table.current_slot_result->kind;
    const Launches l = run_attack(f, 20000);
    EXPECT_EQ(static_cast<int>(l.frames.size()), c.shots);
    EXPECT_FALSE(f.p().table.attacking);
    EXPECT_EQ(f.active_shots(), 0);
    EXPECT_EQ(f.p().table.twice, false);
    EXPECT_FALSE(f.g().reg.exists(core::TypeId::DoubleCast));
    EXPECT_EQ(f.audio().count("snd_double_cast"), c.doubled ? 1 : 0);
    EXPECT_TRUE(f.p().table.dice_slot_array.empty());
    EXPECT_TRUE(f.p().table.slot_empty);
    EXPECT_EQ(f.p().table.multiplier, 0);
    const dice::ShotCard card = dice::shot_card(f.ps(), kind);
    const double each = f.ps().atk + dice::get_hand_bonus(card.row, card.level, f.ps().atk);
    EXPECT_NEAR(target->hp_max - target->hp, c.shots * each, 1e-3);
    // The pool makes shots only when it runs dry.
    EXPECT_LE(l.most_objects, std::max(100, l.most_in_flight));
  }
}

TEST(Attack, ShotsLeaveEveryFourFramesOrThreeAtDoubleSpeedWithOneSoundInTwelve) {
  struct PaceCase {
    bool x2;
    int gap;
  };
  for (const PaceCase c : {PaceCase{false, 4}, PaceCase{true, 3}}) {
    SCOPED_TRACE(c.x2 ? "speed 2" : "speed 1.5");
    Fight f({{"spd_x2", c.x2}});
    ASSERT_TRUE(f.started);
    EXPECT_EQ(f.ps().gamespd, c.x2 ? 2 : 1.5);
    f.quiet();
    f.place(2900);
    f.slots({12, 12, 12, 3, 4});  // three golden twos: 10 x 8 = 80 shots
    f.steer_int(0, 100, [](int v) { return v >= 3; });
    const Launches l = run_attack(f, 2000);
    ASSERT_EQ(l.frames.size(), 80u);
    for (size_t i = 0; i < l.frames.size(); ++i) EXPECT_EQ(l.frames[i], 1 + c.gap * static_cast<int>(i)) << i;
    // A sound starts with the first shot that leaves 12 or more frames after the last sound.
    std::vector<int> expected;
    for (int frame : l.frames)
      if (expected.empty() || frame - expected.back() >= 12) expected.push_back(frame);
    EXPECT_EQ(l.sound_frames, expected);
  }
}

TEST(Attack, FiveDiceWithoutAHandEndAtOnceAndTheNextAttackStillRuns) {
  Fight f({{"pkg_item_auto", true}});
  ASSERT_TRUE(f.started);
  f.quiet();
  f.place(2900);
  const double daily = f.ps().daily_dice;
  f.slots({1, 2, 3, 5, 6});
  ASSERT_EQ(f.p().table.multiplier, 0);
  // The double cast still succeeds: its sound plays and the effect goes with the attack.
  f.steer_int(0, 100, [](int v) { return v < 3; });
  dice::AttackScript(f.g(), f.p().table);
  EXPECT_EQ(f.audio().count("snd_double_cast"), 1);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Attacker), 0);
  EXPECT_EQ(f.g().reg.count(core::TypeId::DoubleCast), 0);
  EXPECT_FALSE(f.p().table.attacking);
  EXPECT_TRUE(f.p().table.dice_slot_array.empty());
  EXPECT_EQ(f.ps().daily_dice, daily + 1);
  f.frames(3);
  // Every object keeps a handle that finds it: nothing was lost from the registry.
  for (core::TypeId t : {core::TypeId::Player, core::TypeId::PlayerCharacter, core::TypeId::Enemy}) {
    for (core::Instance* i : f.g().reg.of_type(t)) EXPECT_EQ(f.g().reg.get(f.g().reg.handle(i)), i);
  }
  f.slots({4, 4});
  dice::AttackScript(f.g(), f.p().table);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Attacker), 1);
  for (int i = 0; i < 300 && f.p().table.attacking; ++i) f.frames(1);
  EXPECT_FALSE(f.p().table.attacking);
  EXPECT_EQ(f.g().reg.count(core::TypeId::Attacker), 0);
}

TEST(Attack, ADeathCutsTheAttackShort) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.place(2900);
  f.slots({10, 10, 10, 10, 10});
  f.steer_int(0, 100, [](int v) { return v >= 3; });
  dice::AttackScript(f.g(), f.p().table);
  f.frames(40);
  ASSERT_GT(f.p().table.multiplier, 1500);
  f.ps().hp = 1;
  combat::Enemy* killer = f.place(2370);
  killer->atk_power = 1000;
  for (int i = 0; i < 10 && !f.ps().death; ++i) f.frames(1);
  ASSERT_TRUE(f.ps().death);
  f.frames(1);
  EXPECT_FALSE(f.p().table.attacking);
  EXPECT_EQ(f.p().table.multiplier, 0);
  EXPECT_TRUE(f.p().table.dice_slot_array.empty());
  const int in_flight = f.active_shots();
  f.frames(30);
  EXPECT_LE(f.active_shots(), in_flight);  // no new shot leaves
  EXPECT_FALSE(f.g().reg.exists(core::TypeId::Attacker));
}

}  // namespace
