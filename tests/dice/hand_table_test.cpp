// The hand table: where swipes settle, and a close press that ends elsewhere.
#include "dice/hand_table.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "support/game_run.h"

namespace {

TEST(HandTable, SwipesSettleOnAPage) {
  struct Case {
    double start, now, settle;
  };
  const Case cases[] = {
      {0, 50, 0},       // 50 units or less springs back
      {0, 51, 500},     // 51 moves one page
      {500, 449, 0},    // back from page 1
      {500, 550, 500},  // further than the last page stays on it
      {0, -80, 0},      // before the first page stays on it
      {0, 1300, 500},   // one page at the most
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::SwipePageSnap(c.start, c.now, 2), c.settle) << c.start << " " << c.now;
}

using testing_support::touch;

TEST(HandTable, ClosesOnlyOnAReleaseOverItsButton) {
  testing_support::RunSetup setup;
  setup.save = false;
  setup.seed = 1;
  testing_support::GameRun run(setup);
  ASSERT_TRUE(run.started) << run.error;
  harness::Harness& h = *run.harness;
  core::Game& g = h.game();
  dice::OpenHandTable(g);
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  h.queued_input = {touch(true, true, false, w2, h2 + 470), touch(false, true, false, w2, h2 + 200),
                    touch(false, false, true, w2, h2 + 470)};
  for (int i = 0; i < 3; ++i) h.step();
  EXPECT_TRUE(g.reg.exists(core::TypeId::HandTablePopup));  // the finger left the button on the way
  h.queued_input = {touch(true, true, false, w2, h2 + 470), touch(false, false, true, w2, h2 + 470)};
  for (int i = 0; i < 2; ++i) h.step();
  EXPECT_FALSE(g.reg.exists(core::TypeId::HandTablePopup));
  EXPECT_EQ(h.audio().count("snd_ui_click"), 1);
}

}  // namespace
