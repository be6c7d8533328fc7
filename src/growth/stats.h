// The six upgradable stats: value and cost formulas, the refresh of every cached stat, and the upgrades.
#pragma once

#include "core/player_stats.h"

namespace growth {

// Stat values at a level, with the bonus fractions the last RefreshAllStats left on the record.
double get_atk(const core::PlayerStats& ps, double level);
double get_max_hp(const core::PlayerStats& ps, double level);
double get_def(const core::PlayerStats& ps, double level);  // a whole number
double get_regen(const core::PlayerStats& ps, double level);
double get_crit_rate(const core::PlayerStats& ps, double level);  // percent, at most 100
double get_crit_dmg(const core::PlayerStats& ps, double level);   // percent

// Gold for the next level from the current one; no bonus changes a cost.
double get_cost_atk(double level);
double get_cost_hp(double level);
double get_cost_def(double level);
double get_cost_regen(double level);
double get_cost_crit_rate(double level);
double get_cost_crit_dmg(double level);

// Recomputes the bonuses from the chosen character and the owned and worn skins, then every value and cost.
void RefreshAllStats(core::PlayerStats& ps);

// The six stats gold upgrades, in the stats page's order.
enum class UpgradeStat { Attack, Defence, MaxHealth, Regeneration, CriticalDamage, CriticalChance };
inline constexpr int kUpgradeStatCount = 6;

// The gold the stat's next level costs, as the last RefreshAllStats left it.
double UpgradeCost(const core::PlayerStats& ps, UpgradeStat stat);
// One level up, paid with gold and saved. The caller has checked that the gold covers the cost.
void Upgrade(core::PlayerStats& ps, UpgradeStat stat);

}  // namespace growth
