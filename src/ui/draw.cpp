// Drawing helpers shared by the screens.
#include "ui/draw.h"
#include "manifests/fonts.h"

namespace ui {

using platform::Color;
using platform::Font;
using platform::HAlign;
using platform::Layer;

namespace {

// A line of text in `font` at (x, y), in `color` at `alpha`, aligned by `h` and scaled by `scale`.
platform::TextDraw text_at(Font font, double x, double y, Color color, double alpha, HAlign h, double scale) {
  platform::TextDraw t;
  t.font = font;
  t.x = x;
  t.y = y;
  t.color = color;
  t.alpha = alpha;
  t.halign = h;
  t.scale = scale;
  return t;
}

}  // namespace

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
  c.text(layer, text_at(manifests::localized(font, g.ps.lan == "ja"), x, y, color, alpha, h, scale), text);
}

void draw_number(platform::Canvas& c, Layer layer, Font font, double x, double y, std::string_view text,
                 Color color, double alpha, HAlign h, double scale) {
  c.text(layer, text_at(font, x, y, color, alpha, h, scale), text);
}

namespace {

// Eight copies around the face, then the face.
void outlined(platform::Canvas& c, Layer layer, platform::TextDraw t, std::string_view text, double width,
              Color outline) {
  const Color face = t.color;
  const double x = t.x, y = t.y;
  constexpr double kAround[8][2] = {{-1, 0},      {1, 0},      {0, -1},     {0, 1},
                                    {-0.7, -0.7}, {0.7, -0.7}, {-0.7, 0.7}, {0.7, 0.7}};
  t.color = outline;
  for (const auto& o : kAround) {
    t.x = x + o[0] * width;
    t.y = y + o[1] * width;
    c.text(layer, t, text);
  }
  t.x = x;
  t.y = y;
  t.color = face;
  c.text(layer, t, text);
}

}  // namespace

void draw_price(core::Game& g, platform::Canvas& c, Layer layer, double x, double y, std::string_view figure,
                const Price& price) {
  double k = price.scale;
  constexpr double kGap = 4;
  const double text_w = c.text_width(price.font, figure);
  const double natural = price.icon_size + kGap + text_w;
  if (price.max_width > 0 && natural * k > price.max_width) k = price.max_width / natural;
  const double left = x - natural * k / 2;
  const int icon = g.sprite(price.icon);
  double icon_scale = k;
  if (g.art != nullptr && icon >= 0 && icon < static_cast<int>(g.art->all().size()) &&
      g.art->all()[icon].w > 0)
    icon_scale = price.icon_size * k / g.art->all()[icon].w;
  draw_sprite(c, layer, icon, left + price.icon_size * k / 2, y, icon_scale, price.alpha);
  const double text_x = left + (price.icon_size + kGap) * k;
  if (price.outlined) {
    draw_outlined_number(c, layer, price.font, text_x, y, figure, price.color, price.alpha, HAlign::Left, k,
                         1.5 * k);
  } else {
    draw_number(c, layer, price.font, text_x, y, figure, price.color, price.alpha, HAlign::Left, k);
  }
}

void draw_outlined_text(core::Game& g, platform::Canvas& c, Layer layer, Font font, double x, double y,
                        std::string_view text, Color color, double alpha, HAlign h, double scale,
                        double width, Color outline) {
  outlined(c, layer, text_at(manifests::localized(font, g.ps.lan == "ja"), x, y, color, alpha, h, scale),
           text, width, outline);
}

void draw_outlined_number(platform::Canvas& c, Layer layer, Font font, double x, double y,
                          std::string_view text, Color color, double alpha, HAlign h, double scale,
                          double width, Color outline) {
  outlined(c, layer, text_at(font, x, y, color, alpha, h, scale), text, width, outline);
}

}  // namespace ui
