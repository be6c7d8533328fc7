// Daily and weekly quest rules over the platform's local calendar.
#include "rewards/quests.h"

#include "core/numbers.h"

#include <cmath>
#include <cstdio>

namespace rewards {

namespace {

double* counter(core::PlayerStats& ps, DailyQuest q) {
  switch (q) {
    case DailyQuest::Monster:
      return &ps.daily_monster;
    case DailyQuest::Boss:
      return &ps.daily_boss;
    case DailyQuest::Dice:
      return &ps.daily_dice;
  }
  return &ps.daily_monster;
}

bool* claimed_flag(core::PlayerStats& ps, DailyQuest q) {
  switch (q) {
    case DailyQuest::Monster:
      return &ps.daily_monster_claimed;
    case DailyQuest::Boss:
      return &ps.daily_boss_claimed;
    case DailyQuest::Dice:
      return &ps.daily_dice_claimed;
  }
  return &ps.daily_monster_claimed;
}

const char* counter_key(DailyQuest q) {
  switch (q) {
    case DailyQuest::Monster:
      return "daily_monster";
    case DailyQuest::Boss:
      return "daily_boss";
    case DailyQuest::Dice:
      return "daily_dice";
  }
  return "daily_monster";
}

const char* claimed_key(DailyQuest q) {
  switch (q) {
    case DailyQuest::Monster:
      return "daily_monster_claimed";
    case DailyQuest::Boss:
      return "daily_boss_claimed";
    case DailyQuest::Dice:
      return "daily_dice_claimed";
  }
  return "daily_monster_claimed";
}

bool same_day(const platform::CalendarParts& a, const platform::CalendarParts& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string hms(double seconds) {
  if (seconds < 0) seconds = 0;
  const double h = std::floor(seconds / 3600);
  const double m = std::floor((seconds - h * 3600) / 60);
  const double s = std::floor(seconds - h * 3600 - m * 60);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02.0f:%02.0f:%02.0f", h, m, s);
  return buf;
}

}  // namespace

double daily_goal(DailyQuest q) {
  switch (q) {
    case DailyQuest::Monster:
      return kDailyMonsterGoal;
    case DailyQuest::Boss:
      return kDailyBossGoal;
    case DailyQuest::Dice:
      return kDailyDiceGoal;
  }
  return kDailyMonsterGoal;
}

double daily_count(const core::PlayerStats& ps, DailyQuest q) {
  return *counter(const_cast<core::PlayerStats&>(ps), q);
}

bool daily_claimed(const core::PlayerStats& ps, DailyQuest q) {
  return *claimed_flag(const_cast<core::PlayerStats&>(ps), q);
}

void count_daily(core::PlayerStats& ps, DailyQuest q) {
  double& c = *counter(ps, q);
  if (*claimed_flag(ps, q) || c >= daily_goal(q)) return;
  c += 1;
  ps.put(counter_key(q));
}

void quest_reset_data(core::PlayerStats& ps) {
  for (DailyQuest q : {DailyQuest::Monster, DailyQuest::Boss, DailyQuest::Dice}) {
    *counter(ps, q) = 0;
    *claimed_flag(ps, q) = false;
    ps.put(counter_key(q));
    ps.put(claimed_key(q));
  }
  core::FileSave(ps);
}

bool quest_check_reset(core::PlayerStats& ps) {
  const platform::Clock& clock = *ps.svc.clock;
  const double now = clock.now();
  if (same_day(clock.local(now), clock.local(ps.quest_last_date))) return false;
  quest_reset_data(ps);
  ps.quest_last_date = now;
  ps.put("quest_last_date");
  core::FileSave(ps);
  return true;
}

bool weekly_check_reset(core::PlayerStats& ps) {
  const platform::Clock& clock = *ps.svc.clock;
  const double now = clock.now();
  if (!std::isfinite(ps.weekly_last_date)) {
    ps.weekly_last_date = now;
    ps.put("weekly_last_date");
    core::FileSave(ps);
    return false;
  }
  if (now < ps.weekly_last_date) return false;
  if (ps.weekly_last_date <= 0) {
    ps.weekly_last_date = now;
    ps.put("weekly_last_date");
    core::FileSave(ps);
    return false;
  }
  const auto a = clock.local(now);
  const auto b = clock.local(ps.weekly_last_date);
  if (a.week == b.week && a.year == b.year) return false;
  ps.weekly_clear = 0;
  ps.weekly_claimed = 0;
  ps.weekly_last_date = now;
  ps.put("weekly_clear");
  ps.put("weekly_claimed");
  ps.put("weekly_last_date");
  core::FileSave(ps);
  return true;
}

bool can_claim_daily(const core::PlayerStats& ps, DailyQuest q) {
  return !daily_claimed(ps, q) && daily_count(ps, q) >= daily_goal(q);
}

void CheckDaily(core::PlayerStats& ps) {
  ps.new_daily = can_claim_daily(ps, DailyQuest::Monster) || can_claim_daily(ps, DailyQuest::Boss) ||
                 can_claim_daily(ps, DailyQuest::Dice);
}

bool can_claim_weekly(const core::PlayerStats& ps, int rung) {
  if (rung < 1 || rung > 3) return false;
  return ps.weekly_claimed == rung - 1 && ps.weekly_clear >= core::Nth(kWeeklyThreshold, rung);
}

void CheckWeekly(core::PlayerStats& ps) {
  bool any = false;
  for (int k = 1; k <= 3; ++k)
    any |= ps.weekly_claimed < k && ps.weekly_clear >= core::Nth(kWeeklyThreshold, k);
  ps.new_weekly = any;
}

void run_reset_checks(core::PlayerStats& ps) {
  quest_check_reset(ps);
  weekly_check_reset(ps);
  CheckDaily(ps);
  CheckWeekly(ps);
}

double claim_daily(core::PlayerStats& ps, DailyQuest q) {
  if (!can_claim_daily(ps, q)) return 0;
  // The gems go into the record before the write, so the claimed flag never reaches the file without them.
  *claimed_flag(ps, q) = true;
  ps.put(claimed_key(q));
  core::AddGem(ps, kDailyReward);
  core::FileSave(ps);
  CheckDaily(ps);
  return kDailyReward;
}

double claim_weekly(core::PlayerStats& ps) {
  const int rung = core::clamp_to_int(ps.weekly_claimed, 0, 3) + 1;
  if (!can_claim_weekly(ps, rung)) return 0;
  ps.weekly_claimed += 1;
  ps.put("weekly_claimed");
  core::AddGem(ps, core::Nth(kWeeklyReward, rung));
  core::FileSave(ps);
  CheckWeekly(ps);
  return core::Nth(kWeeklyReward, rung);
}

std::string get_quest_remaining_time(const core::PlayerStats& ps) {
  const platform::Clock& clock = *ps.svc.clock;
  const double now = clock.now();
  const auto t = clock.local(now);
  return hms(clock.from_local(t.year, t.month, t.day + 1, 0, 0, 0) - now);
}

std::string get_weekly_remaining_time(const core::PlayerStats& ps, std::string_view str_days_left) {
  const platform::Clock& clock = *ps.svc.clock;
  const double now = clock.now();
  const auto t = clock.local(now);
  int days = (8 - t.weekday) % 7;
  if (days == 0) days = 7;
  const double s = clock.from_local(t.year, t.month, t.day + days, 0, 0, 0) - now;
  if (s >= 86400) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::ceil(s / 86400));
    return std::string(buf) + std::string(str_days_left);
  }
  return hms(s);
}

}  // namespace rewards
