// Gold rush: the sweeping pointer, strikes and their rewards, the combo, and the pop-up's drawing.
#include "combat/gold_rush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/balance.h"
#include "combat/drops.h"
#include "manifests/fonts.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"
#include "ui/top_row.h"

namespace combat {

namespace {
constexpr platform::Layer kL = platform::Layer::Top;
constexpr double kBar = 480;
double base_reward(const core::Game& g) {
  return ReturnEnemyGoldDropNoBonus(g.ps.real_stage) * 2.5;
}
}  // namespace

int gold_rush_grade(double distance) {
  if (distance < 20) return 1;
  if (distance < 68) return 2;
  return 3;
}

void PopGoldRushCounter(core::Game& g) {
  if (auto* p = g.reg.first<PopupGold>()) p->top_coin = 2;
}

ui::Area GoldRushAttackArea(const core::Game& g) {
  return ui::Area{g.screen_w / 2, g.screen_h / 2 + 400, 240, 240};
}

void OpenGoldRush(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupGold)) g.reg.create<PopupGold>(g);
}

PopupGold::PopupGold(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  target_point_x = g.svc.rng->irandom_range(20, 460);
  reward_coin = base_reward(g);
  show_coin = reward_coin;
}

void PopupGold::next_target(core::Game& g) {
  collecting = false;
  active = true;
  reward_coin = base_reward(g) * (1 + combo);
  show_coin = reward_coin;
  target_point_x = g.svc.rng->irandom_range(20, 460);
  hit = 0;
  coin_size = 1;
  c_coin = platform::Color(255, 255, 0);
}

void PopupGold::strike(core::Game& g) {
  active = false;
  collecting = true;
  coin_size = 1.2;
  hit = gold_rush_grade(std::fabs(pointer_x - target_point_x));
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  if (hit == 3) {
    pointer_spd = 16;
    combo = 0;
    reward_coin = 0;
    show_coin = 0;
    c_coin = platform::Color(255, 0, 0);
    ui::PlaySound(g.ps, "snd_ui_click");
  } else {
    pointer_spd += 0.5;
    combo += 1;
    if (hit == 1) {
      c_coin = platform::Color(0, 255, 0);
      reward_coin *= 2;
      show_coin = reward_coin;
    }
    const int coins = hit == 1 ? 10 : 5;
    for (int i = 0; i < coins; ++i) {
      const double cx = w2 + g.svc.rng->random_range(-200, 200);
      const double cy = h2 + g.svc.rng->random_range(-50, 50);
      g.reg.create<CoinUi>(cx, cy);
    }
    combo_a = 1.2;
    combo_timer = 70;
    damage_a = 1.2;
    enemy_size = 2;
    g.reg.create<SlashUi>(g, w2, h2 - 330);
    ui::PlaySound(g.ps, "snd_slash_long_gold");
    ui::PlaySound(g.ps, "snd_confirm");
  }
  reward_delay = 10;
  g.ps.coin += reward_coin;
  core::SaveCoin(g.ps);
}

void PopupGold::step(core::Game& g) {
  if (close_button.update_vibe(g, ui::TouchCheckHalf(g, g.screen_w - 90, 110, 100, 100))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (attack_button.update_vibe(g, ui::TouchCheckArea(g, GoldRushAttackArea(g)), active)) strike(g);
  if (collecting) {
    if (reward_delay > 0) {
      --reward_delay;
    } else if (show_coin > 0) {
      show_coin = ui::ApproachNumber(show_coin, 0, 0.2);
    } else {
      next_target(g);
    }
  }
  if (active) {
    if (pointer_back) {
      pointer_x -= pointer_spd;
      if (pointer_x <= 0) {
        pointer_x = 0;
        pointer_back = false;
      }
    } else {
      pointer_x += pointer_spd;
      if (pointer_x >= kBar) {
        pointer_x = kBar;
        pointer_back = true;
      }
    }
  }
  atk_a = active ? 1 : 0.3;
  top_coin += (1 - top_coin) * 0.1;
  if (combo_timer > 0) {
    --combo_timer;
  } else {
    combo_a += (0.3 - combo_a) * 0.2;
  }
  damage_a += (0 - damage_a) * 0.2;
  enemy_size += (1 - enemy_size) * 0.2;
}

void PopupGold::draw_top(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.9);
  // Opaque, so the tab beneath does not ghost through the cave.
  ui::draw_sprite(c, kL, g.sprite("spr_gold_back"), w2, 0);
  const double shown_gold = g.top_row != nullptr ? g.top_row->show_coin : g.ps.coin;
  ui::draw_sprite(c, kL, g.sprite("spr_ui_counter_back"), 150, 90);
  ui::draw_sprite(c, kL, g.sprite("spr_ui_coin"), 96, 90, 0.8 * top_coin);
  // The counter swells as the gold lands, never past the end of its pill (100 units from the figure's start).
  const std::string gold_text = ui::ShortNumber(shown_gold, ui::number_style(g.ps));
  const double gold_w = c.text_width(manifests::font::medium_font_16, gold_text);
  ui::draw_number(c, kL, manifests::font::medium_font_16, 124, 90, gold_text, platform::Color(255, 226, 110),
                  1, platform::HAlign::Left, std::min(1.3 * top_coin, gold_w > 0 ? 100 / gold_w : 1.3));
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), g.screen_w - 90, 110, close_button.press_scale(0.9));
  // The golden enemy bobs above the middle and flashes white when struck.
  platform::SpriteDraw e;
  e.sprite = g.sprite("spr_gold_enemy");
  e.frame = static_cast<int>(g.millis() / 400) % 2;
  e.x = w2;
  e.y = h2 - 330 + ui::FlashScript(g, 140, 12, 0);
  e.xscale = e.yscale = 0.8 * enemy_size;
  c.sprite(kL, e);
  if (damage_a > 0 && !ui::ReduceMotion(g)) {
    e.alpha = std::min(1.0, damage_a);
    c.silhouette(kL, e);
  }
  ui::draw_sprite(c, kL, g.sprite("spr_gold_reward_box"), w2, h2 - 90);
  const std::string reward = ui::DetailedNumber(show_coin, ui::number_style(g.ps));
  ui::draw_number(c, kL, manifests::font::bold_font_32, w2, h2 - 90, reward, c_coin, 1,
                  platform::HAlign::Center, 1.2 * coin_size);
  // The bar: the zone around the target, its core, and the pointer.
  const double left = w2 - kBar / 2, by = h2 + 80;
  ui::draw_sprite(c, kL, g.sprite("spr_gold_bar"), w2, by);
  const double zl = std::max(0.0, target_point_x - 50.0), zr = std::min(kBar, target_point_x + 50.0);
  c.rect(kL, left + zl, by - 18, left + zr, by + 18, platform::Color(255, 200, 40), 0.55);
  c.rect(kL, left + target_point_x - 15, by - 18, left + target_point_x + 15, by + 18,
         platform::Color(90, 255, 120), 0.9);
  c.rect(kL, left + pointer_x - 2, by - 26, left + pointer_x + 2, by + 26, platform::kWhite, 1);
  ui::draw_sprite(c, kL, g.sprite("spr_gold_pointer"), left + pointer_x, by - 50);
  static const char* const kResults[4] = {"", "spr_gold_perfect", "spr_gold_good", "spr_gold_miss"};
  if (hit > 0) ui::draw_sprite(c, kL, g.sprite(kResults[hit]), w2, by + 80);
  const double pulse = active ? ui::FlashScript(g, 100, 0.05, 0) : 0;
  const double atk_scale = (0.6 - pulse) / 0.6 * attack_button.press_scale();
  // While it cannot strike, the faded button lies on a dark disc of its own shape, not on the coin pile.
  if (atk_a < 1)
    ui::draw_sprite(c, kL, g.sprite("spr_gold_atk"), w2, h2 + 400, atk_scale, 1, platform::Color(20, 14, 36));
  ui::draw_sprite(c, kL, g.sprite("spr_gold_atk"), w2, h2 + 400, atk_scale, atk_a);
  // What to do, under the bar, while aiming.
  if (active && hit == 0) {
    const std::string hint = g.texts != nullptr ? g.texts->get("effects", "str_gold_hint", g.ps.lan)
                                                : "Strike as the pointer crosses the green!";
    ui::draw_outlined_text(g, c, kL, manifests::font::medium_font_20, w2, by + 80, hint,
                           platform::Color(200, 230, 255), 1, platform::HAlign::Center, 1, 1.5);
  }
  if (combo > 0) {
    const std::string label = g.texts != nullptr ? g.texts->get("effects", "str_combo", g.ps.lan) : "COMBO";
    ui::draw_number(c, kL, manifests::font::bold_font_24, g.screen_w - 90, h2 - 190, label,
                    platform::Color(255, 226, 110), std::min(1.0, combo_a));
    std::string times = "x ";
    times += std::to_string(combo);
    ui::draw_number(c, kL, manifests::font::bold_font_50, g.screen_w - 90, h2 - 140, times, platform::kWhite,
                    std::min(1.0, combo_a));
  }
}

}  // namespace combat
