// A fixture for the play screen's scenario tests: a game started on a prepared save, past the title.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/game_run.h"

namespace testing_support {

// Starts the game on a prepared save, taps past the title and runs until play has begun.
class PlayScreenTest : public ::testing::Test {
 protected:
  // Use as ASSERT_NO_FATAL_FAILURE(enter_play(keys)).
  void enter_play(const SaveKeys& keys) {
    RunSetup setup;
    setup.keys = keys;
    setup.seed = 1;
    session = std::make_unique<GameRun>(setup);
    h = session->harness.get();
    ASSERT_TRUE(session->started) << session->error;
    session->tap(g().screen_w / 2, g().screen_h * 0.8);
    for (int i = 0; i < 300 && !(g().play_screen != nullptr && g().play_screen->table.start); ++i) h->step();
    ASSERT_NE(g().play_screen, nullptr);
  }
  core::Game& g() { return h->game(); }
  screens::PlayScreen& p() { return *g().play_screen; }
  // A press and a release on the next two frames.
  void tap(double x, double y) { session->tap(x, y); }

  std::unique_ptr<GameRun> session;
  harness::Harness* h = nullptr;
};

}  // namespace testing_support
