// The play-screen controller: tabs, dice pools, slots, the attack in progress, eased counters, shot pool.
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
inline constexpr platform::Color kTabGrey{101, 116, 147};

class Player : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Player;
  explicit Player(core::Game& g);
  ~Player() override;

  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  // Screen and speed.
  double ui_ww = 0, ui_hh = 0, ios_y = 0, gamespd = 1.5;

  // Bottom bar and tabs.
  int bottom_state = 2;
  platform::Color c_bottom[5] = {kTabGrey, kTabGrey, platform::kWhite, kTabGrey, kTabGrey};
  ui::Button bottom_button[5];
  double bottom_button_size = 1, bottom_x = 0;
  int ch_state = 0, ch_select = 1, upg_state = 0, shop_state = 0, exp_state = 0;
  // The shop's pages cover the fight, which runs on unseen: its hits do not vibrate and auto-play's picks
  // are silent. Opening a tab sets it.
  bool fight_muted = false;
  ui::Button outside_button, quest_button, attend_button, option_button, top_gem_button;
  bool upg_new = false, dice_upg_new = false, relic_upg_new = false;

  // Shown values.
  double show_coin = 0, show_gem = 0, show_hp = 0, coin_size = 1, gem_size = 1, hp_light = 0;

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
  double select_dice_a = 1;
  bool select_dice_up = false;
  double line_break_anim = 0, reroll_size = 1, slot_anim = 0;

  // Combat and flow.
  std::deque<core::Instance*> bullet_pool;
  int bullet_sound_delay = 0;
  double enemy_spawn_time = 180, enemy_spawn_counter = 0;
  double stage_enemy = 0;
  bool start = false, boss = false;
  double stage_alpha = 0, game_volume = 1;
  platform::SoundHandle electric_loop = platform::kNoSound;
  // Takes one shot from the pool and sends it off (the shots belong to the fight, which sets this).
  void (*launch_shot)(core::Game&, Player&) = nullptr;

  // Upgrade tab pages (stats, hand cards, relics).
  ui::Button upg_tab_button[4];
  ui::Button upg_button[7];
  double upg_size[7] = {1, 1, 1, 1, 1, 1, 1};
  double button_hold_counter = 0;
  double scroll_x = 0, side_scroll_max = 1380, side_scroll_speed = 0, touch_x = 0, touch_y = 0;
  int touch_count = 20;
  bool side_drag = false, hold_clicked = false;
  bool card_button[8] = {};
  double card_size[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  double card_light[8] = {};
  double card_a[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  int relic_select = 0;
  ui::Button relic_button[9], relic_mid_button;
  double relic_mid_size = 1, relic_l[9] = {}, relic_light = 0.8, relic_angle = 0;
  bool relic_l_up = false;

  // The character tab.
  ui::Button ch_header_button[2], ch_portrait_button[5], ch_action_button, ch_gem_button, ch_unlock_button,
      skin_icon_button[10];
  double skin_tap_a = 1;
  bool skin_tap_up = false;

  // The explore tab's gold-rush entry.
  ui::Button exp_gold_button;

  // Shop items and tabs.
  ui::Button shop_auto_button, shop_all_button, shop_ch_button, shop_skin_button, shop_10k_button,
      shop_40k_button, shop_100k_button, shop_300k_button, shop_1m_button, shop_tab_0_button,
      shop_tab_1_button, shop_tab_2_button;

  // Texts of the play screen in the language in force.
  ui::HomeTexts texts;
  ui::FightTexts fight_texts;

  // Sprite ids resolved once.
  struct Sprites {
    int dice_face[7] = {}, dice_gold[7] = {}, joker = -1, gold_joker = -1, roll = -1;
  } spr;

  void refresh_texts(core::Game& g);
  bool popup_open(const core::Game& g) const;
  bool pool_open(const core::Game& g, int n) const;
  // Opens a tab with the bar's highlight (tab icon white, the other four grey-blue).
  void open_tab(int tab);
  void normal_volume(core::Game& g);
  void lowered_volume(core::Game& g);

 private:
  core::Game* game_;
};

// Pool state values.
inline constexpr int kPoolEmpty = -1;
inline constexpr int kPoolRolling = 0;
inline constexpr int kPoolReady = 1;

}  // namespace dice
