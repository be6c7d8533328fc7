// The review prompt: the fight stands still while it is open and goes on from where it stood when it closes.
#include "screens/review_prompt.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class ReviewPrompt : public testing_support::PlayScreenTest {};

TEST_F(ReviewPrompt, FreezesTheFightAndAYesKeepsItOpenOnTheThanks) {
  ASSERT_NO_FATAL_FAILURE(enter_play({}));
  harness::Harness& run = *h;
  core::Game& gm = g();

  gm.dice_table->multiplier = 3;  // three shots in flight
  for (int i = 0; i < 3; ++i) gm.dice_table->launch_shot(gm, *gm.dice_table);
  const double speed = gm.ps.gamespd;
  screens::OpenReviewPrompt(gm);
  EXPECT_EQ(gm.ps.gamespd, 0);
  EXPECT_EQ(gm.reg.count_active(core::TypeId::Shot), 0);

  const double w2 = gm.screen_w / 2, h2 = gm.screen_h / 2;
  run_with(run, touch(true, true, false, w2 + 130, h2 + 150));
  run_with(run, touch(false, false, true, w2 + 130, h2 + 150));
  auto* prompt = gm.reg.first<screens::RequestReview>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->state, 1);
  EXPECT_EQ(run.device().review_requests, 1);
  EXPECT_EQ(run.audio().count("snd_ui_click"), 0);  // the yes makes no sound

  run_with(run, touch(true, true, false, w2, h2 + 150));  // RESUME
  run_with(run, touch(false, false, true, w2, h2 + 150));
  EXPECT_FALSE(gm.reg.exists(core::TypeId::RequestReview));
  EXPECT_EQ(gm.ps.gamespd, speed);
  EXPECT_EQ(gm.reg.count_active(core::TypeId::Shot), 3);  // the pool's resting shots stay asleep
}

}  // namespace
