// The attendance pop-up: opening checks the day, the claim pays once and shows the gain, then it is gone.
#include "screens/attendance_popup.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class AttendancePopup : public testing_support::PlayScreenTest {};

TEST_F(AttendancePopup, OpeningOnANewDayMovesTheBoardAndTheClaimPaysOnce) {
  ASSERT_NO_FATAL_FAILURE(
      enter_play({{"attend_num", 3.0}, {"attend_last_date", 1.0}, {"attend_claimed", true}}));
  harness::Harness& run = *h;
  core::Game& gm = g();
  EXPECT_EQ(gm.ps.attend_num, 4);  // the start already moved it on
  gm.ps.attend_last_date = 1;      // as if the game had run past midnight
  screens::OpenAttendPopup(gm);
  EXPECT_EQ(gm.ps.attend_num, 5);
  EXPECT_FALSE(gm.ps.attend_claimed);

  const double w2 = gm.screen_w / 2, h2 = gm.screen_h / 2;
  const double gems = gm.ps.gem;
  for (int i = 0; i < 2; ++i) {
    run_with(run, touch(true, true, false, w2, h2 + screens::kAttendClaimY));
    run_with(run, touch(false, false, true, w2, h2 + screens::kAttendClaimY));
  }
  EXPECT_EQ(gm.ps.gem, gems + 3000);  // day 5, once
  EXPECT_TRUE(gm.ps.attend_claimed);
  EXPECT_EQ(run.audio().count("snd_confirm"), 1);
  EXPECT_TRUE(gm.reg.exists(core::TypeId::GemShowEnd));
  screens::OpenAttendPopup(gm);  // a second opening the same day changes nothing
  EXPECT_EQ(gm.reg.count(core::TypeId::PopupAttend), 1);
  EXPECT_EQ(gm.ps.attend_num, 5);

  run_with(run, touch(true, true, false, w2, h2 + screens::kAttendCloseY));
  run_with(run, touch(false, false, true, w2, h2 + screens::kAttendCloseY));
  EXPECT_FALSE(gm.reg.exists(core::TypeId::PopupAttend));
}

}  // namespace
