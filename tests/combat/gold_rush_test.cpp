// The gold rush: grades at their boundaries, rewards that grow with the combo, a miss, and the pointer's
// sweep.
#include "combat/gold_rush.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

TEST(GoldRushGrades, AtTheirBoundaries) {
  struct Case {
    double d;
    int grade;
  };
  for (const Case c : {Case{0, 1}, Case{19.9, 1}, Case{20, 2}, Case{67.9, 2}, Case{68, 3}, Case{300, 3}})
    EXPECT_EQ(combat::gold_rush_grade(c.d), c.grade) << c.d;
}

class GoldRush : public testing_support::PlayScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(enter_play({}));
    combat::OpenGoldRush(g());
    pop = g().reg.first<combat::PopupGold>();
    ASSERT_NE(pop, nullptr);
  }
  // Strikes with the pointer placed at `offset` from the target.
  void strike(double offset) {
    pop->pointer_x = pop->target_point_x + offset - pop->pointer_spd * (pop->pointer_back ? -1 : 1);
    const double x = g().screen_w / 2, y = g().screen_h / 2 + 400;
    run_with(*h, touch(true, true, false, x, y));
    pop->pointer_x = pop->target_point_x + offset;
    run_with(*h, touch(false, false, true, x, y));
  }
  void until_ready() {
    for (int i = 0; i < 200 && !pop->active; ++i) h->step();
  }
  combat::PopupGold* pop = nullptr;
};

TEST_F(GoldRush, PerfectStrikesDoubleAndTheComboRaisesTheNextReward) {
  const double b = 10.3;  // one enemy's gold on floor 1
  EXPECT_NEAR(pop->reward_coin, 2.5 * b, 1e-9);
  const double gold = g().ps.coin;
  strike(0);
  EXPECT_EQ(pop->hit, 1);
  EXPECT_NEAR(g().ps.coin - gold, 51.5, 1e-9);  // paid at once
  EXPECT_EQ(pop->pointer_spd, 16.5);
  until_ready();
  EXPECT_NEAR(pop->reward_coin, 2.5 * b * 2, 1e-9);
  strike(0);
  EXPECT_NEAR(g().ps.coin - gold, 51.5 + 103, 1e-9);
  until_ready();
  strike(100);  // a miss: nothing, the combo and the speed start over
  EXPECT_EQ(pop->hit, 3);
  EXPECT_EQ(pop->combo, 0);
  EXPECT_EQ(pop->pointer_spd, 16);
  EXPECT_EQ(pop->show_coin, 0);
  EXPECT_NEAR(g().ps.coin - gold, 154.5, 1e-9);
  for (int i = 0; i < 9; ++i) h->step();
  EXPECT_FALSE(pop->active);
  h->step();  // the next target comes 10 frames after the miss
  EXPECT_TRUE(pop->active);
}

TEST_F(GoldRush, ThePointerSweepsTheBarIn30FramesAndTurns) {
  pop->pointer_x = 0;
  pop->pointer_back = false;
  for (int i = 0; i < 30; ++i) h->step();
  EXPECT_EQ(pop->pointer_x, 480);
  EXPECT_TRUE(pop->pointer_back);
}

}  // namespace
