// Watching the game frame by frame, and the CSV form of the per-minute rows.
#include "observer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/gold_rush.h"
#include "dice/hand.h"
#include "growth/looks.h"
#include "growth/relics.h"
#include "screens/play_screen.h"

namespace sim {

namespace {

constexpr std::string_view kHandIds[8] = {"",         "one_pair",   "two_pair", "trips",
                                          "straight", "full_house", "quads",    "five_of_a_kind"};

double base_mult(int kind) {
  const dice::HandKind* k = dice::hand_kind(kind);
  return k != nullptr ? k->base_mult : 0;
}

double cheapest_stat(const core::PlayerStats& ps) {
  return std::min(
      {ps.price_atk, ps.price_def, ps.price_hp, ps.price_hp_reg, ps.price_cri_dmg, ps.price_cri_rate});
}

void number(std::string& out, double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, ",%.10g", v);
  out += buf;
}

void whole(std::string& out, long long v) {
  out += ',';
  out += std::to_string(v);
}

}  // namespace

std::string_view hand_id(int kind) {
  return kind >= 1 && kind <= 7 ? kHandIds[kind] : kHandIds[0];
}

std::string csv_header() {
  return "minute,online,played_minutes,world,stage,floor,best_floor,gold,gems,gold_earned,gold_spent,"
         "gems_earned,gems_spent,offline_gold,next_cost,atk_upg,def_upg,hp_max_upg,hp_reg_upg,"
         "critical_damage_upg,critical_rate_upg,card_1_upg,card_2_upg,card_3_upg,card_4_upg,card_5_upg,"
         "card_6_upg,card_7_upg,relic_gold_dice,relic_joker_dice,relic_double_cast,relic_double_drop,"
         "relic_offline_gold,relic_offline_time,relic_dice_create_spd,relic_dice_slot,deaths,attacks,"
         "best_hand,best_shots,rush_gold,rush_strikes,rush_perfects,rush_misses,character,owns_character_2,"
         "owns_character_3,"
         "owns_character_4\n";
}

std::string csv_row(const Sample& s) {
  // Minutes are whole but for the last row of a run that stops within a minute.
  std::string out;
  number(out, static_cast<double>(s.frame) / kFramesPerMinute);
  out.erase(0, 1);
  whole(out, s.online ? 1 : 0);
  whole(out, s.played_minutes);
  whole(out, s.world);
  whole(out, s.stage);
  whole(out, s.floor);
  whole(out, s.best_floor);
  for (double v : {s.gold, s.gems, s.gold_earned, s.gold_spent, s.gems_earned, s.gems_spent, s.offline_gold,
                   s.next_cost})
    number(out, v);
  for (int v : s.stats) whole(out, v);
  for (int v : s.cards) whole(out, v);
  for (int v : s.relics) whole(out, v);
  whole(out, s.deaths);
  whole(out, s.attacks);
  out += ',';
  out += hand_id(s.best_hand);
  number(out, s.best_shots);
  number(out, s.rush_gold);
  whole(out, s.rush_strikes);
  whole(out, s.rush_perfects);
  whole(out, s.rush_misses);
  whole(out, s.character);
  for (int n = 2; n <= 4; ++n) whole(out, s.owns_character[n] ? 1 : 0);
  out += '\n';
  return out;
}

void Observer::start(const core::Game& g) {
  gold0_ = g.ps.coin;
  gems0_ = g.ps.gem;
  lowest_gold_ = g.ps.coin;
  lowest_gems_ = g.ps.gem;
  was_dead_ = g.ps.death;
}

void Observer::before_frame(const core::Game& g) {
  const auto& rushes = g.reg.of_type(combat::PopupGold::kType);
  was_collecting_ = !rushes.empty() && static_cast<const combat::PopupGold*>(rushes.front())->collecting;
  const screens::PlayScreen* p = g.play_screen;
  was_attacking_ = p != nullptr && p->table.attacking;
  had_five_ = p != nullptr && !p->table.attacking && p->table.dice_slot_array.size() == 5;
}

void Observer::after_frame(const core::Game& g) {
  const core::PlayerStats& ps = g.ps;
  if (const screens::PlayScreen* p = g.play_screen) {
    if (!was_attacking_ && p->table.attacking) {
      const int kind = p->table.current_slot_result ? p->table.current_slot_result->kind : 0;
      const double mult = p->table.current_slot_result ? p->table.current_slot_result->mult : 0;
      launched(kind, mult * (p->table.twice ? 2 : 1));
    } else if (had_five_ && !p->table.attacking && p->table.dice_slot_array.empty() && !ps.death) {
      launched(0, 0);  // five dice without a hand: launched, nothing flies
    }
  }
  // A strike turns the gold rush from aiming to collecting; the reward it gave stands in the pop-up.
  if (const auto& rushes = g.reg.of_type(combat::PopupGold::kType); !rushes.empty()) {
    const auto* rush = static_cast<const combat::PopupGold*>(rushes.front());
    if (rush->collecting && !was_collecting_) {
      ++rush_strikes_;
      if (rush->hit == 1) ++rush_perfects_;
      if (rush->hit == 3) ++rush_misses_;
      rush_gold_ += rush->reward_coin;
    }
  }
  if (ps.death && !was_dead_) ++deaths_;
  was_dead_ = ps.death;
  finite_ = finite_ && std::isfinite(ps.coin) && std::isfinite(ps.gem);
  lowest_gold_ = std::min(lowest_gold_, ps.coin);
  lowest_gems_ = std::min(lowest_gems_, ps.gem);
  floors_ok_ = floors_ok_ && ps.world >= 1 && ps.stage >= 1 && ps.stage <= 1000 && ps.real_stage >= 1;
}

void Observer::launched(int kind, double shots) {
  ++attacks_;
  if (kind >= 1 && kind <= 7) shots_[kind] += shots;
  if (base_mult(kind) > base_mult(minute_hand_)) minute_hand_ = kind;
  minute_shots_ = std::max(minute_shots_, shots);
}

double Observer::shot_share(int kind) const {
  double all = 0;
  for (int k = 1; k <= 7; ++k) all += shots_[k];
  return kind >= 1 && kind <= 7 && all > 0 ? shots_[kind] / all : 0;
}

double Observer::offline_share(const core::Game& g) const {
  const double earned = g.ps.coin - gold0_ + gold_spent_;
  return earned > 0 ? std::clamp(offline_gold_ / earned, 0.0, 1.0) : 0;
}

Sample Observer::sample(const core::Game& g, long long frame, bool online, long long played_frames) {
  const core::PlayerStats& ps = g.ps;
  Sample s;
  s.frame = frame;
  s.played_frames = played_frames;
  s.minute = frame / kFramesPerMinute;
  s.online = online;
  s.played_minutes = played_frames / kFramesPerMinute;
  s.world = static_cast<int>(ps.world);
  s.stage = static_cast<int>(ps.stage);
  s.floor = static_cast<long long>(ps.real_stage);
  s.best_floor = static_cast<long long>(ps.new_stage);
  s.gold = ps.coin;
  s.gems = ps.gem;
  s.gold_spent = gold_spent_;
  s.gems_spent = gems_spent_;
  s.gold_earned = ps.coin - gold0_ + gold_spent_;
  s.gems_earned = ps.gem - gems0_ + gems_spent_;
  s.offline_gold = offline_gold_;
  s.next_cost = cheapest_stat(ps);
  const double stats[6] = {
      ps.atk_upg, ps.def_upg, ps.hp_max_upg, ps.hp_reg_upg, ps.critical_damage_upg, ps.critical_rate_upg};
  for (int i = 0; i < 6; ++i) s.stats[i] = static_cast<int>(stats[i]);
  for (int i = 0; i < 7; ++i) s.cards[i] = static_cast<int>(ps.card_upg[i + 1]);
  for (int i = 0; i < 8; ++i) s.relics[i] = static_cast<int>(growth::relic_level(ps, i + 1));
  s.rush_gold = rush_gold_;
  s.rush_strikes = rush_strikes_;
  s.rush_perfects = rush_perfects_;
  s.rush_misses = rush_misses_;
  s.character = static_cast<int>(ps.character);
  for (int n = 2; n <= 4; ++n) s.owns_character[n] = growth::character_owned(ps, n);
  s.deaths = deaths_;
  s.attacks = attacks_;
  s.best_hand = minute_hand_;
  s.best_shots = minute_shots_;
  minute_hand_ = 0;
  minute_shots_ = 0;
  return s;
}

}  // namespace sim
