// The running attack's readout in the band under the slots, so a long attack has something to watch.
#include "screens/attack_readout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "manifests/fonts.h"
#include "screens/hud_layout.h"
#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/number_format.h"

namespace screens {

using platform::Color;
using platform::Font;

double ShotsLeft(const core::Game& g, const PlayScreen& p) {
  return std::max(0.0, std::ceil(p.table.multiplier)) + g.reg.count_active(core::TypeId::Shot);
}

void DrawAttackProgress(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  if (!p.table.attacking || p.table.attack_shots <= 0) return;
  const platform::Layer L = platform::Layer::Screen;
  // The panel (640 x 150) sits below the point the shots leave from, above the bottom bar; on a short screen
  // it is drawn smaller, between the slot tray and the bar.
  const double tray_bottom = 2 * g.screen_h / 3 + 86 + 56 * SlotRowScale(g), bar_top = g.screen_h - 160;
  const double k = std::min(1.0, (bar_top - tray_bottom - 8) / 150);
  const double cx = g.screen_w / 2, cy = k < 1 ? (tray_bottom + bar_top) / 2 : 2.5 * g.screen_h / 3 + 2;
  const double left = cx - 320 * k, top = cy - 75 * k;
  auto x_at = [&](double px) { return left + px * k; };
  auto y_at = [&](double py) { return top + py * k; };
  ui::draw_sprite(c, L, g.sprite("spr_ui_attack_panel"), cx, cy, k);
  const double label_y = y_at(34), value_y = y_at(74);
  const Color pale(156, 201, 229);
  const platform::HAlign mid = platform::HAlign::Center;
  // The hand, in its colour. Its multiplier is the badge's: the panel shows no second figure for it.
  ui::draw_outlined_text(g, c, L, manifests::font::bold_font_24, x_at(107), (label_y + value_y) / 2,
                         p.table.str_current_pair, p.table.c_current_pair, 1, mid, k, 1.5);
  // The shots still to fire: the very figure the multiplier badge counts down.
  ui::draw_text(g, c, L, manifests::font::bold_font_18, x_at(320), label_y, p.fight_texts.str_shots_left,
                pale, 1, mid, k);
  ui::draw_number(c, L, manifests::font::bold_font_32, x_at(320), value_y,
                  ui::MultiplierNumber(p.table.multiplier, ui::number_style(g.ps)), platform::kWhite, 1, mid,
                  k);
  const double left_now = ShotsLeft(g, p);
  // The damage dealt so far.
  ui::draw_text(g, c, L, manifests::font::bold_font_18, x_at(533), label_y, p.fight_texts.str_damage_dealt,
                pale, 1, mid, k);
  ui::draw_number(c, L, manifests::font::bold_font_32, x_at(533), value_y,
                  ui::ShortNumber(p.table.attack_damage, ui::number_style(g.ps)), Color(255, 226, 110), 1,
                  mid, k);
  // The landed share on the track (x 40 to 600, y 112 to 130 of the panel), in the hand's colour.
  const double landed = std::clamp(1 - left_now / p.table.attack_shots, 0.0, 1.0);
  if (landed > 0) {
    const double x0 = x_at(40), x1 = x0 + 560 * k * landed;
    c.rect(L, x0, y_at(112), x1, y_at(130), p.table.c_current_pair, 0.95);
    c.rect(L, x0, y_at(114), x1, y_at(119), platform::kWhite, 0.35);
  }
}

}  // namespace screens
