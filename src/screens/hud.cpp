// Drawing and input of the play screen around the dice.
#include "screens/hud.h"

#include <algorithm>
#include <cmath>

#include "combat/drops.h"
#include "combat/shots.h"
#include "core/numbers.h"
#include "dice/pools.h"
#include "dice/slots.h"
#include "dice/tutorial_dice.h"
#include "manifests/fonts.h"
#include "screens/attack_readout.h"
#include "screens/explore_tab.h"
#include "screens/hud_layout.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "screens/shop_pages.h"
#include "screens/tab_pages.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace screens {

void DrawTopRowBadges(core::Game& g, platform::Canvas& c, double y) {
  const double W = g.screen_w;
  // A reward waiting: offline gold, a daily or a weekly quest; the day's attendance not yet taken.
  if (g.ps.new_offline || g.ps.new_daily || g.ps.new_weekly)
    ui::draw_sprite(c, platform::Layer::Screen, g.sprite("spr_ui_new"), W - 200, y - 30);
  if (!g.ps.attend_claimed)
    ui::draw_sprite(c, platform::Layer::Screen, g.sprite("spr_ui_new"), W - 120, y - 30);
}

using namespace ui;

using platform::Color;
using platform::Font;
using platform::HAlign;
using platform::Layer;

namespace {

constexpr Layer kS = Layer::Screen;
// The width of the dark pill under a counter (spr_ui_counter_back).
constexpr double kCounterBackWidth = 190;
// The health bar is drawn at 0.9 of its art's 440-unit length, so the bar ends clear of the auto switch below
// its left end.
constexpr double kHealthBarShare = 0.9, kHealthBarHalf = 220 * kHealthBarShare;

// The controller's shared pulse as drawn: at rest (fully lit) while motion is reduced.
double pulse(const core::Game& g, const PlayScreen& p) {
  return Pulse(g, p.table.select_dice_a, 1);
}

// The multiplier readout and its badge, at the left end of the hand line.
double mult_x(const core::Game& g) {
  return g.screen_w / 2 - 190;
}

void draw_top_row(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double W = g.screen_w;
  const double y = 90 + p.top_row.ios_y;
  DrawCounterBacks(g, c, kS, y);
  draw_sprite(c, kS, g.sprite("spr_ui_coin"), 96, y, 0.8);
  draw_sprite(c, kS, g.sprite("spr_ui_gem"), 296, y, 0.8);
  draw_sprite(c, kS, g.sprite("spr_ui_top_option"), W - 50, y);
  draw_sprite(c, kS, g.sprite("spr_ui_top_attend"), W - 140, y);
  draw_sprite(c, kS, g.sprite("spr_ui_top_quest"), W - 220, y);
  DrawTopRowBadges(g, c, y);
}

void draw_health(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2;
  const double y = HealthBarY(g);
  constexpr double kBar = kHealthBarShare;
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_ui_hp_back");
  d.x = w2;
  d.y = y;
  d.xscale = kBar;
  d.yscale = HealthBarScale(g);
  c.sprite(kS, d);
  const double share = g.ps.hp_max > 0 ? std::clamp(p.top_row.show_hp / g.ps.hp_max, 0.0, 1.0) : 0;
  d.sprite = g.sprite("spr_ui_hp_fill");
  d.x = w2 - 220 * kBar;
  d.xscale = share * kBar;
  // An empty bar draws no fill at all: the fill's rounded end would show as a sliver left of the track.
  if (share > 0.005) c.sprite(kS, d);
  if (share > 0.005 && p.top_row.hp_light > 0 && !ReduceMotion(g)) {
    d.alpha = std::min(1.0, p.top_row.hp_light);
    c.silhouette(kS, d);
  }
  const std::string text =
      ShortNumber(p.top_row.show_hp, number_style(g.ps)) + "/" + ShortNumber(g.ps.hp_max, number_style(g.ps));
  // Outlined, so it reads on the red fill and on the empty track alike.
  draw_outlined_number(c, kS, manifests::font::medium_font_16, w2, y, text, platform::kWhite, 1,
                       HAlign::Center, HealthBarScale(g) < 1 ? 0.9 : 1, 1.5);
}

void draw_combat_values(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h3 = g.screen_h / 3;
  // Centred under the bar; where an open panel would cover that row on a wide screen, beside the bar's two
  // ends (the auto switch is left out there), so the pair still frames the bar rather than the screen.
  const bool beside = CombatValuesBesideBar(g);
  const double y = beside ? HealthBarY(g) : h3 - 10;
  const double gap = kHealthBarHalf + 20 + kCounterBackWidth * 0.68 / 2;
  const double atk_x = beside ? w2 - gap : w2 - 80, def_x = beside ? w2 + gap : w2 + 80;
  // Each value on a dark pill, so it reads over the floor's art.
  platform::SpriteDraw pill;
  pill.sprite = g.sprite("spr_ui_counter_back");
  pill.xscale = 0.68;
  pill.yscale = 0.85;
  pill.y = y;
  pill.alpha = 0.85;
  for (double x : {atk_x, def_x}) {
    pill.x = x;
    c.sprite(kS, pill);
  }
  // A value keeps inside its pill: a long one (late in the game, or written as a power of ten) is drawn
  // smaller.
  const double room = kCounterBackWidth * pill.xscale / 2 + 12 - 6;
  auto value = [&](double x, double v) {
    const std::string text = ShortNumber(v, number_style(g.ps));
    const double width = c.text_width(manifests::font::medium_font_20, text);
    draw_number(c, kS, manifests::font::medium_font_20, x - 12, y, text, platform::kWhite, 1, HAlign::Left,
                width > room ? room / width : 1);
  };
  draw_sprite(c, kS, g.sprite("spr_ui_atk"), atk_x - 40, y);
  value(atk_x, g.ps.atk);
  draw_sprite(c, kS, g.sprite("spr_ui_def"), def_x - 40, y);
  value(def_x, g.ps.def);
  // The auto-play switch, centred on its touch square; left out on a tab whose panel would cut it, where it
  // cannot be touched anyway.
  if (p.bar.tab != Tab::Home && TabPanelTop(g) < h3 + 40) return;
  draw_sprite(c, kS, g.sprite("spr_ui_auto"), w2 - 250, h3 - 10);
  draw_sprite(c, kS, g.sprite(g.ps.auto_play ? "spr_ui_auto_on" : "spr_ui_auto_off"), w2 - 250, h3 - 10);
}

constexpr double kSlotX[dice::kSlots] = {-240, -120, 0, 120, 240};

void draw_slots(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h3 = g.screen_h / 3;
  const double k = SlotRowScale(g);
  // The tray's top edge at 2/3 of the height less 40, where the veils end; it reaches just below the slot
  // boxes, which sit inside its rim.
  platform::SpriteDraw tray;
  tray.sprite = g.sprite("spr_ui_slot_bar");
  tray.x = w2;
  tray.yscale = (126 + 56 * k) / 170;
  tray.y = 2 * h3 - 40 + 85 * tray.yscale;
  c.sprite(kS, tray);
  const double sy = 2 * h3 + 80;
  for (double dx : kSlotX) draw_sprite(c, kS, g.sprite("spr_ui_slot_box"), w2 + dx, sy, k);
  const auto& slots = p.table.dice_slot_array;
  // While a die is held it is the last value, drawn at the finger instead.
  size_t shown = slots.size();
  if (p.table.dice_holding) shown = slots.size() < 2 ? 0 : slots.size() - 1;
  shown = std::min<size_t>(shown, dice::kSlots);
  for (size_t i = 0; i < shown; ++i) {
    const double x = w2 + kSlotX[i];
    draw_sprite(c, kS, dice::GetDiceSprite(p.table, slots[i]), x, sy, 0.7 * k);
    if (p.table.attacking)
      draw_sprite(c, kS, g.sprite("spr_ui_slot_active"), x, sy, k, 1, platform::kWhite,
                  static_cast<int>(p.table.slot_anim) % 8);
  }
  if (p.table.current_slot_result) {
    const auto& r = *p.table.current_slot_result;
    for (int n = 0; n < r.count; ++n)
      if (r.positions[n] < shown)
        draw_sprite(c, kS, g.sprite("spr_ui_frame_white"), w2 + kSlotX[r.positions[n]], sy, k);
  } else {
    for (size_t i = 0; i < shown; ++i)
      draw_sprite(c, kS, g.sprite("spr_ui_frame_red"), w2 + kSlotX[i], sy, k);
  }
}

void draw_attack_area(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2, h3 = g.screen_h / 3;
  if (p.table.attack_enable && !g.ps.auto_play && !p.table.attacking && !PopupCoversPlay(g))
    draw_sprite(c, kS, g.sprite("spr_ui_btn_attack"), w2, 2.5 * h3 - 80 + 53.5, 0.95 + 0.05 * pulse(g, p));
  if (p.table.attacking || g.ps.auto_play)
    c.rect(kS, 0, h2 - 175, g.screen_w, 2 * h3 - 40, platform::kBlack, 0.8);
  if (p.table.attack_enable) {
    draw_sprite(c, kS, g.sprite("spr_ui_mult_badge"), mult_x(g), 2 * h3 - 10);
    if (p.table.twice) draw_sprite(c, kS, g.sprite("spr_ui_mult_badge_double"), mult_x(g), 2 * h3 - 10);
  }
}

void draw_hand_line(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h3 = g.screen_h / 3;
  const double y = 2 * h3 - 10;
  if (p.table.attack_enable) {
    std::string mult = "x";
    mult += MultiplierNumber(p.table.multiplier, number_style(g.ps));
    const double x = mult_x(g);
    const bool twice = p.table.twice;
    // Larger while doubled; a number too long for its badge is drawn smaller, between the badge's diamonds.
    constexpr double kBadgeField = 84;  // the badge is 88 wide between its diamonds
    const double w = c.text_width(manifests::font::bold_font_32, mult);
    // The shadow lies 3 to the right of the face.
    const double s = std::min((twice ? 1.5 : 1) + pulse(g, p) / 10, w > 0 ? (kBadgeField - 3) / w : 1);
    const Color shadow = twice ? Color(0, 255, 255) : Color(220, 30, 40);
    const Color face = twice ? Color(255, 40, 40) : Color(232, 255, 83);
    draw_number(c, kS, manifests::font::bold_font_32, x + 3, y + 6, mult, shadow, 1, HAlign::Center, s);
    // A dark rim between the shadow and the face keeps the figure apart from its shadow and its badge.
    draw_outlined_number(c, kS, manifests::font::bold_font_32, x, y, mult, face, 1, HAlign::Center, s, 1.5);
    draw_text(g, c, kS, manifests::font::bold_font_32, w2 + 300, y, p.table.str_current_pair,
              p.table.c_current_pair, pulse(g, p), HAlign::Right);
    return;
  }
  if (g.ps.death) {
    draw_text(g, c, kS, manifests::font::bold_font_24, w2, y, p.texts.str_death, Color(255, 60, 60),
              pulse(g, p));
  } else {
    draw_text(g, c, kS, manifests::font::bold_font_24, w2, y,
              g.ps.auto_play ? p.texts.str_auto : p.texts.str_select_dice, Color(83, 158, 255), pulse(g, p));
  }
}

}  // namespace

double CounterScale(platform::Canvas& c, std::string_view text, double pop) {
  const double w = c.text_width(manifests::font::medium_font_16, text);
  return std::min(kCounterScale * pop, w > 0 ? kCounterField / w : kCounterScale * pop);
}

namespace {

void draw_counters(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double y = 90 + p.top_row.ios_y;
  // A landing coin swells its counter, never past the end of its pill.
  const std::string coin = ShortNumber(p.top_row.show_coin, number_style(g.ps));
  draw_number(c, kS, manifests::font::medium_font_16, 124, y, coin, Color(255, 226, 110), 1, HAlign::Left,
              CounterScale(c, coin, p.top_row.coin_size));
  if (!g.reg.exists(core::TypeId::GemShow) && !g.reg.exists(core::TypeId::GemShowEnd)) {
    const std::string gem = ShortNumber(p.top_row.show_gem, number_style(g.ps));
    draw_number(c, kS, manifests::font::medium_font_16, 324, y, gem, Color(140, 240, 255), 1, HAlign::Left,
                CounterScale(c, gem, p.top_row.gem_size));
  }
}

void draw_floor_label(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  if (g.reg.exists(core::TypeId::Tutorial) || p.stage_alpha <= 0) return;
  const std::string label = ShortNumber(g.ps.world, number_style(g.ps)) + "-" +
                            std::to_string(core::to_whole<long long>(g.ps.stage)) + "F";
  draw_number(c, kS, manifests::font::bold_font_24, g.screen_w / 2 + 2, 142 + p.top_row.ios_y, label,
              platform::kBlack, 0.5 * p.stage_alpha);
  draw_number(c, kS, manifests::font::bold_font_24, g.screen_w / 2, 140 + p.top_row.ios_y, label,
              platform::kWhite, p.stage_alpha);
}

void draw_buttons(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  // None of them acts during an attack or under a pop-up, whose own controls may sit where they are.
  if (p.table.attacking || PopupCoversPlay(g)) return;
  const double w2 = g.screen_w / 2, h3 = g.screen_h / 3;
  const double y = 2.5 * h3 - 27;
  const double k = SlotRowScale(g), under = y + 62 * k + 10;
  const double base = g.ps.auto_play ? 0.4 : 1;
  // The tutorial's reroll is free: it shows as affordable while the tutorial waits on it. While the cover of
  // a fall is up the reroll cannot act, so it is drawn greyed like one too dear.
  const dice::TutorialBase* tut = dice::LiveTutorial(g);
  const bool affordable =
      p.table.reroll_possible || (tut != nullptr && tut->state == dice::TutorialStep::FreeReroll);
  const bool cover = g.reg.exists(core::TypeId::DeathCover);
  const double reroll_a = affordable && !cover ? base : 0.4;
  const std::string cost = ShortNumber(p.table.reroll_cost, number_style(g.ps));
  auto reroll_at = [&](double x) {
    draw_sprite(c, kS, g.sprite("spr_ui_btn_reroll"), x, y, p.table.reroll_size * k, reroll_a,
                cover ? kDisabledTint : platform::kWhite);
    // The cost under the button, the coin and the amount centred together.
    ui::Price price;
    price.icon = "spr_ui_coin";
    price.icon_size = 19;
    price.font = manifests::font::medium_font_16;
    price.color = PriceColor(affordable, Color(255, 226, 110));
    price.alpha = reroll_a;
    price.scale = 1.2;
    price.max_width = 200;
    draw_price(g, c, kS, x, under, cost, price);
  };
  if (p.table.slot_empty) {
    reroll_at(w2);
    draw_sprite(c, kS, g.sprite("spr_ui_btn_jokbo"), w2 + 290, 2.5 * h3 - 22, k, base);
  } else {
    reroll_at(w2 - 265);
    if (!g.reg.exists(core::TypeId::Tutorial)) {
      draw_sprite(c, kS, g.sprite("spr_ui_btn_discard"), w2 + 265, y, k, base);
      draw_text(g, c, kS, manifests::font::bold_font_18, w2 + 265, under, p.texts.str_cancel,
                platform::kWhite, base);
    }
  }
}

void draw_held_die(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  if (!p.table.dice_holding) return;
  const double h3 = g.screen_h / 3;
  const double line_y = 2 * h3 - 70;
  c.rect(kS, 0, 0, g.screen_w, line_y, platform::kBlack, 0.7);
  const bool room = p.table.dice_slot_array.size() <= dice::kSlots;
  const bool over_slots = room && dice::in_slot_area(g, g.input.y);
  if (room) {
    // The line runs its light along from left to right while the die is held.
    const Color line = over_slots ? platform::kWhite : Color(255, 60, 60);
    draw_sprite(c, kS, g.sprite("spr_ui_divider"), g.screen_w / 2, line_y, 1, 0.75, line);
    const double glow_x = g.screen_w / 2 - 350 + 700 * (p.table.line_break_anim / 5);
    draw_sprite(c, kS, g.sprite("spr_ui_divider"), glow_x, line_y, 0.12, 1, line);
  }
  // At the finger, a little above it so the finger does not hide it, lifted larger than the slot dice.
  const double hx = g.input.x, hy = g.input.y - 50;
  draw_sprite(c, kS, p.table.holding_sprite, hx, hy, 1.1);
  draw_sprite(c, kS, g.sprite(over_slots ? "spr_ui_frame_white" : "spr_ui_frame_red"), hx, hy, 1.1 / 0.7);
}

}  // namespace

void DrawCounterBacks(core::Game& g, platform::Canvas& c, platform::Layer layer, double y) {
  // Narrower than their art so the gem total keeps clear of the quest button on the narrowest screens.
  platform::SpriteDraw back;
  back.sprite = g.sprite("spr_ui_counter_back");
  back.xscale = 0.86;
  back.y = y;
  for (double x : {150.0, 350.0}) {
    back.x = x;
    c.sprite(layer, back);
  }
}

void DrawPlayScreen(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  draw_sprite(c, kS, g.sprite("spr_ui_dice_panel"), g.screen_w / 2, g.screen_h / 2 - 190);
  dice::DrawPools(g, p.table, c);
  dice::DrawDiceRoll(g, p.table, c);
  draw_slots(g, p, c);
  draw_attack_area(g, p, c);
  draw_hand_line(g, p, c);
  draw_buttons(g, p, c);
  DrawAttackProgress(g, p, c);
  // The shots fly over the dice they left and under the counters and bars above the field.
  combat::DrawShots(g, c);
  combat::DrawFloatingTexts(g, c);
  draw_top_row(g, p, c);
  draw_health(g, p, c);
  draw_combat_values(g, p, c);
  draw_counters(g, p, c);
  draw_floor_label(g, p, c);
  draw_held_die(g, p, c);
}

void DrawTabPanel(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  switch (p.bar.tab) {
    case Tab::Character:
      DrawCharacterTab(g, p, c);
      break;
    case Tab::Upgrade:
      DrawUpgradeTab(g, p, c);
      break;
    case Tab::Shop:
      DrawShop(g, p, c);
      break;
    case Tab::Explore:
      DrawExplore(g, p, c);
      break;
    case Tab::Home:
      break;
  }
}

ui::Area SlotBoxArea(const core::Game& g, int slot) {
  return {g.screen_w / 2 + kSlotX[std::clamp(slot, 0, dice::kSlots - 1)], 2 * (g.screen_h / 3) + 80, 110,
          110};
}

void OutsideTouch(core::Game& g, PlayScreen& p) {
  const double H = g.screen_h;
  if (g.input.pressed) {
    p.outside_button.pressed = g.input.y > 160 && g.input.y < H - 980;
    if (p.outside_button.pressed) VibeLight(g.ps);
  } else if (g.input.held && p.outside_button.pressed && g.input.y > H - 980) {
    p.outside_button.pressed = false;
  }
  if (g.input.released && p.outside_button.pressed) {
    p.outside_button.pressed = false;
    p.open_tab(Tab::Home);
    p.cards.reset_drag();
  }
}

void AutoSwitchTouch(core::Game& g, PlayScreen& p) {
  if (!p.table.button_auto.update_vibe(g, TouchCheckArea(g, dice::AutoSwitchArea(g)))) return;
  if (g.ps.pkg_item_auto) {
    PlaySound(g.ps, "snd_ui_upg");
    g.ps.auto_play = !g.ps.auto_play;
    g.ps.put("auto");
    core::FileSave(g.ps);
    VibeHeavy(g.ps);
  } else {
    PlaySound(g.ps, "snd_ui_move");
    p.open_tab(Tab::Shop);
    p.shop.page = ShopPage::Bundles;
  }
}

void OptionAttendPress(core::Game& g, PlayScreen& p) {
  const double W = g.screen_w, y = 40 + p.top_row.ios_y;
  if (p.quest_button.update_vibe(g, TouchCheck(g, W - 260, y, 75, 100))) {
    PlaySound(g.ps, "snd_ui_click");
    screens::OpenQuestPopup(g);
  }
  if (p.attend_button.update_vibe(g, TouchCheck(g, W - 180, y, 80, 100))) {
    PlaySound(g.ps, "snd_ui_click");
    screens::OpenAttendPopup(g);
  }
  if (p.option_button.update_vibe(g, TouchCheck(g, W - 90, y, 90, 100))) {
    PlaySound(g.ps, "snd_ui_click");
    screens::OpenOptionPopup(g);
  }
  if (p.top_gem_button.update_vibe(g, TouchCheck(g, 340, y, 100, 100))) {
    PlaySound(g.ps, "snd_ui_move");
    p.open_tab(Tab::Shop);
    p.shop.page = ShopPage::Currency;
  }
}

}  // namespace screens
