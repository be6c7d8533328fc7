// The shop tab: its state, input and drawing, and the gem total that leads to its CURRENCY page.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace screens {

// The shop's three pages (PACKAGE, SPECIAL, CURRENCY), left to right on its tabs; the numbers are the tabs'
// order, which the state dump writes.
enum class ShopPage : int { Bundles = 0, Specials = 1, Currency = 2 };

// The shop's state: the page shown, its three page tabs, and each item's button.
struct ShopTab {
  ShopPage page = ShopPage::Bundles;
  ui::Button page_button[3];
  // PACKAGE: the auto-dice pack and the all-in-one bundle.
  ui::Button auto_pack_button, all_in_one_button;
  // SPECIAL: every character, every skin.
  ui::Button all_characters_button, all_skins_button;
  // CURRENCY: the five gem bundles.
  ui::Button gems_10k_button, gems_40k_button, gems_100k_button, gems_300k_button, gems_1m_button;
};

class PlayScreen;

void StepShop(core::Game& g, PlayScreen& p);
// On the shop tab the gem total at the top is a control that shows the CURRENCY page.
void TopGemPressed(core::Game& g, PlayScreen& p);
void DrawShop(core::Game& g, PlayScreen& p, platform::Canvas& c);

}  // namespace screens
