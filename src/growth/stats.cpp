// Stat formulas in closed form (one power per band), the stat refresh and the six gold upgrades.
#include "growth/stats.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "growth/banded.h"
#include "growth/looks.h"
#include "ui/sound.h"

namespace growth {

namespace {

constexpr Band kAtkBands[] = {{0, 1.05},     {200, 1.02},    {400, 1.015},   {1000, 1.01},
                              {5000, 1.005}, {10000, 1.001}, {20000, 1.0001}};
constexpr Band kHpBands[] = {{0, 1.04},     {200, 1.015},    {400, 1.01},     {1000, 1.008},
                             {5000, 1.004}, {10000, 1.0008}, {20000, 1.00008}};
constexpr Band kCritRateSteps[] = {{0, 0.04}, {1000, 0.016}, {2500, 0.001}, {10000, 0.0005}, {20000, 0.0001}};
constexpr Band kCritDmgSteps[] = {{0, 5}, {1000, 1}, {5000, 0.1}};

constexpr Band kCostAtkBands[] = {{0, 1.03},     {100, 1.02},   {500, 1.015},   {1000, 1.01},
                                  {3000, 1.006}, {7000, 1.003}, {15000, 1.0005}};
constexpr Band kCostHpBands[] = {{0, 1.02}, {1000, 1.01}, {5000, 1.005}, {15000, 1.0002}};
constexpr Band kCostRegenBands[] = {{0, 1.015}, {1000, 1.005}};
constexpr Band kCostCritRateBands[] = {{0, 1.05}, {1000, 1.01}, {10000, 1.005}, {15000, 1.001}};
constexpr Band kCostCritDmgBands[] = {{0, 1.04}, {1000, 1.01}, {5000, 1.005}, {15000, 1.0005}};

void add_effect(core::PlayerStats& ps, const StatEffect& e) {
  ps.skin_atk_bonus += e.atk;
  ps.skin_def_bonus += e.def;
  ps.skin_hp_bonus += e.hp;
  ps.skin_regen_bonus += e.regen;
  ps.skin_crit_rate_bonus += e.crit_rate_points / 100;
  ps.skin_crit_dmg_bonus += e.crit_dmg_points / 100;
  ps.bonus_gold += e.gold;
  ps.bonus_joker += e.joker_points;
  ps.bonus_gold_dice += e.golden_points;
  if (e.boss_extra) ps.boss_extra = true;
  if (e.pierce) ps.pierce = true;
}

void reset_bonuses(core::PlayerStats& ps) {
  ps.bonus_gold = 1;
  ps.bonus_joker = 0;
  ps.bonus_gold_dice = 0;
  ps.boss_extra = false;
  ps.pierce = false;
  ps.skin_atk_bonus = ps.skin_def_bonus = ps.skin_hp_bonus = 0;
  ps.skin_regen_bonus = ps.skin_crit_rate_bonus = ps.skin_crit_dmg_bonus = 0;
}

// The share of health the character has; a maximum of 0 or past the double's range gives no share to keep,
// so a living character counts as full and a fallen one as empty.
double health_share(const core::PlayerStats& ps) {
  if (ps.hp_max > 0 && std::isfinite(ps.hp_max)) return ps.hp / ps.hp_max;
  return ps.hp > 0 ? 1 : 0;
}

void upgrade(core::PlayerStats& ps, double& level, double price, std::string_view key) {
  ui::PlaySound(ps, "snd_ui_upg");
  AddCoin(ps, -price);  // the upgrade badge is judged against the costs as they still are
  level += 1;
  ps.put(key);
  RefreshAllStats(ps);
  FileSave(ps);
  ui::VibeLight(ps);
}

}  // namespace

double get_atk(const core::PlayerStats& ps, double level) {
  return banded_product(10, kAtkBands, level) * (1 + ps.skin_atk_bonus);
}

double get_max_hp(const core::PlayerStats& ps, double level) {
  return banded_product(100, kHpBands, level) * (1 + ps.skin_hp_bonus);
}

double get_def(const core::PlayerStats& ps, double level) {
  const double flat = 5 + 2 * levels_in(level, 0, 1000) + 0.2 * std::max(0.0, level - 1000);
  const double health = 0.0001 * get_max_hp(ps, level);  // the health curve at the defence level
  return std::floor((flat + health) * (1 + ps.skin_def_bonus));
}

double get_regen(const core::PlayerStats& ps, double level) {
  const double fixed = 0.08 + 0.02 * level;
  const double rate = std::min(0.00000005 * level, 0.001);
  return (fixed + get_max_hp(ps, level) * rate) * (1 + ps.skin_regen_bonus);
}

double get_crit_rate(const core::PlayerStats& ps, double level) {
  return std::min(100.0, banded_sum(5, kCritRateSteps, level) + 100 * ps.skin_crit_rate_bonus);
}

double get_crit_dmg(const core::PlayerStats& ps, double level) {
  return banded_sum(150, kCritDmgSteps, level) + 100 * ps.skin_crit_dmg_bonus;
}

double get_cost_atk(double level) {
  return banded_product(100, kCostAtkBands, level);
}
double get_cost_hp(double level) {
  return banded_product(80, kCostHpBands, level);
}
double get_cost_def(double level) {
  return banded_product(150, kCostHpBands, level);
}
double get_cost_crit_rate(double level) {
  return banded_product(300, kCostCritRateBands, level);
}
double get_cost_crit_dmg(double level) {
  return banded_product(200, kCostCritDmgBands, level);
}

double get_cost_regen(double level) {
  // The 1.005 band never ends; past 15000 a further 1.0001 rides on top of it.
  return banded_product(50, kCostRegenBands, level) * std::pow(1.0001, std::max(0.0, level - 15000));
}

void RefreshAllStats(core::PlayerStats& ps) {
  reset_bonuses(ps);
  if (const CharacterDef* c = character_def(ps.character)) add_effect(ps, c->chosen);
  // skin_owned already answers for the all-skins flag, so each owned effect counts once either way.
  for (int n = 1; n <= kSkinCount; ++n)
    if (skin_owned(ps, n)) add_effect(ps, skin_def(n)->owned);
  if (const SkinDef* s = skin_def(ps.skin)) add_effect(ps, s->worn);

  ps.atk = get_atk(ps, ps.atk_upg);
  ps.def = get_def(ps, ps.def_upg);
  const double share = health_share(ps);
  ps.hp_max = get_max_hp(ps, ps.hp_max_upg);
  ps.hp = ps.hp_max * share;
  ps.hp_regen = get_regen(ps, ps.hp_reg_upg);
  ps.critical_damage = get_crit_dmg(ps, ps.critical_damage_upg);
  ps.critical_rate = get_crit_rate(ps, ps.critical_rate_upg);

  ps.price_atk = get_cost_atk(ps.atk_upg);
  ps.price_def = get_cost_def(ps.def_upg);
  ps.price_hp = get_cost_hp(ps.hp_max_upg);
  ps.price_hp_reg = get_cost_regen(ps.hp_reg_upg);
  ps.price_cri_dmg = get_cost_crit_dmg(ps.critical_damage_upg);
  ps.price_cri_rate = get_cost_crit_rate(ps.critical_rate_upg);
}

namespace {

struct StatUpgrade {
  double core::PlayerStats::*level;
  double core::PlayerStats::*price;
  const char* key;  // the save key of the level
};

// In UpgradeStat's order.
constexpr StatUpgrade kStatUpgrades[kUpgradeStatCount] = {
    {&core::PlayerStats::atk_upg, &core::PlayerStats::price_atk, "atk_upg"},
    {&core::PlayerStats::def_upg, &core::PlayerStats::price_def, "def_upg"},
    {&core::PlayerStats::hp_max_upg, &core::PlayerStats::price_hp, "hp_max_upg"},
    {&core::PlayerStats::hp_reg_upg, &core::PlayerStats::price_hp_reg, "hp_reg_upg"},
    {&core::PlayerStats::critical_damage_upg, &core::PlayerStats::price_cri_dmg, "critical_damage_upg"},
    {&core::PlayerStats::critical_rate_upg, &core::PlayerStats::price_cri_rate, "critical_rate_upg"},
};

const StatUpgrade& stat_upgrade(UpgradeStat stat) {
  return kStatUpgrades[static_cast<int>(stat)];
}

}  // namespace

double UpgradeCost(const core::PlayerStats& ps, UpgradeStat stat) {
  return ps.*(stat_upgrade(stat).price);
}

void Upgrade(core::PlayerStats& ps, UpgradeStat stat) {
  const StatUpgrade& u = stat_upgrade(stat);
  upgrade(ps, ps.*(u.level), ps.*(u.price), u.key);
}

}  // namespace growth
