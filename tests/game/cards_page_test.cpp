// The hand-card page: a tap upgrades on release, a drag does not, a hold repeats and adds nothing on release,
// and the straight and full house keep their pairing with cards 5 and 4.
#include "game/cards_page.h"

#include <gtest/gtest.h>

#include "dice/hand.h"
#include "dice/player.h"
#include "game/harness.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class CardsPage : public ::testing::Test {
 protected:
  void start(double gems) {
    folder = std::make_unique<testing_support::SaveFolder>(testing_support::SaveKeys{{"gem", gems}});
    game::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder->path;
    h = std::make_unique<game::Harness>(o);
    ASSERT_TRUE(h->start(nullptr));
    tap(g().gui_ww / 2, g().gui_hh * 0.8);
    for (int i = 0; i < 300 && !(g().player != nullptr && g().player->start); ++i) h->step();
    ASSERT_NE(g().player, nullptr);
    tap(g().gui_ww / 2 - 120, g().gui_hh - 80);
    tap(g().gui_ww / 2, g().gui_hh - 950 + 40);
    ASSERT_EQ(g().player->upg_state, 1);
  }
  core::Game& g() { return h->game(); }
  void tap(double x, double y) {
    run_with(*h, touch(true, true, false, x, y));
    run_with(*h, touch(false, false, true, x, y));
  }
  // The cost area of card 1 with the row at its start.
  double cost_x() { return g().gui_ww / 2 - 180; }
  double cost_y() { return g().gui_hh - 950 + 420 + 120; }
  std::unique_ptr<testing_support::SaveFolder> folder;
  std::unique_ptr<game::Harness> h;
};

TEST_F(CardsPage, ATapUpgradesOnReleaseAndADragDoesNot) {
  start(100);
  run_with(*h, touch(true, true, false, cost_x(), cost_y()));
  EXPECT_EQ(g().ps.card_upg[1], 1);
  run_with(*h, touch(false, false, true, cost_x(), cost_y()));
  EXPECT_EQ(g().ps.card_upg[1], 2);
  EXPECT_EQ(g().ps.gem, 100 - 13);
  run_with(*h, touch(true, true, false, cost_x(), cost_y()));
  run_with(*h, touch(false, true, false, cost_x() - 10, cost_y()));  // more than 7 units in a frame
  run_with(*h, touch(false, false, true, cost_x() - 10, cost_y()));
  EXPECT_EQ(g().ps.card_upg[1], 2);
}

TEST_F(CardsPage, AHoldRepeatsFromItsTwentySecondFrameAndAddsNothingOnRelease) {
  start(1e9);
  std::vector<int> frames;
  double level = g().ps.card_upg[1];
  for (int f = 0; f < 40; ++f) {
    run_with(*h, touch(f == 0, true, false, cost_x(), cost_y()));
    if (g().ps.card_upg[1] != level) frames.push_back(f);
    level = g().ps.card_upg[1];
  }
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 21);  // the 22nd frame of the hold, counted from 0
  EXPECT_EQ(frames.size() > 1 ? frames[1] - frames[0] : 0, 14);
  const double held = g().ps.card_upg[1];
  run_with(*h, touch(false, false, true, cost_x(), cost_y()));
  EXPECT_EQ(g().ps.card_upg[1], held);
}

TEST(CardPairing, TheStraightReadsCardFiveAndTheFullHouseCardFour) {
  EXPECT_EQ(game::card_hand_kind(4), dice::kFullHouse);
  EXPECT_EQ(game::card_hand_kind(5), dice::kStraight);
  for (int card = 1; card <= 7; ++card) EXPECT_EQ(dice::hand_card_row(game::card_hand_kind(card)), card);
}

}  // namespace
