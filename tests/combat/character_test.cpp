// The fighter: its 430-unit reach, the hit frame and streak of every look, the piercing attack, and the
// white flashes it draws over what was hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/drops.h"
#include "combat/fight_fixture.h"
#include "game/frame.h"

namespace {

using fight_test::Fight;

TEST(Fighter, BoxGapIsTheDistanceBetweenTheNearestPoints) {
  struct Case {
    double bl, bt, br, bb, gap;
  };
  const Case cases[] = {
      {439, 0, 449, 10, 429}, {440, 0, 450, 10, 430},   {5, 5, 20, 20, 0},
      {13, 14, 20, 20, 5},    {-440, 0, -430, 10, 430},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(combat::box_gap(0, 0, 10, 10, c.bl, c.bt, c.br, c.bb), c.gap);
}

TEST(Fighter, SwingsAtAnEnemyWhoseBoxIsCloserThan430) {
  struct Case {
    double x;
    bool boss, swings;
  };
  // The fighter's box ends at 2305; an ordinary enemy's box starts 75 left of it, a boss's 140.
  for (const Case c :
       {Case{2809, false, true}, Case{2810, false, false}, Case{2874, true, true}, Case{2875, true, false}}) {
    SCOPED_TRACE(c.x);
    Fight f;
    ASSERT_TRUE(f.started);
    f.quiet();
    combat::Enemy* e = f.place(c.x, c.boss);
    double al, at, ar, ab, bl, bt, br, bb;
    f.fighter().bbox(f.g(), al, at, ar, ab);
    e->bbox(f.g(), bl, bt, br, bb);
    EXPECT_DOUBLE_EQ(combat::box_gap(al, at, ar, ab, bl, bt, br, bb), c.x - (c.boss ? 2445 : 2380));
    f.frames(1);
    EXPECT_EQ(f.fighter().anim == combat::PlayerCharacter::Anim::Attack, c.swings);
  }
}

TEST(Fighter, EveryLookHitsOnItsOwnFrameWithItsSoundAndStreak) {
  struct Case {
    double character, skin;
    int hit_frame;
    double scale;
    const char* sound;
    bool streak;
    double part_x, part_y;
  };
  const Case cases[] = {
      {1, 0, 1, 1, "snd_slash_medium", false, 0, 0},   {2, 0, 2, 0.9, "snd_laser_1", true, 150, -43},
      {3, 0, 3, 0.9, "snd_laser_2", true, 150, -55},   {4, 0, 3, 1, "snd_slash_short", false, 0, 0},
      {1, 1, 3, 1, "snd_slash_medium", false, 0, 0},   {1, 2, 2, 0.9, "snd_laser_1", true, 175, -53},
      {1, 3, 3, 0.85, "snd_slash_short", false, 0, 0}, {1, 4, 5, 1, "snd_laser_1", true, 70, -53},
      {1, 5, 2, 0.9, "snd_slash_short", false, 0, 0},  {1, 6, 2, 0.92, "snd_slash_short", false, 0, 0},
      {1, 7, 1, 0.95, "snd_slash_short", false, 0, 0}, {1, 8, 4, 1, "snd_slash_medium", false, 0, 0},
      {1, 9, 4, 1.1, "snd_slash_medium", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.character) + " skin " + std::to_string(c.skin));
    Fight f({{"character", c.character}, {"skin", c.skin}});
    ASSERT_TRUE(f.started);
    f.quiet();
    f.ps().pierce = false;
    combat::PlayerCharacter& ch = f.fighter();
    EXPECT_EQ(ch.atk_image_index, c.hit_frame);
    EXPECT_DOUBLE_EQ(ch.scale, c.scale);
    EXPECT_EQ(ch.aura, c.skin == 8);
    EXPECT_EQ(ch.line_vfx, c.skin == 9);
    combat::Enemy* e = f.place(2700);
    const int sounds = f.audio().count(c.sound);
    double image_before = -1;
    bool hit = false;
    for (int i = 0; i < 60 && !hit; ++i) {
      image_before = ch.image;
      const bool attacking = ch.anim == combat::PlayerCharacter::Anim::Attack;
      f.frames(1);
      hit = e->hp < e->hp_max;
      if (hit) {
        EXPECT_TRUE(attacking);
      }
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(static_cast<int>(std::floor(image_before)), c.hit_frame)
        << "the frame shown when the hit lands";
    // Slashing looks are heard as the swing starts, laser looks as their streak leaves.
    EXPECT_EQ(f.audio().count(c.sound) - sounds, 1);
    ASSERT_EQ(f.g().reg.count(core::TypeId::ChParticle), c.streak ? 1 : 0);
    if (c.streak) {
      const auto* s = f.g().reg.first<combat::ChParticle>();
      EXPECT_EQ(s->x, ch.x + c.part_x);
      EXPECT_EQ(s->y, ch.y + c.part_y);
      EXPECT_EQ(s->xscale, 10);
    }
    EXPECT_EQ(f.g().reg.count(core::TypeId::LineVfx), c.skin == 9 ? 1 : 0);
  }
}

TEST(Fighter, APiercingHitStrikesEveryEnemyWhenChance31Holds) {
  struct Case {
    bool pierces;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.pierces);
    Fight f({{"skin", 2.0}, {"item_skin_2", true}});
    ASSERT_TRUE(f.started);
    ASSERT_TRUE(f.ps().pierce);
    f.quiet();
    combat::Enemy* nearest = f.place(2600);
    combat::Enemy* far = f.place(2700);
    combat::Enemy* boss = f.place(2900, true);
    combat::PlayerCharacter& ch = f.fighter();
    ch.anim = combat::PlayerCharacter::Anim::Attack;
    ch.image = ch.atk_image_index;
    ch.attack = false;
    // The streak's laser sound draws its pitch from the sound stream, so the pierce test is the next draw.
    f.steer_real(
        0, 100, [&](double v) { return c.pierces ? v <= 31 : v > 31; }, 0);
    ch.step(f.g());
    EXPECT_TRUE(ch.attack);
    EXPECT_LT(nearest->hp, nearest->hp_max);
    EXPECT_EQ(far->hp < far->hp_max, c.pierces);
    EXPECT_EQ(boss->hp < boss->hp_max, c.pierces);
    EXPECT_EQ(f.g().reg.count(core::TypeId::PierceText), c.pierces ? 1 : 0);
    EXPECT_EQ(f.g().reg.count(core::TypeId::ChParticle), c.pierces ? 2 : 1);
    EXPECT_EQ(f.audio().count("snd_hard_shot"), c.pierces ? 1 : 0);
    if (c.pierces) {
      const auto* t = f.g().reg.first<combat::PierceText>();
      EXPECT_EQ(t->x, ch.x + 65);
      EXPECT_EQ(t->y, ch.y - 150);
    }
  }
}

// Notes the sprites and white silhouettes drawn in the world, in order.
class DrawLog : public platform::NullCanvas {
 public:
  struct Entry {
    int sprite;
    bool white;
    double alpha;
  };
  void sprite(platform::Layer l, const platform::SpriteDraw& d) override {
    if (l == platform::Layer::World) entries.push_back({d.sprite, false, d.alpha});
  }
  void silhouette(platform::Layer l, const platform::SpriteDraw& d) override {
    if (l == platform::Layer::World) entries.push_back({d.sprite, true, d.alpha});
  }
  int index(int sprite, bool white) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].sprite == sprite && entries[i].white == white) return static_cast<int>(i);
    return -1;
  }
  std::vector<Entry> entries;
};

TEST(Fighter, WhiteFlashesCoverTheEnemyHitAndTheFighterStruck) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.ps().critical_rate = -1;
  // Enemies on every row, the front row nearest the viewer.
  combat::Enemy* back = f.place(2850, false, 2130);
  combat::Enemy* front = f.place(2880, false, 2150);
  back->sprite = f.g().sprite("spr_enemy_1_1_1");
  front->sprite = f.g().sprite("spr_enemy_1_1_2");
  combat::DamageEnemyBullet(f.g(), *front);
  f.fighter().hurt_flash = 0.6;
  DrawLog log;
  game::DrawFrame(f.g(), log);
  const int body = log.index(front->sprite, false);
  const int flash = log.index(front->sprite, true);
  ASSERT_GE(body, 0);
  ASSERT_GE(flash, 0);
  EXPECT_GT(flash, body) << "the flash is drawn over the enemy, not under it";
  EXPECT_DOUBLE_EQ(log.entries[static_cast<size_t>(flash)].alpha, 0.8);
  EXPECT_LT(log.index(back->sprite, true), 0) << "an enemy not hit does not flash";
  const int fighter_flash = log.index(f.fighter().current_sprite(), true);
  ASSERT_GE(fighter_flash, 0);
  EXPECT_DOUBLE_EQ(log.entries[static_cast<size_t>(fighter_flash)].alpha, 0.6);
}

}  // namespace
