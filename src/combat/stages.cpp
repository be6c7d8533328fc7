// Floor clears across worlds, the banners, and the death sequence that sends the player one floor back.
#include "combat/stages.h"

#include <cmath>

#include "combat/balance.h"
#include "combat/character.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "dice/player.h"
#include "dice/reroll_cost.h"
#include "rewards/quests.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace combat {

std::string floor_label(const core::Game& g, double world, double stage) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "-%.0fF", stage);
  return ui::FormatATK_Smart(world, g.ps.lan) + buf;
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

void Banner::draw_gui(core::Game& g, platform::Canvas& canvas) {
  std::string label;
  platform::Color color = platform::kWhite, tint = platform::kWhite;
  text(g, label, color, tint);
  const double a = alpha > 1 ? 1 : alpha < 0 ? 0 : alpha;
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_ui_banner");
  d.x = g.gui_ww / 2 + move_x;
  d.y = g.gui_hh / 6;
  d.tint = tint;
  d.alpha = a;
  canvas.sprite(platform::Layer::Screen, d);
  platform::TextDraw t;
  t.font = platform::Font::bold_font_50;
  // A dark shadow keeps the white and light yellow texts readable on the pale banner.
  t.x = d.x + 3;
  t.y = d.y + 3;
  t.color = platform::kBlack;
  t.alpha = 0.6 * a;
  canvas.text(platform::Layer::Screen, t, label);
  t.x = d.x;
  t.y = d.y;
  t.color = color;
  t.alpha = a;
  canvas.text(platform::Layer::Screen, t, label);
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
  g.reg.create<DeathCover>();
}

void FloorClear(core::Game& g, dice::Player& p) {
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
  if (ps.world >= 2) {
    ps.stage -= 1;
    if (ps.stage <= 0) {
      ps.world -= 1;
      ps.stage = 1000;
    }
  } else if (ps.stage > 1) {
    ps.stage -= 1;
  }
  core::RecomputeRealStage(ps);
  ps.put("world");
  ps.put("stage");
  core::FileSave(ps);
  if (dice::Player* p = g.player) {
    p->boss = false;
    p->show_hp = ps.hp_max;
    p->stage_enemy = EnemySpawnBalance(ps.real_stage);
    p->reroll_default_cost = dice::get_reroll_cost(ps.real_stage);
    p->reroll_cost = p->reroll_default_cost;
  }
}

void DeathCover::step(core::Game& g) {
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
  canvas.rect(platform::Layer::World, g.cam.view_x, g.cam.view_y, g.cam.view_x + g.cam.view_w,
              g.cam.view_y + g.cam.view_h, platform::kBlack, alpha);
}

}  // namespace combat
