// Enemy spawning, movement, strikes on the character, hits taken and what a dying enemy leaves behind.
#include "combat/enemies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "combat/balance.h"
#include "combat/character.h"
#include "combat/drops.h"
#include "combat/shots.h"
#include "combat/stages.h"
#include "core/wrap.h"
#include "dice/dice_table.h"
#include "dice/pools.h"
#include "dice/slots.h"
#include "rewards/quests.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/top_row.h"
#include "ui/touch.h"

namespace combat {

namespace {

int look_sprite(core::Game& g, const std::string& suffix) {
  const double q = std::fmod(g.ps.real_stage - 1, 90) + 1;
  const int set = q <= 30 ? 1 : q <= 60 ? 2 : 3;
  const int block = static_cast<int>(std::floor((std::fmod(q - 1, 30)) / 5)) + 1;
  const std::string name = "spr_enemy_" + std::to_string(set) + "_" + std::to_string(block) + "_" + suffix;
  return g.art != nullptr ? g.art->index_of(name) : -1;
}

bool tutorial_exists(const core::Game& g) {
  return g.reg.exists(core::TypeId::Tutorial);
}

}  // namespace

int EnemyGetSprite(core::Game& g) {
  return look_sprite(g, std::to_string(g.svc.rng->irandom_range(1, 3)));
}
int BossGetSprite(core::Game& g) {
  return look_sprite(g, "boss");
}

Enemy::Enemy(core::Game& g, double x0, double y0, bool is_boss)
    : core::Instance(kType, core::kEnemyParent), boss(is_boss) {
  x = x0;
  y = y0;
  // Lower on the field is nearer the viewer: draw in front of higher rows. The boss stands in front of every
  // row (still behind the fighter), so the enemies walking past it never cover it.
  set_depth(boss ? -2170 : static_cast<int>(-y0));
  if (!boss) {
    // The last one in the queue (greatest x) becomes the leader.
    const core::Instance* leader = nullptr;
    for (const core::Instance* e : g.reg.of_category(core::kEnemyParent)) {
      if (e == this) continue;
      const auto* en = static_cast<const Enemy*>(e);
      if (en->boss) continue;
      if (leader == nullptr || e->x > leader->x) leader = e;
    }
    my_leader = g.reg.handle(leader);
  }
  sprite = boss ? BossGetSprite(g) : EnemyGetSprite(g);
  reward = EnemyGoldDrop(g.ps.real_stage, g.ps.bonus_gold, boss, tutorial_exists(g));
  const EnemyStrength s = EnemyHPAtkBalance(g.ps.real_stage, boss);
  hp = hp_max = s.hp;
  atk_power = s.atk_power;
}

Enemy* SpawnOrdinaryEnemy(core::Game& g) {
  const int offsets[3] = {10, 0, -10};
  const int row = offsets[g.svc.rng->irandom_range(0, 2)];
  auto* e = g.reg.create<Enemy>(g, 2890, 2140 + row, false);
  e->spd = 2.2 + g.svc.rng->random_range(0, 0.3);
  return e;
}

void EnemyCreateTutorial(core::Game& g) {
  if (!tutorial_exists(g) || g.ps.tutorial_done || g.ps.death) return;
  if (!g.reg.any(core::kEnemyParent)) SpawnOrdinaryEnemy(g);
}

void EnemyCreate(core::Game& g, dice::DiceTable& p) {
  const int alive = static_cast<int>(g.reg.of_category(core::kEnemyParent).size());
  if (p.stage_enemy > 0) {
    bool spawn = false;
    if (alive == 0) {
      spawn = true;
    } else if (alive < 30) {
      if (p.enemy_spawn_counter <= 0) {
        spawn = true;
      } else {
        p.enemy_spawn_counter -= p.gamespd;
      }
    }
    if (spawn) {
      SpawnOrdinaryEnemy(g);
      const SpawnGap gap = spawn_gap_range(g.ps.real_stage);
      p.enemy_spawn_counter = p.enemy_spawn_time - g.svc.rng->irandom_range(gap.lo, gap.hi);
      p.stage_enemy -= 1;
    }
    const double s = g.ps.real_stage;
    if (!p.boss && std::fmod(s, 5) == 0 &&
        ((s < 20 && p.stage_enemy < 4) || (s >= 20 && p.stage_enemy < 11))) {
      p.boss = true;
      ShowBossBanner(g);
      g.reg.create<Enemy>(g, 2990, 2140, true);
    }
  } else if (alive == 0) {
    FloorClear(g, p);
  }
}

void Enemy::ready_strike(double gs) {
  if (atk_x < 0.1) {
    state = 1;
  } else {
    atk_x *= 1 - 0.1 * gs;
  }
}

void Enemy::advance(core::Game& g, double gs) {
  if (state == 0) {
    if (!boss) {
      if (x > 2380) {
        double speed = spd;
        const core::Instance* leader = g.reg.get(my_leader);
        bool queued = false;
        if (leader != nullptr && x - leader->x < follow_dist) {
          speed = 0;
          if (x - leader->x < follow_dist - 5) x += 1;
          queued = x < 2600;
        }
        x -= speed * gs;
        if (queued) ready_strike(gs);
      } else {
        ready_strike(gs);
      }
    } else if (x > 2500) {
      x -= spd * 0.9 * gs;
    } else {
      ready_strike(gs);
    }
  } else {
    strike(g);
  }
}

void Enemy::step(core::Game& g) {
  // The beat of stillness at the fatal strike; after it the enemies hold their ground over the fallen Shadow
  // instead of piling up, since the cover sweeps them all away without a drop.
  if (FieldFrozen(g)) return;
  const double gs = g.ps.gamespd;
  if (hp > 0 && alpha < 1) alpha = std::min(1.0, alpha + 0.06 * gs);
  // Unhurt (the whole queue but its front) is 1 and dead is 0 without the division, to the bit.
  const bool unhurt = hp == hp_max && hp_max < std::numeric_limits<double>::infinity();
  const double share = !(hp_max > 0) || hp <= 0 ? 0 : unhurt ? 1 : std::max(0.0, hp / hp_max);
  bar_lag = share >= bar_lag ? share : bar_lag + (share - bar_lag) * 0.08 * gs;
  if (!g.ps.death) advance(g, gs);
  if (flash_timer > 0) flash_timer -= 0.05 * gs;
  pulse += pulse_up ? 0.013 : -0.013;
  if (pulse >= 1.05) pulse_up = false;
  if (pulse <= 0.95) pulse_up = true;
  if (sprite >= 0 && g.art != nullptr) {
    if (sprite != animated_sprite_) {
      const manifests::SpriteDef& def = g.art->all()[sprite];
      const double fps = def.fps > 0 ? def.fps : 8;
      image_step_ = fps / 60;
      image_frames_ = static_cast<double>(def.frames.size());
      animated_sprite_ = sprite;
    }
    image = core::wrap_below(image + image_step_ * gs, image_frames_);
  }
}

void Enemy::strike(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  dice::DiceTable* p = g.dice_table;
  if (ps.death) {
    state = 0;
    return;
  }
  ui::PlayPlayerHitSound(ps);
  atk_x = 30;
  state = 0;
  if (auto* ch = g.reg.first<PlayerCharacter>()) ch->hurt_flash = 1;
  ps.hp -= ps.def < atk_power ? atk_power - ps.def : 1;
  const bool muted = p != nullptr && p->fight_muted;
  if (g.top_row != nullptr) g.top_row->hp_light = 1;
  if (!muted) ui::VibeLight(ps);
  if (ps.hp > 0) return;
  if (!muted) ui::VibeHeavy(ps);
  ps.hp = 0;
  ps.death = true;
  if (auto* ch = g.reg.first<PlayerCharacter>()) g.reg.create<Explosion>(g, ch->x, ch->y - 45);
  if (p != nullptr) {
    p->start = false;
    dice::ClearSlots(g, *p);
    dice::EmptyAllPools(*p);
    for (int n = 1; n <= dice::kPools; ++n) p->dice_draw[n] = -1;
  }
  if (!g.reg.exists(core::TypeId::DeathCover)) {
    ui::PlaySound(ps, "snd_death");
    CreateDeathCover(g);
  }
}

void Enemy::bbox(const core::Game& g, double& l, double& t, double& r, double& b) const {
  double w = boss ? 280 : 150, h = w, ox = w / 2, oy = h * 0.93;
  if (sprite >= 0 && g.art != nullptr) {
    const manifests::SpriteDef& def = g.art->all()[sprite];
    w = def.w;
    h = def.h;
    ox = def.ox;
    oy = def.oy;
  }
  l = x - ox;
  t = y - oy;
  r = l + w;
  b = t + h;
}

double Enemy::drawn_scale(const core::Game& g) const {
  return ui::Pulse(g, pulse, 1) * (boss ? kBossDrawScale : 1);
}

namespace {

// The boss's presence behind its body: a crimson aura with its feet on it, and a rim of light cut from its
// own shape, both breathing with it.
void draw_boss_presence(core::Game& g, platform::Canvas& canvas, const Enemy& e,
                        const platform::SpriteDraw& body) {
  const double beat = ui::Pulse(g, (e.pulse - 0.95) / 0.1, 0.5);
  platform::SpriteDraw aura;
  aura.sprite = g.sprite("spr_fx_boss_aura");
  aura.x = body.x;
  aura.y = body.y;
  aura.xscale = aura.yscale = body.xscale;
  aura.alpha = (0.7 + 0.3 * beat) * e.alpha;
  canvas.sprite(platform::Layer::World, aura);
  platform::SpriteDraw rim = body;
  rim.xscale = rim.yscale = body.xscale * 1.07;
  rim.tint = platform::Color(255, 64, 96);
  rim.alpha = (0.55 + 0.3 * beat) * e.alpha;
  canvas.silhouette(platform::Layer::World, rim);
}

}  // namespace

void Enemy::draw(core::Game& g, platform::Canvas& canvas) {
  platform::SpriteDraw d;
  d.sprite = sprite;
  d.frame = static_cast<int>(image);
  d.x = x - atk_x;
  d.y = y;
  d.xscale = d.yscale = drawn_scale(g);
  d.alpha = alpha;
  if (boss) draw_boss_presence(g, canvas, *this, d);
  canvas.sprite(platform::Layer::World, d);
  // The white hit flash over its own body, so an enemy behind the boss never flashes through it.
  if (flash_timer > 0 && !ui::ReduceMotion(g)) {
    d.alpha = std::min(1.0, flash_timer);
    canvas.silhouette(platform::Layer::World, d);
  }
}

namespace {

void draw_plain_bar(core::Game& g, platform::Canvas& canvas, const Enemy& e) {
  constexpr double w = 90, h = 10;
  double l, t, r, b;
  e.bbox(g, l, t, r, b);
  const double bx = e.x - w / 2, by = t - 14;
  const platform::Layer W = platform::Layer::World;
  canvas.rect(W, bx - 2, by - 2, bx + w + 2, by + h + 2, {20, 10, 30}, 0.85 * e.alpha);
  const double share = std::max(0.0, e.hp / e.hp_max);
  if (e.bar_lag > share)
    canvas.rect(W, bx + share * w, by, bx + e.bar_lag * w, by + h, {255, 190, 200}, 0.6 * e.alpha);
  canvas.rect(W, bx, by, bx + share * w, by + h, {235, 40, 60}, e.alpha);
}

// The boss's framed bar (its art 300 x 48, the track from 52 to 288 across and 15 to 33 down, drawn at 0.9):
// set above the boss's head, but kept below the top row and the floor label, and inside the field's sides.
void draw_boss_bar(core::Game& g, platform::Canvas& canvas, const Enemy& e) {
  constexpr double kScale = 0.9;
  constexpr double kFrameW = 300 * kScale, kFrameH = 48 * kScale;
  constexpr double kTrackL = 52 * kScale, kTrackW = 236 * kScale, kTrackT = 15 * kScale,
                   kTrackB = 33 * kScale;
  constexpr double kHighestGui = 158;  // its top edge in screen units: under the floor label at 140
  double top = e.y;
  if (e.sprite >= 0 && g.art != nullptr) top -= g.art->all()[e.sprite].oy * e.drawn_scale(g);
  const double cy = std::max(top - 30, ui::gui_to_world_y(g, kHighestGui) + kFrameH / 2);
  const double margin = kFrameW / 2 + 20;
  const double cx = std::clamp(e.x - e.atk_x, g.cam.view_x + margin, g.cam.view_x + g.cam.view_w - margin);
  const platform::Layer W = platform::Layer::World;
  ui::draw_sprite(canvas, W, g.sprite("spr_fx_boss_bar"), cx, cy, kScale, e.alpha);
  const double left = cx - kFrameW / 2 + kTrackL;
  const double t = cy - kFrameH / 2 + kTrackT, b = cy - kFrameH / 2 + kTrackB;
  const double share = std::max(0.0, e.hp / e.hp_max);
  if (e.bar_lag > share)
    canvas.rect(W, left + share * kTrackW, t, left + e.bar_lag * kTrackW, b, {255, 200, 210}, 0.7 * e.alpha);
  canvas.rect(W, left, t, left + share * kTrackW, b, {225, 30, 60}, e.alpha);
  canvas.rect(W, left, t, left + share * kTrackW, t + 5, {255, 120, 140}, 0.8 * e.alpha);
}

}  // namespace

void DrawEnemyBars(core::Game& g, platform::Canvas& canvas) {
  const Enemy* boss = nullptr;
  for (const core::Instance* i : g.reg.of_category(core::kEnemyParent)) {
    const auto* e = static_cast<const Enemy*>(i);
    if (e->hp >= e->hp_max || e->hp_max <= 0) continue;
    if (e->boss) {
      boss = e;
    } else {
      draw_plain_bar(g, canvas, *e);
    }
  }
  if (boss != nullptr) draw_boss_bar(g, canvas, *boss);
}

void HitEnemy(core::Game& g, Enemy& e, double damage, bool hit_sound) {
  core::PlayerStats& ps = g.ps;
  const bool crit = Chance(g, ps.critical_rate);
  if (crit) damage *= ps.critical_damage / 100;
  e.hp -= damage;
  // Numbers on one enemy stack downward, at most five steps; once the lowest place is taken too, the next
  // hits add up in the number there, so a heavy attack stays readable. They stand inside the screen; a place
  // is taken while a number lies within its height of it, and enemies closer than a number's width share one
  // column.
  double nx = FieldX(g, e.x, 50), ny = e.y - 150;
  DamageNumber* lowest = nullptr;
  for (int i = 0; i <= 5; ++i) {
    DamageNumber* close = nullptr;
    for (core::Instance* n : g.reg.of_type(core::TypeId::DamageNumber)) {
      if (std::fabs(n->x - nx) < 60 && std::fabs(n->y - ny) < 26) {
        close = static_cast<DamageNumber*>(n);
        break;
      }
    }
    if (close == nullptr) break;
    if (i == 5) {
      lowest = close;
      break;
    }
    ny += 32;
  }
  auto text_of = [&](double d) { return ui::DetailedNumber(d, ui::number_style(ps)); };
  if (lowest != nullptr) {
    lowest->merge(damage, crit, text_of(lowest->damage + damage));
  } else {
    DamageNumber* made = g.reg.create<DamageNumber>(
        nx, ny, text_of(damage), crit ? platform::Color::hex(0xFF0000) : platform::Color::hex(0xFFE10B),
        damage);
    made->row = static_cast<int>(std::lround((ny - (e.y - 150)) / 32));
  }
  if (crit) ShowCriticalText(g, e.x, e.y - 190);
  e.flash_timer = 0.8;
  if (e.hp <= 0) g.reg.destroy(g, &e);
  if (hit_sound) ui::PlayEnemyHitSound(ps);
}

void Enemy::on_destroy(core::Game& g) {
  if (g.reg.exists(core::TypeId::DeathCover)) return;
  core::PlayerStats& ps = g.ps;
  reward = EnemyGoldDrop(ps.real_stage, ps.bonus_gold, boss, tutorial_exists(g));
  bool doubled = false;
  if (ps.relic_double_drop > 0) doubled = g.svc.rng->irandom_range(0, 100) < 2 * ps.relic_double_drop;
  if (hp <= 0) {
    if (doubled) {
      const double r1 = reward * g.svc.rng->random_range(0.7, 1);
      g.reg.create<Coin>(g, x - 40, y - 50, r1);
      const double r2 = reward * g.svc.rng->random_range(0.7, 1);
      g.reg.create<Coin>(g, x + 40, y - 50, r2);
    } else {
      const double r = reward * g.svc.rng->random_range(0.7, 1);
      g.reg.create<Coin>(g, x, y - 50, r);
    }
    rewards::count_daily(ps, boss ? rewards::DailyQuest::Boss : rewards::DailyQuest::Monster);
    rewards::CheckDaily(ps);
  }
  if (boss && hp <= 0 && ps.real_stage > ps.best_real_stage) {
    g.reg.create<Gem>(g, x, y, BossGemReward(ps.real_stage));
    ps.best_real_stage = ps.real_stage;
    ps.put("best_real_stage");
    core::FileSave(ps);
  }
}

}  // namespace combat
