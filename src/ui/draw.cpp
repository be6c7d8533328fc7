// Drawing helpers shared by the screens.
#include "ui/draw.h"

namespace ui {

using platform::Color;
using platform::Font;
using platform::HAlign;
using platform::Layer;

void draw_sprite(platform::Canvas& c, Layer layer, int sprite, double x, double y, double scale, double alpha,
                 Color tint, int frame) {
  platform::SpriteDraw d;
  d.sprite = sprite;
  d.x = x;
  d.y = y;
  d.xscale = d.yscale = scale;
  d.alpha = alpha;
  d.tint = tint;
  d.frame = frame;
  c.sprite(layer, d);
}

void draw_text(core::Game& g, platform::Canvas& c, Layer layer, Font font, double x, double y,
               std::string_view text, Color color, double alpha, HAlign h, double scale) {
  platform::TextDraw t;
  t.font = platform::localized(font, g.ps.lan == "ja");
  t.x = x;
  t.y = y;
  t.color = color;
  t.alpha = alpha;
  t.halign = h;
  t.scale = scale;
  c.text(layer, t, text);
}

void draw_number(platform::Canvas& c, Layer layer, Font font, double x, double y, std::string_view text,
                 Color color, double alpha, HAlign h, double scale) {
  platform::TextDraw t;
  t.font = font;
  t.x = x;
  t.y = y;
  t.color = color;
  t.alpha = alpha;
  t.halign = h;
  t.scale = scale;
  c.text(layer, t, text);
}

}  // namespace ui
