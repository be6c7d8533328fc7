// The player record: every saved value of progress and settings, the cached stats, and the runtime state
// that lives as long as the game runs. Rules that change it live in the subsystems.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/save_schema.h"
#include "core/services.h"

namespace core {

// The record's frame timers, in game frames (60 a second).
// Ten minutes of play between two rolling backups of the save file.
inline constexpr int kBackupFrames = 36000;
// Three minutes between two stamps of the moment of play, which the offline time is counted from.
inline constexpr int kTimeStampFrames = 10800;
// A minute between two checks of the daily and weekly resets.
inline constexpr int kResetCheckFrames = 3600;
// After a pause, the game waits this long before it banks the offline time and checks the resets.
inline constexpr int kResumeDelayFrames = 100;

struct PlayerStats {
  PlayerStats();
  ~PlayerStats();
  PlayerStats(const PlayerStats&) = delete;
  PlayerStats& operator=(const PlayerStats&) = delete;

  Services svc;
  std::unique_ptr<SaveFile> savefile;

  // ---- saved: one field per key of the save file ("coin" is kept as decimal text in the file) ----
  double coin = 0;
  double gem = 0;
  double world = 1;
  double stage = 1;
  double best_real_stage = 0;
  double last_login = 0;
  double offline_pending_sec = 0;
  double offline_pending_gold = 0;
  double quest_last_date = 0;
  double daily_monster = 0;
  double daily_boss = 0;
  double daily_dice = 0;
  bool daily_monster_claimed = false;
  bool daily_boss_claimed = false;
  bool daily_dice_claimed = false;
  double weekly_last_date = 0;
  double weekly_clear = 0;
  double weekly_claimed = 0;
  double new_stage = 1;
  double attend_last_date = 0;
  double attend_num = 0;
  bool attend_claimed = false;
  bool auto_play = false;  // key "auto"
  bool spd_x2 = false;
  double language = -1;
  bool music = true;
  bool sfx = true;
  bool vibe = true;
  bool reduce_motion = false;  // added after the first 70 keys; see the key table
  bool battery_saver = false;  // added after reduce_motion, as the next one
  double notation = 0;         // 0 the language's own units, 1 scientific, 2 engineering
  double atk_upg = 0;
  double def_upg = 0;
  double hp_max_upg = 0;
  double hp_reg_upg = 0;
  double critical_rate_upg = 0;
  double critical_damage_upg = 0;
  double card_upg[8] = {0, 1, 1, 1, 1, 1, 1, 1};  // card_1_upg .. card_7_upg at [1..7]
  double relic_gold_dice = 0;
  double relic_joker_dice = 0;
  double relic_double_cast = 0;
  double relic_double_drop = 0;
  double relic_offline_gold = 0;
  double relic_offline_time = 0;
  double relic_dice_create_spd = 0;
  double relic_dice_slot = 0;
  double character = 1;
  double skin = 0;
  bool tutorial_done = false;  // the introduction finished or skipped
  bool pkg_all = false;
  bool pkg_item_auto = false;
  bool pkg_item_x2 = false;
  bool pkg_begin = false;
  bool sp_all_character = false;
  bool sp_all_skin = false;
  bool item_character[5] = {};  // item_character_2 .. _4 at [2..4]
  bool item_skin[10] = {};      // item_skin_1 .. _9 at [1..9]

  // ---- derived and runtime values, never written to the file ----
  double real_stage = 1;
  double hp = 100;
  double hp_max = 100;
  double atk = 10;
  double def = 5;
  double hp_regen = 0.08;
  double critical_rate = 5;
  double critical_damage = 150;
  double price_atk = 100, price_def = 150, price_hp = 80, price_hp_reg = 50, price_cri_dmg = 200,
         price_cri_rate = 300;
  double bonus_gold = 1;
  double bonus_joker = 0;
  double bonus_gold_dice = 0;
  bool boss_extra = false;
  bool pierce = false;
  double skin_atk_bonus = 0, skin_def_bonus = 0, skin_hp_bonus = 0, skin_regen_bonus = 0,
         skin_crit_rate_bonus = 0, skin_crit_dmg_bonus = 0;
  double gamespd = 1.5;
  double dice_cooltime = 150;
  bool death = false;
  bool pause = false;
  int pause_count = kResumeDelayFrames;
  bool new_offline = false;
  bool new_daily = false;
  bool new_weekly = false;
  std::string lan = "en";
  int snd_hit_delay = 0;
  int snd_hit_player_delay = 0;

  // Frame timers of the record, counted down once a frame; 0 or below is not armed (review) or due.
  int timer_time_stamp = kTimeStampFrames;
  int timer_reset_check = kResetCheckFrames;
  int timer_review = -1;
  // Frames until the last good save file is copied to the rolling backups again.
  int timer_backup = kBackupFrames;

  // What the introduction has given and bought in this run, kept when it starts again (the back key closes
  // it and the play screen opens it anew at its first step): each gift and each first relic level is given
  // once per save, so that both answers to its first question end alike.
  struct IntroductionLedger {
    bool first_gift = false;                       // the gems for the relic page
    bool last_gift = false;                        // the gems at its end
    bool relic_raised[3] = {false, false, false};  // by relic number, 1 and 2
    double net_gems = 0;                           // gems it gave minus the gems its purchases took
  };
  IntroductionLedger introduction;

  // Hooks the play screen sets while it exists, so that gold and gem changes refresh its badges.
  std::function<void()> on_gold_changed;
  std::function<void()> on_gems_changed;

  // Puts the field of the same name into the save record (nothing is written to the file).
  void put(std::string_view key);
  // Copies every key of the save record into its field ("coin" from text into a number).
  void load_fields_from_keys();
};

// Currency and save operations used by every part of the game.
void AddCoin(PlayerStats& ps, double amount);
void AddGem(PlayerStats& ps, double amount);
void SaveCoin(PlayerStats& ps);
void FileSave(PlayerStats& ps);

// real_stage = stage + (world - 1) * 1000.
void RecomputeRealStage(PlayerStats& ps);

}  // namespace core
