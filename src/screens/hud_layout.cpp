// The play screen's layout on short, tall and wide screens.
#include "screens/hud_layout.h"

#include <algorithm>

#include "screens/play_screen.h"

namespace screens {

double TabPanelTop(const core::Game& g) {
  return g.screen_h - 950;
}

namespace {
// A tab whose panel rises over the field: character, upgrade, explore.
bool TabPanelOpen(const core::Game& g) {
  return g.play_screen != nullptr &&
         (g.play_screen->bar.tab == Tab::Character || g.play_screen->bar.tab == Tab::Upgrade ||
          g.play_screen->bar.tab == Tab::Explore);
}
}  // namespace

double HealthBarScale(const core::Game& g) {
  // On a short screen an open panel's top comes up to the Shadow's feet: the bar is drawn slimmer there, so
  // it fits between the two.
  return TabPanelOpen(g) && TabPanelTop(g) - 32 < g.screen_h / 3 - 62 ? 0.7 : 1;
}

double HealthBarY(const core::Game& g) {
  // The bar is 40 high at full size, a third of the way down under the Shadow's feet; it keeps 12 clear of an
  // open panel's top.
  const double y = g.screen_h / 3 - 62;
  if (!TabPanelOpen(g)) return y;
  return std::min(y, TabPanelTop(g) - 12 - 20 * HealthBarScale(g));
}

bool WideScreen(const core::Game& g) {
  return g.screen_w >= 900;
}

bool CombatValuesBesideBar(const core::Game& g) {
  // Under the bar they need 30 below a third of the way down; an open panel whose top comes higher would
  // cover them, so a screen wide enough sets them beside the bar.
  return WideScreen(g) && TabPanelOpen(g) && TabPanelTop(g) < g.screen_h / 3 + 30;
}

double SlotRowScale(const core::Game& g) {
  // From the slots' row (2/3 down, +80) to the buttons' (2.5/3 down, -27): half a slot box (56), the tray's
  // rim below it (6), half a button (62) and a gap (4) must fit.
  const double h3 = g.screen_h / 3;
  const double room = (2.5 * h3 - 27) - (2 * h3 + 80);
  return std::clamp((room - 10) / (56 + 62), 0.5, 1.0);
}

bool PopupCoversPlay(const core::Game& g) {
  for (const core::Instance* i : g.reg.of_category(core::kPopupParent))
    if (i->type() != core::TypeId::Tutorial) return true;
  return false;
}

}  // namespace screens
