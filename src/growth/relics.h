// The eight relics: their table, gem prices, the badge rule and the effect text of the relic page.
#pragma once

#include <string>
#include <string_view>

#include "core/player_stats.h"

namespace growth {

struct RelicDef {
  double core::PlayerStats::*level;  // the level field, saved under `key`
  std::string_view key;
  std::string_view name_key;
  int max_level;
  double base_cost;
  double ratio;  // each level costs this many times the one before
  std::string_view description_key;
};

inline constexpr int kRelicCount = 8;

// Relic 1..8; nullptr for any other number.
const RelicDef* relic_def(int n);
double relic_level(const core::PlayerStats& ps, int n);

// Gems for the relic's next level, floor(base × ratio^level); −1 at the maximum level (or for no relic).
double RelicGetPrice(const core::PlayerStats& ps, int n);
// Below its maximum and its price within the gems.
bool relic_affordable(const core::PlayerStats& ps, int n);
// The relic badge: some relic can be raised now. A relic at its maximum never counts.
bool any_relic_affordable(const core::PlayerStats& ps);

// The effect of the relic's current level as the page shows it beside "Lv.": skin_text is the text of
// str_skin, hours_text that of str_hours.
std::string relic_effect_text(const core::PlayerStats& ps, int n, std::string_view skin_text,
                              std::string_view hours_text);

// The pools' cool-down in frames at a DICE COOLDOWN level: 2.5 s at level 0, a quarter second less a level.
double dice_cooltime_for(double level);

}  // namespace growth
