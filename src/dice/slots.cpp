// Slot input: picking dice from ready pools, dropping them in the slots or back, and the home tab's buttons.
#include "dice/slots.h"

#include "dice/attack.h"
#include "dice/hand.h"
#include "dice/hand_table.h"
#include "dice/player.h"
#include "dice/pools.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace dice {

bool in_slot_area(const core::Game& g, double y) {
  return y > 2 * (g.gui_hh / 3) - kSlotDropMargin;
}

const std::string& hand_name(const Player& p, int kind) {
  const ui::HomeTexts& t = p.texts;
  switch (kind) {
    case kOnePair:
      return t.str_pair_1;
    case kTwoPair:
      return t.str_pair_2;
    case kTrips:
      return t.str_pair_3;
    case kStraight:
      return t.str_straight;
    case kFullHouse:
      return t.str_fullhouse;
    case kQuads:
      return t.str_pair_4;
    case kFiveOfAKind:
      return t.str_pair_5;
    default:
      return t.str_pair_1;
  }
}

void HandRefresh(core::Game&, Player& p) {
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

void ClearSlots(core::Game& g, Player& p) {
  p.dice_slot_array.clear();
  p.current_slot_result.reset();
  p.attack_enable = false;
  p.slot_empty = true;
  HandRefresh(g, p);
}

namespace {

struct Areas {
  double w2, h3;
  bool reroll_empty(const core::Game& g) const { return ui::TouchCheckHalf(g, w2, 2.5 * h3 - 27, 124, 124); }
  bool jokbo(const core::Game& g) const { return ui::TouchCheckHalf(g, w2 + 290, 2.5 * h3 - 22, 100, 100); }
  bool reroll_used(const core::Game& g) const {
    return ui::TouchCheckHalf(g, w2 - 265, 2.5 * h3 - 27, 124, 124);
  }
  bool discard(const core::Game& g) const { return ui::TouchCheckHalf(g, w2 + 265, 2.5 * h3 - 27, 124, 124); }
  bool attack(const core::Game& g) const { return ui::TouchCheck(g, w2 - 181.5, 2.5 * h3 - 80, 363, 107); }
  bool auto_switch(const core::Game& g) const { return ui::TouchCheck(g, w2 - 300, h3 - 60, 100, 100); }
};

Areas areas(const core::Game& g) {
  return Areas{g.gui_ww / 2, g.gui_hh / 3};
}

bool pool_hit(const core::Game& g, int n) {
  return ui::TouchCheck(g, pool_box_x(g, n), pool_box_y(g, n), kPoolBoxW, kPoolBoxH);
}

void pick_die(core::Game& g, Player& p, int n) {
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

void drop_die(core::Game& g, Player& p) {
  p.dice_holding = false;
  const int n = p.holding_pool;
  p.button_dice[n].pressed = false;
  // The held die is always the last slot value; with none left, the character died under the finger and
  // took the slots and pools with it, so the die is simply gone.
  if (p.dice_slot_array.empty()) return;
  if (in_slot_area(g, g.input.y) && p.dice_slot_array.size() <= 5) {
    p.dice_cooltime[n] = g.ps.dice_cooltime;
    p.slot_empty = false;
    HandRefresh(g, p);
    p.dice_draw[n] = -1;
    ui::VibeHeavy(g.ps);
    ui::PlaySound(g.ps, "snd_slot_equip");
  } else {
    p.dice[n] = kPoolReady;
    if (!p.dice_slot_array.empty()) p.dice_slot_array.pop_back();
    HandRefresh(g, p);
  }
}

}  // namespace

void DiceStepTouch(core::Game& g, Player& p) {
  const Areas a = areas(g);
  const bool death_cover = g.reg.exists(core::TypeId::DeathCover);
  const core::Game& cg = g;
  if (g.input.pressed && !p.attacking) {
    for (int n = 1; n <= kPools; ++n) {
      if (p.dice_holding) break;
      if (!p.pool_open(g, n) || p.dice[n] != kPoolReady || !pool_hit(g, n)) continue;
      p.button_dice[n].pressed = true;
      pick_die(g, p, n);
    }
    if (p.slot_empty) {
      p.button_reroll.pressed = p.reroll_possible && !death_cover && a.reroll_empty(cg);
      p.button_jokbo.pressed = a.jokbo(cg);
    } else {
      p.button_discard.pressed = a.discard(cg);
      p.button_attack.pressed = p.attack_enable && a.attack(cg);
      p.button_reroll.pressed = p.reroll_possible && !death_cover && a.reroll_used(cg);
    }
    if (p.button_attack.pressed) ui::VibeHeavy(g.ps);
    if (p.button_reroll.pressed || p.button_discard.pressed || p.button_jokbo.pressed) ui::VibeLight(g.ps);
  } else if (g.input.held) {
    if (p.button_reroll.pressed && !(p.slot_empty ? a.reroll_empty(cg) : a.reroll_used(cg)))
      p.button_reroll.pressed = false;
    if (p.button_jokbo.pressed && !a.jokbo(cg)) p.button_jokbo.pressed = false;
    if (p.button_discard.pressed && !a.discard(cg)) p.button_discard.pressed = false;
    if (p.button_attack.pressed && !a.attack(cg)) p.button_attack.pressed = false;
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
  if (p.dice_holding) drop_die(g, p);
}

void StepTouch(core::Game& g, Player& p) {
  const Areas a = areas(g);
  if (!p.button_auto.update_vibe(g, a.auto_switch(g))) return;
  if (g.ps.pkg_item_auto) {
    ui::PlaySound(g.ps, "snd_ui_upg");
    g.ps.auto_play = !g.ps.auto_play;
    g.ps.put("auto");
    core::FileSave(g.ps);
    ui::VibeHeavy(g.ps);
  } else {
    ui::PlaySound(g.ps, "snd_ui_move");
    p.open_tab(3);
    p.shop_state = 0;
  }
}

void RerollTutorial(core::Game&, Player& p) {
  p.reroll_cost *= 1.1;
  p.reroll_size = 1.4;
  EmptyAllPools(p);
}

void RerollScript(core::Game& g, Player& p) {
  core::AddCoin(g.ps, -p.reroll_cost);
  RerollTutorial(g, p);
}

}  // namespace dice
