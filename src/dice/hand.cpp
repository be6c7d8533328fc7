// CalculateHand, the hand-kind table and the hand cards' bonus, cost and shown-bonus formulas.
#include "dice/hand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "ui/number_format.h"

namespace dice {

namespace {

constexpr HandKind kKinds[kHandKindCount] = {
    {"str_pair_1", 2, 118, 154, 255},    {"str_pair_2", 5, 175, 138, 255},   {"str_pair_3", 10, 0, 243, 255},
    {"str_straight", 20, 252, 255, 148}, {"str_fullhouse", 15, 0, 255, 131}, {"str_pair_4", 30, 255, 74, 134},
    {"str_pair_5", 50, 255, 51, 209},
};

struct CardRow {
  double flat, rate, base_cost;
};
constexpr CardRow kCardRows[kHandKindCount] = {
    {0.1, 0.05, 10}, {0.5, 0.08, 20}, {0.8, 0.12, 50}, {1.2, 0.2, 100},
    {1.5, 0.3, 150}, {2, 0.5, 300},   {4, 1, 500},
};

// Kind → card row; the straight (x 20) takes card 5 and the full house (x 15) card 4, as on the page.
constexpr int kCardRowOfKind[kHandKindCount + 1] = {0, 1, 2, 3, 5, 4, 6, 7};

const CardRow* card_row(int row) {
  return row >= 1 && row <= kHandKindCount ? &kCardRows[row - 1] : nullptr;
}

// Set bits of a mask of at most seven bits; a table, since a portable build has no popcount instruction.
constexpr auto kBitCount = [] {
  std::array<std::uint8_t, 128> t{};
  for (unsigned m = 1; m < t.size(); ++m) t[m] = static_cast<std::uint8_t>(t[m >> 1] + (m & 1u));
  return t;
}();
int bits(unsigned mask) {
  return kBitCount[mask & 0x7Fu];
}

// The lowest face of the first run (1 to 5, then 2 to 6) whose missing faces the jokers can fill; 0 for none.
int straight_start(unsigned present, int jokers) {
  for (int low = 1; low <= 2; ++low)
    if (5 - bits(present & (0x1Fu << low)) <= jokers) return low;
  return 0;
}

}  // namespace

const HandKind* hand_kind(int kind) {
  return kind >= 1 && kind <= kHandKindCount ? &kKinds[kind - 1] : nullptr;
}

std::string_view hand_name_key(int kind) {
  const HandKind* k = hand_kind(kind);
  return k ? k->name_key : std::string_view{};
}

// Works on bit masks of slot positions with few branches: hands come from random dice, so a mispredicted
// branch costs more than the arithmetic it would skip.
std::optional<HandResult> CalculateHand(std::span<const int> values) {
  const std::size_t n = std::min(values.size(), kMaxHandValues);
  unsigned at[8] = {};  // bit i set: position i shows this face; [0] jokers, [7] skipped values
  int golden_dice = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool golden = values[i] >= 10;  // doubles the hand whether or not the die is part of it
    const int v = values[i] - (golden ? 10 : 0);
    golden_dice += golden ? 1 : 0;
    at[v >= 0 && v <= 6 ? v : 7] |= 1u << i;
  }
  const double golden = static_cast<double>(1u << golden_dice);

  const int jokers = bits(at[0]);
  int top = 0, best = 0, pairs = 0;
  unsigned present = 0, pair_positions = 0;  // bit f: face f shows; positions of the faces with exactly two
  bool has_three = false;
  for (int f = 1; f <= 6; ++f) {
    const int c = bits(at[f]);
    const bool higher = c > top;  // the first face of the top count: the lowest wins a tie
    top = higher ? c : top;
    best = higher ? f : best;
    pairs += c == 2 ? 1 : 0;
    pair_positions |= c == 2 ? at[f] : 0u;
    present |= (c > 0 ? 1u : 0u) << f;
    has_three = has_three || c == 3;
  }

  int kind = 0;
  unsigned hand = 0;  // positions of the dice of the hand
  if (top + jokers >= 4) {
    kind = top + jokers >= 5 ? kFiveOfAKind : kQuads;
    hand = at[best] | at[0];  // with no plain die the best face is 0: the jokers alone
  } else if (const int low = straight_start(present, jokers); low != 0) {
    // Each face of the run is taken once (its first die), jokers fill only the missing faces.
    kind = kStraight;
    for (int f = low; f < low + 5; ++f) hand |= at[f] & (0u - at[f]);
    unsigned spare = at[0];
    for (int k = 5 - bits(present & (0x1Fu << low)); k > 0; --k) {
      hand |= spare & (0u - spare);
      spare &= spare - 1;
    }
  } else if ((has_three && pairs >= 1) || (pairs >= 2 && jokers >= 1)) {
    kind = kFullHouse;
    hand = 0x1Fu;  // always the first five positions
  } else if (top + jokers >= 3) {
    kind = kTrips;
    hand = at[best] | at[0];
  } else if (pairs >= 2) {
    kind = kTwoPair;
    hand = pair_positions | at[0];
  } else if (top + jokers >= 2) {
    kind = kOnePair;
    hand = at[best] | at[0];
  } else {
    return std::nullopt;
  }

  HandResult r;
  r.kind = kind;
  r.mult = kKinds[kind - 1].base_mult * golden;
  r.name_key = kKinds[kind - 1].name_key;
  for (; hand != 0; hand &= hand - 1)
    r.positions[r.count++] = static_cast<std::uint8_t>(std::countr_zero(hand));
  return r;
}

int hand_card_row(int kind) {
  return kind >= 1 && kind <= kHandKindCount ? kCardRowOfKind[kind] : 0;
}

int hand_kind_by_name(std::string_view name, std::span<const std::string> names) {
  const std::size_t m = std::min<std::size_t>(names.size(), kHandKindCount);
  for (std::size_t i = 0; i < m; ++i)
    if (names[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

ShotCard shot_card(const core::PlayerStats& ps, int kind) {
  const int row = hand_card_row(kind);
  if (row == 0) return {1, 0};
  return {row, ps.card_upg[row]};
}

double get_hand_bonus(int row, double level, double atk) {
  const CardRow* c = card_row(row);
  if (c == nullptr || level <= 0) return 0;
  return level * c->flat + atk * level * c->rate;
}

double get_hand_cost(int row, double level) {
  const CardRow* c = card_row(row);
  if (c == nullptr) return std::numeric_limits<double>::infinity();  // no such card can be bought
  return std::floor(c->base_cost * std::pow(1.3, level));
}

std::string get_hand_ui_display(int row, double level, ui::NumberStyle style) {
  const CardRow* c = card_row(row);
  if (c == nullptr || level <= 0) return "+0%";
  const double percent = level * c->rate * 100;
  std::string text = "+";
  if (percent < 1000) {
    text += ui::format_fixed(percent, 1);
  } else {
    text += ui::WholeNumber(percent, style);
  }
  text += '%';
  return text;
}

}  // namespace dice
