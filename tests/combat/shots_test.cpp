// Shots in flight: choosing and losing targets, waiting on an empty field, the pool running dry, remnants.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/fight_fixture.h"

namespace {

using fight_test::Fight;

TEST(Shots, AShotWhoseTargetDiesPausesToClearAndToChooseThenFliesAtTheNewFront) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  combat::Enemy* front = f.place(2850);
  combat::Enemy* next = f.place(2900);
  f.slots({5, 5});
  combat::BulletPool(f.g(), f.p().table);
  combat::Shot* shot = nullptr;
  for (core::Instance* i : f.g().reg.of_type(core::TypeId::Shot))
    if (i->active()) shot = static_cast<combat::Shot*>(i);
  ASSERT_NE(shot, nullptr);
  f.frames(1);  // the launch frame
  const double x0 = shot->x, y0 = shot->y;
  f.frames(1);
  EXPECT_EQ(f.g().reg.get(shot->target), front) << "the front of the queue is the enemy with the smallest x";
  EXPECT_EQ(shot->x, x0);
  EXPECT_EQ(shot->y, y0);
  f.frames(3);
  EXPECT_NE(shot->x, x0);
  f.g().reg.destroy(f.g(), front);
  const double x1 = shot->x, y1 = shot->y;
  f.frames(1);
  EXPECT_FALSE(shot->target);
  EXPECT_EQ(shot->x, x1);
  f.frames(1);
  EXPECT_EQ(f.g().reg.get(shot->target), next);
  EXPECT_EQ(shot->x, x1);
  EXPECT_EQ(shot->y, y1);
  for (int i = 0; i < 120 && shot->active(); ++i) f.frames(1);
  EXPECT_FALSE(shot->active());
  EXPECT_LT(next->hp, next->hp_max);
}

TEST(Shots, OnAnEmptyFieldAShotWaitsInPlaceUntilAnEnemyComes) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  combat::BulletPool(f.g(), f.p().table);
  combat::Shot* shot = nullptr;
  for (core::Instance* i : f.g().reg.of_type(core::TypeId::Shot))
    if (i->active()) shot = static_cast<combat::Shot*>(i);
  ASSERT_NE(shot, nullptr);
  shot->launched_frame = -1;
  const double x0 = shot->x, y0 = shot->y;
  for (int i = 0; i < 30; ++i) shot->step(f.g());
  EXPECT_EQ(shot->x, x0);
  EXPECT_EQ(shot->y, y0);
  EXPECT_FALSE(shot->target);
  EXPECT_EQ(shot->trail_points.size(), 22);
  combat::Enemy* e = f.place(2850);
  shot->step(f.g());
  EXPECT_EQ(f.g().reg.get(shot->target), e);
  EXPECT_EQ(shot->x, x0);
  shot->step(f.g());
  EXPECT_NE(shot->x, x0);
}

TEST(Shots, ThePoolMakesANewShotOnlyWhenItRunsDry) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.slots({3, 3, 3});
  ASSERT_EQ(f.shot_objects(), 100);
  for (int i = 0; i < 100; ++i) combat::BulletPool(f.g(), f.p().table);
  EXPECT_EQ(f.shot_objects(), 100);
  EXPECT_TRUE(f.p().table.bullet_pool.empty());
  combat::BulletPool(f.g(), f.p().table);
  ASSERT_EQ(f.shot_objects(), 101);
  auto* made = static_cast<combat::Shot*>(f.g().reg.of_type(core::TypeId::Shot).back());
  EXPECT_EQ(made->spd, 50);
  EXPECT_EQ(made->trail_width, 8);
  EXPECT_EQ(made->c_trail, f.p().table.c_current_pair);
  for (const core::Instance* i : f.g().reg.of_type(core::TypeId::Shot)) {
    if (i == made) continue;
    EXPECT_EQ(static_cast<const combat::Shot*>(i)->spd, 45);
    EXPECT_EQ(static_cast<const combat::Shot*>(i)->trail_width, 10);
  }
  // They wait; once an enemy comes they all land and rejoin the pool.
  f.frames(5);
  f.place(2900);
  for (int i = 0; i < 200 && f.active_shots() > 0; ++i) f.frames(1);
  EXPECT_EQ(f.active_shots(), 0);
  EXPECT_EQ(f.p().table.bullet_pool.size(), 101u);
  for (int i = 0; i < 101; ++i) combat::BulletPool(f.g(), f.p().table);
  EXPECT_EQ(f.shot_objects(), 101);
  // Swept shots do not come back: the pool refills with new ones only as far as a launch needs.
  combat::RemoveActiveShots(f.g());
  EXPECT_EQ(f.shot_objects(), 0);
  for (int i = 0; i < 30; ++i) combat::BulletPool(f.g(), f.p().table);
  EXPECT_EQ(f.shot_objects(), 30);
}

TEST(Shots, ARemnantTrailShrinksFromItsTailByThreeTimesTheSpeed) {
  struct Case {
    double speed;
    int frames_to_empty;
  };
  for (const Case c : {Case{1.5, 6}, Case{2, 4}}) {
    SCOPED_TRACE(c.speed);
    Fight f;
    ASSERT_TRUE(f.started);
    f.ps().gamespd = c.speed;
    combat::TrailPoints pts;
    for (int i = 0; i < 22; ++i) pts.push_front({static_cast<float>(i), 0, 0}, 22);
    auto* r = f.g().reg.create<combat::ShotRemnant>(pts, 10, platform::kWhite);
    const core::Handle h = f.g().reg.handle(r);
    int frames = 0;
    for (; frames < 20 && !r->trail_points.empty(); ++frames) {
      f.frames(1);
      if (!r->trail_points.empty()) {
        EXPECT_EQ(r->trail_points[0].x, 21) << "the newest point stays";
      }
    }
    EXPECT_EQ(frames, c.frames_to_empty);
    EXPECT_NE(f.g().reg.get(h), nullptr);
    f.frames(1);
    EXPECT_EQ(f.g().reg.get(h), nullptr);
  }
}

}  // namespace

// A landing shot taps the phone lightly, except while the shop is open, where the fight runs unseen.
TEST(Shots, AHitVibratesExceptUnderTheShop) {
  struct Case {
    screens::Tab tab;
    bool vibrates;
  };
  for (const Case c : {Case{screens::Tab::Home, true}, Case{screens::Tab::Character, true},
                       Case{screens::Tab::Shop, false}}) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    Fight f;
    ASSERT_TRUE(f.started);
    f.ps().vibe = true;
    f.quiet();
    combat::Enemy* e = f.place(2850);
    f.p().open_tab(c.tab);
    f.slots({5});
    combat::BulletPool(f.g(), f.p().table);
    f.harness->haptics().effects.clear();
    for (int i = 0; i < 120 && e->hp == e->hp_max; ++i) f.frames(1);
    ASSERT_LT(e->hp, e->hp_max);
    EXPECT_EQ(!f.harness->haptics().effects.empty(), c.vibrates);
  }
}
