// The attendance board over several days.
#include "rewards/attendance.h"

#include <gtest/gtest.h>

#include "support/record_fixture.h"

namespace {

using testing_support::RecordFixture;

TEST(Attendance, MovesOnePerPlayedDayAndWrapsAfterSeven) {
  RecordFixture f;
  f.clock.set_local(2026, 12, 1, 9);
  EXPECT_TRUE(rewards::attend_check(f.ps));  // a new save starts on day 1
  EXPECT_EQ(f.ps.attend_num, 1);
  EXPECT_FALSE(f.ps.attend_claimed);
  EXPECT_FALSE(rewards::attend_check(f.ps));  // the same day does not move it
  EXPECT_EQ(rewards::attend_claim_reward(f.ps), 1000);
  EXPECT_EQ(rewards::attend_claim_reward(f.ps), 0);
  EXPECT_EQ(f.ps.gem, 1000);

  const double expected[] = {1500, 2000, 2500, 3000, 4000, 10000, 1000};
  for (int i = 0; i < 7; ++i) {
    f.clock.advance(86400);
    EXPECT_TRUE(rewards::attend_check(f.ps));
    EXPECT_EQ(rewards::attend_claim_reward(f.ps), expected[i]) << i;
  }
  EXPECT_EQ(f.ps.attend_num, 1);  // day 7 is followed by day 1
  auto back = f.reload();
  EXPECT_EQ(back->read_number("attend_num"), 1);
  EXPECT_TRUE(back->read_flag("attend_claimed"));
}

TEST(Attendance, MissedDaysNeitherCountNorBreakTheSeries) {
  RecordFixture f;
  f.clock.set_local(2026, 12, 1, 9);
  rewards::attend_check(f.ps);
  f.clock.advance(86400);
  rewards::attend_check(f.ps);
  f.clock.advance(86400);
  rewards::attend_check(f.ps);  // day 3, never claimed
  f.clock.advance(14 * 86400);
  EXPECT_TRUE(rewards::attend_check(f.ps));
  EXPECT_EQ(f.ps.attend_num, 4);
  EXPECT_TRUE(rewards::attend_day_done(f.ps, 3));
  EXPECT_FALSE(rewards::attend_day_done(f.ps, 4));
  f.clock.set_local(2026, 11, 1, 9);  // a clock moved to another date counts as a new day
  EXPECT_TRUE(rewards::attend_check(f.ps));
  EXPECT_EQ(f.ps.attend_num, 5);
}

}  // namespace
