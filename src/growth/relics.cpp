// Relic data and the rules read from it: prices, what can be bought, and what each level does in words.
#include "growth/relics.h"

#include <cmath>
#include <initializer_list>

#include "ui/number_format.h"

namespace growth {

namespace {

using core::PlayerStats;

constexpr RelicDef kRelics[kRelicCount] = {
    {&PlayerStats::relic_gold_dice, "relic_gold_dice", "str_golden_dice", 15, 1000, 1.65,
     "str_golden_dice_exp"},
    {&PlayerStats::relic_joker_dice, "relic_joker_dice", "str_joker_dice", 15, 1000, 1.65,
     "str_joker_dice_exp"},
    {&PlayerStats::relic_double_cast, "relic_double_cast", "str_double_cast", 15, 2000, 1.58,
     "str_double_cast_exp"},
    {&PlayerStats::relic_double_drop, "relic_double_drop", "str_double_drop", 15, 1500, 1.62,
     "str_double_drop_exp"},
    {&PlayerStats::relic_offline_gold, "relic_offline_gold", "str_offline_gold", 9, 15000, 1.85,
     "str_offline_gold_exp"},
    {&PlayerStats::relic_offline_time, "relic_offline_time", "str_offline_time", 10, 12000, 1.75,
     "str_offline_time_exp"},
    {&PlayerStats::relic_dice_create_spd, "relic_dice_create_spd", "str_dice_spd", 10, 8000, 1.85,
     "str_dice_spd_exp"},
    {&PlayerStats::relic_dice_slot, "relic_dice_slot", "str_more_dice", 5, 15000, 3.4, "str_more_dice_exp"},
};

std::string plain(double v) {
  return ui::format_trimmed(v, 2);
}

// Joins the pieces of one effect text.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}

}  // namespace

const RelicDef* relic_def(int n) {
  return n >= 1 && n <= kRelicCount ? &kRelics[n - 1] : nullptr;
}

double relic_level(const core::PlayerStats& ps, int n) {
  const RelicDef* r = relic_def(n);
  return r ? ps.*(r->level) : 0;
}

double RelicGetPrice(const core::PlayerStats& ps, int n) {
  const RelicDef* r = relic_def(n);
  if (r == nullptr) return -1;
  const double level = ps.*(r->level);
  if (level >= r->max_level) return -1;
  return std::floor(r->base_cost * std::pow(r->ratio, level));
}

bool relic_affordable(const core::PlayerStats& ps, int n) {
  const double price = RelicGetPrice(ps, n);
  return price >= 0 && price <= ps.gem;
}

bool any_relic_affordable(const core::PlayerStats& ps) {
  for (int n = 1; n <= kRelicCount; ++n)
    if (relic_affordable(ps, n)) return true;
  return false;
}

std::string relic_effect_text(const core::PlayerStats& ps, int n, std::string_view skin_text,
                              std::string_view hours_text) {
  const double l = relic_level(ps, n);
  switch (n) {
    case 1:
    case 2: {
      // No golden or joker die is ever drawn at level 0, whatever the skin adds, so level 0 reads 0%
      // even with a skin bonus rather than promising a chance the draw does not give.
      if (l <= 0) return "0%";
      const double bonus = n == 1 ? ps.bonus_gold_dice : ps.bonus_joker;
      if (bonus <= 0) return join({plain(2 * l + 3), "%"});
      return join({plain(2 * l + 3), "%+", plain(bonus), "%(", skin_text, ")"});
    }
    case 3:
      return join({plain(2 * l + 3), "%"});
    case 4:
      return join({plain(2 * l), "%"});
    case 5:
      return join({"x", plain(l + 1)});
    case 6:
      return join({plain(2 * l + 4), hours_text});
    case 7:
      return join({plain(2.5 - 0.25 * l), "/s"});  // seconds per die at 60 frames a second
    case 8:
      return plain(l + 3);
    default:
      return {};
  }
}

double dice_cooltime_for(double level) {
  return 150 - 15 * level;
}

}  // namespace growth
