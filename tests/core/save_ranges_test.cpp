// Every key held within its meaning when a save is loaded, with a diagnostic; and the places that turn a
// real into a whole number, which must stay defined for any real at all.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core/display_manager.h"
#include "core/save_schema.h"
#include "dice/auto_play.h"
#include "dice/home_fixture.h"
#include "game/startup.h"
#include "save_test_support.h"
#include "screens/hud.h"
#include "util/calendar.h"
#include "util/whole_number.h"

namespace {

using core::SaveFile;
using core::SaveValue;
using save_test::kSaveName;

std::string file_of(const std::string& members) {
  std::string h(
      "VAULT\0"
      "1.1.2\0",
      12);
  h += '\0';
  h.resize(64, '\0');
  return h + "{" + members + "}";
}

class SaveRangesTest : public save_test::SaveArea {};

TEST_F(SaveRangesTest, EachKeyIsHeldWithinItsMeaningWithADiagnostic) {
  struct Case {
    const char* member;  // as it stands in the file
    const char* key;
    SaveValue loaded;
    bool diagnostic;
  };
  const Case cases[] = {
      {R"("gem": -5)", "gem", 0.0, true},
      {R"("gem": 2.5)", "gem", 2.0, true},
      {R"("gem": 1e300)", "gem", 9007199254740992.0, true},
      {R"("coin": "-12")", "coin", std::string("0"), true},
      {R"("coin": "lots of gold")", "coin", std::string("0"), true},
      {R"("coin": "12 gold")", "coin", std::string("0"), true},
      {R"("coin": "inf")", "coin", std::string("0"), true},
      {R"("coin": "0x20")", "coin", std::string("0"), true},
      {R"("coin": "")", "coin", std::string("0"), true},
      {R"("coin": "12.75")", "coin", std::string("12.75"), false},
      {R"("coin": "1e999")", "coin", std::string("1e999"), false},  // held at the largest gold when read
      {R"("world": 0)", "world", 1.0, true},
      {R"("world": -1)", "world", 1.0, true},
      {R"("world": 1e300)", "world", 9007199254740.0, true},
      {R"("stage": 2.5)", "stage", 2.0, true},
      {R"("stage": -3)", "stage", 1.0, true},
      {R"("stage": 0.5)", "stage", 1.0, true},
      {R"("stage": 5000)", "stage", 1000.0, true},
      {R"("stage": 1000)", "stage", 1000.0, false},
      {R"("best_real_stage": -7)", "best_real_stage", 0.0, true},
      {R"("new_stage": 0)", "new_stage", 1.0, true},
      {R"("character": 99)", "character", 4.0, true},
      {R"("character": 0)", "character", 1.0, true},
      {R"("character": 2.7)", "character", 2.0, true},
      {R"("skin": 42)", "skin", 9.0, true},
      {R"("skin": -1)", "skin", 0.0, true},
      {R"("language": 7)", "language", 2.0, true},
      {R"("language": -5)", "language", -1.0, true},
      {R"("language": -1)", "language", -1.0, false},
      {R"("attend_num": 99)", "attend_num", 7.0, true},
      {R"("attend_num": 7)", "attend_num", 7.0, false},
      {R"("weekly_claimed": 9)", "weekly_claimed", 3.0, true},
      {R"("weekly_clear": -2)", "weekly_clear", 0.0, true},
      {R"("daily_monster": 5000)", "daily_monster", 1000.0, true},
      {R"("daily_boss": -1)", "daily_boss", 0.0, true},
      {R"("daily_dice": 301)", "daily_dice", 300.0, true},
      {R"("relic_dice_slot": 9)", "relic_dice_slot", 5.0, true},
      {R"("relic_offline_gold": 12)", "relic_offline_gold", 9.0, true},
      {R"("relic_offline_time": 11)", "relic_offline_time", 10.0, true},
      {R"("relic_gold_dice": 16)", "relic_gold_dice", 15.0, true},
      {R"("card_3_upg": 0)", "card_3_upg", 1.0, true},
      {R"("atk_upg": -0.5)", "atk_upg", 0.0, true},
      {R"("last_login": -1)", "last_login", 0.0, true},
      {R"("last_login": 1e300)", "last_login", core::kLastSaveDate, true},
      {R"("quest_last_date": 1798020000.25)", "quest_last_date", 1798020000.25, false},
      {R"("offline_pending_sec": 1e9)", "offline_pending_sec", 86400.0, true},
      {R"("offline_pending_gold": -3)", "offline_pending_gold", 0.0, true},
      {R"("offline_pending_gold": 0.75)", "offline_pending_gold", 0.75, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    log.lines.clear();
    put_bytes(kSaveName, file_of(c.member));
    SaveFile save(*files, log, &clock);
    EXPECT_TRUE(save.read_file("usersave")) << all_lines();
    EXPECT_EQ(save.read_key(c.key), c.loaded);
    EXPECT_EQ(logged(std::string("key \"") + c.key + "\" held"), c.diagnostic) << all_lines();
  }
}

TEST_F(SaveRangesTest, AnyNumberInAnyKeyLoadsWithinTheKeysRange) {
  const double extremes[] = {-DBL_MAX, -1e18, -1.5, -0.25, 0.5, 3.999, 1e15 + 0.5, 1e18, DBL_MAX};
  for (const core::SaveKeyDef& def : core::save_schema()) {
    if (def.type != core::KeyType::Number) continue;
    for (double v : extremes) {
      SCOPED_TRACE(std::string(def.name) + " = " + std::to_string(v));
      char member[128];
      std::snprintf(member, sizeof member, "\"%s\": %.17g", def.name, v);
      put_bytes(kSaveName, file_of(member));
      SaveFile save(*files, log, &clock);
      save.read_file("usersave");
      const double d = save.read_number(def.name);
      EXPECT_GE(d, def.range.lo);
      EXPECT_LE(d, def.range.hi);
      if (def.range.whole) {
        EXPECT_EQ(d, std::floor(d));
      }
    }
  }
}

// Runaway reals reaching the places that count in whole numbers: each must give a number in its range
// (the sanitizer of the test build stops the test on an undefined conversion).
TEST(WholeNumbers, RunawayRealsStayDefinedEverywhere) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {1e300, -1e300, inf, -inf, nan, 0.0, 41.0}) {
    SCOPED_TRACE(v);
    const int bg = core::background_for_stage(v);
    EXPECT_GE(bg, 0);
    EXPECT_LT(bg, 8);
    const platform::CalendarParts parts = util::calendar_from_utc(v * 86400);
    EXPECT_GE(parts.hour, 0);
    EXPECT_LT(parts.hour, 24);
    EXPECT_GE(parts.month, 0);
    EXPECT_LE(parts.month, 12);
    const double held = std::isnan(v) ? -5 : std::max(-5.0, std::min(5.0, std::floor(v)));
    EXPECT_EQ(util::to_whole<int>(v, -5, 5), static_cast<int>(held));
  }
  EXPECT_EQ(util::to_whole<long long>(9.3e18), std::numeric_limits<long long>::max());
  EXPECT_EQ(util::to_whole<long long>(-9.3e18), std::numeric_limits<long long>::min());
  EXPECT_EQ(util::to_whole<long long>(-2.5), -3);
}

// A text canvas for the floor label: what the play screen writes.
class TextCanvas : public platform::NullCanvas {
 public:
  void text(platform::Layer, const platform::TextDraw&, std::string_view t) override {
    texts.emplace_back(t);
  }
  std::vector<std::string> texts;
};

TEST(WholeNumbers, ThePlayScreenCountsRunawayFieldsSafely) {
  testing_support::HomeRun run({});
  ASSERT_TRUE(run.started);
  ASSERT_NE(run.p(), nullptr);
  core::PlayerStats& ps = run.g().ps;
  for (double v : {1e300, -1e300}) {
    SCOPED_TRACE(v);
    ps.stage = v;
    ps.relic_dice_slot = v;
    ps.character = v;
    TextCanvas c;
    run.p()->stage_alpha = 1;
    screens::DrawPlayScreen(run.g(), *run.p(), c);
    EXPECT_FALSE(c.texts.empty());
    const int best = dice::FindBestPool(run.g(), run.p()->table);
    EXPECT_GE(best, -1);
    EXPECT_LE(best, dice::kPools);
    game::StartRoom(run.g(), core::Room::Play);  // the new controller takes the chosen character
    ASSERT_NE(run.p(), nullptr);
    EXPECT_GE(run.p()->character.shown, 1);
    EXPECT_LE(run.p()->character.shown, 4);
  }
}

}  // namespace
