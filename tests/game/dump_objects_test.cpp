// The dump's objects: each live instance by type with the fields tests assert on, so an enemy's health or a
// shot's target can be read from a run's dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/fight_fixture.h"
#include "dice/attack.h"
#include "harness/dump.h"

namespace {

using fight_test::Fight;

TEST(DumpObjects, EnemiesShotsAndBannersWithTheirFields) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  combat::Enemy* near = f.place(2600);
  combat::Enemy* boss = f.place(2900, true);
  near->hp = 40;
  boss->reward = 123.5;
  f.slots({1, 1});
  dice::AttackScript(f.g(), f.p().table);
  for (int i = 0; i < 6 && f.active_shots() == 0; ++i) f.frames(1);
  f.frames(1);  // a shot picks its target on its first step
  ASSERT_GT(f.active_shots(), 0);

  const nlohmann::json o = harness::DumpObjects(f.g());
  ASSERT_EQ(o["EnemyNormal"].size(), 2u);
  const auto& e0 = o["EnemyNormal"][0];
  EXPECT_EQ(e0["hp"], 40);
  EXPECT_EQ(e0["x"], 2600);
  EXPECT_FALSE(e0["boss"].get<bool>());
  for (const char* k : {"hp_max", "atk_power", "gold", "state", "y", "spd"}) EXPECT_TRUE(e0.contains(k)) << k;
  EXPECT_TRUE(o["EnemyNormal"][1]["boss"].get<bool>());
  EXPECT_EQ(o["EnemyNormal"][1]["gold"], 123.5);

  // Only the shots in flight, each naming its target by its place in the enemy list (none yet for a shot
  // launched this frame).
  ASSERT_EQ(static_cast<int>(o["PBulletGui"].size()), f.active_shots());
  int aimed = 0;
  for (const auto& shot : o["PBulletGui"]) {
    EXPECT_GT(shot["spd"].get<double>(), 0);
    if (shot["target"].is_null()) continue;
    ++aimed;
    EXPECT_EQ(shot["target"], 0) << "the front enemy";
  }
  EXPECT_GT(aimed, 0);
  EXPECT_EQ(o["PlayerCharacter"].size(), 1u);
  EXPECT_FALSE(o.contains("Player"));  // it has its own part of the dump

  // The whole dump carries them too.
  const auto whole = nlohmann::json::parse(f.harness->dump());
  EXPECT_EQ(whole["objects"], o);
}

}  // namespace
