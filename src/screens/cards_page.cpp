// Hand cards: the scrolled row with its inertia and springs, taps and held repeats, and each card's face.
#include "screens/cards_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "dice/hand.h"
#include "dice/slots.h"
#include "manifests/fonts.h"
#include "screens/play_screen.h"
#include "screens/upgrade_tab.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
constexpr double kScrollMax = 1380;

double top(const core::Game& g) {
  return g.screen_h - 950;
}
double card_x(const core::Game& g, const PlayScreen& p, int n) {
  // Card 1 lies 180 left of the centre on a phone. A wide screen sets as many whole cards as fit (240 wide,
  // 260 apart) at rest, the last one 16 from the right edge, so the next begins just past that edge: none
  // is cut, and the margins on both sides come out nearly equal.
  const double whole = std::floor((g.screen_w - 16 - 240) / 260) + 1;
  const double first = g.screen_w - 16 - (whole - 1) * 260 - 120;
  return std::min(g.screen_w / 2 - 180, first) + (n - 1) * 260 - p.cards.scroll_x;
}
double card_y(const core::Game& g) {
  return top(g) + 420;
}
// The lower part of a card, where its cost is shown, is what a press must hit.
bool on_cost(const core::Game& g, const PlayScreen& p, int n) {
  return ui::TouchCheckHalf(g, card_x(g, p, n), card_y(g) + 120, 220, 110);
}
bool affordable(const PlayScreen& p, int n) {
  return p.cards.card_alpha[n] >= 1;
}
std::string level_text(double level) {
  std::string text = "Lv. ";
  text += std::to_string(core::to_whole<long long>(level, 0));
  return text;
}

}  // namespace

void CardsPage::reset_drag() {
  scroll_speed = 0;
  dragging = false;
  hold_clicked = false;
  for (int i = 1; i <= 7; ++i) {
    card_size[i] = 1;
    card_light[i] = 0;
    card_pressed[i] = false;
  }
  hold_countdown = 20;
}

int card_hand_kind(int card) {
  for (int kind = 1; kind <= dice::kHandKindCount; ++kind)
    if (dice::hand_card_row(kind) == card) return kind;
  return 1;
}

void UpgCard(core::Game& g, PlayScreen& p, int n) {
  core::PlayerStats& ps = g.ps;
  ui::PlaySound(ps, "snd_confirm");
  p.cards.card_light[n] = 1.1;
  p.cards.card_size[n] = 1.1;
  const double cost = dice::get_hand_cost(n, ps.card_upg[n]);
  ps.card_upg[n] += 1;
  std::string key = "card_";
  key += std::to_string(n);
  key += "_upg";
  ps.put(key);
  core::AddGem(ps, -cost);
  core::FileSave(ps);
}

void StepCardsPage(core::Game& g, PlayScreen& p) {
  const double t = top(g);
  StepUpgradeStrip(g, p);
  if (g.input.pressed) {
    p.cards.scroll_speed = 0;
    if (g.input.y > t + 155 && g.input.y < t + 805) {
      p.cards.dragging = true;
      p.cards.touch_x = g.input.x;
      p.cards.touch_y = g.input.y;
      for (int n = 1; n <= 7; ++n) p.cards.card_pressed[n] = affordable(p, n) && on_cost(g, p, n);
    }
  }
  if (g.input.held && p.cards.dragging) {
    bool steady = true;
    if (g.input.x != p.cards.touch_x) {
      double move = p.cards.touch_x - g.input.x;
      if (p.cards.scroll_x < 0 || p.cards.scroll_x > kScrollMax) move *= 0.4;
      p.cards.scroll_x += move;
      p.cards.scroll_speed = move;
      steady = std::fabs(g.input.x - p.cards.touch_x) <= 7;
      p.cards.touch_x = g.input.x;
    }
    if (steady) {
      --p.cards.hold_countdown;
      for (int n = 1; n <= 7; ++n)
        if (p.cards.card_pressed[n]) p.cards.card_size[n] += (1.1 - p.cards.card_size[n]) * 0.4;
    } else {
      // A finger that travels turns the tap into a drag.
      for (int n = 1; n <= 7; ++n) {
        p.cards.card_pressed[n] = false;
        p.cards.card_size[n] += (1 - p.cards.card_size[n]) * 0.2;
      }
    }
    for (int n = 1; n <= 7; ++n)
      if (p.cards.card_pressed[n] && !on_cost(g, p, n)) p.cards.card_pressed[n] = false;
  }
  if (g.input.held && p.cards.hold_countdown < 0) {
    for (int n = 1; n <= 7; ++n) {
      if (!p.cards.card_pressed[n] || !affordable(p, n)) continue;
      p.cards.card_size[n] = 1.1;
      if (p.upgrade.hold_counter < 0) {
        p.cards.hold_clicked = true;
        p.upgrade.hold_counter = 12;
        UpgCard(g, p, n);
        p.cards.card_size[n] = 1;
      } else {
        p.upgrade.hold_counter -= 1;
      }
    }
  }
  if (!g.input.held) {
    if (p.cards.scroll_x < 0) {
      p.cards.scroll_x += (0 - p.cards.scroll_x) * 0.15;
      p.cards.scroll_speed = 0;
    } else if (p.cards.scroll_x > kScrollMax) {
      p.cards.scroll_x += (kScrollMax - p.cards.scroll_x) * 0.15;
      p.cards.scroll_speed = 0;
    } else if (std::fabs(p.cards.scroll_speed) > 0.1) {
      p.cards.scroll_x += p.cards.scroll_speed;
      p.cards.scroll_speed *= 0.9;
    }
    p.cards.dragging = false;
    for (int n = 1; n <= 7; ++n) p.cards.card_size[n] += (1 - p.cards.card_size[n]) * 0.2;
    p.cards.hold_countdown = 20;
  }
  if (g.input.released) {
    p.cards.hold_countdown = 20;
    p.cards.dragging = false;
    for (int n = 1; n <= 7; ++n) {
      if (!p.cards.card_pressed[n]) continue;
      p.cards.card_pressed[n] = false;
      if (!p.cards.hold_clicked) UpgCard(g, p, n);  // a tap upgrades on release
    }
    p.cards.hold_clicked = false;
  }
  for (int n = 1; n <= 7; ++n)
    if (p.cards.card_light[n] > 0) p.cards.card_light[n] -= 0.05;
}

void DrawCardsPage(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const core::PlayerStats& ps = g.ps;
  const double t = top(g), w2 = g.screen_w / 2;
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, t + 130, p.texts.str_hands,
                platform::Color(255, 226, 110));
  static const char* const kPictures[8] = {"",           "spr_hand_1", "spr_hand_2", "spr_hand_3",
                                           "spr_hand_4", "spr_hand_5", "spr_hand_6", "spr_hand_7"};
  static const char* const kMultipliers[8] = {"", "x 2", "x 5", "x 10", "x 15", "x 20", "x 30", "x 50"};
  for (int n = 1; n <= 7; ++n) {
    const double x = card_x(g, p, n);
    const double y = card_y(g), s = p.cards.card_size[n], a = p.cards.card_alpha[n];
    // Only cards with some part on the screen (240 wide at their scale).
    if (x + 120 * s <= 0 || x - 120 * s >= g.screen_w) continue;
    const int kind = card_hand_kind(n);
    const dice::HandKind* hk = dice::hand_kind(kind);
    const platform::Color colour(hk->r, hk->g, hk->b);
    ui::draw_sprite(c, kL, g.sprite("spr_up_card"), x, y, s, a);
    ui::draw_number(c, kL, manifests::font::bold_font_24, x, y - 145 * s, level_text(ps.card_upg[n]),
                    platform::kWhite, a);
    ui::draw_sprite(c, kL, g.sprite(kPictures[kind]), x, y - 80 * s, s, a);
    ui::draw_number(c, kL, manifests::font::bold_font_32, x, y - 10 * s, kMultipliers[n], colour, a,
                    platform::HAlign::Center, s);
    ui::draw_text(g, c, kL, manifests::font::bold_font_18, x, y + 18 * s, dice::hand_name(p.table, kind),
                  colour, a, platform::HAlign::Center, s);
    ui::draw_text(g, c, kL, manifests::font::light_font_16, x, y + 50 * s, p.texts.str_per_singlehit,
                  platform::Color(190, 190, 210), a, platform::HAlign::Center, s);
    ui::draw_number(c, kL, manifests::font::bold_font_24, x, y + 80 * s,
                    dice::get_hand_ui_display(n, ps.card_upg[n], ui::number_style(ps)),
                    platform::Color(170, 255, 120), a, platform::HAlign::Center, s);
    const std::string cost = ui::ShortNumber(dice::get_hand_cost(n, ps.card_upg[n]), ui::number_style(ps));
    // A cost the gems do not cover is dimmed with its card and written in red.
    ui::Price price;
    price.color = ui::PriceColor(a >= 1, platform::Color(140, 240, 255));
    price.alpha = a;
    price.scale = s;
    price.max_width = 176 * s;  // inside the card's price button
    ui::draw_price(g, c, kL, x, y + 130 * s, cost, price);
    if (p.cards.card_light[n] > 0 && !ui::ReduceMotion(g))
      ui::draw_sprite(c, kL, g.sprite("spr_up_card_light"), x, y, s, std::min(1.0, p.cards.card_light[n]),
                      colour);
  }
  const double ty = t + 780;
  c.rect(kL, w2 - 150, ty - 4, w2 + 150, ty + 4, platform::Color(40, 34, 80), 1);
  const double thumb = w2 - 150 + 220 * std::clamp(p.cards.scroll_x / kScrollMax, 0.0, 1.0);
  c.rect(kL, thumb, ty - 4, thumb + 80, ty + 4, platform::Color(175, 138, 255), 1);
}

}  // namespace screens
