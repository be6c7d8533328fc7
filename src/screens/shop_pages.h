// The shop and explore tabs: their input and drawing, and the gem total that leads to the shop's CURRENCY
// page.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace game {

// The shop's three pages (PACKAGE, SPECIAL, CURRENCY), left to right on its tabs; the numbers are the tabs'
// order, which the state dump writes.
enum class ShopPage : int { Bundles = 0, Specials = 1, Currency = 2 };

class PlayScreen;

void StepShop(core::Game& g, PlayScreen& p);
// On the shop tab the gem total at the top is a control that shows the CURRENCY page.
void TopGemPressed(core::Game& g, PlayScreen& p);
void StepExplore(core::Game& g, PlayScreen& p);
void DrawShop(core::Game& g, PlayScreen& p, platform::Canvas& c);
void DrawExplore(core::Game& g, PlayScreen& p, platform::Canvas& c);

}  // namespace game
