// The play screen in the screen layer: counters, health, combat values, dice area, hand line, buttons, and
// the handlers of the area above the tab panels, the top-row buttons and the auto-play switch (the bottom
// bar is in bottom_bar.h).
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "screens/bottom_bar.h"
#include "ui/touch.h"

namespace screens {

class PlayScreen;

// The top row's counters: a figure starts 16 units right of its pill's middle and has this much of the pill
// to run in; at rest it is drawn at kCounterScale.
inline constexpr double kCounterField = 100;
inline constexpr double kCounterScale = 1.3;
// The scale of a counter's figure swollen by `pop` (1 at rest), kept inside its pill.
double CounterScale(platform::Canvas& c, std::string_view text, double pop);

void DrawPlayScreen(core::Game& g, PlayScreen& p, platform::Canvas& canvas);
// The dark backs of the gold and gem counters in the top row at height y (the play screen's and the
// pop-ups').
void DrawCounterBacks(core::Game& g, platform::Canvas& canvas, platform::Layer layer, double y);
// The badges of the daily quests' and the attendance board's buttons in the top row at height y: a reward
// waiting, the day's attendance not yet taken.
void DrawTopRowBadges(core::Game& g, platform::Canvas& canvas, double y);
// The open tab's panel (character, upgrade, shop, explore); the home tab has none.
void DrawTabPanel(core::Game& g, PlayScreen& p, platform::Canvas& canvas);
// Attack slot 0 to 4 (left to right) on the slot bar.
ui::Area SlotBoxArea(const core::Game& g, int slot);
void OutsideTouch(core::Game& g, PlayScreen& p);
// The auto-play switch: with the auto-play item it turns auto-play on or off, without it it opens the shop.
void AutoSwitchTouch(core::Game& g, PlayScreen& p);
void OptionAttendPress(core::Game& g, PlayScreen& p);

}  // namespace screens
