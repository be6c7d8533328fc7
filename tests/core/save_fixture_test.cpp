// Hand-made save files (tests/fixtures/saves, written by make_saves.py, an encoder of its own) load into the
// player record in every mode; the damaged one is kept aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/player_stats.h"
#include "save_test_support.h"

namespace {

using save_test::kSaveName;

const std::filesystem::path kFixtures = std::filesystem::path(SHADOWROLL_SOURCE_DIR) / "tests/fixtures/saves";

class SaveFixtureTest : public save_test::SaveArea {
 protected:
  // Loads a fixture the way start-up does: as the game's own file, then into the record's fields.
  bool load(const char* fixture, core::PlayerStats& ps) {
    put_bytes(kSaveName, save_test::read_whole(kFixtures / fixture));
    ps.savefile = std::make_unique<core::SaveFile>(*files, log, &clock);
    const bool ok = ps.savefile->read_file("usersave");
    ps.load_fields_from_keys();
    return ok;
  }
};

TEST_F(SaveFixtureTest, EveryModeLoadsTheSameRecord) {
  for (const char* fixture : {"mode0.vault", "mode1.vault", "mode2.vault"}) {
    SCOPED_TRACE(fixture);
    core::PlayerStats ps;
    ASSERT_TRUE(load(fixture, ps)) << all_lines();
    EXPECT_EQ(ps.coin, 98765.25);
    EXPECT_EQ(ps.gem, 340);
    EXPECT_EQ(ps.world, 2);
    EXPECT_EQ(ps.stage, 417);
    EXPECT_EQ(ps.best_real_stage, 1415);
    EXPECT_EQ(ps.language, 2);
    EXPECT_FALSE(ps.music);
    EXPECT_FALSE(ps.vibe);
    EXPECT_TRUE(ps.sfx);  // not in the file: its default
    EXPECT_EQ(ps.card_upg[3], 12);
    EXPECT_EQ(ps.card_upg[4], 1);
    EXPECT_EQ(ps.relic_gold_dice, 4);
    EXPECT_EQ(ps.character, 3);
    EXPECT_EQ(ps.skin, 7);
    EXPECT_TRUE(ps.tutorial_done);
    EXPECT_TRUE(ps.item_character[3]);
    EXPECT_FALSE(ps.item_character[2]);
    EXPECT_TRUE(ps.item_skin[7]);
    EXPECT_EQ(ps.last_login, 1766484000.5);
    EXPECT_TRUE(log.lines.empty()) << all_lines();
  }
}

TEST_F(SaveFixtureTest, TheDamagedFixtureStartsFromDefaultsAndIsKept) {
  core::PlayerStats ps;
  EXPECT_FALSE(load("damaged.vault", ps));
  EXPECT_EQ(ps.coin, 0);
  EXPECT_EQ(ps.world, 1);
  ASSERT_TRUE(ps.savefile->damaged_copy().has_value());
  EXPECT_EQ(bytes_of(*ps.savefile->damaged_copy()), save_test::read_whole(kFixtures / "damaged.vault"));
}

}  // namespace
