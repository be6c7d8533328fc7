// How every suite starts a headless game: a scratch folder, a save prepared from a few keys, the harness's
// options, and touches pushed frame by frame. The suites' own fixtures build on GameRun.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save_schema.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "screens/play_screen.h"
#include "support/scratch_folder.h"

namespace testing_support {

using SaveKeys = std::vector<std::pair<std::string, core::SaveValue>>;

// A scratch folder that, with `write`, holds a save of the given keys over a new game's defaults, with the
// introduction done and today's attendance claimed, so play starts at once.
class SaveFolder : public ScratchFolder {
 public:
  explicit SaveFolder(const SaveKeys& keys, bool write = true) : ScratchFolder("shadowroll-play") {
    EXPECT_TRUE(made) << "no scratch folder";
    if (!write || !made) return;
    platform::posix::FolderFiles files(path);
    platform::headless::CapturingLog log;
    core::SaveFile save(files, log);
    save.write_key("tutorial", true);
    save.write_key("attend_claimed", true);
    for (const auto& [name, value] : keys) EXPECT_TRUE(save.write_key(name, value)) << name;
    save.choose_mode(2);
    EXPECT_TRUE(save.write_file("usersave"));
  }
};

inline platform::InputFrame touch(bool pressed, bool held, bool released, double x, double y) {
  return platform::FingerFrame(pressed, held, released, x, y);
}

// Runs one frame of the harness with the given input.
inline void run_with(harness::Harness& h, const platform::InputFrame& f) {
  h.queued_input.push_back(f);
  h.step();
}

// How a GameRun starts.
struct RunSetup {
  SaveKeys keys;     // written over the defaults of a new save; no file at all when empty and !save
  bool save = true;  // write a save file (with the introduction done) before the start
  int display_w = 1080, display_h = 2340;
  unsigned long long seed = 7;
  std::string clock = "2026-12-23T10:00:00";
  std::string locale;
  std::string script;               // an input script's text, played from the first frame
  bool dev_mode = false;            // the developer flag (the options' erase control)
  long long frames = 600;           // how many frames the harness's run() plays
  bool draw_unshot_frames = false;  // draw every frame (the battery saver's frames left out), not only shots
  // Called on the harness before it starts, to set the fake device (insets, a vibrator) as a test needs.
  std::function<void(harness::Harness&)> before_start;
};

// The harness's options for a run in `folder` as `setup` asks.
inline harness::HarnessOptions harness_options(const RunSetup& setup, const std::string& folder) {
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder;
  o.seed = setup.seed;
  o.clock = setup.clock;
  o.locale = setup.locale;
  o.display_w = setup.display_w;
  o.display_h = setup.display_h;
  o.input_script = setup.script;
  o.dev_mode = setup.dev_mode;
  o.frames = setup.frames;
  o.draw_unshot_frames = setup.draw_unshot_frames;
  return o;
}

// A headless game on a prepared save in its own scratch folder, started at construction (`started`, and
// `error` when it did not).
class GameRun {
 public:
  explicit GameRun(RunSetup setup = {}) : save_(setup.keys, setup.save) {
    folder = save_.path;
    harness = std::make_unique<harness::Harness>(harness_options(setup, folder));
    if (setup.before_start) setup.before_start(*harness);
    started = harness->start(&error);
  }
  virtual ~GameRun() { harness.reset(); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  core::Game& g() { return harness->game(); }
  screens::PlayScreen* p() { return g().play_screen; }
  platform::headless::RecordingAudio& audio() { return harness->audio(); }
  double w2() { return g().screen_w / 2; }
  double h2() { return g().screen_h / 2; }
  double h3() { return g().screen_h / 3; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->step();
  }
  void run_one(const platform::InputFrame& f) { run_with(*harness, f); }
  void down(double x, double y) { run_one(touch(true, true, false, x, y)); }
  void move(double x, double y) { run_one(touch(false, true, false, x, y)); }
  void up(double x, double y) { run_one(touch(false, false, true, x, y)); }
  // A press and a release on the next two frames.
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
  bool to_play(int most_frames = 200) {
    tap(w2(), g().screen_h * 0.8);
    for (int i = 0; i < most_frames; ++i) {
      if (p() != nullptr && p()->table.start) return true;
      frames(1);
    }
    return p() != nullptr && p()->table.start;
  }
  // The save file as the next start of the game would read it.
  std::unique_ptr<core::SaveFile> saved_file() {
    auto f = std::make_unique<core::SaveFile>(files_, log_);
    f->read_file("usersave");
    return f;
  }
  core::SaveValue saved(const std::string& key) { return saved_file()->read_key(key); }

  SaveFolder save_;
  std::string folder;
  std::unique_ptr<harness::Harness> harness;
  bool started = false;
  std::string error;

 private:
  platform::posix::FolderFiles files_{save_.path};
  platform::headless::CapturingLog log_;
};

}  // namespace testing_support
