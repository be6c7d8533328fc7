// The shop's grants: flags saved at once, gems added, unlocks that own their items.
#include "rewards/shop.h"

#include <gtest/gtest.h>

#include "support/record_fixture.h"

namespace {

using testing_support::RecordFixture;

TEST(Shop, PacksSetTheirFlagsAndWriteThemAtOnce) {
  RecordFixture f;
  EXPECT_EQ(rewards::Buy(f.ps, rewards::Offer::AutoPack), 30000);
  EXPECT_TRUE(f.ps.pkg_item_auto);
  EXPECT_TRUE(f.reload()->read_flag("pkg_item_auto"));
  EXPECT_EQ(rewards::Buy(f.ps, rewards::Offer::AllInOnePack), 100000);
  auto back = f.reload();
  EXPECT_TRUE(back->read_flag("pkg_all"));
  EXPECT_TRUE(back->read_flag("sp_all_character"));
  EXPECT_EQ(f.ps.gem, 130000);
  // Gems reach the file with the next write: the first pack's came with the second pack's flags.
  EXPECT_EQ(back->read_number("gem"), 30000);
}

TEST(Shop, BundlesAddEveryTimeAndSkinsCountAtOnce) {
  RecordFixture f;
  for (int i = 0; i < 3; ++i) rewards::Buy(f.ps, rewards::Offer::Gems10K);
  EXPECT_EQ(f.ps.gem, 30000);
  const double hp_max = f.ps.hp_max;
  rewards::UnlockSkin(f.ps, 2);  // owned: maximum health +50 %
  EXPECT_TRUE(f.ps.item_skin[2]);
  EXPECT_DOUBLE_EQ(f.ps.hp_max, hp_max * 1.5);
  EXPECT_EQ(f.ps.skin, 0);  // owned, not worn
  rewards::UnlockCharacter(f.ps, 3);
  EXPECT_TRUE(f.reload()->read_flag("item_character_3"));
  rewards::UnlockCharacter(f.ps, 9);  // no such character: nothing happens
  rewards::UnlockSkin(f.ps, 0);
}

}  // namespace
