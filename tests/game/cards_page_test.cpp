// The hand-card page: a tap upgrades on release, a drag does not, a hold repeats and adds nothing on release,
// and the straight and full house keep their pairing with cards 5 and 4.
#include "screens/cards_page.h"

#include <gtest/gtest.h>

#include "dice/hand.h"
#include "dice/home_fixture.h"
#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/play_session.h"
#include "support/recording_canvas.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class CardsPage : public testing_support::PlayScreenTest {
 protected:
  void start(double gems) {
    ASSERT_NO_FATAL_FAILURE(enter_play(testing_support::SaveKeys{{"gem", gems}}));
    tap(g().screen_w / 2 - 120, g().screen_h - 80);
    tap(g().screen_w / 2, g().screen_h - 950 + 40);
    ASSERT_EQ(g().play_screen->upgrade.page, screens::UpgradePage::Cards);
  }
  // The cost area of card 1 with the row at its start.
  double cost_x() { return g().screen_w / 2 - 180; }
  double cost_y() { return g().screen_h - 950 + 420 + 120; }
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
  EXPECT_EQ(screens::card_hand_kind(4), dice::kFullHouse);
  EXPECT_EQ(screens::card_hand_kind(5), dice::kStraight);
  for (int card = 1; card <= 7; ++card) EXPECT_EQ(dice::hand_card_row(screens::card_hand_kind(card)), card);
}

}  // namespace

// At rest the row starts with card 1 180 left of the centre on a phone (the cards beyond scroll in from the
// right edge); a tablet shows as many whole cards as fit, centred, none cut by an edge.
TEST(CardRow, ATabletShowsWholeCardsCentredAndAPhoneStartsLeftOfTheCentre) {
  struct Case {
    int w, h;
    size_t whole_cards;  // at least this many shown whole
  };
  const Case cases[] = {{1080, 2340, 2}, {1080, 1920, 2}, {1440, 3200, 2}, {1536, 2048, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    testing_support::HomeRun r({}, c.w, c.h);
    ASSERT_TRUE(r.started);
    core::Game& g = r.g();
    testing_support::RecordingCanvas rc(g);
    screens::DrawCardsPage(g, *r.p(), rc);
    const auto cards = rc.sprites(g.sprite("spr_up_card"));
    ASSERT_GE(cards.size(), c.whole_cards);
    const double w2 = g.screen_w / 2;
    if (c.whole_cards == 2) {
      EXPECT_DOUBLE_EQ(cards[0]->x, w2 - 180);
      continue;
    }
    // Card art is 240 wide: every card on the screen is whole, and the row's two margins nearly equal.
    double left = g.screen_w, right = 0;
    size_t shown = 0;
    for (const auto* k : cards) {
      if (k->x - 120 >= g.screen_w) continue;
      ++shown;
      EXPECT_GE(k->x - 120, 0);
      EXPECT_LE(k->x + 120, g.screen_w);
      left = std::min(left, k->x - 120);
      right = std::max(right, k->x + 120);
    }
    EXPECT_GE(shown, c.whole_cards);
    EXPECT_NEAR(left, g.screen_w - right, 20);
  }
}
