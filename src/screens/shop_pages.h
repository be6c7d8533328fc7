// The shop and explore tabs: their input and drawing, and the gem total that leads to the shop's CURRENCY
// page.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace dice {
class Player;
}

namespace screens {

void StepShop(core::Game& g, dice::Player& p);
// On the shop tab the gem total at the top is a control that shows the CURRENCY page.
void TopGemPressed(core::Game& g, dice::Player& p);
void StepExplore(core::Game& g, dice::Player& p);
void DrawShop(core::Game& g, dice::Player& p, platform::Canvas& c);
void DrawExplore(core::Game& g, dice::Player& p, platform::Canvas& c);

}  // namespace screens
