// The play screen's layout on short, tall and wide screens.
#include "game/hud_layout.h"

#include <algorithm>

namespace game {

double TabPanelTop(const core::Game& g) {
  return g.gui_hh - 950;
}

double HealthBarY(const core::Game& g) {
  // The bar is 40 high; it keeps 12 clear of a panel's top.
  return std::min(g.gui_hh / 3 - 62, TabPanelTop(g) - 32);
}

bool WideScreen(const core::Game& g) {
  return g.gui_ww >= 900;
}

double SlotRowScale(const core::Game& g) {
  // From the slots' row (2/3 down, +80) to the buttons' (2.5/3 down, -27): half a slot box (56), the tray's
  // rim below it (6), half a button (62) and a gap (4) must fit.
  const double h3 = g.gui_hh / 3;
  const double room = (2.5 * h3 - 27) - (2 * h3 + 80);
  return std::clamp((room - 10) / (56 + 62), 0.5, 1.0);
}

bool PopupCoversPlay(const core::Game& g) {
  for (const core::Instance* i : g.reg.of_category(core::kPopupParent))
    if (i->type() != core::TypeId::Tutorial) return true;
  return false;
}

}  // namespace game
