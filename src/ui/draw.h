// Small drawing helpers every screen uses: a sprite in one call, a table text in its language's face, a
// number.
#pragma once

#include <string_view>

#include "core/game.h"
#include "manifests/fonts.h"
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

// A price: its currency's icon and its figure as one pair, centred together on x, y. The figure is measured,
// so the icon always sits before its first digit, never on it; where `max_width` is given the pair is drawn
// smaller to fit it. The icon is `icon_size` units across at scale 1 (both scale with `scale`).
struct Price {
  const char* icon = "spr_ui_gem";
  double icon_size = 28;
  platform::Font font = manifests::font::bold_font_24;
  platform::Color color = platform::kWhite;
  double alpha = 1;
  double scale = 1;
  double max_width = 0;
  bool outlined = false;  // a dark outline round the figure, for a price over bright art
};
void draw_price(core::Game& g, platform::Canvas& c, platform::Layer layer, double x, double y,
                std::string_view figure, const Price& price);

// A text or number ringed by a dark outline `width` units thick (its copies drawn around it first), so it
// reads on any art behind it.
inline constexpr platform::Color kOutline{10, 7, 20};
void draw_outlined_text(core::Game& g, platform::Canvas& c, platform::Layer layer, platform::Font font,
                        double x, double y, std::string_view text, platform::Color color, double alpha = 1,
                        platform::HAlign h = platform::HAlign::Center, double scale = 1, double width = 2,
                        platform::Color outline = kOutline);
void draw_outlined_number(platform::Canvas& c, platform::Layer layer, platform::Font font, double x, double y,
                          std::string_view text, platform::Color color, double alpha = 1,
                          platform::HAlign h = platform::HAlign::Center, double scale = 1, double width = 2,
                          platform::Color outline = kOutline);

}  // namespace ui
