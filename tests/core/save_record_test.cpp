// The player record and its save keys: a new game's defaults, every field reaching its own key and back, the
// decimal text of gold, and gold that waits in the keys until the next write.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>

#include "core/player_stats.h"
#include "save_test_support.h"

namespace {

using core::KeyType;
using save_test::kSaveName;

class SaveRecordTest : public save_test::SaveArea {
 protected:
  std::unique_ptr<core::PlayerStats> start() {
    auto ps = std::make_unique<core::PlayerStats>();
    ps->savefile = std::make_unique<core::SaveFile>(*files, log, &clock);
    ps->savefile->read_file("usersave");
    ps->load_fields_from_keys();
    return ps;
  }
};

TEST_F(SaveRecordTest, ANewGameStartsFromTheDefaults) {
  auto ps = start();
  EXPECT_EQ(ps->savefile->read_text("coin"), "0");
  EXPECT_EQ(ps->coin, 0);
  for (int card = 1; card <= 7; ++card) EXPECT_EQ(ps->card_upg[card], 1) << card;
  EXPECT_EQ(ps->language, -1);
  EXPECT_TRUE(ps->music && ps->sfx && ps->vibe);
  EXPECT_EQ(ps->character, 1);
  EXPECT_EQ(ps->skin, 0);
  EXPECT_EQ(ps->new_stage, 1);
  EXPECT_FALSE(ps->auto_play);
  EXPECT_FALSE(ps->reduce_motion);
  EXPECT_FALSE(ps->battery_saver);
  EXPECT_EQ(ps->notation, 0);
}

TEST_F(SaveRecordTest, SchemaHasSeventyThreeDistinctKeysOfTheirTypes) {
  std::set<std::string> names;
  int count[3] = {};
  for (const auto& def : core::save_schema()) {
    names.insert(def.name);
    ++count[static_cast<int>(def.type)];
    EXPECT_EQ(core::find_save_key(def.name), &def);
  }
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(count[static_cast<int>(KeyType::Text)], 1);
  EXPECT_EQ(count[static_cast<int>(KeyType::Number)], 42);
  EXPECT_EQ(count[static_cast<int>(KeyType::Flag)], 30);
  EXPECT_EQ(core::find_save_key("no_such_key"), nullptr);
}

// A value inside the key's range other than its default: 1000 + i where the range allows (no other field
// has it), else a step through the range.
double value_within(const core::SaveKeyDef& def, int i) {
  const core::SaveRange& r = def.range;
  if (1000.0 + i <= r.hi) return 1000.0 + i;
  const int span = static_cast<int>(r.hi - r.lo) + 1;
  double v = r.lo + i % span;
  if (v == def.number_default) v = v + 1 > r.hi ? r.lo : v + 1;
  return v;
}

// Each field gets a value no other field has where its range allows, so a key wired to the wrong field
// shows up.
TEST_F(SaveRecordTest, EveryFieldReachesItsKeyAndComesBack) {
  auto ps = start();
  log.lines.clear();  // the new game's note that there is no file yet
  int i = 0;
  for (const auto& def : core::save_schema()) {
    ++i;
    switch (def.type) {
      case KeyType::Text:
        ps->coin = 1234.5;
        break;
      case KeyType::Number:
        *def.number_field(*ps) = value_within(def, i);
        break;
      case KeyType::Flag:
        *def.flag_field(*ps) = !def.flag_default;
        break;
    }
    ps->put(def.name);
  }
  core::FileSave(*ps);
  EXPECT_EQ(bytes_of(kSaveName)[12], 2);

  auto loaded = start();
  i = 0;
  for (const auto& def : core::save_schema()) {
    ++i;
    switch (def.type) {
      case KeyType::Text:
        EXPECT_EQ(loaded->coin, 1234.5);
        break;
      case KeyType::Number:
        EXPECT_EQ(*def.number_field(*loaded), value_within(def, i)) << def.name;
        break;
      case KeyType::Flag:
        EXPECT_EQ(*def.flag_field(*loaded), !def.flag_default) << def.name;
        break;
    }
  }
  EXPECT_TRUE(log.lines.empty()) << all_lines();
}

TEST_F(SaveRecordTest, GoldWaitsInTheKeysUntilTheNextWrite) {
  auto ps = start();
  int refreshed = 0;
  ps->on_gold_changed = [&] { ++refreshed; };
  core::AddCoin(*ps, 100);
  core::AddGem(*ps, 7);
  core::FileSave(*ps);

  core::AddCoin(*ps, -30.25);
  EXPECT_EQ(ps->coin, 69.75);
  EXPECT_EQ(core::coin_from_text(ps->savefile->read_text("coin")), 69.75);
  EXPECT_EQ(start()->coin, 100) << "AddCoin does not write the file";

  ps->coin += 0.25;  // a collected coin changes the field directly, then SaveCoin mirrors it
  core::SaveCoin(*ps);
  EXPECT_EQ(refreshed, 3);
  core::FileSave(*ps);
  auto loaded = start();
  EXPECT_EQ(loaded->coin, 70);
  EXPECT_EQ(loaded->gem, 7);
}

TEST(CoinText, ReadsBackAsTheSameNumber) {
  for (double coin :
       {0.0, 1.0, 0.1, 69.75, 123456789.123456789, 1e15 + 0.5, 3.5e300, -42.125, DBL_MAX, 5e-324}) {
    const std::string text = core::coin_to_text(coin);
    EXPECT_EQ(core::coin_from_text(text), coin) << text;
  }
  EXPECT_EQ(core::coin_to_text(0), "0");
  EXPECT_EQ(core::coin_from_text(core::coin_to_text(std::numeric_limits<double>::quiet_NaN())), 0);
  EXPECT_EQ(core::coin_from_text(core::coin_to_text(std::numeric_limits<double>::infinity())), DBL_MAX);
  EXPECT_EQ(core::coin_from_text(core::coin_to_text(-std::numeric_limits<double>::infinity())), -DBL_MAX);
  const std::pair<const char*, double> texts[] = {
      {"", 0}, {"gold", 0}, {"1e999", DBL_MAX}, {"-1e999", -DBL_MAX}, {"nan", 0}, {"12.5", 12.5}};
  for (const auto& [text, value] : texts) EXPECT_EQ(core::coin_from_text(text), value) << text;
}

}  // namespace

namespace {

TEST_F(SaveRecordTest, AValuePastItsRangeIsHeldWhereItGrowsSoTheLoadChangesNothing) {
  // Gems from the largest whole count, as 1,500 frames of play once carried them past it.
  auto ps = start();
  ps->gem = 9007199254740992.0;
  core::AddGem(*ps, 38);
  EXPECT_EQ(ps->gem, 9007199254740992.0);
  EXPECT_EQ(ps->savefile->read_number("gem"), 9007199254740992.0);
  core::AddCoin(*ps, std::numeric_limits<double>::infinity());
  EXPECT_EQ(ps->coin, DBL_MAX);

  // Every number key, given values past each end and between whole numbers: the key holds what the field
  // holds, and a load of the written file gives both back unchanged.
  for (const core::SaveKeyDef& k : core::save_schema()) {
    if (k.type != KeyType::Number) continue;
    SCOPED_TRACE(k.name);
    const double tries[] = {k.range.hi < DBL_MAX / 2 ? k.range.hi * 2 + 38 : DBL_MAX, k.range.lo - 1,
                            k.range.lo + 0.5, std::nan("")};
    for (double v : tries) {
      *k.number_field(*ps) = v;
      ps->put(k.name);
      const double held = *k.number_field(*ps);
      EXPECT_EQ(ps->savefile->read_number(k.name), held);
      core::SaveFile again(*files, log, &clock);
      ASSERT_TRUE(again.decode(ps->savefile->encode(2), "again"));
      EXPECT_EQ(again.read_number(k.name), held) << v;
    }
  }
}

}  // namespace
