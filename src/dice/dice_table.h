// The play screen's dice table: the eight pools, the held die, the five slots and the hand they make, the
// attack and the reroll, auto-play's pace, and the fight the dice drive (its shot pool, spawns and boss).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/instance.h"
#include "dice/hand.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace dice {

inline constexpr int kPools = 8;
inline constexpr int kSlots = 5;

// Pool state values.
inline constexpr int kPoolEmpty = -1;
inline constexpr int kPoolRolling = 0;
inline constexpr int kPoolReady = 1;

struct DiceTable {
  // The game speed in force (the record's, followed each frame).
  double gamespd = 1.5;
  // The shop's pages cover the fight, which runs on unseen: its hits do not vibrate and auto-play's picks
  // are silent. The play screen sets it when a tab opens.
  bool fight_muted = false;

  // Pools 1..8 at [1..8].
  int dice[kPools + 1] = {};
  int dice_draw[kPools + 1] = {};
  int dice_sprite[kPools + 1] = {};
  double dice_anim[kPools + 1] = {};
  double dice_a[kPools + 1] = {};
  double dice_cooltime[kPools + 1] = {};
  // Pools that were empty with no die held when the frame began: only they start rolling this frame, so a
  // pool emptied during the frame (a pick, a drop, a reroll, auto-play) rolls from the next one.
  bool dice_settled[kPools + 1] = {};
  std::vector<int> dice_slot_array;
  bool dice_holding = false;
  int holding_sprite = -1;
  int holding_pool = 0;  // the pool the held die came from
  bool slot_empty = true;
  std::optional<HandResult> current_slot_result;
  double multiplier = 0;
  bool attack_enable = false;
  // The kind of the last hand found: its card boosts the shots, and its name (shown in the language in force)
  // and colour follow it. The name text is never read back, so a language change cannot lose the card.
  int current_pair_kind = kOnePair;
  std::string str_current_pair;
  platform::Color c_current_pair = platform::kWhite;
  bool twice = false, attacking = false;
  // The running attack as its readout shows it: the shots it launches in all, the damage its shots have
  // dealt.
  double attack_shots = 0, attack_damage = 0;
  double reroll_default_cost = 0, reroll_cost = 0;
  bool reroll_possible = false;
  ui::Button button_dice[kPools + 1];
  ui::Button button_attack, button_discard, button_reroll, button_auto, button_jokbo;
  bool dice_touch = false;
  double auto_timer = 0, auto_delay = 7;
  // The pulse of the dice that may be picked, the held die's guide line, the reroll button's swell and the
  // attack's slot glow.
  double select_dice_a = 1;
  bool select_dice_up = false;
  double line_break_anim = 0, reroll_size = 1, slot_anim = 0;

  // The fight the dice drive.
  std::deque<core::Instance*> bullet_pool;
  int bullet_sound_delay = 0;
  double enemy_spawn_time = 180, enemy_spawn_counter = 0;
  double stage_enemy = 0;
  bool start = false, boss = false;
  // Takes one shot from the pool and sends it off (the shots belong to the fight, which sets this).
  void (*launch_shot)(core::Game&, DiceTable&) = nullptr;

  // The play screen's texts in the language in force, which name the hands.
  const ui::HomeTexts* texts = nullptr;

  // Sprite ids resolved once.
  struct Sprites {
    int dice_face[7] = {}, dice_gold[7] = {}, joker = -1, gold_joker = -1, roll = -1;
  } spr;

  // Pools 1 to 3 are always open; the relic of dice slots opens 4 to 8 one by one.
  bool pool_open(const core::Game& g, int n) const {
    return n >= 1 && n <= kPools && (n <= 3 || g.ps.relic_dice_slot >= n - 3);
  }
};

}  // namespace dice
