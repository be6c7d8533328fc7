// The balance simulator played through the real game: a sound and repeatable hour of each way of playing,
// time away and runs that go on from the save they left.
#include "simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "progress.h"
#include "support/scratch_folder.h"

namespace {

struct SimRun {
  bool ok = false;
  std::string error, csv;
  sim::SimSummary summary;
  const sim::Sample& last() const { return summary.samples.back(); }
};

SimRun simulate(sim::SimOptions o) {
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  SimRun r;
  std::ostringstream csv;
  r.ok = sim::RunSimulation(o, &csv, r.summary, &r.error);
  r.csv = csv.str();
  return r;
}

sim::SimOptions options(const char* strategy, double hours) {
  sim::SimOptions o;
  o.strategy = strategy;
  o.hours = hours;
  o.seed = 7;
  return o;
}

// Bounds a sound economy keeps, at every frame and in every row.
void expect_sound(const SimRun& r) {
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.summary.floors_in_range);
  EXPECT_TRUE(r.summary.all_finite);
  EXPECT_GE(r.summary.lowest_gold, 0);
  EXPECT_GE(r.summary.lowest_gems, 0);
  for (const sim::Sample& s : r.summary.samples) {
    ASSERT_GE(s.world, 1) << "minute " << s.minute;
    ASSERT_GE(s.stage, 1) << "minute " << s.minute;
    ASSERT_GE(s.floor, 1) << "minute " << s.minute;
    ASSERT_TRUE(std::isfinite(s.gold) && std::isfinite(s.gems)) << "minute " << s.minute;
    ASSERT_GE(s.gold, 0) << "minute " << s.minute;
    ASSERT_GE(s.gems, 0) << "minute " << s.minute;
  }
}

TEST(SimSmoke, AnHourOfDailyPlayFromANewSaveIsSoundAndRepeatable) {
  const SimRun a = simulate(options("daily", 1));
  ASSERT_NO_FATAL_FAILURE(expect_sound(a));
  EXPECT_TRUE(a.summary.tutorial_declined) << "the introduction was not on screen, or NO did not end it";
  EXPECT_TRUE(a.summary.tutorial_done);
  ASSERT_EQ(a.summary.samples.size(), 61u);  // minutes 0 to 60
  EXPECT_EQ(a.csv.substr(0, a.csv.find('\n') + 1), sim::csv_header());
  // The daily player took the introduction's gifts, today's attendance and the dice quest, and spent.
  EXPECT_GE(a.last().gems_earned, 3000 + 1000 + 500);
  EXPECT_GT(a.last().gold_spent, 0);
  EXPECT_GT(a.last().gems_spent, 0);
  EXPECT_GT(a.last().attacks, 300);
  EXPECT_GT(a.last().best_floor, 5);

  const SimRun b = simulate(options("daily", 1));
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_TRUE(a.csv == b.csv) << "two runs from the same seed wrote different rows";
}

TEST(SimSmoke, AGreedyPlayerClimbsAtLeastAsHighAsAnIdleOne) {
  const SimRun idle = simulate(options("idle", 0.5));
  const SimRun greedy = simulate(options("greedy", 0.5));
  ASSERT_NO_FATAL_FAILURE(expect_sound(idle));
  ASSERT_NO_FATAL_FAILURE(expect_sound(greedy));
  EXPECT_GE(greedy.last().best_floor, idle.last().best_floor);
  EXPECT_EQ(idle.last().gold_spent, 0);
  EXPECT_EQ(idle.last().gems_spent, 0);
  EXPECT_GT(greedy.last().gold_spent, 0);
  EXPECT_GT(greedy.last().gems_spent, 0);
  EXPECT_GT(idle.last().attacks, 0) << "auto-play never ran";
  // Declining the introduction gave both dice relics and 3000 gems, which the idle player keeps.
  EXPECT_EQ(idle.last().relics[0], 1);
  EXPECT_EQ(idle.last().relics[1], 1);
  EXPECT_GE(idle.last().gems, 3000);
}

TEST(SimSessions, TimeAwayIsBankedAndClaimedWhenThePlayerComesBack) {
  // Ten minutes of play, twenty away over midnight, then play again.
  const sim::Strategy* daily = sim::find_strategy("daily");
  ASSERT_NE(daily, nullptr);
  sim::Strategy shortened = *daily;
  shortened.session_hours = 10.0 / 60;
  shortened.away_hours = 20.0 / 60;
  sim::SimOptions o = options("daily", 40.0 / 60);
  o.custom = &shortened;
  o.clock = "2026-12-23T23:40:00";
  const SimRun r = simulate(o);
  ASSERT_NO_FATAL_FAILURE(expect_sound(r));
  const auto& rows = r.summary.samples;
  ASSERT_EQ(rows.size(), 41u);
  EXPECT_TRUE(rows[10].online);
  for (int m = 11; m <= 30; ++m) {
    EXPECT_FALSE(rows[m].online) << "minute " << m;
    EXPECT_EQ(rows[m].floor, rows[11].floor) << "minute " << m;
    EXPECT_EQ(rows[m].gold, rows[11].gold) << "minute " << m;
  }
  EXPECT_TRUE(rows[31].online);
  EXPECT_EQ(r.last().played_minutes, 20);
  EXPECT_GT(r.last().offline_gold, 0);
  // Day 1's board and, after midnight, day 2's.
  EXPECT_GE(r.last().gems_earned, 3000 + 1000 + 1500);
}

TEST(SimSessions, ARunGoesOnFromTheSaveTheLastOneLeft) {
  const testing_support::ScratchFolder dir("shadowroll-sim-test");
  ASSERT_TRUE(dir.made);
  sim::SimOptions o = options("greedy", 5.0 / 60);
  o.save_dir = dir.path;
  const SimRun first = simulate(o);
  o.seed = 8;
  const SimRun second = simulate(o);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  const sim::Sample& end = first.last();
  const sim::Sample& start = second.summary.samples.front();
  EXPECT_EQ(start.floor, end.floor);
  EXPECT_EQ(start.best_floor, end.best_floor);
  EXPECT_EQ(start.gold, end.gold);
  EXPECT_EQ(start.gems, end.gems);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(start.stats[i], end.stats[i]) << "stat " << i;
  EXPECT_GT(second.last().gold_spent, 0);
}

TEST(SimSmoke, TheGoldRushIsStruckAtAPersonsPaceAndTiming) {
  const SimRun r = simulate(options("goldrush", 0.25));
  ASSERT_NO_FATAL_FAILURE(expect_sound(r));
  const sim::Sample& end = r.last();
  // Ten strikes at each look, a look every 30 s: at most 300 in a quarter of an hour, and most of them.
  EXPECT_GT(end.rush_strikes, 200);
  EXPECT_LE(end.rush_strikes, 300);
  // A release within 50 ms of the crossing: inside the good window nearly always, perfect about one time in
  // three; tapping blind would miss about seven times in ten and be perfect one time in twelve.
  EXPECT_LT(end.rush_misses * 10, end.rush_strikes);
  EXPECT_GT(end.rush_perfects * 5, end.rush_strikes);
  EXPECT_LT(end.rush_perfects * 10, end.rush_strikes * 7);
  EXPECT_GT(end.rush_gold, 0);
  EXPECT_LE(end.rush_gold, end.gold_earned);
  const SimRun greedy = simulate(options("greedy", 0.25));
  ASSERT_TRUE(greedy.ok) << greedy.error;
  EXPECT_EQ(greedy.last().rush_strikes, 0);
  EXPECT_GT(end.gold_earned, greedy.last().gold_earned);
}

TEST(SimSessions, CheckInVisitsComeByTheClockAndLiveOnTheBank) {
  sim::SimOptions o = options("checkin", 24);
  o.clock = "2026-12-23T07:00:00";
  const SimRun r = simulate(o);
  ASSERT_NO_FATAL_FAILURE(expect_sound(r));
  const int windows[] = {8, 11, 14, 17, 20, 23};
  for (const sim::Sample& s : r.summary.samples) {
    if (!s.online || s.minute <= 6) continue;  // the first visit is at the start
    const long long minute_of_day = (7 * 60 + s.minute) % 1440;
    bool in_visit = false;
    for (int h : windows) in_visit = in_visit || (minute_of_day > h * 60 && minute_of_day <= h * 60 + 7);
    EXPECT_TRUE(in_visit) << "online at " << minute_of_day / 60 << ":" << minute_of_day % 60;
  }
  // The first visit and six more, of six minutes each.
  EXPECT_NEAR(static_cast<double>(r.last().played_minutes), 7 * 6, 2);
  EXPECT_GT(r.last().offline_gold, 0);
  EXPECT_GT(r.last().offline_gold * 2, r.last().gold_earned) << "most of its gold should come from the bank";
  // It saves its gems for the offline relics rather than spending them on the first thing within reach.
  EXPECT_EQ(r.last().gems_spent, 0);
  EXPECT_GE(r.last().gems, 3000 + 1000 + 1500);
}

TEST(SimSmoke, ThePlannerSpendsForDamageAndSavesItsGems) {
  const SimRun planner = simulate(options("planner", 1));
  const SimRun daily = simulate(options("daily", 1));
  ASSERT_NO_FATAL_FAILURE(expect_sound(planner));
  ASSERT_TRUE(daily.ok) << daily.error;
  const sim::Sample& p = planner.last();
  EXPECT_GT(p.gold_spent, 0);
  EXPECT_GT(p.stats[0], daily.last().stats[0]) << "attack is the planner's first buy";
  EXPECT_EQ(p.stats[3], 0) << "regeneration buys no damage and, so early, no safety";
  EXPECT_GE(p.best_floor, daily.last().best_floor);
}

TEST(SimRows, ARunThatStopsWithinAMinuteKeepsItsLastMoments) {
  // 0.0249 hours is 5378 frames: minutes 0 and 1, then the last 98 frames.
  const SimRun r = simulate(options("greedy", 0.0249));
  ASSERT_NO_FATAL_FAILURE(expect_sound(r));
  ASSERT_EQ(r.summary.samples.size(), 3u);
  EXPECT_EQ(r.last().frame, 5378);
  EXPECT_EQ(r.last().minute, 1);
  const std::string last_row = r.csv.substr(r.csv.rfind('\n', r.csv.size() - 2) + 1);
  EXPECT_EQ(last_row.substr(0, last_row.find(',')), "1.493888889");
  EXPECT_EQ(last_row, sim::csv_row(r.last()));
  // A run shorter than a minute has its one moment beside minute 0.
  const SimRun tiny = simulate(options("greedy", 0.01));
  ASSERT_TRUE(tiny.ok) << tiny.error;
  ASSERT_EQ(tiny.summary.samples.size(), 2u);
  EXPECT_GT(tiny.last().attacks, 0);
  EXPECT_GT(tiny.last().gold_earned, 0);
}

TEST(SimProgress, ALogGetsOneLineAtEveryTenthWithoutSkipping) {
  // Short sessions with long stretches away: the clock jumps, and the lines must still come tenth by tenth.
  sim::Strategy hopping = *sim::find_strategy("daily");
  hopping.session_hours = 3.0 / 60;
  hopping.away_hours = 2;
  sim::SimOptions o = options("daily", 10);
  o.custom = &hopping;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  sim::SimSummary summary;
  std::string error;
  {
    sim::ProgressBar bar(log, "hopping");
    ASSERT_TRUE(sim::RunSimulation(o, nullptr, summary, &error,
                                   [&bar](long long done, long long total, long long played,
                                          const core::Game& g) { bar.update(done, total, played, g); }))
        << error;
    bar.finish();
  }
  std::rewind(log);
  std::vector<int> shares;
  char line[512];
  while (std::fgets(line, sizeof line, log) != nullptr) {
    const char* close = std::strchr(line, ']');
    ASSERT_NE(close, nullptr) << line;
    shares.push_back(std::atoi(close + 1));
  }
  std::fclose(log);
  std::vector<int> tenths;
  for (int t = 0; t <= 100; t += 10) tenths.push_back(t);
  EXPECT_EQ(shares, tenths);
}

}  // namespace
