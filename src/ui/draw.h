// Small drawing helpers every screen uses: a sprite in one call, a table text in its language's face, a
// number.
#pragma once

#include <string_view>

#include "core/game.h"
#include "platform/canvas.h"

namespace ui {

// A control that cannot act now (its art greyed), and a price the player cannot pay (its figure in red).
inline constexpr platform::Color kDisabledTint{120, 120, 140};
inline constexpr platform::Color kUnaffordable{255, 96, 104};
constexpr platform::Color PriceColor(bool affordable, platform::Color normal) {
  return affordable ? normal : kUnaffordable;
}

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
