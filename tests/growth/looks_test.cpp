// Ownership rules of characters and skins, the look catalogue and the skin pop-up's naming.
#include "growth/looks.h"

#include <gtest/gtest.h>

namespace {

using core::PlayerStats;

TEST(Looks, OwnershipByFlagOrAllInOne) {
  PlayerStats ps;
  EXPECT_TRUE(growth::character_owned(ps, 1));
  EXPECT_TRUE(growth::skin_owned(ps, 0));
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(growth::character_owned(ps, n)) << n;
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(growth::skin_owned(ps, n)) << n;

  ps.item_character[3] = true;
  ps.item_skin[7] = true;
  EXPECT_TRUE(growth::character_owned(ps, 3));
  EXPECT_FALSE(growth::character_owned(ps, 2));
  EXPECT_TRUE(growth::skin_owned(ps, 7));
  EXPECT_FALSE(growth::skin_owned(ps, 6));

  ps.sp_all_character = true;
  ps.sp_all_skin = true;
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(growth::character_owned(ps, n)) << n;
  for (int n = 0; n <= 9; ++n) EXPECT_TRUE(growth::skin_owned(ps, n)) << n;
  // Numbers outside the catalogue are never owned.
  EXPECT_FALSE(growth::character_owned(ps, 5));
  EXPECT_FALSE(growth::skin_owned(ps, 10));
  EXPECT_FALSE(growth::skin_owned(ps, -1));
}

TEST(Looks, CurrentLookFollowsTheWornSkin) {
  struct Case {
    double character, skin;
    int hit_frame;
    bool streak;
    double part_x, part_y, scale;
    const char* sound;
    bool aura, line_vfx;
  };
  const Case cases[] = {
      {1, 0, 1, false, 0, 0, 1, "snd_slash_medium", false, false},
      {2, 0, 2, true, 150, -43, 0.9, "snd_laser_1", false, false},
      {3, 0, 3, true, 150, -55, 0.9, "snd_laser_2", false, false},
      {4, 0, 3, false, 0, 0, 1, "snd_slash_short", false, false},
      {2, 2, 2, true, 175, -53, 0.9, "snd_laser_1", false, false},
      {1, 4, 5, true, 70, -53, 1, "snd_laser_1", false, false},
      {3, 8, 4, false, 0, 0, 1, "snd_slash_medium", true, false},
      {4, 9, 4, false, 0, 0, 1.1, "snd_slash_medium", false, true},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.character = c.character;
    ps.skin = c.skin;
    const growth::Look* l = growth::current_look(ps);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->hit_frame, c.hit_frame) << c.character << "/" << c.skin;
    EXPECT_EQ(l->streak, c.streak) << c.character << "/" << c.skin;
    EXPECT_EQ(l->part_x, c.part_x) << c.character << "/" << c.skin;
    EXPECT_EQ(l->part_y, c.part_y) << c.character << "/" << c.skin;
    EXPECT_EQ(l->scale, c.scale) << c.character << "/" << c.skin;
    EXPECT_EQ(l->swing_sound, c.sound) << c.character << "/" << c.skin;
    EXPECT_EQ(l->aura, c.aura) << c.character << "/" << c.skin;
    EXPECT_EQ(l->line_vfx, c.line_vfx) << c.character << "/" << c.skin;
  }
}

TEST(Looks, PopupNameAndPreviewScale) {
  struct Case {
    double character;
    int skin;
    const char* key;
    double scale;
  };
  const Case cases[] = {
      {1, 0, "str_knight", 1},    {2, 0, "str_wizard", 0.9},  {3, 0, "str_archer", 0.9}, {4, 0, "str_axe", 1},
      {1, 3, "str_skin_3", 0.85}, {4, 6, "str_skin_6", 0.92}, {2, 9, "str_skin_9", 1.1},
  };
  for (const auto& c : cases) {
    PlayerStats ps;
    ps.character = c.character;
    EXPECT_EQ(growth::look_name_key(ps, c.skin), c.key);
    EXPECT_EQ(growth::look_preview_scale(ps, c.skin), c.scale) << c.key;
  }
}

TEST(Looks, DamagedSavedChoiceNamesNothing) {
  // A save edited by hand may hold any number: such a choice has no entry rather than reading out of range.
  for (double n : {0.0, 5.0, 2.5, -1.0, 1e300}) EXPECT_EQ(growth::character_def(n), nullptr) << n;
  for (double n : {0.0, 10.0, 3.5}) EXPECT_EQ(growth::skin_def(n), nullptr) << n;
}

}  // namespace
