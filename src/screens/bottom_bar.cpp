// The bottom bar: the icons' press and release, the highlight's slide and the bar's drawing.
#include "screens/bottom_bar.h"

#include <optional>

#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/sound.h"

namespace screens {

using namespace ui;

namespace {

constexpr platform::Layer kS = platform::Layer::Screen;

// The bar's icons sit 120 apart, the home tab's in the middle.
double tab_offset(Tab tab) {
  return (static_cast<int>(tab) - static_cast<int>(Tab::Home)) * 120.0;
}

}  // namespace

ui::Area BottomIconArea(const core::Game& g, Tab tab) {
  return {g.screen_w / 2 + tab_offset(tab), g.screen_h - 80, 100, 100};
}

void AnimateBottomBar(PlayScreen& p, bool pressed) {
  p.bar.swell = Ease(p.bar.swell, pressed ? 1.08 : 1, pressed ? 0.4 : 0.25);
  p.bar.highlight_x = Ease(p.bar.highlight_x, tab_offset(p.bar.tab), 0.25);
}

void BottomUILogic(core::Game& g, PlayScreen& p) {
  bool any_pressed = false;
  std::optional<Tab> fired;
  for (int i = 0; i < kTabCount; ++i) {
    const Tab tab = static_cast<Tab>(i);
    if (p.bar.icon_button[i].update_vibe(g, TouchCheckArea(g, BottomIconArea(g, tab)))) fired = tab;
    any_pressed |= p.bar.icon_button[i].pressed;
  }
  if (fired && p.bar.tab != *fired) {
    PlaySound(g.ps, "snd_ui_move");
    p.open_tab(*fired);
  }
  if (g.input.released && p.bar.tab != Tab::Upgrade) p.cards.reset_drag();
  AnimateBottomBar(p, any_pressed);
}

void DrawBottomBar(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, y = g.screen_h - 80;
  const double s = p.bar.swell;
  draw_sprite(c, kS, g.sprite("spr_ui_bottom_bar"), w2, y, s);
  draw_sprite(c, kS, g.sprite("spr_ui_bottom_light"), w2 + p.bar.highlight_x, y, s);
  draw_sprite(c, kS, g.sprite("spr_ui_bottom_check"), w2 + p.bar.highlight_x, y - 56, s);
  static const char* const kIcons[5] = {"spr_ui_tab_character", "spr_ui_tab_upgrade", "spr_ui_tab_home",
                                        "spr_ui_tab_shop", "spr_ui_tab_explore"};
  for (int i = 0; i < 5; ++i) {
    const double x = w2 + (i - 2) * 120;
    draw_sprite(c, kS, g.sprite(kIcons[i]), x, i == 4 ? y - 2 : y, i == 4 ? 1.2 * s : s, 1,
                p.bar.icon_color[i]);
  }
  if (p.upgrade.stats_badge || p.upgrade.cards_badge || p.upgrade.relics_badge)
    draw_sprite(c, kS, g.sprite("spr_ui_new"), w2 - 90, y - 34);
}

}  // namespace screens
