// A headless run of the play screen from a prepared save, driven by touches pushed frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/save_schema.h"
#include "dice/pools.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "screens/play_screen.h"
#include "support/game_run.h"

namespace testing_support {

class HomeRun : public GameRun {
 public:
  // Writes the keys (over the defaults, with the introduction already done) as the save file of a fresh
  // folder, then starts the game, taps the title and runs until the floor has begun and the pools are ready.
  explicit HomeRun(const SaveKeys& keys, int display_w = 1080, int display_h = 2340,
                   unsigned long long seed = 7)
      : GameRun(setup_for(keys, display_w, display_h, seed)) {
    if (!started) return;
    frames(2);
    tap(w2(), g().screen_h * 0.8);
    for (int i = 0; i < 400 && !(p() != nullptr && p()->table.start && all_ready()); ++i) frames(1);
  }

  // Centre of pool n's box.
  double pool_x(int n) { return w2() + (n - 1) % 4 * 149 - 298 + 69.5; }
  double pool_y(int n) { return h2() + (n <= 4 ? -165 : 1) + 78; }
  double slot_y() { return 2 * h3() + 80; }
  // Centre of a button under the slots: reroll while the slots are empty, then reroll left and discard right.
  double buttons_y() { return 2.5 * h3() - 27; }

  bool all_ready() {
    for (int n = 1; n <= dice::kPools; ++n)
      if (p()->table.pool_open(g(), n) && p()->table.dice[n] != dice::kPoolReady) return false;
    return true;
  }

  // Picks the die of pool n and lets it go at (x, y), with a few frames of dragging in between.
  void drag_pool(int n, double x, double y) {
    down(pool_x(n), pool_y(n));
    move((pool_x(n) + x) / 2, (pool_y(n) + y) / 2);
    move(x, y);
    up(x, y);
  }
  void drop_in_slots(int n) { drag_pool(n, w2(), slot_y()); }
  // Sets a ready pool's die by hand, so a scenario knows the values it plays with.
  void set_pool(int n, int value) {
    p()->table.dice[n] = dice::kPoolReady;
    p()->table.dice_draw[n] = value;
    p()->table.dice_sprite[n] = dice::GetDiceSprite(p()->table, value);
  }

 private:
  static RunSetup setup_for(const SaveKeys& keys, int display_w, int display_h, unsigned long long seed) {
    RunSetup s;
    s.keys = keys;
    s.display_w = display_w;
    s.display_h = display_h;
    s.seed = seed;
    return s;
  }
};

}  // namespace testing_support
