// A headless game for the engine's tests: an optional prepared save, input pushed frame by frame, helpers to
// reach the play screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/save_file.h"
#include "dice/player.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "support/play_session.h"

namespace engine_test {

using SaveKeys = testing_support::SaveKeys;

struct RunSetup {
  SaveKeys keys;     // written over the defaults of a new save; no file at all when empty and !save
  bool save = true;  // write a save file (with the introduction done) before the start
  int display_w = 1080, display_h = 2340;
  unsigned long long seed = 7;
  std::string clock = "2026-12-23T10:00:00";
  std::string locale;
  std::string script;
};

class EngineRun {
 public:
  explicit EngineRun(RunSetup s = {}) : save_(s.keys, s.save) {
    folder = save_.path;
    game::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder;
    o.seed = s.seed;
    o.clock = s.clock;
    o.locale = s.locale;
    o.display_w = s.display_w;
    o.display_h = s.display_h;
    o.input_script = s.script;
    harness = std::make_unique<game::Harness>(o);
    started = harness->start(&error);
  }
  ~EngineRun() { harness.reset(); }

  core::Game& g() { return harness->game(); }
  dice::Player* p() { return g().player; }
  platform::headless::RecordingAudio& audio() { return harness->audio(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->step();
  }
  void run_one(const platform::InputFrame& f) { testing_support::run_with(*harness, f); }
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
  void back() {
    platform::InputFrame f;
    f.back = true;
    run_one(f);
  }
  void paused_frame() {
    platform::InputFrame f;
    f.paused = true;
    run_one(f);
  }
  // Taps the title's start area and runs until the title has faded out and the floor has begun.
  bool to_play() {
    tap(g().gui_ww / 2, g().gui_hh * 0.8);
    for (int i = 0; i < 200; ++i) {
      if (p() != nullptr && p()->start) return true;
      frames(1);
    }
    return false;
  }
  // Reads the save file as the next start of the game would.
  core::SaveValue saved(const std::string& key) {
    platform::headless::FolderFiles files(folder);
    platform::headless::CapturingLog log;
    core::SaveFile save(files, log);
    save.read_file("usersave");
    return save.read_key(key);
  }

  testing_support::SaveFolder save_;
  std::string folder;
  std::unique_ptr<game::Harness> harness;
  bool started = false;
  std::string error;
};

}  // namespace engine_test
