// The upgrade tab: the strip of three sub-tabs with their badges, and the stats page with tap and hold
// upgrades.
#include "screens/upgrade_tab.h"

#include <string>

#include "growth/stats.h"
#include "manifests/fonts.h"
#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;

double panel_top(const core::Game& g) {
  return g.screen_h - 950;
}
double strip_y(const core::Game& g) {
  return panel_top(g) + 40;
}
double row_y(const core::Game& g, int row) {
  return StatsRowY(g, row);
}
bool on_third(const core::Game& g, UpgradePage page) {
  return ui::TouchCheckArea(g, UpgradeSubTabArea(g, page));
}
bool on_row_button(const core::Game& g, int row) {
  return ui::TouchCheckHalf(g, g.screen_w / 2 + 205, row_y(g, row), 190, 86);
}

// The stats page's rows 1 to 6 are the upgradable stats in their order.
growth::UpgradeStat stat_of_row(int row) {
  return static_cast<growth::UpgradeStat>(row - 1);
}
double cost_of(const core::PlayerStats& ps, int row) {
  return growth::UpgradeCost(ps, stat_of_row(row));
}
void upgrade(core::PlayerStats& ps, int row) {
  growth::Upgrade(ps, stat_of_row(row));
}

std::string short_form(const core::PlayerStats& ps, double v) {
  return ui::StatNumber(v, ui::number_style(ps));
}

}  // namespace

double StatsRowY(const core::Game& g, int row) {
  // Rows 110 high, 5 apart, from under the strip: the last keeps clear of the bottom bar (from H - 160).
  return panel_top(g) + 148 + (row - 1) * 115;
}

ui::Area UpgradeSubTabArea(const core::Game& g, UpgradePage page) {
  const double w = g.screen_w / 3;
  const int third = static_cast<int>(page);
  return {w * third + w / 2, panel_top(g) + 40, w, 80};
}

std::string stat_value_text(const core::PlayerStats& ps, int row) {
  switch (row) {
    case 1:
      return ps.atk < 100 ? ui::format_fixed(ps.atk, 2) : short_form(ps, ps.atk);
    case 2:
      return short_form(ps, ps.def);
    case 3:
      return short_form(ps, ps.hp_max);
    case 4: {
      std::string text = "+";
      text += ps.hp_regen < 1000 ? ui::format_fixed(ps.hp_regen, 2) : short_form(ps, ps.hp_regen);
      return text;
    }
    case 5:
      return short_form(ps, ps.critical_damage) + "%";
    default:
      return ui::format_fixed(ps.critical_rate, 5) + "%";
  }
}

void StepUpgradeStrip(core::Game& g, PlayScreen& p) {
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    ui::Button& b = p.upgrade.page_button[i];
    if (b.update(g, on_third(g, static_cast<UpgradePage>(i)))) {
      ui::PlaySound(g.ps, "snd_ui_click");
      p.upgrade.page = static_cast<UpgradePage>(i);
    }
    any |= b.just_pressed;
  }
  if (any) ui::VibeLight(g.ps);
}

void DrawUpgradeStrip(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const std::string* captions[3] = {&p.texts.str_upgrade, &p.texts.str_dice, &p.texts.str_relic};
  const bool badges[3] = {p.upgrade.stats_badge, p.upgrade.cards_badge, p.upgrade.relics_badge};
  const double w = g.screen_w / 3;
  for (int i = 0; i < 3; ++i) {
    const bool on = p.upgrade.page == static_cast<UpgradePage>(i);
    const double cx = w * i + w / 2;
    platform::SpriteDraw d;
    d.sprite = g.sprite(on ? "spr_up_subtab_on" : "spr_up_subtab_off");
    d.x = cx;
    d.y = strip_y(g);
    d.xscale = w / 232;
    c.sprite(kL, d);
    ui::draw_text(g, c, kL, manifests::font::bold_font_24, cx, strip_y(g), *captions[i],
                  on ? platform::Color(170, 255, 120) : platform::Color(140, 140, 160));
    if (badges[i]) ui::draw_sprite(c, kL, g.sprite("spr_ui_new"), w * (i + 1) - 30, strip_y(g) - 26, 0.8);
  }
}

void StepStatsPage(core::Game& g, PlayScreen& p) {
  core::PlayerStats& ps = g.ps;
  StepUpgradeStrip(g, p);
  // Gold and the six costs as they stand at the start of the frame.
  const double gold = ps.coin;
  double costs[7];
  for (int r = 1; r <= 6; ++r) costs[r] = cost_of(ps, r);
  if (g.input.pressed) {
    for (int r = 1; r <= 6; ++r) {
      p.upgrade.stat_button[r].pressed = costs[r] <= gold && on_row_button(g, r);
      if (!p.upgrade.stat_button[r].pressed) continue;
      p.upgrade.stat_size[r] = 1.5;
      upgrade(ps, r);
      p.upgrade.hold_counter = 12;
    }
  }
  if (g.input.held) {  // the touch-down frame included: a fresh press already counts down once
    for (int r = 1; r <= 6; ++r) {
      if (!p.upgrade.stat_button[r].pressed) continue;
      if (!on_row_button(g, r)) {
        p.upgrade.stat_button[r].pressed = false;
        continue;
      }
      if (p.upgrade.hold_counter > 0) {
        p.upgrade.hold_counter -= 1;
      } else if (costs[r] <= gold) {
        p.upgrade.stat_size[r] = 1.5;
        p.upgrade.hold_counter = 6;
        upgrade(ps, r);
      }
    }
  }
  if (g.input.released) {
    for (int r = 1; r <= 6; ++r) p.upgrade.stat_button[r].pressed = false;
    p.upgrade.hold_counter = 0;
  }
  for (int r = 1; r <= 6; ++r)
    p.upgrade.stat_size[r] = ui::ApproachNumberSmall(p.upgrade.stat_size[r], 1, 0.2);
}

void DrawStatsPage(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const core::PlayerStats& ps = g.ps;
  const double w2 = g.screen_w / 2;
  static const char* const kIcons[7] = {"",
                                        "spr_up_icon_atk",
                                        "spr_up_icon_def",
                                        "spr_up_icon_hp",
                                        "spr_up_icon_regen",
                                        "spr_up_icon_crit_dmg",
                                        "spr_up_icon_crit_rate"};
  const std::string* labels[7] = {nullptr,
                                  &p.texts.str_atk,
                                  &p.texts.str_def,
                                  &p.texts.str_hp_max,
                                  &p.texts.str_hp_reg,
                                  &p.texts.str_critical_damage,
                                  &p.texts.str_critical_chance};
  for (int r = 1; r <= 6; ++r) {
    const double y = row_y(g, r);
    const bool affordable = cost_of(ps, r) <= ps.coin;
    const double a = affordable ? 1 : 0.4;
    const double s = p.upgrade.stat_size[r];
    ui::draw_sprite(c, kL, g.sprite(affordable ? "spr_up_row_on" : "spr_up_row_off"), w2, y);
    ui::draw_sprite(c, kL, g.sprite(kIcons[r]), w2 - 270, y, s);
    ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2 - 220, y - 20, *labels[r], platform::kWhite, 1,
                  platform::HAlign::Left);
    ui::draw_number(c, kL, manifests::font::bold_font_24, w2 - 220, y + 20, stat_value_text(ps, r),
                    platform::Color(170, 255, 120), 1, platform::HAlign::Left, s);
    const double bx = w2 + 205;
    ui::draw_sprite(c, kL, g.sprite("spr_up_btn"), bx, y, s * p.upgrade.stat_button[r].press_scale(), a);
    ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_18, bx, y - 16 * s, p.texts.str_enhance,
                           platform::kWhite, a, platform::HAlign::Center, s, 1.5);
    const std::string cost = ui::ShortNumber(cost_of(ps, r), ui::number_style(ps));
    ui::Price price;
    price.icon = "spr_ui_coin";
    price.icon_size = 18;
    price.font = manifests::font::medium_font_16;
    price.color = ui::PriceColor(affordable, platform::Color(255, 226, 110));
    price.alpha = a;
    price.scale = s;
    price.max_width = 160 * s;  // inside the button's rim
    ui::draw_price(g, c, kL, bx, y + 16 * s, cost, price);
  }
}

}  // namespace screens
