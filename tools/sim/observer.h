// What the simulator reads off the running game every frame: attacks and their hands, deaths, the money
// that came in, and the bounds a sound economy keeps (floors from 1-1 up, finite gold and gems from 0 up).
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"

namespace sim {

inline constexpr long long kFramesPerMinute = 3600;

// One row of the time series, taken every simulated minute and once more at the end of a run that stops
// within a minute.
struct Sample {
  long long frame = 0, played_frames = 0;  // simulated frames since the start (time away included), played
  long long minute = 0;                    // whole minutes of `frame`
  bool online = false;                     // the game was open (not in the background) at this moment
  long long played_minutes = 0;            // whole minutes of `played_frames`
  int world = 1, stage = 1;
  long long floor = 1, best_floor = 1;
  double gold = 0, gems = 0;
  // Totals since the start: what came in (kills, claims, gifts) and what went out (upgrades).
  double gold_earned = 0, gold_spent = 0, gems_earned = 0, gems_spent = 0, offline_gold = 0;
  double next_cost = 0;  // the cheapest stat upgrade's cost
  // The gold rush so far: gold it paid, strikes made, perfect and missed.
  double rush_gold = 0;
  long long rush_strikes = 0, rush_perfects = 0, rush_misses = 0;
  int character = 1;            // the chosen character
  bool owns_character[5] = {};  // characters 2..4 owned, at [2..4]
  int stats[6] = {};            // attack, defence, max HP, regeneration, critical damage, critical chance
  int cards[7] = {};
  int relics[8] = {};
  long long deaths = 0, attacks = 0;
  int best_hand = 0;  // the best hand kind launched during the minute, 0 for none
  double best_shots = 0;
};

std::string csv_header();
std::string csv_row(const Sample& s);
// The CSV name of a hand kind ("one_pair" ... "five_of_a_kind"), empty for none.
std::string_view hand_id(int kind);

class Observer {
 public:
  // Takes the starting totals; call once the game has started.
  void start(const core::Game& g);
  void before_frame(const core::Game& g);
  void after_frame(const core::Game& g);
  // The player's own bookkeeping of what it paid and what it claimed.
  void spent(double gold, double gems) {
    gold_spent_ += gold;
    gems_spent_ += gems;
  }
  void claimed_offline(double gold) { offline_gold_ += gold; }

  // The row for this moment; it starts the next minute's best hand afresh.
  Sample sample(const core::Game& g, long long frame, bool online, long long played_frames);

  // Shots fired by hands of this kind (1..7) as a share of all shots so far; 0 before any.
  double shot_share(int kind) const;
  // Offline gold claimed as a share of all gold earned so far.
  double offline_share(const core::Game& g) const;

  long long deaths() const { return deaths_; }
  long long attacks() const { return attacks_; }
  // The bounds over every frame seen.
  double lowest_gold() const { return lowest_gold_; }
  double lowest_gems() const { return lowest_gems_; }
  bool all_finite() const { return finite_; }
  bool floors_in_range() const { return floors_ok_; }

 private:
  void launched(int kind, double shots);

  double gold0_ = 0, gems0_ = 0;
  double gold_spent_ = 0, gems_spent_ = 0, offline_gold_ = 0;
  long long deaths_ = 0, attacks_ = 0;
  double shots_[8] = {};
  double rush_gold_ = 0;
  long long rush_strikes_ = 0, rush_perfects_ = 0, rush_misses_ = 0;
  bool was_collecting_ = false;
  int minute_hand_ = 0;
  double minute_shots_ = 0;
  bool was_dead_ = false, was_attacking_ = false, had_five_ = false;
  double lowest_gold_ = 0, lowest_gems_ = 0;
  bool finite_ = true, floors_ok_ = true;
};

}  // namespace sim
