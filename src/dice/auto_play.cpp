// Auto-play's pacing and its choice of die: plain jokers, then golden dice, then dice matching the slots.
#include "dice/auto_play.h"

#include "core/numbers.h"
#include "dice/attack.h"
#include "dice/dice_table.h"
#include "dice/slots.h"
#include "ui/sound.h"

namespace dice {

int FindBestPool(const core::Game& g, const DiceTable& p) {
  const int open = 3 + core::clamp_to_int(g.ps.relic_dice_slot, 0, 5);
  int best = -1;
  double best_score = 0;
  for (int n = 1; n <= open && n <= kPools; ++n) {
    const int v = p.dice_draw[n];
    if (v == -1) continue;
    double score = 0;
    if (v == 0) score += 1000;
    int face = v;
    if (v >= 10) {
      score += 500;
      face = v - 10;
    }
    for (int s : p.dice_slot_array) {
      const int sf = s >= 10 ? s - 10 : s;
      if (sf == face) score += 100;
    }
    if (best == -1 || score > best_score) {
      best = n;
      best_score = score;
    }
  }
  return best;
}

void AutoPlay(core::Game& g, DiceTable& p) {
  p.auto_timer += p.gamespd;
  if (p.auto_timer < p.auto_delay) return;
  p.auto_timer = 0;
  if (p.dice_slot_array.size() < 5) {
    const int n = FindBestPool(g, p);
    if (n == -1) return;
    p.dice_slot_array.push_back(p.dice_draw[n]);
    p.dice[n] = kPoolEmpty;
    p.dice_draw[n] = -1;
    p.dice_cooltime[n] = g.ps.dice_cooltime;
    p.slot_empty = false;
    HandRefresh(g, p);
    if (!p.fight_muted) {
      ui::VibeHeavy(g.ps);
      ui::PlaySound(g.ps, "snd_slot_equip");
    }
    return;
  }
  if (p.multiplier > 0) ui::PlaySound(g.ps, "snd_atk");
  AttackScript(g, p);
}

}  // namespace dice
