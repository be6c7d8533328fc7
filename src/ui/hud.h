// The play screen in the screen layer: counters, health, combat values, dice area, hand line, buttons,
// the bottom bar, and the handlers of the bar, the area above the tab panels and the top-row buttons.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace dice {
class Player;
}

namespace ui {

void DrawPlayScreen(core::Game& g, dice::Player& p, platform::Canvas& canvas);
// The open tab's panel (character, upgrade, shop, explore); the home tab has none.
void DrawTabPanel(core::Game& g, dice::Player& p, platform::Canvas& canvas);
void DrawBottomBar(core::Game& g, dice::Player& p, platform::Canvas& canvas);
void BottomUILogic(core::Game& g, dice::Player& p);
void OutsideTouch(core::Game& g, dice::Player& p);
void OptionAttendPress(core::Game& g, dice::Player& p);
// Resets the hand-card page's drag (a tab change or a tap outside the panel).
void ResetCardDrag(dice::Player& p);

// Small drawing helpers shared by the screens.
void draw_sprite(platform::Canvas& c, platform::Layer layer, int sprite, double x, double y, double scale = 1,
                 double alpha = 1, platform::Color tint = platform::kWhite, int frame = 0);
// A text of the tables: drawn in the font's Japanese counterpart while the language is Japanese.
void draw_text(core::Game& g, platform::Canvas& c, platform::Layer layer, platform::Font font, double x,
               double y, std::string_view text, platform::Color color = platform::kWhite, double alpha = 1,
               platform::HAlign h = platform::HAlign::Center, double scale = 1);
// A number (counter, cost, floor): always in the Latin faces.
void draw_number(platform::Canvas& c, platform::Layer layer, platform::Font font, double x, double y,
                 std::string_view text, platform::Color color = platform::kWhite, double alpha = 1,
                 platform::HAlign h = platform::HAlign::Center, double scale = 1);

}  // namespace ui
