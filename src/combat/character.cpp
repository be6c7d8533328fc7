// The fighter's looks, its attack cycle and hit, and its white flash when struck.
#include "combat/character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "combat/stages.h"
#include "core/numbers.h"
#include "growth/looks.h"
#include "growth/stats.h"
#include "ui/motion.h"
#include "ui/sound.h"

namespace combat {

namespace {

const char* const kCharacterNames[5] = {"", "knight", "wizard", "archer", "axe"};

int sprite_of(core::Game& g, const std::string& name) {
  return g.art != nullptr ? g.art->index_of(name) : -1;
}

void apply_look(core::Game& g, PlayerCharacter& c, const std::string& prefix, const growth::Look& look) {
  c.idle_sprite = sprite_of(g, "spr_ch_" + prefix + "_idle");
  c.atk_sprite = sprite_of(g, "spr_ch_" + prefix + "_atk");
  c.death_sprite = sprite_of(g, "spr_ch_" + prefix + "_death");
  c.atk_image_index = look.hit_frame;
  c.swing_sound = look.swing_sound.data();
  c.atk_particle = look.streak;
  c.particle_sprite = look.streak ? sprite_of(g, "spr_ch_streak_" + prefix) : -1;
  c.part_x = look.part_x;
  c.part_y = look.part_y;
  c.scale = look.scale;
  c.aura = look.aura;
  c.line_vfx = look.line_vfx;
}

double frame_count(const core::Game& g, int sprite) {
  if (sprite < 0 || g.art == nullptr) return 1;
  return static_cast<double>(g.art->all()[sprite].frames.size());
}

double fps_of(const core::Game& g, int sprite, double fallback) {
  if (sprite < 0 || g.art == nullptr) return fallback;
  const double f = g.art->all()[sprite].fps;
  return f > 0 ? f : fallback;
}

}  // namespace

double box_gap(double al, double at, double ar, double ab, double bl, double bt, double br, double bb) {
  const double dx = std::max({0.0, bl - ar, al - br});
  const double dy = std::max({0.0, bt - ab, at - bb});
  return std::sqrt(dx * dx + dy * dy);
}

PlayerCharacter::PlayerCharacter(core::Game& g) : core::Instance(kType) {
  x = 2250;
  y = 2130;
  // In front of every enemy row and the boss.
  set_depth(-2200);
  aura_sprite = sprite_of(g, "spr_ch_aura");
  if (g.ps.skin <= 0) {
    ResetCharacter(g, *this);
  } else {
    ResetSkin(g, *this);
  }
}

void CreatePlayerCharacter(core::Game& g) {
  g.reg.create<PlayerCharacter>(g);
}

void PlayerCharacter::reset_idle() {
  anim = Anim::Idle;
  image = 0;
  attack = false;
}

void ResetCharacter(core::Game& g, PlayerCharacter& c) {
  c.line_vfx = false;
  c.aura = false;
  c.scale = 1;
  int n = core::clamp_to_int(g.ps.character, 1, 4);
  if (n < 1 || n > 4) n = 1;
  if (const growth::CharacterDef* def = growth::character_def(n))
    apply_look(g, c, kCharacterNames[n], def->look);
  c.reset_idle();
  growth::RefreshAllStats(g.ps);
}

void ResetSkin(core::Game& g, PlayerCharacter& c) {
  c.line_vfx = false;
  c.aura = false;
  c.scale = 1;
  const growth::SkinDef* def = growth::skin_def(g.ps.skin);
  if (g.ps.skin <= 0 || def == nullptr) {
    ResetCharacter(g, c);
    return;
  }
  apply_look(g, c, "skin" + std::to_string(core::clamp_to_int(g.ps.skin, 0, 9)), def->look);
  c.reset_idle();
  growth::RefreshAllStats(g.ps);
}

int PlayerCharacter::current_sprite() const {
  switch (anim) {
    case Anim::Attack:
      return atk_sprite;
    case Anim::Dead:
      return death_sprite;
    default:
      return idle_sprite;
  }
}

void PlayerCharacter::bbox(const core::Game& g, double& l, double& t, double& r, double& b) const {
  double w = 160, h = 200, ox = 80, oy = 190;
  const int s = current_sprite();
  if (s >= 0 && g.art != nullptr) {
    // The fighter's body fills the middle half of its frame.
    const manifests::SpriteDef& def = g.art->all()[s];
    w = def.w * 0.5;
    h = def.h * 0.8;
    ox = def.ox * 0.5;
    oy = def.oy * 0.8;
  }
  l = x - ox * scale;
  t = y - oy * scale;
  r = l + w * scale;
  b = t + h * scale;
}

namespace {

Enemy* nearest_enemy(core::Game& g, const PlayerCharacter& c) {
  Enemy* best = nullptr;
  double best_d = 0;
  for (core::Instance* i : g.reg.of_category(core::kEnemyParent)) {
    const double d = std::hypot(i->x - c.x, i->y - c.y);
    if (best == nullptr || d < best_d) {
      best = static_cast<Enemy*>(i);
      best_d = d;
    }
  }
  return best;
}

}  // namespace

void PlayerCharacter::step(core::Game& g) {
  // Struck down: the whole field holds still for a beat before the fall begins.
  if (FieldFrozen(g)) return;
  const double gs = g.ps.gamespd;
  if (!g.ps.death) {
    if (anim == Anim::Dead) reset_idle();
    if (anim == Anim::Idle) {
      if (Enemy* e = nearest_enemy(g, *this)) {
        double al, at, ar, ab, bl, bt, br, bb;
        bbox(g, al, at, ar, ab);
        e->bbox(g, bl, bt, br, bb);
        if (box_gap(al, at, ar, ab, bl, bt, br, bb) < 430) {
          anim = Anim::Attack;
          image = 0;
          attack = false;
          ui::PlaySndAtk(g.ps, swing_sound);
        }
      }
    } else if (anim == Anim::Attack && !attack && image >= atk_image_index && g.reg.any(core::kEnemyParent)) {
      hit(g);
    }
  } else if (anim != Anim::Dead) {
    anim = Anim::Dead;
    image = 0;
  }
  // Animations play at the game's speed.
  const int s = current_sprite();
  const double frames = frame_count(g, s);
  image += fps_of(g, s, 10) / 60 * gs;
  if (image >= frames) {
    if (anim == Anim::Attack) {
      reset_idle();
    } else if (anim == Anim::Dead) {
      image = frames - 1;
    } else {
      image = std::fmod(image, frames);
    }
  }
  if (hurt_flash > 0) hurt_flash -= 0.05 * gs;
  if (aura) {
    if (aura_image < 3) {
      aura_image += 0.2 * gs;
    } else {
      aura_image = 0;
    }
  }
}

void PlayerCharacter::hit(core::Game& g) {
  attack = true;
  Enemy* target = nearest_enemy(g, *this);
  if (target == nullptr) return;
  if (atk_particle) {
    ui::PlaySndAtkLaser(g.ps, swing_sound);
    g.reg.create<ChParticle>(g, x + part_x, y + part_y, particle_sprite, 10, 1);
  }
  // A piercing Shadow's strike hits every enemy 31 times in a hundred; any other strike hits the nearest.
  if (g.ps.pierce && Chance(g, 31)) {
    ui::PlaySndAtk(g.ps, "snd_hard_shot");
    const std::vector<core::Instance*> all = g.reg.of_category(core::kEnemyParent);
    for (core::Instance* e : all)
      if (e->alive()) DamageEnemy(g, *static_cast<Enemy*>(e));
    g.reg.create<PierceText>(g, x + 65, y - 150);
    g.reg.create<ChParticle>(g, x + part_x - 20, y + part_y, sprite_of(g, "spr_ch_streak_pierce"), 10, 3);
  } else {
    DamageEnemy(g, *target);
  }
  if (line_vfx) g.reg.create<LineVfx>(g);
}

void DamageEnemy(core::Game& g, Enemy& e) {
  double damage = g.ps.atk;
  if (g.ps.boss_extra && e.boss) damage *= 1.25;
  HitEnemy(g, e, damage, false);
}

void PlayerCharacter::draw(core::Game& g, platform::Canvas& canvas) {
  if (aura && g.ps.hp > 0 && aura_sprite >= 0) {
    platform::SpriteDraw a;
    a.sprite = aura_sprite;
    a.frame = static_cast<int>(aura_image);
    a.x = x + 5;
    a.y = y;
    a.xscale = a.yscale = 0.7;
    canvas.sprite(platform::Layer::World, a);
  }
  platform::SpriteDraw d;
  d.sprite = current_sprite();
  d.frame = static_cast<int>(image);
  d.x = x;
  d.y = y;
  d.xscale = d.yscale = scale;
  canvas.sprite(platform::Layer::World, d);
  // Its white flash when struck; each enemy draws its own over its body (Enemies), so a flash never shows
  // through the boss standing in front.
  if (hurt_flash > 0 && !ui::ReduceMotion(g)) {
    d.alpha = std::min(1.0, hurt_flash);
    canvas.silhouette(platform::Layer::World, d);
  }
}

}  // namespace combat
