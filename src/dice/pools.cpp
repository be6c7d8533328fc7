// Dice pools: the empty-rolling-ready cycle, the draw, and the boxes, dice and cool-down bars on screen.
#include "dice/pools.h"

#include <algorithm>

#include "dice/dice_table.h"
#include "ui/motion.h"
#include "ui/sound.h"

namespace dice {

namespace {
int sprite(const core::Game& g, const std::string& name) {
  return g.art != nullptr ? g.art->index_of(name) : -1;
}
}  // namespace

void resolve_dice_sprites(core::Game& g, DiceTable& p) {
  for (int f = 1; f <= 6; ++f) {
    p.spr.dice_face[f] = sprite(g, "spr_dice_face_" + std::to_string(f));
    p.spr.dice_gold[f] = sprite(g, "spr_dice_gold_" + std::to_string(f));
  }
  p.spr.dice_face[0] = p.spr.dice_face[1];
  p.spr.dice_gold[0] = p.spr.dice_gold[1];
  p.spr.joker = sprite(g, "spr_dice_joker");
  p.spr.gold_joker = sprite(g, "spr_dice_gold_joker");
  p.spr.roll = sprite(g, "spr_dice_roll");
}

int GetDiceSprite(const DiceTable& p, int value) {
  if (value == 0) return p.spr.joker;
  if (value >= 1 && value <= 6) return p.spr.dice_face[value];
  if (value == 10) return p.spr.gold_joker;
  if (value >= 11 && value <= 16) return p.spr.dice_gold[value - 10];
  return p.spr.dice_face[1];
}

void AdvancePool(core::Game& g, DiceTable& p, int n, PoolDraw draw) {
  const double spd = p.gamespd;
  switch (p.dice[n]) {
    case kPoolEmpty:
      if (!p.dice_holding && p.dice_settled[n]) {
        p.dice[n] = kPoolRolling;
        p.dice_anim[n] = 0;
        p.dice_sprite[n] = p.spr.roll;
        p.dice_a[n] = 0.3;
      }
      break;
    case kPoolRolling:
      if (p.dice_cooltime[n] > 0) {
        p.dice_cooltime[n] -= spd;
        if (p.dice_anim[n] < 8) {
          p.dice_anim[n] += 0.3 * spd;
        } else {
          p.dice_anim[n] = 0;
        }
      } else if (p.dice_anim[n] < 8) {
        p.dice_anim[n] += 0.3 * spd;
      } else {
        p.dice[n] = kPoolReady;
        p.dice_a[n] = 1;
        p.dice_anim[n] = 0;
        p.dice_draw[n] = draw(g, p, n);
        p.dice_sprite[n] = GetDiceSprite(p, p.dice_draw[n]);
      }
      break;
    default:
      break;
  }
}

void DiceStepLogic(core::Game& g, DiceTable& p) {
  for (int n = 1; n <= kPools; ++n)
    if (p.pool_open(g, n)) AdvancePool(g, p, n, &DiceRandomDraw);
}

int DiceRandomDraw(core::Game& g, DiceTable&, int pool) {
  core::PlayerStats& ps = g.ps;
  core::Random& rng = *g.svc.rng;
  bool golden = false, joker = false;
  if (ps.relic_gold_dice > 0) {
    const int roll = rng.irandom_range(0, 100);
    golden = roll < 3 + ps.bonus_gold_dice + 2 * ps.relic_gold_dice;
  }
  if (ps.relic_joker_dice > 0) {
    const int roll = rng.irandom_range(0, 100);
    joker = roll < 3 + ps.bonus_joker + 2 * ps.relic_joker_dice;
  }
  int value;
  if (golden && joker) {
    value = 10;
  } else if (golden) {
    value = rng.irandom_range(11, 15);
  } else if (joker) {
    value = 0;
  } else {
    value = rng.irandom_range(1, 6);
  }
  if (golden) {
    ui::PlaySound(ps, "snd_gold_dice");
    g.reg.create<SlotGoldFlash>(pool);
  }
  return value;
}

void EmptyAllPools(DiceTable& p) {
  for (int n = 1; n <= kPools; ++n) {
    p.dice[n] = kPoolEmpty;
    p.dice_draw[n] = -1;
    p.dice_cooltime[n] = 0;
    p.dice_anim[n] = 0;
  }
}

double pool_box_x(const core::Game& g, int n) {
  static const double kOffsets[4] = {-298, -149, 0, 149};
  return g.screen_w / 2 + kOffsets[(n - 1) % 4];
}

double pool_box_y(const core::Game& g, int n) {
  return g.screen_h / 2 + (n <= 4 ? -165 : 1);
}

void DrawPools(core::Game& g, const DiceTable& p, platform::Canvas& canvas) {
  const int box = g.sprite("spr_ui_pool_box");
  const int locked = g.sprite("spr_ui_pool_locked");
  const int flash = g.sprite("spr_ui_pool_flash");
  for (int n = 1; n <= kPools; ++n) {
    platform::SpriteDraw d;
    d.x = pool_box_x(g, n);
    d.y = pool_box_y(g, n);
    if (!p.pool_open(g, n)) {
      d.sprite = locked;
      d.alpha = 0.4;
      canvas.sprite(platform::Layer::Screen, d);
      continue;
    }
    d.sprite = box;
    canvas.sprite(platform::Layer::Screen, d);
    if (p.dice_draw[n] > 9) {
      d.sprite = flash;
      d.alpha = ui::Pulse(g, p.select_dice_a, 0.8);
      canvas.sprite(platform::Layer::Screen, d);
    }
  }
  // The flash of a golden die just drawn, over its box and under the dice, veils and tab panels; with
  // reduced motion the steady golden light of the box says the same without the flash.
  if (ui::ReduceMotion(g)) return;
  for (const core::Instance* i : g.reg.of_type(core::TypeId::SlotGoldFlash)) {
    const auto* f = static_cast<const SlotGoldFlash*>(i);
    platform::SpriteDraw d;
    d.sprite = flash;
    d.x = pool_box_x(g, f->dice);
    d.y = pool_box_y(g, f->dice);
    d.alpha = f->alpha > 1 ? 1 : f->alpha;
    canvas.sprite(platform::Layer::Screen, d);
  }
}

void DrawDiceRoll(core::Game& g, const DiceTable& p, platform::Canvas& canvas) {
  for (int n = 1; n <= kPools; ++n) {
    if (!p.pool_open(g, n) || p.dice[n] == kPoolEmpty) continue;
    const double cx = pool_box_x(g, n) + 69.5;
    const double cy = pool_box_y(g, n) + 78;
    platform::SpriteDraw d;
    d.sprite = p.dice_sprite[n];
    d.frame = p.dice[n] == kPoolRolling ? static_cast<int>(p.dice_anim[n]) % 8 : 0;
    d.x = cx;
    d.y = cy;
    d.xscale = d.yscale = 0.7;
    d.alpha = p.dice_a[n];
    canvas.sprite(platform::Layer::Screen, d);
    if (p.dice_cooltime[n] > 0 && g.ps.dice_cooltime > 0) {
      // In the gauge channel cut into the box's rim, above the die: the black bar, the blue fill with a
      // lit top and a bright leading edge.
      const platform::Layer L = platform::Layer::Screen;
      const double bx = cx - 50, by = cy - 72;
      canvas.rect(L, bx, by, bx + 100, by + 18, platform::kBlack, 0.9);
      const double fill = 100 * (g.ps.dice_cooltime - p.dice_cooltime[n]) / g.ps.dice_cooltime;
      if (fill > 0) {
        canvas.rect(L, bx, by, bx + fill, by + 18, {0, 152, 255}, 1);
        canvas.rect(L, bx, by + 2, bx + fill, by + 7, {150, 215, 255}, 0.55);
        canvas.rect(L, bx + std::max(0.0, fill - 3), by, bx + fill, by + 18, {200, 240, 255}, 0.9);
      }
    }
  }
}

void SlotGoldFlash::step(core::Game& g) {
  if (alpha > 0) {
    alpha -= 0.05 * g.ps.gamespd;
  } else {
    g.reg.destroy(g, this);
  }
}

}  // namespace dice
