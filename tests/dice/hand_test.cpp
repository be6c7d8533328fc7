// Hand evaluation (kinds, multipliers and highlighted positions), the card pairing and the card formulas.
#include "dice/hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::PlayerStats;

struct HandCase {
  std::vector<int> values;
  int kind;  // 0 for no hand
  double mult;
  std::vector<int> positions;
};

std::vector<int> positions_of(const dice::HandResult& r) {
  return std::vector<int>(r.positions.begin(), r.positions.begin() + r.count);
}

std::string show(const std::vector<int>& v) {
  std::string s = "[";
  for (int x : v) s += std::to_string(x) + " ";
  return s + "]";
}

TEST(CalculateHand, KindsMultipliersAndPositions) {
  const HandCase cases[] = {
      {{3, 3, 5}, 1, 2, {0, 1}},
      {{13, 3, 5}, 1, 4, {0, 1}},              // the golden 3 counts as a 3
      {{3, 3, 15, 12, 1}, 1, 8, {0, 1}},       // golden dice outside the pair still double
      {{0, 0}, 1, 2, {0, 1}},                  // two jokers alone
      {{0, 0, 0, 1, 2}, 6, 30, {0, 1, 2, 3}},  // jokers make quads before a straight is tried
      {{1, 2, 3, 4, 0}, 4, 20, {0, 1, 2, 3, 4}},
      {{2, 3, 4, 5, 6}, 4, 20, {0, 1, 2, 3, 4}},
      {{6, 5, 4, 3, 2}, 4, 20, {0, 1, 2, 3, 4}},
      {{2, 3, 4, 5, 0}, 4, 20, {0, 1, 2, 3, 4}},  // read as 1 to 5, same multiplier
      {{1, 2, 3, 4, 6}, 0, 0, {}},
      {{2, 2, 5, 5, 0}, 5, 15, {0, 1, 2, 3, 4}},
      {{5, 2, 5, 2, 2}, 5, 15, {0, 1, 2, 3, 4}},
      {{2, 2, 5, 5, 1}, 2, 5, {0, 1, 2, 3}},
      {{5, 1, 2, 5, 2}, 2, 5, {0, 2, 3, 4}},
      {{4, 4, 4, 0, 1}, 6, 30, {0, 1, 2, 3}},  // a three and a joker are quads, never a full house
      {{4, 0, 4}, 3, 10, {0, 1, 2}},           // a pair and a joker are trips, never two pair
      {{6, 6, 6, 1, 2}, 3, 10, {0, 1, 2}},
      {{3, 3, 3, 3, 1}, 6, 30, {0, 1, 2, 3}},
      {{5, 5, 5, 5, 5}, 7, 50, {0, 1, 2, 3, 4}},
      {{2, 0, 2, 0, 2}, 7, 50, {0, 1, 2, 3, 4}},
      {{10, 10, 10, 10, 10}, 7, 50 * 32, {0, 1, 2, 3, 4}},  // five golden jokers
      {{1, 4, 1, 4, 6}, 2, 5, {0, 1, 2, 3}},
      {{2, 5, 2, 5, 5}, 5, 15, {0, 1, 2, 3, 4}},
      {{1, 6, 6}, 1, 2, {1, 2}},
      {{6, 1, 1, 6}, 2, 5, {0, 1, 2, 3}},
      {{4, 5, 4, 5}, 2, 5, {0, 1, 2, 3}},
      {{1, 2, 2, 1, 0}, 5, 15, {0, 1, 2, 3, 4}},  // two pairs and a joker
      {{6}, 0, 0, {}},
      {{0}, 0, 0, {}},
      {{}, 0, 0, {}},
      {{1, 2, 3, 4, 5}, 4, 20, {0, 1, 2, 3, 4}},
      {{11, 12, 13, 14, 15}, 4, 20 * 32, {0, 1, 2, 3, 4}},
      {{1, 2, 0, 0}, 3, 10, {0, 2, 3}},  // the lowest face wins a tie of top counts
      {{-1, 3, -1, 3}, 1, 2, {1, 3}},    // no die is neither counted nor highlighted
      {{17, 3, 3}, 1, 4, {1, 2}},        // beyond a golden six: skipped, yet still golden
      {{16, 6}, 1, 4, {0, 1}},           // the golden six that is never drawn still counts
  };
  for (const auto& c : cases) {
    const auto r = dice::CalculateHand(c.values);
    if (c.kind == 0) {
      EXPECT_FALSE(r.has_value()) << show(c.values);
      continue;
    }
    ASSERT_TRUE(r.has_value()) << show(c.values);
    EXPECT_EQ(r->kind, c.kind) << show(c.values);
    EXPECT_EQ(r->mult, c.mult) << show(c.values);
    EXPECT_EQ(r->name_key, dice::hand_name_key(c.kind)) << show(c.values);
    EXPECT_EQ(positions_of(*r), c.positions) << show(c.values);
  }
}

TEST(CalculateHand, HeldSixthDie) {
  // While a sixth die is held the slots carry six values; a straight still highlights one die per face.
  const HandCase cases[] = {
      {{1, 1, 2, 3, 4, 5}, 4, 20, {0, 2, 3, 4, 5}},    {{1, 2, 3, 4, 0, 0}, 4, 20, {0, 1, 2, 3, 4}},
      {{6, 6, 6, 6, 6, 6}, 7, 50, {0, 1, 2, 3, 4, 5}}, {{1, 1, 2, 2, 3, 3}, 2, 5, {0, 1, 2, 3, 4, 5}},
      {{2, 2, 2, 5, 5, 6}, 5, 15, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const auto r = dice::CalculateHand(c.values);
    ASSERT_TRUE(r.has_value()) << show(c.values);
    EXPECT_EQ(r->kind, c.kind) << show(c.values);
    EXPECT_EQ(r->mult, c.mult) << show(c.values);
    EXPECT_EQ(positions_of(*r), c.positions) << show(c.values);
  }
  // Nothing past the sixth value is read.
  const std::vector<int> seven = {1, 2, 3, 4, 6, 6, 6};
  const auto r = dice::CalculateHand(seven);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->kind, dice::kOnePair);
}

TEST(HandKinds, TableAndCardPairing) {
  EXPECT_EQ(dice::hand_kind(dice::kStraight)->base_mult, 20);
  EXPECT_EQ(dice::hand_kind(dice::kFullHouse)->base_mult, 15);
  EXPECT_EQ(dice::hand_kind(dice::kFullHouse)->g, 255);
  EXPECT_EQ(dice::hand_kind(0), nullptr);
  EXPECT_EQ(dice::hand_name_key(dice::kFiveOfAKind), "str_pair_5");

  // The page shows card 4 as the full house (x 15) and card 5 as the straight (x 20); shots read the same.
  const int rows[] = {0, 1, 2, 3, 5, 4, 6, 7};
  for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(dice::hand_card_row(kind), rows[kind]) << kind;

  PlayerStats ps;
  ps.card_upg[4] = 3;
  ps.card_upg[5] = 8;
  EXPECT_EQ(dice::shot_card(ps, dice::kStraight).row, 5);
  EXPECT_EQ(dice::shot_card(ps, dice::kStraight).level, 8);
  EXPECT_EQ(dice::shot_card(ps, dice::kFullHouse).level, 3);
  EXPECT_EQ(dice::shot_card(ps, 0).row, 1);
  EXPECT_EQ(dice::shot_card(ps, 0).level, 0);
  EXPECT_EQ(dice::get_hand_bonus(dice::shot_card(ps, 0).row, dice::shot_card(ps, 0).level, 1000), 0);
}

TEST(HandKinds, ShotFindsItsKindByTheShownName) {
  const std::vector<std::string> names = {"ONE-PAIR",   "TWO-PAIR", "TRIPS",         "STRAIGHT",
                                          "FULL HOUSE", "QUADS",    "FIVE OF A KIND"};
  EXPECT_EQ(dice::hand_kind_by_name("ONE-PAIR", names), 1);
  EXPECT_EQ(dice::hand_kind_by_name("FULL HOUSE", names), dice::kFullHouse);
  EXPECT_EQ(dice::hand_kind_by_name("FIVE OF A KIND", names), 7);
  EXPECT_EQ(dice::hand_kind_by_name("원 페어", names), 0);  // stale after a language change
}

TEST(HandCards, BonusCostAndShownBonus) {
  EXPECT_EQ(dice::get_hand_bonus(1, 0, 100), 0);
  EXPECT_EQ(dice::get_hand_bonus(1, -2, 100), 0);
  EXPECT_NEAR(dice::get_hand_bonus(1, 2, 100), 2 * 0.1 + 100 * 2 * 0.05, 1e-12);
  EXPECT_NEAR(dice::get_hand_bonus(5, 3, 40), 3 * 1.5 + 40 * 3 * 0.3, 1e-12);

  struct CostCase {
    int row;
    double level, cost;
  };
  const CostCase costs[] = {{1, 1, 13}, {1, 0, 10}, {2, 2, 33}, {7, 1, 650}, {5, 3, 329}};
  for (const auto& c : costs)
    EXPECT_EQ(dice::get_hand_cost(c.row, c.level), c.cost) << c.row << "/" << c.level;

  struct ShowCase {
    int row;
    double level;
    const char* lan;
    const char* text;
  };
  const ShowCase shown[] = {
      {1, 0, "en", "+0%"},   {1, 1, "en", "+5.0%"},   {4, 3, "en", "+60.0%"},
      {2, 1, "en", "+8.0%"}, {3, 1, "ko", "+12.0%"},  {7, 9, "en", "+900.0%"},
      {7, 10, "en", "+1K%"}, {7, 10, "ko", "+1000%"}, {7, 100, "ko", "+1만%"},
  };
  for (const auto& s : shown)
    EXPECT_EQ(dice::get_hand_ui_display(s.row, s.level, ui::NumberStyle{s.lan}), s.text)
        << s.row << "/" << s.level << s.lan;
}

}  // namespace
