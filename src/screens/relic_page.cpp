// Relic page: the grid, the chosen relic's text, level and effect, and its upgrade control.
#include "screens/relic_page.h"

#include "core/numbers.h"
#include "growth/relics.h"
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

double top(const core::Game& g) {
  return g.screen_h - 950;
}
double square_x(const core::Game& g, int n) {
  return g.screen_w / 2 + ((n - 1) % 4 - 1.5) * 150;
}
double square_y(const core::Game& g, int n) {
  return top(g) + (n <= 4 ? 175 : 320);
}
double button_y(const core::Game& g) {
  return top(g) + 735;
}

// The names and lines of the eight relics on the play screen's texts.
const std::string& relic_name(const PlayScreen& p, int n) {
  const ui::HomeTexts& t = p.texts;
  const std::string* names[9] = {&t.str_golden_dice,  &t.str_golden_dice, &t.str_joker_dice,
                                 &t.str_double_cast,  &t.str_double_drop, &t.str_offline_gold,
                                 &t.str_offline_time, &t.str_dice_spd,    &t.str_more_dice};
  return *names[n];
}
const std::string& relic_line(const PlayScreen& p, int n) {
  const ui::HomeTexts& t = p.texts;
  const std::string* lines[9] = {&t.str_golden_dice_exp,  &t.str_golden_dice_exp, &t.str_joker_dice_exp,
                                 &t.str_double_cast_exp,  &t.str_double_drop_exp, &t.str_offline_gold_exp,
                                 &t.str_offline_time_exp, &t.str_dice_spd_exp,    &t.str_more_dice_exp};
  return *lines[n];
}

bool below_max(const core::PlayerStats& ps, int n) {
  return growth::RelicGetPrice(ps, n) >= 0;
}

}  // namespace

ui::Area RelicSquareArea(const core::Game& g, int n) {
  return {square_x(g, n), square_y(g, n), 130, 130};
}
ui::Area RelicUpgradeArea(const core::Game& g) {
  return {g.screen_w / 2, button_y(g), 300, 90};
}

void GotoShopCoin(core::Game& g, PlayScreen& p) {
  p.open_tab(Tab::Shop);
  p.shop.page = ShopPage::Currency;
  ui::PlaySound(g.ps, "snd_ui_move");
}

bool RaiseRelic(core::Game& g, PlayScreen& p, int n) {
  core::PlayerStats& ps = g.ps;
  const growth::RelicDef* def = growth::relic_def(n);
  const double cost = growth::RelicGetPrice(ps, n);
  if (def == nullptr || cost < 0 || cost > ps.gem) return false;
  ui::PlaySound(ps, "snd_confirm");
  ps.*(def->level) += 1;
  core::AddGem(ps, -cost);
  ps.put(def->key);
  core::FileSave(ps);
  p.relics.square_flash[n] = 1;
  if (n == 7) ps.dice_cooltime = growth::dice_cooltime_for(ps.relic_dice_create_spd);
  return true;
}

void StepRelicPage(core::Game& g, PlayScreen& p) {
  core::PlayerStats& ps = g.ps;
  const bool pressed = g.input.pressed;
  // The strip first, then the squares and the upgrade control, each by the same press-hold-release rule.
  StepUpgradeStrip(g, p);
  bool armed = false;
  const int chosen = p.relics.chosen;
  if (p.relics.upgrade_button.update(g, ui::TouchCheckArea(g, RelicUpgradeArea(g)),
                                     chosen >= 1 && below_max(ps, chosen))) {
    p.relics.upgrade_size = 1.2;
    if (!RaiseRelic(g, p, chosen)) {
      GotoShopCoin(g, p);
      return;
    }
  }
  armed |= pressed && p.relics.upgrade_button.pressed;
  for (int n = 1; n <= growth::kRelicCount; ++n) {
    if (p.relics.square_button[n].update(g, ui::TouchCheckArea(g, RelicSquareArea(g, n)))) {
      p.relics.chosen = n;
      ui::PlaySound(ps, "snd_ui_click");
    }
    armed |= pressed && p.relics.square_button[n].pressed;
  }
  if (armed) ui::VibeLight(ps);
  AnimateRelicPage(p);
}

void AnimateRelicPage(PlayScreen& p) {
  if (p.relics.emblem_brightening) {
    p.relics.emblem_light += 0.01;
    if (p.relics.emblem_light >= 0.8) p.relics.emblem_brightening = false;
  } else {
    p.relics.emblem_light -= 0.01;
    if (p.relics.emblem_light <= 0.3) p.relics.emblem_brightening = true;
  }
  p.relics.emblem_angle += 2;
  if (p.relics.emblem_angle >= 360) p.relics.emblem_angle = 0;
  p.relics.upgrade_size += (1 - p.relics.upgrade_size) * 0.22;
  for (int n = 1; n <= growth::kRelicCount; ++n)
    if (p.relics.square_flash[n] > 0) p.relics.square_flash[n] -= 0.03;
}

void DrawRelicPage(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const core::PlayerStats& ps = g.ps;
  const double w2 = g.screen_w / 2;
  static const char* const kIcons[9] = {"",
                                        "spr_relic_1",
                                        "spr_relic_2",
                                        "spr_relic_3",
                                        "spr_relic_4",
                                        "spr_relic_5",
                                        "spr_relic_6",
                                        "spr_relic_7",
                                        "spr_relic_8"};
  for (int n = 1; n <= growth::kRelicCount; ++n) {
    const double x = square_x(g, n), y = square_y(g, n);
    const double s = p.relics.square_button[n].press_scale();
    ui::draw_sprite(c, kL, g.sprite("spr_relic_square"), x, y, s);
    ui::draw_sprite(c, kL, g.sprite(kIcons[n]), x, y, s);
    if (p.relics.chosen == n) {
      ui::draw_sprite(c, kL, g.sprite("spr_relic_select"), x, y);
      if (p.relics.square_flash[n] > 0 && !ui::ReduceMotion(g))
        ui::draw_sprite(c, kL, g.sprite("spr_relic_light"), x, y, 1, p.relics.square_flash[n]);
    }
    if (growth::relic_affordable(ps, n)) ui::draw_sprite(c, kL, g.sprite("spr_ui_new"), x + 48, y - 52, 0.8);
    // Low in the square, under the icon's foot.
    ui::draw_number(c, kL, manifests::font::medium_font_16, x, y + 52,
                    "Lv." + std::to_string(core::clamp_to_int(growth::relic_level(ps, n), 0, 1000)),
                    platform::kWhite, 1, platform::HAlign::Center, 0.9);
  }
  const double t = top(g);
  const int n = p.relics.chosen;
  if (n < 1 || n > growth::kRelicCount) {
    platform::SpriteDraw d;
    d.sprite = g.sprite("spr_relic_emblem");
    d.x = w2;
    d.y = t + 590;
    // The emblem turns and breathes; with reduced motion it rests, half lit.
    const double light = ui::Pulse(g, p.relics.emblem_light, 0.55);
    d.angle = ui::Pulse(g, p.relics.emblem_angle, 0);
    d.alpha = light;
    c.sprite(kL, d);
    // Under the emblem, not over it: the words stay whole in every language while the emblem breathes.
    ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_32, w2, t + 745, p.texts.str_choose_relic,
                           platform::kWhite, 1, platform::HAlign::Center, 1, 2);
    return;
  }
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, t + 440, relic_name(p, n),
                platform::Color(255, 226, 110));
  platform::TextDraw line;
  line.font = manifests::localized(manifests::font::light_font_20, ps.lan == "ja");
  line.x = w2;
  line.y = t + 520;
  line.wrap_width = 600;
  line.line_sep = 50;
  c.text(kL, line, relic_line(p, n));
  const std::string level = "Lv." + std::to_string(core::clamp_to_int(growth::relic_level(ps, n), 0, 1000));
  const std::string effect = growth::relic_effect_text(ps, n, p.texts.str_skin, p.texts.str_hours);
  ui::draw_number(c, kL, manifests::font::bold_font_24, w2 - 20, t + 625, level, platform::kWhite, 1,
                  platform::HAlign::Right, p.relics.upgrade_size);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2 + 20, t + 625, effect,
                platform::Color(170, 255, 120), 1, platform::HAlign::Left, p.relics.upgrade_size);
  const double by = button_y(g);
  const double s = p.relics.upgrade_size * p.relics.upgrade_button.press_scale();
  if (below_max(ps, n)) {
    const double cost = growth::RelicGetPrice(ps, n);
    const std::string price = ui::TrimmedNumber(cost, ui::number_style(ps));
    ui::draw_sprite(c, kL, g.sprite("spr_relic_btn"), w2, by, s);
    ui::Price look;
    look.icon_size = 36;
    look.font = manifests::font::bold_font_32;
    look.scale = s;
    look.max_width = 260 * s;
    ui::draw_price(g, c, kL, w2, by, price, look);
  } else {
    ui::draw_sprite(c, kL, g.sprite("spr_relic_btn_max"), w2, by, s);
    ui::draw_number(c, kL, manifests::font::bold_font_32, w2, by, "MAX", platform::Color(160, 160, 180), 1,
                    platform::HAlign::Center, s);
  }
}

}  // namespace screens
