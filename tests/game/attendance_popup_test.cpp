// The attendance pop-up: opening checks the day, the claim pays once and shows the gain, then it is gone.
#include "game/attendance_popup.h"

#include <gtest/gtest.h>

#include "dice/player.h"
#include "game/harness.h"
#include "game/popups.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

TEST(AttendancePopup, OpeningOnANewDayMovesTheBoardAndTheClaimPaysOnce) {
  testing_support::SaveFolder folder(
      {{"attend_num", 3.0}, {"attend_last_date", 1.0}, {"attend_claimed", true}});
  game::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder.path;
  game::Harness h(o);
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();
  // Into the play room first: the board opens over the play screen.
  run_with(h, touch(true, true, false, g.gui_ww / 2, g.gui_hh * 0.8));
  run_with(h, touch(false, false, true, g.gui_ww / 2, g.gui_hh * 0.8));
  for (int i = 0; i < 300 && !(g.player != nullptr && g.player->start); ++i) h.step();
  ASSERT_NE(g.player, nullptr);
  EXPECT_EQ(g.ps.attend_num, 4);  // the start already moved it on
  g.ps.attend_last_date = 1;      // as if the game had run past midnight
  game::OpenAttendPopup(g);
  EXPECT_EQ(g.ps.attend_num, 5);
  EXPECT_FALSE(g.ps.attend_claimed);

  const double w2 = g.gui_ww / 2, h2 = g.gui_hh / 2;
  const double gems = g.ps.gem;
  for (int i = 0; i < 2; ++i) {
    run_with(h, touch(true, true, false, w2, h2 + 430));
    run_with(h, touch(false, false, true, w2, h2 + 430));
  }
  EXPECT_EQ(g.ps.gem, gems + 3000);  // day 5, once
  EXPECT_TRUE(g.ps.attend_claimed);
  EXPECT_EQ(h.audio().count("snd_confirm"), 1);
  EXPECT_TRUE(g.reg.exists(core::TypeId::GemShowEnd));
  game::OpenAttendPopup(g);  // a second opening the same day changes nothing
  EXPECT_EQ(g.reg.count(core::TypeId::PopupAttend), 1);
  EXPECT_EQ(g.ps.attend_num, 5);

  run_with(h, touch(true, true, false, w2, h2 + 540));
  run_with(h, touch(false, false, true, w2, h2 + 540));
  EXPECT_FALSE(g.reg.exists(core::TypeId::PopupAttend));
}

}  // namespace
