// Shot flight: swing out, turn, home in on the front enemy; the hit, the remnant and the trail ribbons.
#include "combat/shots.h"

#include <cmath>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/stages.h"
#include "core/wrap.h"
#include "dice/dice_table.h"
#include "dice/hand.h"
#include "dice/slots.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace combat {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kEnemyLineY = 2120;
}  // namespace

bool Chance(core::Game& g, double percent) {
  return g.svc.rng->random_range(0, 100) <= percent;
}

double point_direction(double x1, double y1, double x2, double y2) {
  return std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
}

double angle_difference(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

Shot::Shot(core::Game& g, double x0, double y0, bool made_new) : core::Instance(kType) {
  x = x0;
  y = y0;
  set_depth(core::kDepthShots);
  ResetShot(g, *this);
  if (made_new) {
    spd = 50;
    trail_width = 8;
  }
}

void ResetShot(core::Game& g, Shot& b) {
  b.c_trail = g.dice_table != nullptr ? g.dice_table->c_current_pair : platform::kWhite;
  b.trail_points.clear();
  b.trail_max = 22;
  b.trail_width = 10;
  b.alpha_mult = 1;
  b.target = {};
  b.target_x = g.screen_w / 2;
  b.target_y = ui::world_to_gui_y(g, kEnemyLineY);
  b.spd = 45;
  b.state = 0;
  const int side = g.svc.rng->irandom_range(50, 500);
  const int rise = g.svc.rng->irandom_range(80, 300);
  b.overshoot_x = b.x < b.target_x ? b.target_x + side : b.target_x - side;
  b.overshoot_y = b.target_y - rise;
  b.direction = point_direction(b.x, b.y, b.overshoot_x, b.overshoot_y);
}

void FillShotPool(core::Game& g, dice::DiceTable& p) {
  for (int i = 0; i < 100; ++i) {
    auto* b = g.reg.create<Shot>(g, 0, 0, false);
    g.reg.set_active(b, false);
    p.bullet_pool.push_back(b);
  }
}

void LaunchShot(core::Game& g, dice::DiceTable& p) {
  p.multiplier -= 1;
  const double sx = g.screen_w / 2 + g.svc.rng->random_range(-150, 150);
  const double sy = 5 * g.screen_h / 6 - 80;
  if (!p.bullet_pool.empty()) {
    auto* b = static_cast<Shot*>(p.bullet_pool.front());
    p.bullet_pool.pop_front();
    g.reg.set_active(b, true);
    b->x = sx;
    b->y = sy;
    ResetShot(g, *b);
    b->launched_frame = g.frame;
  } else {
    auto* b = g.reg.create<Shot>(g, sx, sy, true);
    b->c_trail = p.c_current_pair;
    b->launched_frame = g.frame;
  }
}

void Shot::end(core::Game& g) {
  g.reg.create<ShotRemnant>(trail_points, trail_width, c_trail);
  g.reg.create<Explosion>(g, ui::gui_to_world_x(g, x), ui::gui_to_world_y(g, y) - 40);
  trail_points.clear();
  target = {};
  if (g.dice_table != nullptr) {
    g.dice_table->bullet_pool.push_back(this);
    g.reg.set_active(this, false);
  } else {
    g.reg.destroy(g, this);
  }
}

void Shot::step(core::Game& g) {
  if (launched_frame == g.frame || FieldFrozen(g)) return;
  trail_points.push_front(
      {static_cast<float>(x), static_cast<float>(y), static_cast<float>((direction + 90) * kPi / 180)},
      trail_max);

  if (target) {
    auto* enemy = g.reg.get_as<Enemy>(target);
    if (enemy == nullptr) {
      target = {};
      target_x = g.screen_w / 2;
      target_y = ui::world_to_gui_y(g, kEnemyLineY);
      return;
    }
    target_x = ui::world_to_gui_x(g, enemy->x);
    target_y = ui::world_to_gui_y(g, enemy->y);
    // The direction to the target, worked out only once the shot turns towards it.
    switch (state) {
      case 0:
        if (core::closer_than(overshoot_x - x, overshoot_y - y, 1.5 * spd)) state = 1;
        break;
      case 1: {
        const double diff = angle_difference(direction, point_direction(x, y, target_x, target_y));
        direction += 0.8 * diff;
        if (std::fabs(diff) < 15) state = 2;
        break;
      }
      default:
        direction = point_direction(x, y, target_x, target_y);
        spd += (40 - spd) * 0.2;
        break;
    }
    const double rad = direction * kPi / 180;
    x += std::cos(rad) * spd;
    y -= std::sin(rad) * spd;
    if (core::closer_than(target_x - x, target_y - y, spd)) {
      if (auto* still = g.reg.get_as<Enemy>(target)) DamageEnemyByShot(g, *still);
      if (g.dice_table == nullptr || !g.dice_table->fight_muted) ui::VibeLight(g.ps);
      end(g);
    }
    return;
  }
  const auto& enemies = g.reg.of_category(core::kEnemyParent);
  if (enemies.empty()) return;
  core::Instance* front = enemies.front();
  for (core::Instance* e : enemies)
    if (e->x < front->x) front = e;
  target = g.reg.handle(front);
  target_x = ui::world_to_gui_x(g, front->x);
  target_y = ui::world_to_gui_y(g, front->y);
}

void Shot::draw_head(core::Game& g, platform::Canvas& canvas) const {
  // A glow in the hand's colour around a white-hot core, so the head reads against the ribbon behind it.
  platform::SpriteDraw d[2];
  d[0].sprite = g.sprite("spr_fx_shot");
  d[0].x = x;
  d[0].y = y;
  d[0].angle = direction;
  d[1] = d[0];
  d[0].tint = c_trail;
  d[0].xscale = d[0].yscale = 1.1;
  d[1].tint = platform::kWhite;
  d[1].xscale = d[1].yscale = 0.45;
  canvas.sprite_stack(platform::Layer::Screen, d, 2);
}

void DamageEnemyByShot(core::Game& g, Enemy& e) {
  core::PlayerStats& ps = g.ps;
  // The card of the hand's kind, whatever language its name is shown in.
  const dice::ShotCard card =
      dice::shot_card(ps, g.dice_table != nullptr ? g.dice_table->current_pair_kind : 0);
  double damage = ps.atk;
  if (ps.boss_extra && e.boss) damage *= 1.25;
  damage += dice::get_hand_bonus(card.row, card.level, ps.atk);
  const double before = e.hp;
  HitEnemy(g, e, damage, true);
  // What the shot took off, critical hits included: the attack readout sums it.
  if (g.dice_table != nullptr && g.dice_table->attacking) g.dice_table->attack_damage += before - e.hp;
}

void RemoveActiveShots(core::Game& g) {
  const std::vector<core::Instance*> shots = g.reg.of_type(core::TypeId::Shot);
  for (core::Instance* s : shots)
    if (s->active()) g.reg.destroy(g, s);
}

void ShotRemnant::step(core::Game& g) {
  if (FieldFrozen(g)) return;
  if (trail_points.empty()) {
    g.reg.destroy(g, this);
    return;
  }
  trail_points.drop_oldest(static_cast<int>(std::floor(3 * g.ps.gamespd)));
}

TrailRenderer::TrailRenderer() : core::Instance(kType) {
  set_depth(core::kDepthFloatingTexts);
  vertices_.reserve(std::size_t{3200} * 44);
  starts_.reserve(3300);
}

void CreateTrailManager(core::Game& g) {
  g.reg.create<TrailRenderer>();
}

void TrailRenderer::add_strip(const TrailPoints& pts, double width, platform::Color c, double alpha) {
  const int n = pts.size();
  if (n < 2) return;
  starts_.push_back(static_cast<int>(vertices_.size()));
  const float w = static_cast<float>(width);
  const float a = static_cast<float>(alpha);
  const float inv = 1.0f / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) {
    const float progress = 1.0f - static_cast<float>(i) * inv;
    const TrailPoint& p = pts[i];
    vertices_.push_back({p.x, p.y, p.angle, 1.0f, w, progress, c, a});
    vertices_.push_back({p.x, p.y, p.angle, -1.0f, w, progress, c, a});
  }
}

void TrailRenderer::draw_trails(core::Game& g, platform::Canvas& canvas) {
  vertices_.clear();
  starts_.clear();
  for (const core::Instance* i : g.reg.of_type(core::TypeId::Shot)) {
    if (!i->active()) continue;
    const auto* b = static_cast<const Shot*>(i);
    add_strip(b->trail_points, b->trail_width, b->c_trail, b->alpha_mult);
  }
  for (const core::Instance* i : g.reg.of_type(core::TypeId::ShotRemnant)) {
    const auto* r = static_cast<const ShotRemnant*>(i);
    add_strip(r->trail_points, r->trail_width, r->c_trail, 0.8);
  }
  if (!starts_.empty())
    canvas.trails(platform::Layer::Screen, vertices_.data(), starts_.data(), static_cast<int>(starts_.size()),
                  static_cast<int>(vertices_.size()));
}

void DrawShots(core::Game& g, platform::Canvas& canvas) {
  if (auto* trails = g.reg.first<TrailRenderer>()) trails->draw_trails(g, canvas);
  for (const core::Instance* i : g.reg.of_type(core::TypeId::Shot))
    if (i->active()) static_cast<const Shot*>(i)->draw_head(g, canvas);
}

void TrailRenderer::draw(core::Game& g, platform::Canvas& canvas) {
  DrawEnemyBars(g, canvas);
}

}  // namespace combat
