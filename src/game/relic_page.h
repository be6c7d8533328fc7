// The relic page of the upgrade tab: eight relics to choose, each raised with gems up to its last level.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace dice {
class Player;
}

namespace game {

void StepRelicPage(core::Game& g, dice::Player& p);
// The upgrade control's work: relic n one level up for its gems; false, with nothing changed, when the
// relic is at its last level or the gems fall short.
bool RaiseRelic(core::Game& g, dice::Player& p, int n);
void DrawRelicPage(core::Game& g, dice::Player& p, platform::Canvas& c);
// The shop's CURRENCY page, where a relic or an unlock short of gems leads.
void GotoShopCoin(core::Game& g, dice::Player& p);

}  // namespace game
