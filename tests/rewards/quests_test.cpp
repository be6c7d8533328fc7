// Daily and weekly quests over the calendar: midnight, Mondays, a year change inside a week, clocks moved
// back.
#include "rewards/quests.h"

#include <gtest/gtest.h>

#include "rewards/attendance.h"
#include "support/record_fixture.h"

namespace {

using rewards::DailyQuest;
using testing_support::RecordFixture;

TEST(Quests, CountersStopAtTheirGoalsAndOnceClaimed) {
  RecordFixture f;
  f.ps.daily_monster = 999;
  rewards::count_daily(f.ps, DailyQuest::Boss);
  rewards::CheckDaily(f.ps);
  EXPECT_FALSE(f.ps.new_daily);
  rewards::count_daily(f.ps, DailyQuest::Monster);
  rewards::count_daily(f.ps, DailyQuest::Monster);
  rewards::CheckDaily(f.ps);
  EXPECT_EQ(f.ps.daily_monster, 1000);
  EXPECT_EQ(f.ps.daily_boss, 1);
  EXPECT_TRUE(f.ps.new_daily);
  EXPECT_EQ(f.ps.savefile->read_number("daily_monster"), 1000);
  EXPECT_FALSE(f.file_exists());  // counters wait for the next write

  EXPECT_EQ(rewards::claim_daily(f.ps, DailyQuest::Monster), 500);
  EXPECT_EQ(f.ps.gem, 500);
  EXPECT_FALSE(f.ps.new_daily);
  EXPECT_EQ(rewards::claim_daily(f.ps, DailyQuest::Monster), 0);
  f.ps.daily_dice = 12;
  f.ps.daily_dice_claimed = true;
  rewards::count_daily(f.ps, DailyQuest::Dice);
  EXPECT_EQ(f.ps.daily_dice, 12);
}

TEST(Quests, DailyResetAtLocalMidnightAndOnAnyDateChange) {
  RecordFixture f;
  f.clock.set_local(2026, 12, 23, 23, 59, 30);
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));  // a new save resets at its first check
  f.ps.daily_boss = 4;
  f.ps.daily_boss_claimed = true;
  EXPECT_FALSE(rewards::quest_check_reset(f.ps));
  EXPECT_EQ(rewards::get_quest_remaining_time(f.ps), "00:00:30");
  f.clock.advance(31);
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));
  EXPECT_EQ(f.ps.daily_boss, 0);
  EXPECT_FALSE(f.ps.daily_boss_claimed);
  f.clock.set_local(2026, 12, 20, 10);  // moved back to another date
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));
  f.clock.set_local(2027, 1, 20, 10);  // the same day of the next month, in a new year
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));
  f.clock.set_local(2027, 2, 20, 10);  // the same day of the next month, in the same year
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));
  f.clock.set_local(2028, 2, 20, 10);  // the same day and month of the next year
  EXPECT_TRUE(rewards::quest_check_reset(f.ps));
  auto back = f.reload();
  EXPECT_EQ(back->read_number("quest_last_date"), f.clock.now());
}

TEST(Quests, WeeklyResetsOnANewWeekOrYearButNotOnAClockMovedBack) {
  RecordFixture f;
  f.clock.set_local(2026, 12, 23, 12);              // a Wednesday
  EXPECT_FALSE(rewards::weekly_check_reset(f.ps));  // new save: stamps only
  const double stamp = f.ps.weekly_last_date;
  EXPECT_GT(stamp, 0);
  f.ps.weekly_clear = 250;
  f.clock.set_local(2026, 12, 27, 23, 59, 59);  // Sunday, same week
  EXPECT_FALSE(rewards::weekly_check_reset(f.ps));
  f.clock.set_local(2026, 12, 20, 12);  // moved back before the stamp
  EXPECT_FALSE(rewards::weekly_check_reset(f.ps));
  EXPECT_EQ(f.ps.weekly_last_date, stamp);
  f.clock.set_local(2026, 12, 28, 0, 0, 1);  // Monday: a new week
  EXPECT_TRUE(rewards::weekly_check_reset(f.ps));
  EXPECT_EQ(f.ps.weekly_clear, 0);

  // 2027-01-01 is a Friday in the same Monday-started week as 2026-12-28, but the year differs.
  f.ps.weekly_clear = 9;
  f.clock.set_local(2027, 1, 1, 9);
  EXPECT_TRUE(rewards::weekly_check_reset(f.ps));
  EXPECT_EQ(f.ps.weekly_clear, 0);

  // A year later the week of the year comes round to the same number: still a new week.
  f.clock.set_local(2027, 6, 9, 12);  // a Wednesday of week 23
  EXPECT_TRUE(rewards::weekly_check_reset(f.ps));
  f.ps.weekly_clear = 4;
  f.clock.set_local(2028, 6, 7, 12);  // a Wednesday of week 23 of the next year
  EXPECT_TRUE(rewards::weekly_check_reset(f.ps));
  EXPECT_EQ(f.ps.weekly_clear, 0);
}

TEST(Quests, WeeklyRungsAreClaimedFromTheBottom) {
  RecordFixture f;
  f.ps.weekly_clear = 250;
  EXPECT_TRUE(rewards::can_claim_weekly(f.ps, 1));
  EXPECT_FALSE(rewards::can_claim_weekly(f.ps, 2));
  EXPECT_EQ(rewards::claim_weekly(f.ps), 1000);
  EXPECT_EQ(rewards::claim_weekly(f.ps), 2000);
  EXPECT_EQ(rewards::claim_weekly(f.ps), 0);  // rung 3 needs 500
  rewards::CheckWeekly(f.ps);
  EXPECT_FALSE(f.ps.new_weekly);
  f.ps.weekly_clear = 520;
  rewards::CheckWeekly(f.ps);
  EXPECT_TRUE(f.ps.new_weekly);
  EXPECT_EQ(rewards::claim_weekly(f.ps), 5000);
  EXPECT_EQ(f.ps.gem, 8000);
}

TEST(Quests, WeeklyCountdownText) {
  RecordFixture f;
  struct Case {
    int y, mo, d, h, mi, s;
    const char* text;
  };
  const Case cases[] = {
      {2026, 12, 21, 12, 0, 0, "7d Left"},   // Monday noon: six and a half days, rounded up
      {2026, 12, 27, 12, 0, 0, "12:00:00"},  // Sunday noon
      {2026, 12, 23, 0, 0, 0, "5d Left"},    // Wednesday midnight: exactly five days
      {2026, 12, 31, 23, 0, 0, "4d Left"},   // across the year's end
  };
  for (const auto& c : cases) {
    f.clock.set_local(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(rewards::get_weekly_remaining_time(f.ps, "d Left"), c.text) << c.d;
  }
}

}  // namespace

// A game killed right after a claim must find the gems in the file beside the claimed flag: the claim's own
// write carries both.
TEST(Quests, EveryClaimWritesItsGemsWithItsFlag) {
  struct Case {
    const char* name;
    double (*claim)(core::PlayerStats&);
    const char* flag_key;
    bool is_flag;
  };
  const Case cases[] = {
      {"daily kills", [](core::PlayerStats& ps) { return rewards::claim_daily(ps, DailyQuest::Monster); },
       "daily_monster_claimed", true},
      {"weekly rung 1", [](core::PlayerStats& ps) { return rewards::claim_weekly(ps); }, "weekly_claimed",
       false},
      {"attendance day 1", [](core::PlayerStats& ps) { return rewards::attend_claim_reward(ps); },
       "attend_claimed", true},
  };
  for (const Case& c : cases) {
    RecordFixture f;
    f.ps.daily_monster = 1000;
    f.ps.weekly_clear = 1000;
    f.ps.attend_num = 1;
    const double gained = c.claim(f.ps);
    ASSERT_GT(gained, 0) << c.name;
    auto back = f.reload();
    EXPECT_EQ(back->read_number("gem"), gained) << c.name;
    EXPECT_TRUE(c.is_flag ? back->read_flag(c.flag_key) : back->read_number(c.flag_key) == 1) << c.name;
  }
}
