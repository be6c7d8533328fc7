// The state dump's shape, runs that repeat byte for byte, and the recorded runs of tests/fixtures/runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/save_schema.h"
#include "engine_run.h"

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;

const char* kTapToPlay =
    "# tap the title, then drag the first pools' dice into the slots\n"
    "2 down 346 1200\n3 up\n"
    "200 down 118 664\n204 move 346 1081\n208 up\n"
    "230 down 267 664\n234 move 346 1081\n238 up\n";

std::string dump_of(const harness::HarnessOptions& o) {
  harness::Harness h(o);
  std::string error;
  EXPECT_TRUE(h.start(&error)) << error;
  h.run();
  return h.dump();
}

harness::HarnessOptions options(unsigned long long seed, long long frames) {
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.seed = seed;
  o.frames = frames;
  o.input_script = kTapToPlay;
  return o;
}

TEST(StateDump, ShapeInTheTitleRoomAndInPlay) {
  EngineRun r;
  ASSERT_TRUE(r.started) << r.error;
  r.frames(1);
  auto title = nlohmann::ordered_json::parse(r.harness->dump());
  std::vector<std::string> keys;
  for (auto it = title.begin(); it != title.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, std::vector<std::string>({"frame", "room", "gui", "save", "stats", "player", "tutorial",
                                            "instances", "objects", "sounds", "vibrations"}));
  EXPECT_EQ(title["frame"], 1);
  EXPECT_EQ(title["room"], "title");
  EXPECT_EQ(title["save"].size(), 73u);
  EXPECT_EQ(title["save"].size(), core::save_schema().size());
  EXPECT_TRUE(title["save"]["coin"].is_string());  // the gold is kept as text
  EXPECT_TRUE(title["save"]["tutorial"].is_boolean());
  EXPECT_TRUE(title["stats"]["coin"].is_number());
  EXPECT_TRUE(title["stats"].contains("real_stage"));
  EXPECT_TRUE(title["player"].is_null());
  EXPECT_TRUE(title["tutorial"].is_null());
  EXPECT_EQ(title["instances"]["Title"], 1);
  EXPECT_EQ(title["objects"]["Title"].size(), 1u);
  EXPECT_EQ(title["gui"][0], r.g().screen_w);
  EXPECT_EQ(title["sounds"]["mus_title"], 1);

  ASSERT_TRUE(r.to_play());
  r.frames(30);
  auto play = nlohmann::json::parse(r.harness->dump());
  EXPECT_EQ(play["room"], "play");
  const auto& p = play["player"];
  ASSERT_TRUE(p.is_object());
  for (int n = 1; n <= 8; ++n) {
    const std::string k = "dice_" + std::to_string(n);
    for (const char* part : {"", "_draw", "_sprite", "_anim", "_a", "_cooltime"})
      EXPECT_TRUE(p.contains(k + part)) << k + part;
    EXPECT_TRUE(p.contains("button_dice_" + std::to_string(n)));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p["c_bottom_" + std::to_string(i)].size(), 3u);
  EXPECT_EQ(p["bottom_state"], 2);
  EXPECT_EQ(p["bullet_pool"], 100);
  // Idle shots wait in the pool and are not counted; the registry still holds all of them.
  EXPECT_FALSE(play["instances"].contains("PBulletGui"));
  EXPECT_EQ(r.g().reg.count(core::TypeId::Shot), 100);
  EXPECT_EQ(play["instances"]["Player"], 1);
  EXPECT_EQ(play["instances"]["PlayerCharacter"], 1);
  EXPECT_TRUE(play["sounds"].contains("snd_start"));
  EXPECT_TRUE(play["vibrations"].contains("0"));  // the title tap's light vibration
}

TEST(StateDump, SameSeedClockAndScriptGiveTheSameBytesAndAnotherSeedDoesNot) {
  const std::string a = dump_of(options(5, 700));
  const std::string b = dump_of(options(5, 700));
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("\"room\": \"play\""), std::string::npos);
  const std::string c = dump_of(options(6, 700));
  EXPECT_NE(a, c);
  auto other = options(5, 700);
  other.display_w = 1080;
  other.display_h = 1920;
  EXPECT_NE(a, dump_of(other));
}

// A recorded run: NAME.txt is the input script, its "# args:" line the command line it was recorded with, and
// NAME.json the dump the game wrote at its end (scripts/record-run NAME writes it anew).
bool load_args(const std::string& script, harness::HarnessOptions& o, std::string& error) {
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# args:", 0) != 0) continue;
    std::istringstream words(line.substr(7));
    std::string flag, value;
    while (words >> flag) {
      if (flag == "--headless") continue;
      if (!(words >> value)) {
        error = flag + " without a value";
        return false;
      }
      if (flag == "--seed") {
        o.seed = std::stoull(value);
      } else if (flag == "--clock") {
        o.clock = value;
      } else if (flag == "--frames") {
        o.frames = std::stoll(value);
      } else if (flag == "--locale") {
        o.locale = value;
      } else if (flag == "--display") {
        if (std::sscanf(value.c_str(), "%dx%d", &o.display_w, &o.display_h) != 2) error = "bad " + value;
      } else {
        error = "flag " + flag + " is not replayed";
      }
      if (!error.empty()) return false;
    }
    return true;
  }
  error = "no # args: line";
  return false;
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RecordedRuns, EachReplaysToItsExpectedDump) {
  const std::filesystem::path dir = std::filesystem::path(SHADOWROLL_SOURCE_DIR) / "tests/fixtures/runs";
  int runs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++runs;
    harness::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.input_script = read(entry.path());
    std::string error;
    ASSERT_TRUE(load_args(o.input_script, o, error)) << error;
    EXPECT_LE(o.frames, 2000);
    const std::filesystem::path expected = dir / (name + ".json");
    ASSERT_TRUE(std::filesystem::exists(expected)) << "record it with scripts/record-run " << name;
    const std::string got = dump_of(o);
    const std::string want = read(expected);
    if (got == want) continue;
    // Name the first members that differ, so the change of behaviour is easy to find.
    auto g = nlohmann::json::parse(got), w = nlohmann::json::parse(want, nullptr, false);
    ASSERT_FALSE(w.is_discarded());
    const auto diff = nlohmann::json::diff(w, g);
    std::string shown;
    for (size_t i = 0; i < diff.size() && i < 12; ++i) shown += diff[i].dump() + "\n";
    ADD_FAILURE() << name << " no longer replays to its recorded dump (" << diff.size()
                  << " changes; if intended, run scripts/record-run " << name << "):\n"
                  << shown;
  }
  EXPECT_GT(runs, 0) << "no recorded runs in " << dir;
}

}  // namespace
