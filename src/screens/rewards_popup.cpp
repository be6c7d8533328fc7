// Rewards pop-up: paging, the claim controls of the shown page, and the three pages' drawing.
#include "screens/rewards_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/drops.h"
#include "manifests/fonts.h"
#include "rewards/offline.h"
#include "rewards/quests.h"
#include "screens/attendance_popup.h"
#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
const platform::Color kYellow(255, 226, 110), kGreen(0, 255, 120), kGrey(150, 150, 170);
const rewards::DailyQuest kQuests[3] = {rewards::DailyQuest::Monster, rewards::DailyQuest::Boss,
                                        rewards::DailyQuest::Dice};
const double kRowY[3] = {-280, -110, 60};
const double kRungY[4] = {0, -70, 60, 190};

std::string whole(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
  return buf;
}

void bar(core::Game& g, platform::Canvas& c, double left, double y, double width, double share) {
  const double k = width / 420;
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_pop_bar_back");
  d.x = left + width / 2;
  d.y = y;
  d.xscale = k;
  c.sprite(kL, d);
  d.sprite = g.sprite("spr_pop_bar_fill");
  d.x = left;
  d.xscale = k * std::clamp(share, 0.0, 1.0);
  if (d.xscale > 0) c.sprite(kL, d);
}

void show_gems(core::Game& g, double gems) {
  if (gems <= 0) return;
  ui::PlaySound(g.ps, "snd_confirm");
  if (g.play_screen != nullptr) g.play_screen->top_row.gem_size = 2;
  combat::ShowGemGrant(g, ui::ShortNumber(gems, ui::number_style(g.ps)));
}

}  // namespace

PopupQuest::PopupQuest(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
  offline_time = g.ps.offline_pending_sec;
  offline_max_time = rewards::offline_cap_seconds(g.ps);
  time_percent = offline_max_time > 0 ? offline_time / offline_max_time : 0;
  reward_coin = g.ps.offline_pending_gold;
  real_reward_coin = rewards::offline_claim_amount(g.ps);
  offline_time_string = rewards::format_seconds_to_time(offline_time);
}

void PopupQuest::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  if (g.input.pressed && g.input.y > h2 - 530 && g.input.y < h2 + 390) swipe.begin(g.input.x);
  swipe.step(g.input.held, g.input.x, 3);
  if (!g.input.held) state = swipe.page();
  off_b_size += (1 - off_b_size) * 0.2;
  if (offline_collecting) {
    off_coin_size += (1.2 - off_coin_size) * 0.5;
    if (off_anim_count > 0) {
      --off_anim_count;
    } else {
      real_reward_coin = ui::ApproachNumberSmall(real_reward_coin, 0, 0.1);
    }
  }
  if (close.update(g, ui::TouchCheckHalf(g, w2, h2 + 470, 110, 110))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  claims(g);
}

void PopupQuest::claims(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  core::PlayerStats& ps = g.ps;
  // Only the page shown takes claims; a control scrolled away does not react where it is drawn.
  if (offline_claim.update_vibe(g, state == 0 && ui::TouchCheckHalf(g, w2, h2 + 200, 200, 80)))
    claim_offline(g);
  for (int i = 0; i < 3; ++i) {
    const bool live = state == 1 && rewards::can_claim_daily(ps, kQuests[i]);
    if (daily_claim[i].update_vibe(g, ui::TouchCheckHalf(g, w2 + 165, h2 + kRowY[i], 150, 70), live))
      claim_daily(g, i);
  }
  for (int k = 1; k <= 3; ++k) {
    const bool live = state == 2 && rewards::can_claim_weekly(ps, k);
    if (weekly_claim[k].update_vibe(g, ui::TouchCheckHalf(g, w2 + 150, h2 + kRungY[k], 170, 80), live))
      claim_weekly(g);
  }
}

double PopupQuest::claim_offline(core::Game& g) {
  off_b_size = 1.2;
  const double gold = real_reward_coin;
  if (!rewards::claim_offline_reward(g.ps, gold)) return 0;
  ui::PlaySound(g.ps, "snd_confirm");
  ui::PlaySound(g.ps, "snd_off_coin");
  reward_coin = 0;
  time_percent = 0;
  offline_time_string = "00:00:00";
  offline_collecting = true;
  return gold;
}

double PopupQuest::claim_daily(core::Game& g, int row) {
  if (row < 0 || row > 2) return 0;
  const double gems = rewards::claim_daily(g.ps, kQuests[row]);
  show_gems(g, gems);
  return gems;
}

double PopupQuest::claim_weekly(core::Game& g) {
  const double gems = rewards::claim_weekly(g.ps);
  show_gems(g, gems);
  return gems;
}

void PopupQuest::draw_offline(core::Game& g, platform::Canvas& c, double px) {
  const double h2 = g.screen_h / 2;
  const core::PlayerStats& ps = g.ps;
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, px, h2 - 430, texts.str_offline_reward, kYellow);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_offline"), px, h2 - 300);
  const double shown = offline_collecting ? real_reward_coin : reward_coin;
  const std::string gold = ui::DetailedNumber(shown, ui::number_style(ps));
  ui::draw_sprite(c, kL, g.sprite("spr_ui_coin"), px - 24 - 12 * static_cast<double>(gold.size()), h2 - 170,
                  0.8);
  ui::draw_number(c, kL, manifests::font::bold_font_32, px + 10, h2 - 170, gold,
                  offline_collecting ? kGreen : kYellow, 1, platform::HAlign::Center, off_coin_size);
  ui::draw_number(c, kL, manifests::font::medium_font_20, px, h2 - 115, offline_time_string);
  bar(g, c, px - 210, h2 - 60, 420, time_percent);
  const std::string max = texts.str_max + " " + whole(4 + 2 * ps.relic_offline_time) + texts.str_hours;
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, px - 210, h2 - 20, max, platform::kWhite, 1,
                platform::HAlign::Left);
  ui::draw_number(c, kL, manifests::font::medium_font_20, px + 210, h2 - 20,
                  ui::format_trimmed(time_percent * 100, 1) + "%", platform::kWhite, 1,
                  platform::HAlign::Right);
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, px, h2 + 80,
                texts.str_relic_bonus + " x" + whole(1 + ps.relic_offline_gold),
                platform::Color(175, 138, 255));
  const double s = off_b_size * offline_claim.press_scale();
  ui::draw_sprite(c, kL, g.sprite("spr_pop_claim"), px, h2 + 200, s);
  ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_24, px, h2 + 200, texts.str_claim,
                         platform::kWhite, 1, platform::HAlign::Center, s, 1.5);
}

void PopupQuest::draw_daily(core::Game& g, platform::Canvas& c, double px) {
  const double h2 = g.screen_h / 2;
  const core::PlayerStats& ps = g.ps;
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, px, h2 - 430, texts.str_daily_quest, kYellow);
  const bool english = ps.lan != "ko" && ps.lan != "ja";
  const std::string labels[3] = {
      texts.str_monster + " x 1000 " + (english ? std::string() : texts.str_kills),
      texts.str_boss + " x 10 " + texts.str_kills,
      texts.str_dice_atk + " x 300",
  };
  const char* const icons[3] = {"spr_pop_quest_monster", "spr_pop_quest_boss", "spr_pop_quest_dice"};
  for (int i = 0; i < 3; ++i) {
    const double ry = h2 + kRowY[i];
    const double count = rewards::daily_count(ps, kQuests[i]), goal = rewards::daily_goal(kQuests[i]);
    ui::draw_sprite(c, kL, g.sprite(icons[i]), px - 190, ry);
    ui::draw_text(g, c, kL, manifests::font::medium_font_20, px - 145, ry - 22, labels[i], platform::kWhite,
                  1, platform::HAlign::Left);
    bar(g, c, px - 145, ry + 14, 220, count / goal);
    ui::draw_number(c, kL, manifests::font::medium_font_16, px + 75, ry + 44,
                    whole(count) + "/" + whole(goal), kGrey, 1, platform::HAlign::Right);
    if (rewards::daily_claimed(ps, kQuests[i])) {
      ui::draw_sprite(c, kL, g.sprite("spr_pop_check"), px + 165, ry);
    } else {
      const double a = count >= goal ? 1 : 0.2;
      const double s = 0.8 * daily_claim[i].press_scale();
      ui::draw_sprite(c, kL, g.sprite("spr_pop_claim"), px + 165, ry, s, a);
      ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_18, px + 165, ry, texts.str_claim,
                             platform::kWhite, a, platform::HAlign::Center, 1, 1.5);
    }
  }
  ui::draw_number(c, kL, manifests::font::medium_font_20, px, h2 + 230, rewards::get_quest_remaining_time(ps),
                  kGrey);
}

void PopupQuest::draw_weekly(core::Game& g, platform::Canvas& c, double px) {
  const double h2 = g.screen_h / 2;
  const core::PlayerStats& ps = g.ps;
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, px, h2 - 430, texts.str_weekly_quest, kYellow);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_weekly"), px, h2 - 320);
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, px, h2 - 230, texts.str_new_reached_stage);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, px, h2 - 185,
                texts.str_now + " " + whole(ps.weekly_clear) + "F", kGreen);
  static const char* const kRewardText[4] = {"", "x1000", "x2000", "x5000"};
  for (int k = 1; k <= 3; ++k) {
    const double ry = h2 + kRungY[k];
    const bool claimed = ps.weekly_claimed >= k;
    const bool reached = ps.weekly_clear >= rewards::kWeeklyThreshold[k];
    const double text_a = claimed || reached ? 1 : 0.5;
    ui::draw_number(c, kL, manifests::font::bold_font_24, px - 200, ry - 22,
                    whole(rewards::kWeeklyThreshold[k]) + "F", platform::kWhite, text_a,
                    platform::HAlign::Left);
    ui::draw_sprite(c, kL, g.sprite("spr_ui_gem"), px - 180, ry + 22, 0.6, text_a);
    ui::draw_number(c, kL, manifests::font::bold_font_24, px - 155, ry + 22, kRewardText[k],
                    platform::Color(140, 240, 255), text_a, platform::HAlign::Left);
    if (claimed) {
      ui::draw_sprite(c, kL, g.sprite("spr_pop_check"), px + 150, ry);
    } else {
      const double a = reached ? 1 : 0.3;
      const double s = 0.9 * weekly_claim[k].press_scale();
      ui::draw_sprite(c, kL, g.sprite("spr_pop_claim"), px + 150, ry, s, a);
      ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_18, px + 150, ry, texts.str_claim,
                             platform::kWhite, reached ? 1 : 0.5, platform::HAlign::Center, 1, 1.5);
    }
  }
  // The days left with the table's words ("5d Left", "5日残り"): a text, in the language's face.
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, px, h2 + 300,
                rewards::get_weekly_remaining_time(ps, texts.str_days_left), kGrey);
}

void PopupQuest::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.85);
  DrawPopupTotals(g, c);
  platform::SpriteDraw box;
  box.sprite = g.sprite("spr_pop_box");
  box.x = w2;
  box.y = h2 - 65;
  box.yscale = 1.06;
  c.sprite(kL, box);
  const bool badges[3] = {g.ps.new_offline, g.ps.new_daily, g.ps.new_weekly};
  // Above the box, and on a short screen low enough to keep clear of the totals in the top row.
  const double dots_y = std::max(h2 - 540, 140.0);
  for (int i = 0; i < 3; ++i) {
    const double dx = w2 + (i - 1) * 50;
    ui::draw_sprite(c, kL, g.sprite(state == i ? "spr_pop_dot_on" : "spr_pop_dot_off"), dx, dots_y);
    if (badges[i]) ui::draw_sprite(c, kL, g.sprite("spr_ui_new"), dx + 14, dots_y - 22, 0.6);
  }
  // A page at rest beside the shown one stays out of sight; while swiping, both are seen.
  auto near = [&](double page_x) { return std::fabs(page_x - w2) < 480; };
  if (near(w2 - swipe.scroll_x)) draw_offline(g, c, w2 - swipe.scroll_x);
  if (near(w2 + 500 - swipe.scroll_x)) draw_daily(g, c, w2 + 500 - swipe.scroll_x);
  if (near(w2 + 1000 - swipe.scroll_x)) draw_weekly(g, c, w2 + 1000 - swipe.scroll_x);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + 470, close.press_scale(0.92));
}

}  // namespace screens
