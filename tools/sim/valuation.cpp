// The planning player's weights: damage per hit, strikes it can take, and the gain of each gem purchase.
#include "valuation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "combat/balance.h"
#include "dice/hand.h"
#include "growth/looks.h"
#include "growth/relics.h"
#include "growth/stats.h"

namespace sim {

namespace {

constexpr double kCharacterPrice = 50000;
// The fastest a pool's die can be of use: an attack of five dice takes about this many frames to fly, so a
// shorter cool-down than this adds nothing (a cautious guess; the table goes down to 0 frames).
constexpr double kUsefulCooltime = 30;
constexpr double kRegenSeconds = 30;  // regeneration counts as this many seconds of health

// Each character's effect while chosen: attack fraction, critical chance points, critical damage points.
struct CharacterEffect {
  double atk, crit_rate, crit_damage;
};
constexpr CharacterEffect kCharacterEffects[5] = {
    {0, 0, 0}, {0, 5, 30}, {0.10, 0, 0}, {0.15, 0, 100}, {0.20, 10, 0}};

// A die's chance to come golden or a joker at a dice relic's level with the skins' bonus: none at level 0.
double dice_chance(double level, double bonus) {
  return level > 0 ? std::min(1.0, (3 + bonus + 2 * level) / 101) : 0;
}

// The mean multiplier of five random plain dice, each a joker with chance j, as the hand table reads them.
double mean_hand_mult(double j) {
  static std::map<double, double> cache;
  if (auto it = cache.find(j); it != cache.end()) return it->second;
  double total = 0;
  int values[5];
  for (int code = 0; code < 7 * 7 * 7 * 7 * 7; ++code) {
    int c = code;
    double p = 1;
    for (int& v : values) {
      v = c % 7;  // 0 joker, 1..6 faces
      c /= 7;
      p *= v == 0 ? j : (1 - j) / 6;
    }
    if (p == 0) continue;
    const auto hand = dice::CalculateHand(values);
    total += p * (hand ? hand->mult : 0);
  }
  cache[j] = total;
  return total;
}

double log_gain_per(double gain, double price) {
  return gain > 1 && price > 0 ? std::log(gain) / price : 0;
}

// Hours banked in a day of the player's stretches away, under a cap of `cap_hours`.
double banked_hours(const PlayContext& seen, double cap_hours) {
  double h = 0;
  for (int i = 0; i < seen.aways; ++i) h += std::min(seen.away_hours[i], cap_hours);
  return h;
}

// The gain of the next level of OFFLINE GOLD (5) or MAX OFFLINE TIME (6) on `share` of the gold.
double offline_gain(const core::PlayerStats& ps, int relic, const PlayContext& seen, double share) {
  if (relic == 5) {
    const double L = ps.relic_offline_gold;
    return 1 + share * ((2 + L) / (1 + L) - 1);
  }
  const double cap = 4 + 2 * ps.relic_offline_time;
  const double now = banked_hours(seen, cap);
  return now > 0 ? 1 + share * (banked_hours(seen, cap + 2) / now - 1) : 1;
}

// The gain of a relic's next level: damage for the dice and the attack, gold for the drops and the bank.
double relic_gain(const core::PlayerStats& ps, int n, const PlayContext& seen) {
  const double L = growth::relic_level(ps, n);
  switch (n) {
    case 1: {  // every golden die in the slots doubles the attack: five dice give (1 + g)^5 on average
      const double g0 = dice_chance(L, ps.bonus_gold_dice), g1 = dice_chance(L + 1, ps.bonus_gold_dice);
      return std::pow((1 + g1) / (1 + g0), 5);
    }
    case 2: {
      const double m0 = mean_hand_mult(dice_chance(L, ps.bonus_joker));
      return m0 > 0 ? mean_hand_mult(dice_chance(L + 1, ps.bonus_joker)) / m0 : 1;
    }
    case 3:
      return (1 + (3 + 2 * (L + 1)) / 101) / (1 + (3 + 2 * L) / 101);
    case 4:  // one coin more on a share of the kills, on the gold that does not come from the bank
      return 1 + (1 - seen.offline_share) * ((2 * (L + 1)) / 101 - (2 * L) / 101) / (1 + 2 * L / 101);
    case 5:
    case 6:
      return offline_gain(ps, n, seen, seen.offline_share);
    case 7: {
      const double now = std::max(kUsefulCooltime, growth::dice_cooltime_for(L));
      return now / std::max(kUsefulCooltime, growth::dice_cooltime_for(L + 1));
    }
    case 8:
      return (4 + L) / (3 + L);
    default:
      return 1;
  }
}

// The gain of card `row`'s next level: the shots of its hand, by their share, hit harder.
double card_gain(const core::PlayerStats& ps, int row, const PlayContext& seen) {
  double share = 0, seen_any = 0;
  for (int kind = 1; kind <= dice::kHandKindCount; ++kind) {
    seen_any += seen.shot_share[kind];
    if (dice::hand_card_row(kind) == row) share += seen.shot_share[kind];
  }
  if (seen_any <= 0) share = 1.0 / dice::kHandKindCount;
  const double L = ps.card_upg[row];
  const double now = ps.atk + dice::get_hand_bonus(row, L, ps.atk);
  const double next = ps.atk + dice::get_hand_bonus(row, L + 1, ps.atk);
  return now > 0 ? 1 + share * (next / now - 1) : 1;
}

int chosen(const core::PlayerStats& ps) {
  const int c = static_cast<int>(ps.character);
  return c >= 1 && c <= 4 ? c : 1;
}

}  // namespace

double expected_hit(double atk, double crit_rate, double crit_damage) {
  return atk * (1 + std::clamp(crit_rate, 0.0, 100.0) / 100 * (crit_damage / 100 - 1));
}

double strikes_to_fall(const core::PlayerStats& ps, double hp_max, double def, double regen) {
  const double boss_floor = std::ceil(ps.real_stage / 5) * 5;
  const double strike = combat::EnemyHPAtkBalance(boss_floor, true).atk_power;
  const double hurt = def < strike ? strike - def : 1;
  return (hp_max + kRegenSeconds * regen) / hurt;
}

int stat_row_by_value(const core::PlayerStats& ps, double safe_strikes) {
  const double costs[kStatCount] = {ps.price_atk,    ps.price_def,     ps.price_hp,
                                    ps.price_hp_reg, ps.price_cri_dmg, ps.price_cri_rate};
  const double levels[kStatCount] = {
      ps.atk_upg, ps.def_upg, ps.hp_max_upg, ps.hp_reg_upg, ps.critical_damage_upg, ps.critical_rate_upg};
  double gains[kStatCount] = {1, 1, 1, 1, 1, 1};
  const double safe = strikes_to_fall(ps, ps.hp_max, ps.def, ps.hp_regen);
  const bool survival = safe < safe_strikes;
  if (survival) {
    gains[1] = strikes_to_fall(ps, ps.hp_max, growth::get_def(ps, levels[1] + 1), ps.hp_regen) / safe;
    gains[2] = strikes_to_fall(ps, growth::get_max_hp(ps, levels[2] + 1), ps.def, ps.hp_regen) / safe;
    gains[3] = strikes_to_fall(ps, ps.hp_max, ps.def, growth::get_regen(ps, levels[3] + 1)) / safe;
  } else {
    const double hit = expected_hit(ps.atk, ps.critical_rate, ps.critical_damage);
    gains[0] = expected_hit(growth::get_atk(ps, levels[0] + 1), ps.critical_rate, ps.critical_damage) / hit;
    gains[4] = expected_hit(ps.atk, ps.critical_rate, growth::get_crit_dmg(ps, levels[4] + 1)) / hit;
    gains[5] = expected_hit(ps.atk, growth::get_crit_rate(ps, levels[5] + 1), ps.critical_damage) / hit;
  }
  int best = -1;
  double best_value = 0;
  for (int i = 0; i < kStatCount; ++i) {
    const double v = log_gain_per(gains[i], costs[i]);
    if (v > best_value) {
      best = i;
      best_value = v;
    }
  }
  return best;
}

double character_gain(const core::PlayerStats& ps, int n) {
  if (n < 1 || n > 4) return 0;
  const CharacterEffect& now = kCharacterEffects[chosen(ps)];
  const CharacterEffect& then = kCharacterEffects[n];
  const double atk = ps.atk / (1 + ps.skin_atk_bonus) * (1 + ps.skin_atk_bonus - now.atk + then.atk);
  const double rate = ps.critical_rate - now.crit_rate + then.crit_rate;
  const double damage = ps.critical_damage - now.crit_damage + then.crit_damage;
  return expected_hit(atk, rate, damage) / expected_hit(ps.atk, ps.critical_rate, ps.critical_damage);
}

GemBuy gem_buy_by_value(const core::PlayerStats& ps, const PlayContext& seen) {
  GemBuy best;
  double best_value = 0;
  auto consider = [&](GemBuy::Kind kind, int number, double price, double gain) {
    const double v = log_gain_per(gain, price);
    if (v > best_value) {
      best = GemBuy{kind, number, price, gain};
      best_value = v;
    }
  };
  for (int n = 1; n <= growth::kRelicCount; ++n) {
    const double price = growth::RelicGetPrice(ps, n);
    if (price >= 0) consider(GemBuy::Relic, n, price, relic_gain(ps, n, seen));
  }
  for (int row = 1; row <= dice::kHandKindCount; ++row)
    consider(GemBuy::Card, row, dice::get_hand_cost(row, ps.card_upg[row]), card_gain(ps, row, seen));
  for (int n = 2; n <= 4; ++n)
    if (!growth::character_owned(ps, n))
      consider(GemBuy::Character, n, kCharacterPrice, character_gain(ps, n));
  return best;
}

GemBuy offline_relic_by_value(const core::PlayerStats& ps, const PlayContext& seen) {
  GemBuy best;
  double best_value = 0;
  for (int n = 5; n <= 6; ++n) {
    const double price = growth::RelicGetPrice(ps, n);
    if (price < 0) continue;
    // All of its gold is the bank's, as far as these two relics go.
    const double v = log_gain_per(offline_gain(ps, n, seen, 1), price);
    if (v > best_value) {
      best = GemBuy{GemBuy::Relic, n, price, offline_gain(ps, n, seen, 1)};
      best_value = v;
    }
  }
  return best;
}

}  // namespace sim
