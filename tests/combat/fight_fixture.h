// A headless run of the play screen from a prepared save, for the fight: enemies placed by hand, attacks
// launched directly, and the random generator steered where a scenario needs one outcome of a draw.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/character.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "core/save_schema.h"
#include "dice/slots.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "screens/play_screen.h"
#include "support/game_run.h"

namespace fight_test {

using SaveKeys = testing_support::SaveKeys;

// The fight's own view of the one way every suite starts a game: p() is the controller itself.
class Fight : public testing_support::GameRun {
 public:
  // Writes the keys (over the defaults, with the introduction done) as the save of a fresh folder, starts
  // the game, taps the title and runs until the floor has begun.
  explicit Fight(const SaveKeys& keys = {}, unsigned long long seed = 7, int display_w = 1080,
                 int display_h = 2340)
      : GameRun(setup_for(keys, seed, display_w, display_h)) {
    if (!started) return;
    frames(2);
    tap(g().screen_w / 2, g().screen_h * 0.8);
    for (int i = 0; i < 400 && !(g().play_screen != nullptr && g().play_screen->table.start); ++i) frames(1);
    started = g().play_screen != nullptr && g().play_screen->table.start;
  }

  screens::PlayScreen& p() { return *g().play_screen; }
  core::PlayerStats& ps() { return g().ps; }
  combat::PlayerCharacter& fighter() { return *g().reg.first<combat::PlayerCharacter>(); }

  // The spawner stops and every enemy leaves without drops; place at least one enemy before the next
  // frame, or the empty field clears the floor.
  void quiet() {
    p().table.stage_enemy = 0;
    const std::vector<core::Instance*> all = g().reg.of_category(core::kEnemyParent);
    for (core::Instance* e : all) g().reg.discard(e);
  }
  // An enemy standing still at x with plenty of health and no leader. The fighter's box ends at 2305 and an
  // ordinary enemy's starts 75 left of its x, so the gap between them is x - 2380.
  combat::Enemy* place(double x, bool boss = false, double y = 2140) {
    auto* e = g().reg.create<combat::Enemy>(g(), x, y, boss);
    e->spd = 0;
    e->hp = e->hp_max = 1e12;
    e->alpha = 1;
    e->my_leader = {};
    return e;
  }
  // Puts the values in the slots and reads the hand, as dragging them in would.
  void slots(std::vector<int> values) {
    p().table.dice_slot_array = std::move(values);
    p().table.slot_empty = p().table.dice_slot_array.empty();
    dice::HandRefresh(g(), p().table);
  }
  int active_shots() { return g().reg.count_active(core::TypeId::Shot); }
  int shot_objects() { return g().reg.count(core::TypeId::Shot); }

  // The save file as the next start of the game would read it.
  std::unique_ptr<core::SaveFile> saved() { return saved_file(); }

  // Discards draws of the game's generator until the real drawn from [lo, hi) after `skip` other draws
  // satisfies `want`.
  template <typename F>
  void steer_real(double lo, double hi, F want, int skip = 0) {
    core::Random& r = *g().svc.rng;
    for (int i = 0; i < 100000; ++i) {
      core::Random probe = r;
      for (int k = 0; k < skip; ++k) probe.next_u64();
      if (want(probe.random_range(lo, hi))) return;
      r.next_u64();
    }
    ADD_FAILURE() << "no draw found";
  }
  template <typename F>
  void steer_int(int lo, int hi, F want) {
    core::Random& r = *g().svc.rng;
    for (int i = 0; i < 100000; ++i) {
      core::Random probe = r;
      if (want(probe.irandom_range(lo, hi))) return;
      r.next_u64();
    }
    ADD_FAILURE() << "no draw found";
  }

 private:
  static testing_support::RunSetup setup_for(const SaveKeys& keys, unsigned long long seed, int display_w,
                                             int display_h) {
    testing_support::RunSetup s;
    s.keys = keys;
    s.seed = seed;
    s.display_w = display_w;
    s.display_h = display_h;
    return s;
  }
};

}  // namespace fight_test
