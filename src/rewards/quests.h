// Daily quests and the weekly ladder: counters, resets by the local calendar, badges, claims and countdowns.
#pragma once

#include <string>
#include <string_view>

#include "core/player_stats.h"

namespace rewards {

enum class DailyQuest { Monster, Boss, Dice };

inline constexpr double kDailyMonsterGoal = 1000;
inline constexpr double kDailyBossGoal = 10;
inline constexpr double kDailyDiceGoal = 300;
inline constexpr double kDailyReward = 500;
inline constexpr double kWeeklyThreshold[3] = {100, 200, 500};
inline constexpr double kWeeklyReward[3] = {1000, 2000, 5000};

double daily_goal(DailyQuest q);
double daily_count(const core::PlayerStats& ps, DailyQuest q);
bool daily_claimed(const core::PlayerStats& ps, DailyQuest q);
// Adds one to a daily counter while its quest is unclaimed and below its goal (the key is set, not written).
void count_daily(core::PlayerStats& ps, DailyQuest q);

void quest_reset_data(core::PlayerStats& ps);
bool quest_check_reset(core::PlayerStats& ps);
bool weekly_check_reset(core::PlayerStats& ps);
void CheckDaily(core::PlayerStats& ps);
void CheckWeekly(core::PlayerStats& ps);
// The whole check run at start, every minute and after a return from the background.
void run_reset_checks(core::PlayerStats& ps);

bool can_claim_daily(const core::PlayerStats& ps, DailyQuest q);
// Claims one daily quest; returns the gems added (0 when it could not be claimed).
double claim_daily(core::PlayerStats& ps, DailyQuest q);
// Rung 1..3 may be claimed when it is the lowest unclaimed one and reached.
bool can_claim_weekly(const core::PlayerStats& ps, int rung);
double claim_weekly(core::PlayerStats& ps);

std::string get_quest_remaining_time(const core::PlayerStats& ps);
std::string get_weekly_remaining_time(const core::PlayerStats& ps, std::string_view str_days_left);

}  // namespace rewards
