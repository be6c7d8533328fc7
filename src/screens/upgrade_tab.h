// The upgrade tab's sub-tab strip (shared by its three pages) and its stats page: six stats raised with gold.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace screens {

// The upgrade tab's three pages, left to right on its strip; the numbers are the strip's order, which the
// state dump writes.
enum class UpgradePage : int { Stats = 0, Cards = 1, Relics = 2 };

// The upgrade tab's state: the page shown and its strip's buttons, the badges that tell a page has something
// affordable (any of them marks the tab's icon on the bottom bar), and the stats page's six raise buttons
// (rows 1..6 at [1..6]) with their swell. A held press on a stat or a card repeats on `hold_counter`.
struct UpgradeTab {
  UpgradePage page = UpgradePage::Stats;
  ui::Button page_button[4];
  bool stats_badge = false, cards_badge = false, relics_badge = false;
  ui::Button stat_button[7];
  double stat_size[7] = {1, 1, 1, 1, 1, 1, 1};
  double hold_counter = 0;
};

class PlayScreen;

// The strip's press, hold and release (each page's input runs it); `top` is the panel's top edge.
void StepUpgradeStrip(core::Game& g, PlayScreen& p);
// Sub-tab 0 to 2 of the strip (stats, hand cards, relics): a third of the width at the panel's top.
ui::Area UpgradeSubTabArea(const core::Game& g, UpgradePage page);
void DrawUpgradeStrip(core::Game& g, PlayScreen& p, platform::Canvas& c);
// The stats page.
void StepStatsPage(core::Game& g, PlayScreen& p);
void DrawStatsPage(core::Game& g, PlayScreen& p, platform::Canvas& c);
// The middle of stats row 1..6: six rows between the strip and the bottom bar.
double StatsRowY(const core::Game& g, int row);
// The value text of stats row 1..6 in the language in force.
std::string stat_value_text(const core::PlayerStats& ps, int row);

}  // namespace screens
