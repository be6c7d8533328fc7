// Attendance board drawing and its two controls.
#include "screens/attendance_popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/drops.h"
#include "core/numbers.h"
#include "manifests/fonts.h"
#include "rewards/attendance.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
const char* const kRewards[8] = {"", "1000", "1500", "2000", "2500", "3000", "4000", "x 10000"};
const char* const kDayLabels[8] = {"",
                                   "spr_att_day_1",
                                   "spr_att_day_2",
                                   "spr_att_day_3",
                                   "spr_att_day_4",
                                   "spr_att_day_5",
                                   "spr_att_day_6",
                                   "spr_att_day_7"};

// The board in its box (600 x 760 around h2 + 20): the title, days 1 to 3 in the first row, 4 to 6 in the
// second, a larger day 7 alone in the third, and the claim button under it, all inside the box; the close
// mark below the box.
constexpr double kBoxY = 20, kTitleY = -318, kClaimY = kAttendClaimY, kCloseY = kAttendCloseY;

// Centre of day d's cell.
void cell_centre(const core::Game& g, int day, double& x, double& y) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  if (day == 7) {
    x = w2;
    y = h2 + 180;
    return;
  }
  x = w2 + ((day - 1) % 3 - 1) * 180;
  y = h2 + (day <= 3 ? -200 : -15);
}

}  // namespace

void DrawPopupTotals(core::Game& g, platform::Canvas& c) {
  const double y = 90;
  const double coin = g.play_screen != nullptr ? g.play_screen->top_row.show_coin : g.ps.coin;
  const double gem = g.play_screen != nullptr ? g.play_screen->top_row.show_gem : g.ps.gem;
  DrawCounterBacks(g, c, kL, y);
  ui::draw_sprite(c, kL, g.sprite("spr_ui_coin"), 96, y, 0.8);
  ui::draw_sprite(c, kL, g.sprite("spr_ui_gem"), 296, y, 0.8);
  const std::string coin_text = ui::ShortNumber(coin, ui::number_style(g.ps));
  ui::draw_number(c, kL, manifests::font::medium_font_16, 124, y, coin_text, platform::Color(255, 226, 110),
                  1, platform::HAlign::Left, CounterScale(c, coin_text, 1));
  if (!g.reg.exists(core::TypeId::GemShowEnd)) {
    const std::string gem_text = ui::ShortNumber(gem, ui::number_style(g.ps));
    ui::draw_number(
        c, kL, manifests::font::medium_font_16, 324, y, gem_text, platform::Color(140, 240, 255), 1,
        platform::HAlign::Left,
        CounterScale(c, gem_text, g.play_screen != nullptr ? g.play_screen->top_row.gem_size : 1));
  }
}

PopupAttend::PopupAttend(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  rewards::attend_check(g.ps);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

void PopupAttend::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  light_angle += 2;
  if (light_angle >= 360) light_angle = 0;
  claim_size += (1 - claim_size) * 0.2;
  if (close.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + kCloseY, 110, 110))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (claim.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + kClaimY, 200, 80), !g.ps.attend_claimed))
    claim_today(g);
}

double PopupAttend::claim_today(core::Game& g) {
  ui::PlaySound(g.ps, "snd_confirm");
  claim_size = 1.2;
  const double gems = rewards::attend_claim_reward(g.ps);
  if (gems > 0) {
    if (g.play_screen != nullptr) g.play_screen->top_row.gem_size = 2;
    combat::ShowGemGrant(g, ui::ShortNumber(gems, ui::number_style(g.ps)));
  }
  return gems;
}

void PopupAttend::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  DrawPopupTotals(g, c);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_box"), w2, h2 + kBoxY);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 + kTitleY, texts.str_attend_rewards,
                platform::Color(255, 226, 110));
  const int today = core::clamp_to_int(g.ps.attend_num, 0, 8);
  for (int day = 1; day <= 7; ++day) {
    double cx = 0, cy = 0;
    cell_centre(g, day, cx, cy);
    const bool done = rewards::attend_day_done(g.ps, day);
    const bool current = day == today && !g.ps.attend_claimed;
    double s = 1;
    if (current) {
      s = ui::Pulse(g, (0.8 + 0.03 * std::sin(g.millis() / 150)) / 0.8, 1);
      const double blink = ui::Pulse(g, std::clamp(0.8 + 0.4 * std::sin(g.millis() / 250), 0.0, 1.0), 0.9);
      platform::SpriteDraw d;
      d.sprite = g.sprite("spr_att_light");
      d.x = cx;
      d.y = cy;
      d.angle = ui::Pulse(g, light_angle, 0);
      d.alpha = blink;
      d.xscale = d.yscale = day == 7 ? 1.4 : 1;
      c.sprite(kL, d);
    }
    const char* cell = day == 7 ? "spr_att_cell_big" : done ? "spr_att_cell_done" : "spr_att_cell";
    ui::draw_sprite(c, kL, g.sprite(cell), cx, cy, s, 1,
                    done && day == 7 ? platform::Color(110, 110, 120) : platform::kWhite);
    ui::draw_sprite(c, kL, g.sprite(kDayLabels[day]), cx, cy - (day == 7 ? 62 : 55) * s, s);
    if (done) {
      ui::draw_sprite(c, kL, g.sprite("spr_pop_check"), cx, cy + 15 * s, s);
    } else {
      ui::draw_sprite(c, kL, g.sprite("spr_ui_gem"), cx, cy + 5 * s, s * (day == 7 ? 1.2 : 0.9));
      ui::draw_number(c, kL, manifests::font::bold_font_24, cx, cy + 55 * s, kRewards[day], platform::kWhite,
                      1, platform::HAlign::Center, s);
    }
    if (current) ui::draw_sprite(c, kL, g.sprite("spr_att_select"), cx, cy, s * (day == 7 ? 3.0 : 1), 1);
  }
  if (!g.ps.attend_claimed) {
    ui::draw_sprite(c, kL, g.sprite("spr_pop_claim"), w2, h2 + kClaimY, claim_size * claim.press_scale());
    ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_24, w2, h2 + kClaimY, texts.str_claim,
                           platform::kWhite, 1, platform::HAlign::Center, claim_size, 1.5);
  }
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + kCloseY, close.press_scale(0.92));
}

}  // namespace screens
