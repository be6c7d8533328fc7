// What headless scenario tests share: a temporary save folder prepared from a few keys, and touches by frame.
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

namespace testing_support {

using SaveKeys = std::vector<std::pair<std::string, core::SaveValue>>;

// A fresh folder, removed with this object. With `write`, it holds a save of the given keys over a new game's
// defaults, with the introduction done and today's attendance claimed, so play starts at once.
class SaveFolder {
 public:
  explicit SaveFolder(const SaveKeys& keys, bool write = true) {
    char tmpl[] = "/tmp/shadowroll-play-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    path = dir != nullptr ? dir : "/tmp";
    if (!write) return;
    platform::headless::FolderFiles files(path);
    platform::headless::CapturingLog log;
    core::SaveFile save(files, log);
    save.write_key("tutorial", true);
    save.write_key("attend_claimed", true);
    for (const auto& [name, value] : keys) EXPECT_TRUE(save.write_key(name, value)) << name;
    save.choose_mode(2);
    EXPECT_TRUE(save.write_file("usersave"));
  }
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  std::string path;
};

inline platform::InputFrame touch(bool pressed, bool held, bool released, double x, double y) {
  platform::InputFrame f;
  f.pressed = pressed;
  f.held = held;
  f.released = released;
  f.x = x;
  f.y = y;
  return f;
}

// Runs one frame of the harness with the given input.
inline void run_with(game::Harness& h, const platform::InputFrame& f) {
  h.queued_input.push_back(f);
  h.step();
}

// A fixture that starts the game on a prepared save, taps past the title and runs until play has begun.
class PlayScreenTest : public ::testing::Test {
 protected:
  // Use as ASSERT_NO_FATAL_FAILURE(enter_play(keys)).
  void enter_play(const SaveKeys& keys) {
    folder = std::make_unique<SaveFolder>(keys);
    game::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder->path;
    h = std::make_unique<game::Harness>(o);
    ASSERT_TRUE(h->start(nullptr));
    tap(g().gui_ww / 2, g().gui_hh * 0.8);
    for (int i = 0; i < 300 && !(g().player != nullptr && g().player->start); ++i) h->step();
    ASSERT_NE(g().player, nullptr);
  }
  core::Game& g() { return h->game(); }
  dice::Player& p() { return *g().player; }
  // A press and a release on the next two frames.
  void tap(double x, double y) {
    run_with(*h, touch(true, true, false, x, y));
    run_with(*h, touch(false, false, true, x, y));
  }
  std::unique_ptr<SaveFolder> folder;
  std::unique_ptr<game::Harness> h;
};

}  // namespace testing_support
