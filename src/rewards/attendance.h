// The seven-day attendance board: moving on once per calendar day and claiming the day's gems.
#pragma once

#include "core/player_stats.h"

namespace rewards {

// The gems of days 1 to 7.
inline constexpr double kAttendReward[7] = {1000, 1500, 2000, 2500, 3000, 4000, 10000};

bool attend_check(core::PlayerStats& ps);
// Claims today's reward; returns the gems added, 0 when already claimed (the caller shows the gain).
double attend_claim_reward(core::PlayerStats& ps);
// A board cell is done when it lies before today, or is today and claimed.
bool attend_day_done(const core::PlayerStats& ps, int day);

}  // namespace rewards
