// The relic page of the upgrade tab: eight relics to choose, each raised with gems up to its last level.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace dice {
class Player;
}

namespace screens {

void StepRelicPage(core::Game& g, dice::Player& p);
// The upgrade control's work: relic n one level up for its gems; false, with nothing changed, when the
// relic is at its last level or the gems fall short.
bool RaiseRelic(core::Game& g, dice::Player& p, int n);
// The page's idle emblem, the upgrade control's pop and the squares' flashes, once a frame.
void AnimateRelicPage(dice::Player& p);
// Relic n's square on the grid, and the chosen relic's upgrade control.
ui::Area RelicSquareArea(const core::Game& g, int n);
ui::Area RelicUpgradeArea(const core::Game& g);
void DrawRelicPage(core::Game& g, dice::Player& p, platform::Canvas& c);
// The shop's CURRENCY page, where a relic or an unlock short of gems leads.
void GotoShopCoin(core::Game& g, dice::Player& p);

}  // namespace screens
