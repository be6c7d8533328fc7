// Where the play screen's pieces go on each shape of screen: rows pulled up or drawn smaller on short
// screens, values moved beside the health bar on wide ones, controls left out while a pop-up covers them.
#pragma once

#include "core/game.h"

namespace screens {

// The top of the tab panels (character, upgrade, explore).
double TabPanelTop(const core::Game& g);
// The health bar's row: a third down the screen, or higher where a tab panel would cut it.
double HealthBarY(const core::Game& g);
// The bar's height as a share of its art's (slimmer where a panel's top comes up to the Shadow's feet).
double HealthBarScale(const core::Game& g);
// Wide enough (a tablet) to set the attack and defence values beside the health bar.
bool WideScreen(const core::Game& g);
// The attack and defence values go beside the health bar, a pair around it, rather than under it.
bool CombatValuesBesideBar(const core::Game& g);
// The slot boxes and the buttons under them are drawn at this share of their size (1 on tall screens), so
// both fit between their fixed rows on a short screen.
double SlotRowScale(const core::Game& g);
// A pop-up other than the tutorial covers the play screen: the controls under it cannot act.
bool PopupCoversPlay(const core::Game& g);

}  // namespace screens
