// Damage of a shot and of the fighter's own hit: the hand card, the boss bonus, the critical test and its
// boundary, and the damage numbers stacking over an enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/drops.h"
#include "combat/fight_fixture.h"
#include "dice/hand.h"
#include "screens/options_popup.h"
#include "ui/number_format.h"

namespace {

using fight_test::Fight;

struct DamageCase {
  const char* name;
  int kind;      // 0: no hand kind at all
  int card_row;  // the card whose level must count
  bool boss, boss_extra, critical, by_fighter;
};

TEST(Damage, HandCardBossBonusAndCriticalApplyInTheirOrder) {
  const DamageCase cases[] = {
      {"one pair", dice::kOnePair, 1, false, false, false, false},
      {"straight reads the straight's card", dice::kStraight, dice::hand_card_row(dice::kStraight), false,
       false, false, false},
      {"full house reads the other card", dice::kFullHouse, dice::hand_card_row(dice::kFullHouse), false,
       false, false, false},
      {"boss bonus before the card bonus", dice::kFiveOfAKind, 7, true, true, false, false},
      {"a boss without the bonus", dice::kTrips, 3, true, false, false, false},
      {"the bonus only counts against a boss", dice::kTwoPair, 2, false, true, false, false},
      {"critical multiplies the whole sum", dice::kFiveOfAKind, 7, true, true, true, false},
      {"no hand kind adds no card", 0, 0, false, false, false, false},
      {"the fighter's hit: no card, boss bonus, critical", dice::kFiveOfAKind, 0, true, true, true, true},
  };
  ASSERT_NE(dice::hand_card_row(dice::kStraight), dice::hand_card_row(dice::kFullHouse));
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    core::PlayerStats& ps = f.ps();
    ps.atk = 100;
    ps.critical_damage = 150;
    ps.critical_rate = c.critical ? 100 : -1;
    ps.boss_extra = c.boss_extra;
    for (int row = 1; row <= 7; ++row) ps.card_upg[row] = row + 2;  // every card at its own level
    f.p().table.current_pair_kind = c.kind;
    combat::Enemy* e = f.place(2900, c.boss);
    e->hp = e->hp_max = 1e6;
    const int sounds = f.audio().count("snd_enemy_hit");
    if (c.by_fighter) {
      combat::DamageEnemy(f.g(), *e);
    } else {
      combat::DamageEnemyBullet(f.g(), *e);
    }
    double expected = 100 * (c.boss && c.boss_extra ? 1.25 : 1);
    if (c.card_row > 0) expected += dice::get_hand_bonus(c.card_row, c.card_row + 2, 100);
    if (c.critical) expected *= 1.5;
    EXPECT_NEAR(e->hp_max - e->hp, expected, 1e-6);
    EXPECT_DOUBLE_EQ(e->flash_timer, 0.8);
    ASSERT_EQ(f.g().reg.count(core::TypeId::AtkNumber), 1);
    const auto* n = f.g().reg.first<combat::AtkNumber>();
    EXPECT_EQ(n->color, platform::Color::hex(c.critical ? 0xFF0000 : 0xFFE10B));
    EXPECT_EQ(f.g().reg.count(core::TypeId::CriticalText), c.critical ? 1 : 0);
    if (c.critical) {
      EXPECT_EQ(f.g().reg.first<combat::CriticalText>()->y, e->y - 190);
    }
    EXPECT_EQ(f.audio().count("snd_enemy_hit") - sounds, c.by_fighter ? 0 : 1);
  }
}

TEST(Damage, AHandKeepsItsCardAndIsNamedAnewWhenTheLanguageChanges) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  core::PlayerStats& ps = f.ps();
  ps.atk = 10;
  ps.critical_rate = -1;
  ps.card_upg[1] = 20;
  f.slots({3, 3});
  ASSERT_EQ(f.p().table.str_current_pair, "ONE-PAIR");
  screens::StepLanguage(f.g(), +1);  // English to Korean, with the pair still in the slots
  ASSERT_EQ(ps.lan, "ko");
  EXPECT_EQ(f.p().table.str_current_pair, f.p().texts.one_pair);
  EXPECT_NE(f.p().table.str_current_pair, "ONE-PAIR");
  combat::Enemy* e = f.place(2900);
  combat::DamageEnemyBullet(f.g(), *e);
  EXPECT_NEAR(e->hp_max - e->hp, 10 + dice::get_hand_bonus(1, 20, 10), 1e-9);  // 22, not 10
}

TEST(Damage, ChanceIsTrueUpToAndIncludingTheDrawnValue) {
  Fight f;
  ASSERT_TRUE(f.started);
  for (int i = 0; i < 20; ++i) {
    core::Random probe = *f.g().svc.rng;
    const double next = probe.random_range(0, 100);
    EXPECT_TRUE(combat::Chance(f.g(), next)) << next;
    probe = *f.g().svc.rng;
    const double after = probe.random_range(0, 100);
    EXPECT_FALSE(combat::Chance(f.g(), std::nextafter(after, -1.0))) << after;
  }
  EXPECT_TRUE(combat::Chance(f.g(), 100));
}

TEST(Damage, NumbersOnOneEnemyStackFiveStepsDownThenAddUpInTheLowest) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.ps().critical_rate = -1;
  combat::Enemy* e = f.place(2600);
  combat::Enemy* other = f.place(2750);  // 150 units away: its numbers stand apart
  combat::DamageEnemyBullet(f.g(), *other);
  for (int i = 0; i < 9; ++i) combat::DamageEnemyBullet(f.g(), *e);
  std::vector<double> offsets;
  std::vector<const combat::AtkNumber*> numbers;
  for (const core::Instance* n : f.g().reg.of_type(core::TypeId::AtkNumber)) {
    if (std::fabs(n->x - e->x) > 1) continue;
    offsets.push_back(n->y - e->y);
    numbers.push_back(static_cast<const combat::AtkNumber*>(n));
  }
  EXPECT_EQ(offsets, (std::vector<double>{-150, -118, -86, -54, -22, 10}));
  // The sixth place holds its own hit and the three after it, and shows their sum.
  ASSERT_EQ(numbers.size(), 6u);
  const double hit = numbers.front()->damage;
  EXPECT_GT(hit, 0);
  EXPECT_DOUBLE_EQ(numbers.back()->damage, 4 * hit);
  EXPECT_EQ(numbers.back()->num, ui::FormatATK_eng_Ultimate(4 * hit));
}

TEST(Damage, NumbersAtTheScreensEdgeStandInside) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.ps().critical_rate = 100;
  combat::Enemy* e = f.place(3300);  // still walking in, past the right edge
  combat::DamageEnemyBullet(f.g(), *e);
  const core::Game& g = f.g();
  const double right = g.cam.view_x + g.cam.view_w;
  for (core::TypeId t : {core::TypeId::AtkNumber, core::TypeId::CriticalText}) {
    ASSERT_TRUE(g.reg.exists(t));
    EXPECT_LT(g.reg.of_type(t).front()->x, right - 50 * g.cam.view_w / g.screen_w);
  }
}

TEST(Damage, CriticalHitsOnOneEnemyShowOneLabelAtATime) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.ps().critical_rate = 100;
  combat::Enemy* e = f.place(2600);
  combat::Enemy* other = f.place(2750);
  for (int i = 0; i < 4; ++i) {
    f.frames(5);
    combat::DamageEnemyBullet(f.g(), *e);
  }
  combat::DamageEnemyBullet(f.g(), *other);
  EXPECT_EQ(f.g().reg.count(core::TypeId::CriticalText), 2);  // one over each enemy
  const core::Instance* label = f.g().reg.first<combat::CriticalText>();
  EXPECT_DOUBLE_EQ(label->y, e->y - 190);  // renewed where it began by the last hit
  EXPECT_EQ(static_cast<const combat::CriticalText*>(label)->alpha, 2);
}

}  // namespace
