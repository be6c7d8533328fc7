// The character tab and its pop-ups: choosing takes the skin off, gem unlocks, skins unlocked then worn,
// the skin arrows wrapping round, and the unlock pop-up's outside tap.
#include "screens/character_tab.h"

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "screens/play_screen.h"
#include "support/play_session.h"

namespace {

using testing_support::run_with;
using testing_support::touch;

class CharacterTab : public testing_support::PlayScreenTest {
 protected:
  void start(const testing_support::SaveKeys& keys) {
    ASSERT_NO_FATAL_FAILURE(enter_play(keys));
    tap(g().screen_w / 2 - 240, g().screen_h - 80);
    ASSERT_EQ(g().play_screen->bar.tab, screens::Tab::Character);
  }
  double top() { return g().screen_h - 950; }
  void portrait(int n) { tap(g().screen_w / 2 + (n - 2.5) * 165, top() + 200); }
};

TEST_F(CharacterTab, ChoosingACharacterTakesTheSkinOff) {
  start({{"item_character_3", true}, {"item_skin_6", true}, {"skin", 6.0}});
  portrait(3);
  EXPECT_EQ(p().character.shown, 3);
  tap(g().screen_w / 2, top() + 720);
  EXPECT_EQ(g().ps.character, 3);
  EXPECT_EQ(g().ps.skin, 0);
  EXPECT_EQ(h->audio().count("snd_equip"), 1);
}

TEST_F(CharacterTab, TheGemUnlockNeedsFiftyThousandGems) {
  start({{"gem", 49999.0}});
  portrait(3);
  tap(g().screen_w / 2 - 150, top() + 720);
  EXPECT_FALSE(g().ps.item_character[3]);
  EXPECT_EQ(p().bar.tab, screens::Tab::Shop);  // off to the shop's CURRENCY page
  EXPECT_EQ(p().shop.page, screens::ShopPage::Currency);
  tap(g().screen_w / 2 - 240, g().screen_h - 80);  // back to the character tab
  g().ps.gem = 50000;
  tap(g().screen_w / 2 - 150, top() + 720);
  EXPECT_TRUE(g().ps.item_character[3]);
  EXPECT_EQ(g().ps.gem, 0);
  EXPECT_EQ(g().ps.character, 1);  // owned, not chosen
}

TEST_F(CharacterTab, ASkinIsUnlockedInItsPopUpThenWornAndTheArrowsWrap) {
  start({});
  screens::PopupSkin* pop = g().reg.create<screens::PopupSkin>(g(), 9);
  const double w2 = g().screen_w / 2, h2 = g().screen_h / 2;
  tap(w2 + 250, h2 - 120);  // from skin 9 to the right: skin 0, the chosen character
  EXPECT_EQ(pop->skin, 0);
  tap(w2 - 250, h2 - 120);
  EXPECT_EQ(pop->skin, 9);
  const double atk = g().ps.atk;
  tap(w2, h2 + 260);  // unlock: the owned effect counts at once, nothing is worn
  EXPECT_TRUE(g().ps.item_skin[9]);
  EXPECT_EQ(g().ps.skin, 0);
  EXPECT_EQ(g().ps.atk, atk);  // skin 9 owns critical damage, not attack
  tap(w2, h2 + 260);
  EXPECT_EQ(g().ps.skin, 9);
  tap(w2, h2 + 260);  // the worn skin's button does nothing
  EXPECT_EQ(h->audio().count("snd_equip"), 1);
}

TEST_F(CharacterTab, TheUnlockPopUpClosesOnAnOutsideTapUnlessTheFingerEntersTheBox) {
  start({});
  g().reg.create<screens::PopupBuyCharacter>(g(), 2);
  run_with(*h, touch(true, true, false, 10, 10));
  run_with(*h, touch(false, true, false, g().screen_w / 2, g().screen_h / 2));
  run_with(*h, touch(false, false, true, g().screen_w / 2, g().screen_h / 2));
  EXPECT_TRUE(g().reg.exists(core::TypeId::PopupBuyCharacter));
  tap(g().screen_w / 2, g().screen_h / 2 - 220);  // the character's own unlock
  EXPECT_TRUE(g().ps.item_character[2]);
  EXPECT_FALSE(g().reg.exists(core::TypeId::PopupBuyCharacter));
}

}  // namespace
