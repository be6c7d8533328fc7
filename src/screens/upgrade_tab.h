// The upgrade tab's sub-tab strip (shared by its three pages) and its stats page: six stats raised with gold.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace dice {
class Player;
}

namespace screens {

// The strip's press, hold and release (each page's input runs it); `top` is the panel's top edge.
void StepUpgradeStrip(core::Game& g, dice::Player& p);
// Sub-tab 0 to 2 of the strip (stats, hand cards, relics): a third of the width at the panel's top.
ui::Area UpgradeSubTabArea(const core::Game& g, int third);
void DrawUpgradeStrip(core::Game& g, dice::Player& p, platform::Canvas& c);
// The stats page.
void StepStatsPage(core::Game& g, dice::Player& p);
void DrawStatsPage(core::Game& g, dice::Player& p, platform::Canvas& c);
// The middle of stats row 1..6: six rows between the strip and the bottom bar.
double StatsRowY(const core::Game& g, int row);
// The value text of stats row 1..6 in the language in force.
std::string stat_value_text(const core::PlayerStats& ps, int row);

}  // namespace screens
