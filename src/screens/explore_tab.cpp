// The explore tab: the gold rush's card and its enter button, and the locked crystal cavern.
#include "screens/explore_tab.h"

#include "combat/gold_rush.h"
#include "screens/play_screen.h"
#include "screens/tab_pages.h"
#include "ui/draw.h"
#include "ui/touch.h"

namespace screens {

namespace {

// The gold rush's enter button, under its title on the card's left, clear of the golem on its right.
double explore_enter_x(const core::Game& g) {
  return g.screen_w / 2 - 120;
}
double explore_enter_y(const core::Game& g) {
  return g.screen_h - 950 + 350;
}

}  // namespace

void StepExplore(core::Game& g, PlayScreen& p) {
  // The gold rush's enter button opens its pop-up, without a vibration or a sound; the cavern is locked.
  if (p.explore.gold_rush_button.update(
          g, ui::TouchCheckHalf(g, explore_enter_x(g), explore_enter_y(g), 247, 139)))
    combat::OpenGoldRush(g);
}

void DrawExplore(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  screens::DrawTabPanelBase(g, c, p.texts.str_explore);
  const double w2 = g.screen_w / 2, t = g.screen_h - 950;
  const platform::Layer L = platform::Layer::Screen;
  // The gold rush: its card, title, the endless label and the enter button.
  ui::draw_sprite(c, L, g.sprite("spr_exp_gold_card"), w2, t + 280);
  ui::draw_text(g, c, L, manifests::font::bold_font_32, w2 - 120, t + 220, p.texts.str_gold_catch,
                platform::Color(255, 226, 110));
  ui::draw_text(g, c, L, manifests::font::bold_font_18, w2 - 120, t + 270, p.texts.str_unlimited,
                platform::Color(170, 255, 120));
  const double s = p.explore.gold_rush_button.press_scale();
  ui::draw_sprite(c, L, g.sprite("spr_exp_enter"), explore_enter_x(g), explore_enter_y(g), s * 0.8);
  ui::draw_text(g, c, L, manifests::font::bold_font_24, explore_enter_x(g), explore_enter_y(g),
                p.texts.str_enter, platform::kWhite, 1, platform::HAlign::Center, s);
  // The crystal cavern, locked: its enter button dimmed with the lock set on it, beside the dimmed caption.
  const double cy = t + 670;
  ui::draw_sprite(c, L, g.sprite("spr_exp_cave_card"), w2, t + 600, 1, 0.6);
  ui::draw_text(g, c, L, manifests::font::bold_font_32, w2 - 120, t + 540, p.texts.str_dia_cave,
                platform::Color(140, 200, 255), 0.6);
  ui::draw_sprite(c, L, g.sprite("spr_exp_enter"), explore_enter_x(g), cy, 0.8, 0.35);
  ui::draw_text(g, c, L, manifests::font::bold_font_24, explore_enter_x(g) + 22, cy, p.texts.str_enter,
                platform::kWhite, 0.35);
  ui::draw_sprite(c, L, g.sprite("spr_exp_lock"), explore_enter_x(g) - 55, cy, 0.42);
}

}  // namespace screens
