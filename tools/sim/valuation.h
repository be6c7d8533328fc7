// How a planning player weighs a purchase: what a coin or a gem adds to its damage, its survival or its gold,
// read off the game's own formulas. Every gain is a factor (1.1 for +10 %), and purchases are compared by
// the logarithm of that factor per coin or gem.
#pragma once

#include <array>

#include "core/player_stats.h"

namespace sim {

// What the player has seen so far, which the values depend on.
struct PlayContext {
  std::array<double, 8> shot_share{};  // share of shots fired by each hand kind (1..7); all 0 before any
  double offline_share = 0;            // share of all gold that came from offline claims
  // Hours each stretch away lasts in a day's pattern (up to 6), for the bank's cap.
  std::array<double, 6> away_hours{};
  int aways = 0;
};

// A stat row 0..5 (attack, defence, maximum health, regeneration, critical damage, critical chance).
inline constexpr int kStatCount = 6;

// Expected damage of one hit: attack with the critical chance and damage folded in.
double expected_hit(double atk, double crit_rate, double crit_damage);
// The next boss's strike against this defence (at least 1), and how many such strikes health (with 30 s
// of regeneration) takes.
double strikes_to_fall(const core::PlayerStats& ps, double hp_max, double def, double regen);
// The stat row the player saves its gold for: defence, health or regeneration while fewer than
// `safe_strikes` of the next boss's strikes would fell it, else the best damage per coin. -1 when nothing
// adds anything.
inline constexpr double kSafeStrikes = 40;  // the planner's starting margin, raised by each death
int stat_row_by_value(const core::PlayerStats& ps, double safe_strikes = kSafeStrikes);

// A gem purchase: a relic (1..8), a hand card (1..7) or a character (2..4), with its price and its gain.
struct GemBuy {
  enum Kind { None, Relic, Card, Character } kind = None;
  int number = 0;
  double price = 0;
  double gain = 1;
};
// The best purchase per gem among relics, cards and characters; None when nothing adds anything.
GemBuy gem_buy_by_value(const core::PlayerStats& ps, const PlayContext& seen);
// The better of OFFLINE GOLD and MAX OFFLINE TIME per gem for a player who lives on its offline gold; None
// when neither adds anything (both at their maximum, or the bank already outlasts every stretch away).
GemBuy offline_relic_by_value(const core::PlayerStats& ps, const PlayContext& seen);
// The gain of choosing character n instead of the current one (below 1 when it is worse).
double character_gain(const core::PlayerStats& ps, int n);

}  // namespace sim
