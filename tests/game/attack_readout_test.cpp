// The band under the slots while an attack runs: its hand, the shots still to land and the damage so far.
#include "screens/attack_readout.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/fight_fixture.h"
#include "dice/attack.h"
#include "screens/hud.h"
#include "support/recording_canvas.h"
#include "ui/number_format.h"

namespace {

using fight_test::Fight;
using testing_support::Call;
using testing_support::RecordingCanvas;

RecordingCanvas draw(Fight& f) {
  RecordingCanvas log(f.g());
  screens::DrawPlayScreen(f.g(), f.p(), log);
  return log;
}

TEST(AttackReadout, CountsTheShotsDownAndAddsUpTheDamageTheyDeal) {
  Fight f({{"critical_rate_upg", 20.0}});  // critical hits too, so the sum is not shots times one number
  ASSERT_TRUE(f.started);
  f.quiet();
  combat::Enemy* target = f.place(2850);  // beyond the Shadow's reach: only the shots hit it
  const double full = target->hp;
  f.slots({4, 4, 4});  // three of a kind: 10 shots
  const screens::PlayScreen& p = f.p();
  EXPECT_EQ(draw(f).text_of(p.fight_texts.str_shots_left), nullptr) << "no readout before the attack";
  dice::AttackScript(f.g(), f.p().table);
  ASSERT_EQ(p.table.attack_shots, 10);
  RecordingCanvas log = draw(f);
  ASSERT_NE(log.text_of(p.fight_texts.str_shots_left), nullptr);
  EXPECT_NE(log.text_of("x10"), nullptr);
  EXPECT_NE(log.text_of("10"), nullptr);
  EXPECT_EQ(log.text_of(p.fight_texts.str_damage_dealt)->color, platform::Color(156, 201, 229));
  double last = screens::ShotsLeft(f.g(), p);
  bool seen_midway = false;
  for (int i = 0; i < 400 && p.table.attacking; ++i) {
    f.frames(1);
    const double now = screens::ShotsLeft(f.g(), p);
    EXPECT_LE(now, last) << "shots left never climb";
    last = now;
    if (p.table.attacking && now > 0 && now < 10 && !seen_midway) {
      seen_midway = true;
      log = draw(f);
      // One figure for the shots to fire: the badge's and the panel's counter agree, and nothing else on
      // screen names the hand's multiplier any more.
      const std::string to_fire = ui::FormatLargeNumber_Decimal_1(p.table.multiplier);
      EXPECT_NE(log.text_of("x" + to_fire), nullptr);
      EXPECT_NE(log.text_of(to_fire), nullptr);
      EXPECT_EQ(log.text_of("x10"), nullptr);
    }
  }
  ASSERT_FALSE(p.table.attacking);
  EXPECT_TRUE(seen_midway);
  EXPECT_EQ(last, 0);
  EXPECT_DOUBLE_EQ(p.table.attack_damage, full - target->hp) << "every shot's damage, critical hits included";
  EXPECT_GT(p.table.attack_damage, 0);
  EXPECT_EQ(draw(f).text_of(p.fight_texts.str_shots_left), nullptr) << "the buttons come back";
}

}  // namespace
