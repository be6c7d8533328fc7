// The play screen in the screen layer: counters, health, combat values, dice area, hand line, buttons,
// the bottom bar, and the handlers of the bar, the area above the tab panels and the top-row buttons.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace dice {
class Player;
}

namespace screens {

// The top row's counters: a figure starts 16 units right of its pill's middle and has this much of the pill
// to run in; at rest it is drawn at kCounterScale.
inline constexpr double kCounterField = 100;
inline constexpr double kCounterScale = 1.3;
// The scale of a counter's figure swollen by `pop` (1 at rest), kept inside its pill.
double CounterScale(platform::Canvas& c, std::string_view text, double pop);

void DrawPlayScreen(core::Game& g, dice::Player& p, platform::Canvas& canvas);
// The dark backs of the gold and gem counters in the top row at height y (the play screen's and the
// pop-ups').
void DrawCounterBacks(core::Game& g, platform::Canvas& canvas, platform::Layer layer, double y);
// The badges of the daily quests' and the attendance board's buttons in the top row at height y: a reward
// waiting, the day's attendance not yet taken.
void DrawTopRowBadges(core::Game& g, platform::Canvas& canvas, double y);
// The open tab's panel (character, upgrade, shop, explore); the home tab has none.
void DrawTabPanel(core::Game& g, dice::Player& p, platform::Canvas& canvas);
void DrawBottomBar(core::Game& g, dice::Player& p, platform::Canvas& canvas);
void BottomUILogic(core::Game& g, dice::Player& p);
// Attack slot 0 to 4 (left to right) on the slot bar.
ui::Area SlotBoxArea(const core::Game& g, int slot);
// The bottom bar's icon of tab 0 to 4, a 100 x 100 square.
ui::Area BottomIconArea(const core::Game& g, int tab);
// The bar's press swell and the highlight's slide under the open tab, once a frame.
void AnimateBottomBar(dice::Player& p, bool pressed);
void OutsideTouch(core::Game& g, dice::Player& p);
void OptionAttendPress(core::Game& g, dice::Player& p);
// Resets the hand-card page's drag (a tab change or a tap outside the panel).
void ResetCardDrag(dice::Player& p);

}  // namespace screens
