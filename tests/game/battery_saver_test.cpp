// The battery saver draws every second frame and changes nothing else: a run plays to the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "harness/harness.h"
#include "support/game_run.h"

namespace {

struct PlayedRun {
  nlohmann::ordered_json dump;
  long long drawn = 0;
};

// A new player's first minutes (the recorded run of the first floors: the introduction declined, dice
// dragged, an attack, auto-play), every frame drawn but for those the battery saver leaves out.
PlayedRun play(bool battery) {
  std::ifstream script_file(std::string(SHADOWROLL_SOURCE_DIR) + "/tests/fixtures/runs/first_floors.txt");
  std::stringstream script;
  script << script_file.rdbuf();
  testing_support::RunSetup setup;
  setup.keys = {{"battery_saver", battery}};
  setup.seed = 11;
  setup.frames = 1800;
  setup.script = script.str();
  setup.draw_unshot_frames = true;
  testing_support::GameRun run(setup);
  EXPECT_TRUE(run.started) << run.error;
  harness::Harness& h = *run.harness;
  h.run();
  PlayedRun r{nlohmann::ordered_json::parse(h.dump()), h.drawn_frames()};
  EXPECT_EQ(r.dump["save"]["battery_saver"], battery);
  r.dump["save"].erase("battery_saver");
  r.dump["stats"].erase("battery_saver");
  return r;
}

TEST(BatterySaver, DrawsHalfTheFramesAndPlaysToTheSameState) {
  const PlayedRun every = play(false);
  // The run holds play: an attack's gold and the floors it climbed.
  EXPECT_GT(every.dump["stats"]["coin"].get<double>(), 0);
  EXPECT_EQ(every.drawn, 1800);
  const PlayedRun saver = play(true);
  EXPECT_EQ(saver.drawn, 900);
  EXPECT_EQ(saver.dump.dump(), every.dump.dump());
}

}  // namespace
