// The relic page of the upgrade tab: eight relics to choose, each raised with gems up to its last level.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace screens {

// The relic page's state: the relic chosen (0 before any), the eight squares (relics 1..8 at [1..8]) with
// the flash of one just raised, the upgrade control's pop, and the idle emblem's glow and turn.
struct RelicPage {
  int chosen = 0;
  ui::Button square_button[9], upgrade_button;
  double upgrade_size = 1;
  double square_flash[9] = {};
  double emblem_light = 0.8, emblem_angle = 0;
  bool emblem_brightening = false;
};

class PlayScreen;

void StepRelicPage(core::Game& g, PlayScreen& p);
// The upgrade control's work: relic n one level up for its gems; false, with nothing changed, when the
// relic is at its last level or the gems fall short.
bool RaiseRelic(core::Game& g, PlayScreen& p, int n);
// The page's idle emblem, the upgrade control's pop and the squares' flashes, once a frame.
void AnimateRelicPage(PlayScreen& p);
// Relic n's square on the grid, and the chosen relic's upgrade control.
ui::Area RelicSquareArea(const core::Game& g, int n);
ui::Area RelicUpgradeArea(const core::Game& g);
void DrawRelicPage(core::Game& g, PlayScreen& p, platform::Canvas& c);
// The shop's CURRENCY page, where a relic or an unlock short of gems leads.
void GotoShopCoin(core::Game& g, PlayScreen& p);

}  // namespace screens
