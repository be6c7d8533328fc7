// Hand evaluation of the attack slots, the seven hand kinds and the formulas of their cards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/player_stats.h"
#include "ui/number_format.h"

namespace dice {

struct HandKind {
  std::string_view name_key;
  double base_mult;
  std::uint8_t r, g, b;  // the hand's colour: its name on the HUD and its shots
};

inline constexpr int kHandKindCount = 7;
inline constexpr int kOnePair = 1, kTwoPair = 2, kTrips = 3, kStraight = 4, kFullHouse = 5, kQuads = 6,
                     kFiveOfAKind = 7;

// The five slots plus a die being held: no more values are ever read.
inline constexpr std::size_t kMaxHandValues = 6;

// Kind 1..7; nullptr for any other number.
const HandKind* hand_kind(int kind);
std::string_view hand_name_key(int kind);  // empty for no kind

struct HandResult {
  int kind = 0;
  double mult = 0;                                       // base multiplier × 2 per golden die in the slots
  std::string_view name_key;                             // the kind's name text key
  std::array<std::uint8_t, kMaxHandValues> positions{};  // slot positions (from 0) of the dice of the hand
  std::uint8_t count = 0;                                // how many of `positions` are used
};

// Reads the slot values (0 joker, 1..6 faces, +10 golden; anything else outside 0..6 is skipped) as a
// hand. Only the first kMaxHandValues values are read. Allocates nothing.
std::optional<HandResult> CalculateHand(std::span<const int> values);

// The hand card that boosts each kind's shots: its row of the card table, which is also the card's number
// on the hand-card page and its level field card_upg[row]. The page lists cards by multiplier, so card 4
// is the full house's (x 15) and card 5 the straight's (x 20); every use reads this one pairing.
int hand_card_row(int kind);

// The hand kind whose current name text equals `name` (names[0] is kind 1's); 0 when none matches.
int hand_kind_by_name(std::string_view name, std::span<const std::string> names);

struct ShotCard {
  int row;
  double level;
};
// The card a shot of the kind reads; with no kind row 1 at level 0, which adds nothing.
ShotCard shot_card(const core::PlayerStats& ps, int kind);

// Bonus damage of one shot: level × flat + atk × level × rate; 0 at level 0 or below.
double get_hand_bonus(int row, double level, double atk);
// Gems to raise the card of that row from that level: floor(base × 1.3^level).
double get_hand_cost(int row, double level);
// The card's shown bonus, level × rate in percent: "+5.0%", or the short form from 1000 % on ("+1K%").
std::string get_hand_ui_display(int row, double level, ui::NumberStyle style);

}  // namespace dice
