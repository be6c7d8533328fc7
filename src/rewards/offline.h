// Offline gold: banking the time away, stamping the last moment of play, and claiming the bank.
#pragma once

#include <string>

#include "core/player_stats.h"

namespace rewards {

// The bank's cap in seconds: 4 hours plus 2 per level of the offline-time relic.
double offline_cap_seconds(const core::PlayerStats& ps);
double calculate_gold_by_sec_nobonus(double real_stage, double seconds);
void init_offline_reward(core::PlayerStats& ps);
void save_current_time(core::PlayerStats& ps);
std::string format_seconds_to_time(double seconds);
// What a claim credits: the banked gold times (1 + offline-gold relic level), as the rewards pop-up captures it.
double offline_claim_amount(const core::PlayerStats& ps);
// Credits `captured_amount` and empties the bank; false (nothing changes) when the bank is empty.
bool claim_offline_reward(core::PlayerStats& ps, double captured_amount);

}  // namespace rewards
