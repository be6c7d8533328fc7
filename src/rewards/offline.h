// Offline gold: banking the time away, stamping the last moment of play, and claiming the bank.
#pragma once

#include <string>

#include "core/player_stats.h"

namespace rewards {

// An hour or more banked while away lights the offline reward's badge.
inline constexpr double kOfflineBadgeSeconds = 3600;

// The bank's cap in seconds: 4 hours plus 2 per level of the offline-time relic.
double offline_cap_seconds(const core::PlayerStats& ps);
// `kill_gold` is one ordinary enemy's gold at the current floor without bonuses: a tenth of it per second.
double calculate_gold_by_sec_nobonus(double kill_gold, double seconds);
// Banks the time since the last stamp at the rate of `kill_gold` (see above).
void init_offline_reward(core::PlayerStats& ps, double kill_gold);
void save_current_time(core::PlayerStats& ps);
std::string format_seconds_to_time(double seconds);
// What a claim credits: the banked gold times (1 + offline-gold relic level), as the rewards pop-up captures
// it.
double offline_claim_amount(const core::PlayerStats& ps);
// Credits `captured_amount` and empties the bank; false (nothing changes) when the bank is empty.
bool claim_offline_reward(core::PlayerStats& ps, double captured_amount);

}  // namespace rewards
