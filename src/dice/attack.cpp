// The attack launch and its shot pacing; the double-cast effect.
#include "dice/attack.h"

#include <algorithm>

#include "dice/dice_table.h"
#include "dice/reroll_cost.h"
#include "dice/slots.h"
#include "rewards/quests.h"
#include "ui/motion.h"
#include "ui/sound.h"

namespace dice {

void AttackScript(core::Game& g, DiceTable& p) {
  core::PlayerStats& ps = g.ps;
  p.reroll_default_cost = get_reroll_cost(ps.real_stage);
  p.reroll_cost = p.reroll_default_cost;
  p.attacking = true;
  if (p.dice_slot_array.size() == 5) {
    const int roll = g.svc.rng->irandom_range(0, 100);
    if (roll < 3 + 2 * ps.relic_double_cast) {
      p.multiplier *= 2;
      p.twice = true;
      g.reg.create<DoubleCast>(g);
    }
  }
  p.attack_shots = std::max(0.0, p.multiplier);
  p.attack_damage = 0;
  rewards::count_daily(ps, rewards::DailyQuest::Dice);
  rewards::CheckDaily(ps);
  // An attack with nothing to launch ends at once; it is ended only once it is in the registry, since an
  // object cannot leave the registry before it has joined it.
  Attacker* a = g.reg.create<Attacker>();
  if (p.multiplier <= 0) a->finish(g);
}

void Attacker::finish(core::Game& g) {
  if (ended_) return;
  ended_ = true;
  DiceTable* p = g.dice_table;
  if (p != nullptr) {
    ClearSlots(g, *p);
    p->attacking = false;
    p->twice = false;
  }
  const std::vector<core::Instance*> casts = g.reg.of_type(core::TypeId::DoubleCast);
  for (core::Instance* c : casts) g.reg.destroy(g, c);
  g.reg.destroy(g, this);
}

void Attacker::step(core::Game& g) {
  DiceTable* p = g.dice_table;
  if (p == nullptr || g.reg.exists(core::TypeId::DeathCover)) {
    finish(g);
    return;
  }
  if (p->multiplier > 0) {
    if (counter <= 0) {
      if (p->launch_shot != nullptr) {
        p->launch_shot(g, *p);
      } else {
        p->multiplier -= 1;
      }
      counter = 4;
      if (p->bullet_sound_delay <= 0) {
        static const char* const kSounds[3] = {"snd_bullet_1", "snd_bullet_2", "snd_bullet_3"};
        ui::PlaySound(g.ps, kSounds[g.svc.rng->irandom_range(0, 2)]);
        p->bullet_sound_delay = 12;
      }
    } else {
      counter -= g.ps.gamespd;
    }
  } else if (g.reg.count_active(core::TypeId::Shot) == 0) {
    finish(g);
  }
}

DoubleCast::DoubleCast(core::Game& g) : core::Instance(kType) {
  ui::PlaySound(g.ps, "snd_double_cast");
  const double cx = g.screen_w / 2, cy = g.screen_h / 2;
  x2 = cx - 500;
  y2 = cy + 400;
  x1 = cx + 500;
  y1 = cy + 400;
  set_depth(core::kDepthEffectsGui);
}

namespace {
void swing(double& v, bool& up, double lo, double hi, double step) {
  v += up ? step : -step;
  if (v >= hi) {
    v = hi;
    up = false;
  } else if (v <= lo) {
    v = lo;
    up = true;
  }
}
}  // namespace

void DoubleCast::step(core::Game& g) {
  const double cx = g.screen_w / 2, cy = g.screen_h / 2;
  ++timer;
  if (phase == 0) {
    x2 += (cx - x2) * 0.3;
    y2 += (cy - y2) * 0.3;
    if (timer > 5) {
      x1 += (cx - x1) * 0.4;
      y1 += (cy - y1) * 0.4;
    }
    if (timer >= 17) phase = 2;
  } else {
    x1 += (cx - x1) * 0.4;
    y1 += (cy - y1) * 0.4;
    swing(scale, scale_up, 0.8, 0.9, 0.005);
    burst_angle += 2;
    if (burst_angle >= 360) burst_angle -= 360;
  }
  swing(glow1, glow1_up, 0.3, 0.6, 0.01);
  swing(glow2, glow2_up, 0.3, 0.6, 0.01);
}

void DoubleCast::draw_top(core::Game& g, platform::Canvas& canvas) {
  // With reduced motion the pieces still fly in, but the swing, the glow's throb and the turning burst rest.
  const double size = ui::Pulse(g, scale, 0.85);
  const double glow_a = ui::Pulse(g, glow1, 0.45), glow_b = ui::Pulse(g, glow2, 0.45);
  const double turn = ui::Pulse(g, burst_angle, 0);
  const int burst = g.sprite("spr_fx_burst");
  const int glow = g.sprite("spr_fx_double_glow");
  const int first = g.sprite("spr_fx_double_1");
  const int second = g.sprite("spr_fx_double_2");
  const double cx = g.screen_w / 2, cy = g.screen_h / 2;
  platform::SpriteDraw d;
  if (phase == 2) {
    // The burst's art holds both of its copies, 22 degrees apart at half opacity: one picture to draw.
    d.sprite = burst;
    d.x = cx;
    d.y = cy;
    d.tint = platform::Color(0, 255, 255);
    d.xscale = d.yscale = size;
    d.angle = turn;
    canvas.sprite(platform::Layer::Top, d);
  }
  d = platform::SpriteDraw{};
  d.xscale = d.yscale = size;
  // The first piece sits above the second; each has its glow behind it.
  d.sprite = glow;
  d.x = x1;
  d.y = y1 - 60;
  d.alpha = glow_a;
  canvas.sprite(platform::Layer::Top, d);
  d.x = x2;
  d.y = y2 + 60;
  d.alpha = glow_b;
  canvas.sprite(platform::Layer::Top, d);
  d.alpha = 1;
  d.sprite = first;
  d.x = x1;
  d.y = y1 - 60;
  canvas.sprite(platform::Layer::Top, d);
  d.sprite = second;
  d.x = x2;
  d.y = y2 + 60;
  canvas.sprite(platform::Layer::Top, d);
}

}  // namespace dice
