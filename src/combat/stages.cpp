// Floor clears across worlds, the banners, and the death sequence that sends the player one floor back.
#include "combat/stages.h"

#include <algorithm>
#include <cmath>

#include "combat/balance.h"
#include "combat/character.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "dice/dice_table.h"
#include "dice/reroll_cost.h"
#include "manifests/fonts.h"
#include "rewards/quests.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"
#include "ui/texts.h"
#include "ui/top_row.h"
#include "ui/touch.h"

namespace combat {

std::string floor_label(const core::Game& g, double world, double stage) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "-%.0fF", stage);
  return ui::ShortNumber(world, ui::number_style(g.ps)) + buf;
}

void Banner::step(core::Game& g) {
  const double gs = g.ps.gamespd;
  if (state == 0) {
    move_x *= 1 - 0.2 * gs;
    if (alpha < 1) alpha += 0.2 * gs;
    count -= gs;
    if (count <= 0) state = 1;
  } else {
    move_x -= gs;
    alpha -= 0.2 * gs;
    if (alpha <= 0) g.reg.destroy(g, this);
  }
}

namespace {
constexpr double kBannerTextScale = 0.62;
}

void Banner::draw_gui(core::Game& g, platform::Canvas& canvas) {
  std::string label;
  platform::Color color = platform::kWhite, tint = platform::kWhite;
  text(g, label, color, tint);
  const double a = alpha > 1 ? 1 : alpha < 0 ? 0 : alpha;
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_ui_banner");
  d.x = g.screen_w / 2 + move_x;
  d.y = g.screen_h / 6;
  d.tint = tint;
  d.alpha = a;
  canvas.sprite(platform::Layer::Screen, d);
  // The words sit on the banner's dark plate inside a dark outline, so they read over any floor's art; the
  // plate is shallow enough to leave the Shadow's head in sight below it.
  ui::draw_outlined_number(canvas, platform::Layer::Screen, manifests::font::bold_font_50, d.x, d.y, label,
                           color, a, platform::HAlign::Center, kBannerTextScale, 2.5);
}

StageNotice::StageNotice(core::Game& g, double w, double s) : Banner(kType), world(w), stage(s) {
  const std::vector<core::Instance*> clears = g.reg.of_type(core::TypeId::StageClear);
  for (core::Instance* c : clears) g.reg.discard(c);
  ui::PlaySound(g.ps, "snd_stage_open");
}

void StageNotice::text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const {
  out = floor_label(g, world, stage);
  color = platform::kWhite;
  tint = platform::kWhite;
}

StageBoss::StageBoss(core::Game& g) : Banner(kType) {
  ui::PlaySound(g.ps, "snd_stage_open");
  // The boss's arrival lands with the banner: the field shakes and flashes crimson.
  g.cam.shake(28, 14);
}

void StageBoss::step(core::Game& g) {
  ++age;
  Banner::step(g);
}

void StageBoss::draw(core::Game& g, platform::Canvas& canvas) {
  constexpr int kFlash = 18;
  if (age >= kFlash || ui::ReduceMotion(g)) return;
  const double fade = 1 - static_cast<double>(age) / kFlash;
  const core::Camera& cam = g.cam;
  // White for the first frames, then a crimson veil that ebbs away.
  const platform::Color c = age < 3 ? platform::Color(255, 235, 235) : platform::Color(255, 40, 70);
  canvas.rect(platform::Layer::World, cam.view_x - 80, cam.view_y - 80, cam.view_x + cam.view_w + 80,
              cam.view_y + cam.view_h + 80, c, (age < 3 ? 0.45 : 0.35) * fade);
}

void StageBoss::text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const {
  out = g.texts != nullptr ? g.texts->get("effects", "str_boss_banner", g.ps.lan) : "BOSS";
  color = platform::Color(255, 40, 40);
  tint = platform::kBlack;
}

StageClear::StageClear(core::Game& g) : Banner(kType) {
  for (core::TypeId t : {core::TypeId::StageBoss, core::TypeId::StageClear, core::TypeId::StageNotice}) {
    const std::vector<core::Instance*> list = g.reg.of_type(t);
    for (core::Instance* i : list)
      if (i != this) g.reg.discard(i);
  }
  ui::PlaySound(g.ps, "snd_stage_open");
  ui::PlaySound(g.ps, "snd_stage_clear");
}

void StageClear::on_destroy(core::Game& g) {
  ShowStageNotice(g);
}

void StageClear::text(core::Game& g, std::string& out, platform::Color& color, platform::Color& tint) const {
  out = g.texts != nullptr ? g.texts->get("effects", "str_stage_clear", g.ps.lan) : "STAGE CLEAR!";
  color = platform::Color::hex(0xE8FF53);
  tint = platform::Color::hex(0x00FFFF);
}

void ShowStageNotice(core::Game& g) {
  g.reg.create<StageNotice>(g, g.ps.world, g.ps.stage);
}
void ShowBossBanner(core::Game& g) {
  g.reg.create<StageBoss>(g);
}
void CreateDeathCover(core::Game& g) {
  g.reg.create<DeathCover>(g);
  g.cam.shake(16, 20);
}

void FloorAfterDeath(double world, double stage, double& back_world, double& back_stage) {
  back_world = world;
  back_stage = stage;
  if (world >= 2) {
    back_stage -= 1;
    if (back_stage <= 0) {
      back_world -= 1;
      back_stage = 1000;
    }
  } else if (stage > 1) {
    back_stage -= 1;
  }
}

void FloorClear(core::Game& g, dice::DiceTable& p) {
  core::PlayerStats& ps = g.ps;
  if (p.boss) {
    p.boss = false;
    ps.hp = ps.hp_max;
  }
  if (ps.real_stage == 5) ps.timer_review = 240;
  ps.stage += 1;
  if (ps.stage > 1000) {
    ps.world += 1;
    ps.stage = 1;
  }
  core::RecomputeRealStage(ps);
  if (ps.real_stage > ps.new_stage) {
    ps.new_stage = ps.real_stage;
    ps.weekly_clear += 1;
    ps.put("weekly_clear");
    rewards::CheckWeekly(ps);
    ps.put("new_stage");
  }
  ps.put("stage");
  ps.put("world");
  core::FileSave(ps);
  g.reg.create<StageClear>(g);
  p.reroll_default_cost = dice::get_reroll_cost(ps.real_stage);
  p.reroll_cost = p.reroll_default_cost;
  p.stage_enemy = EnemySpawnBalance(ps.real_stage);
}

void DeathReset(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  const std::vector<core::Instance*> enemies = g.reg.of_category(core::kEnemyParent);
  for (core::Instance* e : enemies) g.reg.destroy(g, e);
  RemoveActiveShots(g);
  if (auto* ch = g.reg.first<PlayerCharacter>()) ch->reset_idle();
  ps.death = false;
  ps.hp = ps.hp_max;
  FloorAfterDeath(ps.world, ps.stage, ps.world, ps.stage);
  core::RecomputeRealStage(ps);
  ps.put("world");
  ps.put("stage");
  core::FileSave(ps);
  if (dice::DiceTable* p = g.dice_table) {
    p->boss = false;
    p->stage_enemy = EnemySpawnBalance(ps.real_stage);
    p->reroll_default_cost = dice::get_reroll_cost(ps.real_stage);
    p->reroll_cost = p->reroll_default_cost;
  }
  if (g.top_row != nullptr) g.top_row->show_hp = ps.hp_max;
}

DeathCover::DeathCover(core::Game& g) : core::Instance(kType) {
  set_depth(core::kDepthCover);
  FloorAfterDeath(g.ps.world, g.ps.stage, back_world, back_stage);
}

void DeathCover::step(core::Game& g) {
  ++age;
  if (freeze > 0) --freeze;
  // Plain frames from the fatal strike: 50 of waiting, 100 of darkening, 20 of full black, then the reset.
  if (state == 0) {
    if (timer > 0) {
      --timer;
      return;
    }
    alpha += 0.01;
    if (alpha >= 1 - 1e-9) {  // a hundred steps of 0.01 make 1, whatever the rounding
      alpha = 1;
      state = 1;
      timer = 20;
    }
  } else if (state == 1) {
    if (--timer <= 0) {
      state = 2;
      DeathReset(g);
    }
  } else {
    g.reg.destroy(g, this);
  }
}

void DeathCover::draw(core::Game& g, platform::Canvas& canvas) {
  const platform::Layer W = platform::Layer::World;
  const core::Camera& cam = g.cam;
  // A margin past the view, so that a shake never uncovers the field's edge.
  const double l = cam.view_x - 80, t = cam.view_y - 80, r = cam.view_x + cam.view_w + 80;
  canvas.rect(W, l, t, r, cam.view_y + cam.view_h + 80, platform::kBlack, alpha);
  // The red glow at the field's edges, down to where the dice panel begins: it swells in at the strike and
  // beats slowly like a failing heart (steady with reduced motion).
  const double swell = std::min(1.0, age / 10.0);
  const double beat = ui::Pulse(g, 0.5 + 0.5 * std::sin(age * 0.12), 0.6);
  const double field_bottom = ui::gui_to_world_y(g, g.screen_h / 2 - 150);
  platform::SpriteDraw glow;
  glow.sprite = g.sprite("spr_fx_vignette");
  glow.x = cam.view_x + cam.view_w / 2;
  glow.y = (cam.view_y + field_bottom) / 2;
  if (g.art != nullptr && glow.sprite >= 0) {
    const manifests::SpriteDef& def = g.art->all()[glow.sprite];
    glow.xscale = (cam.view_w + 40) / def.w;
    glow.yscale = (field_bottom - cam.view_y + 40) / def.h;
  }
  glow.alpha = swell * (0.65 + 0.35 * beat);
  canvas.sprite(W, glow);
  // The verdict on the darkened field: the floor the fall sends the player back to (or to try again).
  const double words = std::clamp((alpha - 0.15) / 0.45, 0.0, 1.0);
  if (words <= 0 || g.texts == nullptr) return;
  ui::FightTexts texts;
  ui::FillTexts(texts, *g.texts, g.ps.lan);
  const bool stays = back_world == g.ps.world && back_stage == g.ps.stage;
  const std::string floor = floor_label(g, back_world, back_stage);
  const std::string line = ui::WithFloor(stays ? texts.str_retry_floor : texts.str_back_to, floor);
  // Texts are rasterised for the screen layer; this scale draws them at that size in the world.
  const double k = cam.view_w / g.screen_w;
  // The second line sits just above the health bar (a third of the way down, less 62), the verdict over it.
  const double cx = cam.view_x + cam.view_w / 2, cy = ui::gui_to_world_y(g, g.screen_h / 3 - 62 - 128);
  const bool ja = g.ps.lan == "ja";
  // Each line over a dark shadow, so it reads on the red glow as well as on the black.
  auto line_at = [&](platform::Font font, double scale, double at, std::string_view text, platform::Color c) {
    platform::TextDraw d;
    d.font = font;
    d.scale = scale * k;
    d.x = cx + 3 * k;
    d.y = at + 4 * k;
    d.color = platform::kBlack;
    d.alpha = 0.7 * words;
    canvas.text(W, d, text);
    d.x = cx;
    d.y = at;
    d.color = c;
    d.alpha = words;
    canvas.text(W, d, text);
  };
  // The 50 face has no Japanese counterpart: Japanese takes its 32 face, drawn to the same height.
  line_at(ja ? manifests::font::bold_font_ja_32 : manifests::font::bold_font_50, ja ? 1.3 * 50 / 32 : 1.3, cy,
          texts.str_defeated, platform::Color(255, 70, 90));
  line_at(manifests::localized(manifests::font::bold_font_32, ja), 1, cy + 78 * k, line,
          platform::Color(255, 226, 110));
}

}  // namespace combat
