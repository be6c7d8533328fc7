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

#include "core/save_file.h"
#include "dice/player.h"
#include "dice/pools.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "support/play_session.h"

namespace testing_support {

class HomeRun {
 public:
  // Writes the keys (over the defaults, with the introduction already done) as the save file of a fresh
  // folder, then starts the game, taps the title and runs until the floor has begun and the pools are ready.
  explicit HomeRun(const SaveKeys& keys, int display_w = 1080, int display_h = 2340,
                   unsigned long long seed = 7)
      : save_(keys) {
    folder = save_.path;
    game::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder;
    o.seed = seed;
    o.display_w = display_w;
    o.display_h = display_h;
    harness = std::make_unique<game::Harness>(o);
    started = harness->start(nullptr);
    if (!started) return;
    frames(2);
    tap(w2(), g().gui_hh * 0.8);
    for (int i = 0; i < 400 && !(p() != nullptr && p()->start && all_ready()); ++i) frames(1);
  }
  ~HomeRun() { harness.reset(); }

  core::Game& g() { return harness->game(); }
  dice::Player* p() { return g().player; }
  platform::headless::RecordingAudio& audio() { return harness->audio(); }
  double w2() { return g().gui_ww / 2; }
  double h2() { return g().gui_hh / 2; }
  double h3() { return g().gui_hh / 3; }

  // Centre of pool n's box.
  double pool_x(int n) { return w2() + (n - 1) % 4 * 149 - 298 + 69.5; }
  double pool_y(int n) { return h2() + (n <= 4 ? -165 : 1) + 78; }
  double slot_y() { return 2 * h3() + 80; }
  // Centre of a button under the slots: reroll while the slots are empty, then reroll left and discard right.
  double buttons_y() { return 2.5 * h3() - 27; }

  bool all_ready() {
    for (int n = 1; n <= dice::kPools; ++n)
      if (p()->pool_open(g(), n) && p()->dice[n] != dice::kPoolReady) return false;
    return true;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->step();
  }
  static platform::InputFrame touch(bool pressed, bool held, bool released, double x, double y) {
    return testing_support::touch(pressed, held, released, x, y);
  }
  void down(double x, double y) { run_one(touch(true, true, false, x, y)); }
  void move(double x, double y) { run_one(touch(false, true, false, x, y)); }
  void up(double x, double y) { run_one(touch(false, false, true, x, y)); }
  void tap(double x, double y) {
    down(x, y);
    up(x, y);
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
    p()->dice[n] = dice::kPoolReady;
    p()->dice_draw[n] = value;
    p()->dice_sprite[n] = dice::GetDiceSprite(*p(), value);
  }

  SaveFolder save_;
  std::string folder;
  std::unique_ptr<game::Harness> harness;
  bool started = false;

 private:
  void run_one(const platform::InputFrame& f) { run_with(*harness, f); }
};

}  // namespace testing_support
