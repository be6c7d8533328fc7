// The review prompt: the fight stands still while it is open and goes on from where it stood when it closes.
#include "game/review_prompt.h"

#include <gtest/gtest.h>

#include "dice/player.h"
#include "game/harness.h"
#include "game/popups.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

TEST(ReviewPrompt, FreezesTheFightAndAYesKeepsItOpenOnTheThanks) {
  testing_support::SaveFolder folder({});
  game::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder.path;
  game::Harness h(o);
  ASSERT_TRUE(h.start(nullptr));
  core::Game& g = h.game();
  run_with(h, touch(true, true, false, g.gui_ww / 2, g.gui_hh * 0.8));
  run_with(h, touch(false, false, true, g.gui_ww / 2, g.gui_hh * 0.8));
  for (int i = 0; i < 300 && !(g.player != nullptr && g.player->start); ++i) h.step();
  ASSERT_NE(g.player, nullptr);

  g.player->multiplier = 3;  // three shots in flight
  for (int i = 0; i < 3; ++i) g.player->launch_shot(g, *g.player);
  const double speed = g.ps.gamespd;
  game::OpenReviewPrompt(g);
  EXPECT_EQ(g.ps.gamespd, 0);
  EXPECT_EQ(g.reg.count_active(core::TypeId::PBulletGui), 0);

  const double w2 = g.gui_ww / 2, h2 = g.gui_hh / 2;
  run_with(h, touch(true, true, false, w2 + 130, h2 + 150));
  run_with(h, touch(false, false, true, w2 + 130, h2 + 150));
  auto* prompt = g.reg.first<game::RequestReview>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->state, 1);
  EXPECT_EQ(h.device().review_requests, 1);
  EXPECT_EQ(h.audio().count("snd_ui_click"), 0);  // the yes makes no sound

  run_with(h, touch(true, true, false, w2, h2 + 150));  // RESUME
  run_with(h, touch(false, false, true, w2, h2 + 150));
  EXPECT_FALSE(g.reg.exists(core::TypeId::RequestReview));
  EXPECT_EQ(g.ps.gamespd, speed);
  EXPECT_EQ(g.reg.count_active(core::TypeId::PBulletGui), 3);  // the pool's resting shots stay asleep
}

}  // namespace
