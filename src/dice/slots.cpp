// Slot input: picking dice from ready pools, dropping them in the slots or back, and the home tab's buttons.
#include "dice/slots.h"

#include "dice/attack.h"
#include "dice/dice_table.h"
#include "dice/hand.h"
#include "dice/hand_table.h"
#include "dice/pools.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace dice {

bool in_slot_area(const core::Game& g, double y) {
  return y > 2 * (g.screen_h / 3) - kSlotDropMargin;
}

const std::string& hand_name(const DiceTable& p, int kind) {
  const ui::HomeTexts& t = *p.texts;
  switch (kind) {
    case kOnePair:
      return t.one_pair;
    case kTwoPair:
      return t.two_pair;
    case kTrips:
      return t.trips;
    case kStraight:
      return t.straight;
    case kFullHouse:
      return t.full_house;
    case kQuads:
      return t.quads;
    case kFiveOfAKind:
      return t.five_of_a_kind;
    default:
      return t.one_pair;
  }
}

void HandRefresh(core::Game&, DiceTable& p) {
  p.current_slot_result = CalculateHand(p.dice_slot_array);
  if (p.current_slot_result) {
    p.current_pair_kind = p.current_slot_result->kind;
    p.multiplier = p.current_slot_result->mult;
    p.attack_enable = true;
  } else {
    p.attack_enable = false;
    p.multiplier = 0;
  }
  // The name and colour follow the last hand found.
  p.str_current_pair = hand_name(p, p.current_pair_kind);
  if (const HandKind* kind = hand_kind(p.current_pair_kind))
    p.c_current_pair = platform::Color(kind->r, kind->g, kind->b);
}

void ClearSlots(core::Game& g, DiceTable& p) {
  p.dice_slot_array.clear();
  p.current_slot_result.reset();
  p.attack_enable = false;
  p.slot_empty = true;
  HandRefresh(g, p);
}

ui::Area RerollArea(const core::Game& g, bool slots_empty) {
  const double w2 = g.screen_w / 2, h3 = g.screen_h / 3;
  return {slots_empty ? w2 : w2 - 265, 2.5 * h3 - 27, 124, 124};
}
ui::Area HandTableArea(const core::Game& g) {
  return {g.screen_w / 2 + 290, 2.5 * (g.screen_h / 3) - 22, 100, 100};
}
ui::Area AttackArea(const core::Game& g) {
  return {g.screen_w / 2, 2.5 * (g.screen_h / 3) - 80 + 53.5, 363, 107};
}
ui::Area AutoSwitchArea(const core::Game& g) {
  return {g.screen_w / 2 - 250, g.screen_h / 3 - 10, 100, 100};
}
bool AttackTouched(const core::Game& g) {
  return ui::TouchCheck(g, g.screen_w / 2 - 181.5, 2.5 * (g.screen_h / 3) - 80, 363, 107);
}
ui::Area PoolArea(const core::Game& g, int n) {
  return {pool_box_x(g, n) + kPoolBoxW / 2, pool_box_y(g, n) + kPoolBoxH / 2, kPoolBoxW, kPoolBoxH};
}
bool PoolTouched(const core::Game& g, int n) {
  return ui::TouchCheck(g, pool_box_x(g, n), pool_box_y(g, n), kPoolBoxW, kPoolBoxH);
}

namespace {

bool discard_touched(const core::Game& g) {
  return ui::TouchCheckHalf(g, g.screen_w / 2 + 265, 2.5 * (g.screen_h / 3) - 27, 124, 124);
}

}  // namespace

void PickDie(core::Game& g, DiceTable& p, int n) {
  ui::PlaySoundPitch(g.ps, "snd_pickup");
  ui::VibeLight(g.ps);
  p.dice[n] = kPoolEmpty;
  p.dice_holding = true;
  p.holding_pool = n;
  p.holding_sprite = p.dice_sprite[n];
  const bool room = p.dice_slot_array.size() < 5;
  p.dice_slot_array.push_back(p.dice_draw[n]);
  if (room) HandRefresh(g, p);
}

bool DropDie(core::Game& g, DiceTable& p) {
  p.dice_holding = false;
  const int n = p.holding_pool;
  p.button_dice[n].pressed = false;
  // The held die is always the last slot value; with none left, the character died under the finger and
  // took the slots and pools with it, so the die is simply gone.
  if (p.dice_slot_array.empty()) return false;
  if (in_slot_area(g, g.input.y) && p.dice_slot_array.size() <= 5) {
    p.dice_cooltime[n] = g.ps.dice_cooltime;
    p.slot_empty = false;
    HandRefresh(g, p);
    p.dice_draw[n] = -1;
    ui::VibeHeavy(g.ps);
    ui::PlaySound(g.ps, "snd_slot_equip");
    return true;
  }
  p.dice[n] = kPoolReady;
  p.dice_slot_array.pop_back();
  HandRefresh(g, p);
  return false;
}

void DiceStepTouch(core::Game& g, DiceTable& p) {
  const bool death_cover = g.reg.exists(core::TypeId::DeathCover);
  const core::Game& cg = g;
  auto on_reroll = [&] { return ui::TouchCheckArea(cg, RerollArea(cg, p.slot_empty)); };
  if (g.input.pressed && !p.attacking) {
    for (int n = 1; n <= kPools; ++n) {
      if (p.dice_holding) break;
      if (!p.pool_open(g, n) || p.dice[n] != kPoolReady || !PoolTouched(g, n)) continue;
      p.button_dice[n].pressed = true;
      PickDie(g, p, n);
    }
    if (p.slot_empty) {
      p.button_reroll.pressed = p.reroll_possible && !death_cover && on_reroll();
      p.button_jokbo.pressed = ui::TouchCheckArea(cg, HandTableArea(cg));
    } else {
      p.button_discard.pressed = discard_touched(cg);
      p.button_attack.pressed = p.attack_enable && AttackTouched(cg);
      p.button_reroll.pressed = p.reroll_possible && !death_cover && on_reroll();
    }
    if (p.button_attack.pressed) ui::VibeHeavy(g.ps);
    if (p.button_reroll.pressed || p.button_discard.pressed || p.button_jokbo.pressed) ui::VibeLight(g.ps);
  } else if (g.input.held) {
    if (p.button_reroll.pressed && !on_reroll()) p.button_reroll.pressed = false;
    if (p.button_jokbo.pressed && !ui::TouchCheckArea(cg, HandTableArea(cg))) p.button_jokbo.pressed = false;
    if (p.button_discard.pressed && !discard_touched(cg)) p.button_discard.pressed = false;
    if (p.button_attack.pressed && !AttackTouched(cg)) p.button_attack.pressed = false;
  }
  if (!g.input.released) return;
  if (p.button_jokbo.pressed) {
    p.button_jokbo.pressed = false;
    OpenHandTable(g);
    ui::PlaySound(g.ps, "snd_ui_click");
  }
  if (p.button_attack.pressed) {
    p.button_attack.pressed = false;
    AttackScript(g, p);
    ui::PlaySound(g.ps, "snd_atk");
  }
  if (p.button_reroll.pressed) {
    p.button_reroll.pressed = false;
    ui::PlaySound(g.ps, "snd_reroll");
    RerollScript(g, p);
  }
  if (p.button_discard.pressed) {
    p.button_discard.pressed = false;
    ClearSlots(g, p);
  }
  if (p.dice_holding) DropDie(g, p);
}

namespace {

// Both rerolls: the next one costs a tenth more, the button swells, and every pool rolls again at once.
void reroll_pools(DiceTable& p) {
  p.reroll_cost *= 1.1;
  p.reroll_size = 1.4;
  EmptyAllPools(p);
}

}  // namespace

void RerollTutorial(core::Game& g, DiceTable& p) {
  // Free only for the tutorial's own step.
  if (!g.reg.exists(core::TypeId::Tutorial) || g.ps.tutorial_done) return;
  reroll_pools(p);
}

void RerollScript(core::Game& g, DiceTable& p) {
  core::AddCoin(g.ps, -p.reroll_cost);
  reroll_pools(p);
}

}  // namespace dice
