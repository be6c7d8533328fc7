// The texts of every screen: one struct per table, each field named after its key or for what it says.
#pragma once

#include <string>
#include <string_view>

#include "ui/text_table.h"

// One list per table drives the struct's fields, its filling and for_each_field; the order is the file's.
// X(key) names a field after its key; N(field, key) names it for what it says.
// clang-format off
#define SHADOWROLL_HOME_TEXTS(X, N) \
  X(str_cancel) N(one_pair, str_pair_1) N(two_pair, str_pair_2) N(trips, str_pair_3) \
  N(straight, str_straight) N(full_house, str_fullhouse) N(quads, str_pair_4) \
  N(five_of_a_kind, str_pair_5) X(str_select_dice) X(str_death) X(str_auto) X(str_knight) X(str_wizard) \
  X(str_archer) X(str_axe) X(str_atk) X(str_def) X(str_hp_max) X(str_hp_reg) X(str_critical_chance) \
  X(str_critical_damage) X(str_owned) X(str_equipped) X(str_character) X(str_skin) X(str_equip) \
  X(str_unlock) X(str_locked) X(str_all_ch) X(str_owned_fxs) X(str_owned_fx) X(str_equip_fx) \
  X(str_skin_atk) X(str_skin_def) X(str_skin_hp_max) X(str_skin_hp_reg) X(str_gold) X(str_g_dice) \
  X(str_golden_dice) X(str_crit_dmg) X(str_skin_joker) X(str_pierce) X(str_tap_info) X(str_skin_1) \
  X(str_skin_2) X(str_skin_3) X(str_skin_4) X(str_skin_5) X(str_skin_6) X(str_skin_7) X(str_skin_8) \
  X(str_skin_9) X(str_boss) X(str_fast_atk) X(str_upgrade) X(str_dice) X(str_relic) X(str_enhance) \
  X(str_hands) X(str_per_singlehit) X(str_choose_relic) X(str_joker_dice) X(str_double_cast) \
  X(str_offline_gold) X(str_offline_time) X(str_double_drop) X(str_dice_spd) X(str_more_dice) \
  X(str_golden_dice_exp) X(str_joker_dice_exp) X(str_double_cast_exp) X(str_offline_gold_exp) \
  X(str_offline_time_exp) X(str_double_drop_exp) X(str_dice_spd_exp) X(str_more_dice_exp) X(str_hours) \
  X(str_shop) X(str_pkg) X(str_sp) X(str_gemshop) X(str_pkg_auto) X(str_all_skin) X(str_purchased) \
  X(str_allinone) X(str_shop_owned) X(str_explore) X(str_gold_catch) X(str_dia_cave) X(str_unlimited) \
  X(str_enter)

#define SHADOWROLL_TITLE_TEXTS(X, N) \
  X(str_tap_start)

#define SHADOWROLL_OPTION_TEXTS(X, N) \
  X(str_option) X(str_lan) X(str_bgm) X(str_sfx) X(str_haptic) X(str_credit) X(str_reduce_motion) \
  X(str_battery_saver) X(str_notation) X(str_no_haptics)

#define SHADOWROLL_POPUP_TEXTS(X, N) \
  X(str_or) X(str_knight) X(str_wizard) X(str_archer) X(str_axe) X(str_all_ch) X(str_unlock) \
  X(str_skin_8_caption) X(str_skin_9_caption)

#define SHADOWROLL_HAND_TABLE_TEXTS(X, N) \
  N(one_pair, str_pair_1) N(two_pair, str_pair_2) N(trips, str_pair_3) N(straight, str_straight) \
  N(full_house, str_fullhouse) N(quads, str_pair_4) N(five_of_a_kind, str_pair_5) \
  N(one_pair_rule, str_1_exp) N(two_pair_rule, str_2_exp) N(trips_rule, str_3_exp) \
  N(straight_rule, str_straight_exp) N(full_house_rule, str_fullhouse_exp) N(quads_rule, str_4_exp) \
  N(five_of_a_kind_rule, str_5_exp)

#define SHADOWROLL_ATTEND_TEXTS(X, N) \
  X(str_claim) X(str_attend_rewards)

#define SHADOWROLL_REWARD_TEXTS(X, N) \
  X(str_offline_reward) X(str_daily_quest) X(str_weekly_quest) X(str_max) X(str_hours) \
  X(str_relic_bonus) X(str_monster) X(str_boss) X(str_kills) X(str_dice_atk) X(str_new_reached_stage) \
  X(str_now) X(str_claim) X(str_days_left)

#define SHADOWROLL_REVIEW_TEXTS(X, N) \
  X(str_game) X(str_fun) X(str_yes) X(str_no) X(str_thanks) X(str_resume)

// The introduction's lines, named for what each says; the keys are the table's own.
#define SHADOWROLL_TUTORIAL_TEXTS(X, N) \
  N(welcome, str_1) N(shadow_needs_dice, str_2) N(drag_into_slots, str_3) N(hands_like_poker, str_4) \
  N(tap_hand_table, str_5) N(try_dragging, str_6) N(stronger_hands, str_7) N(volley_fired, str_8) \
  N(attack_any_hand, str_double_1) N(double_cast, str_double_2) N(jokers_wild, str_9) \
  N(gems_for_relics, str_10) N(golden_dice_first, str_11) N(joker_dice_next, str_12) \
  N(relics_awake, str_13) N(free_reroll, str_14) N(fill_all_slots, str_14_2) \
  N(full_slots_praise, str_15) N(bosses_every_fifth, str_16) N(boss_gems, str_17) \
  N(quests_and_attendance, str_18) N(falling_back, str_18_2) N(farm_gold, str_18_3) \
  N(dice_outgrow, str_18_4) N(ways_to_grow, str_19) N(parting_gift, str_19_2) N(farewell, str_20) \
  X(str_yes) X(str_no) X(str_next)

#define SHADOWROLL_EFFECT_TEXTS(X, N) \
  X(str_critical_hit) X(str_pierce_hit) X(str_boss_banner) X(str_stage_clear) X(str_combo) X(str_gold_hint) \
  X(str_credit_title) X(str_special_thanks) X(str_tap_exit) X(str_credit_role) X(str_credit_role_2) \
  X(str_credit_name) X(str_thanks_col_1) X(str_thanks_col_2) X(str_thanks_col_3) X(str_footer)

// The fight's big moments: the death cover's words and the running attack's readout. "{floor}" stands for
// the floor label (for example 1-4F), placed where each language wants it.
#define SHADOWROLL_FIGHT_TEXTS(X, N) \
  X(str_defeated) X(str_back_to) X(str_retry_floor) X(str_shots_left) X(str_damage_dealt)

#define SHADOWROLL_SAVE_TEXTS(X, N) \
  X(str_save_data) X(str_copy_save) X(str_paste_save) X(str_transfer_hint) X(str_backups) \
  X(str_no_backups) X(str_restore) X(str_backup_damaged) X(str_copied) X(str_clipboard_failed) \
  X(str_not_a_save) X(str_confirm_paste) X(str_confirm_restore) X(str_current_kept) X(str_yes) X(str_no) \
  X(str_install_failed) X(str_saving_off) X(str_ok) X(str_notice_title) X(str_notice_restored) \
  X(str_notice_reset) X(str_notice_partly) X(str_notice_saving_off) X(str_notice_folder_taken) X(str_kept_as) \
  X(str_restored_from) X(str_left_as_is) X(str_save_not_kept) X(str_saved_when) X(str_month_names) \
  X(str_saved_when_unknown)
// clang-format on

#define SHADOWROLL_TEXT_FIELD(name) std::string name;
#define SHADOWROLL_TEXT_FIELD_AS(name, key) std::string name;
#define SHADOWROLL_TEXT_VISIT(name) visit(std::string_view(#name), name);
#define SHADOWROLL_TEXT_VISIT_AS(name, key) visit(std::string_view(#key), name);
#define SHADOWROLL_TEXT_STRUCT(Type, table_name, LIST)      \
  struct Type {                                             \
    LIST(SHADOWROLL_TEXT_FIELD, SHADOWROLL_TEXT_FIELD_AS)   \
    static constexpr std::string_view kTable = table_name;  \
    template <class Visit>                                  \
    void for_each_field(Visit&& visit) {                    \
      LIST(SHADOWROLL_TEXT_VISIT, SHADOWROLL_TEXT_VISIT_AS) \
    }                                                       \
    template <class Visit>                                  \
    void for_each_field(Visit&& visit) const {              \
      LIST(SHADOWROLL_TEXT_VISIT, SHADOWROLL_TEXT_VISIT_AS) \
    }                                                       \
  };

namespace ui {

SHADOWROLL_TEXT_STRUCT(HomeTexts, "home", SHADOWROLL_HOME_TEXTS)
SHADOWROLL_TEXT_STRUCT(TitleTexts, "title", SHADOWROLL_TITLE_TEXTS)
SHADOWROLL_TEXT_STRUCT(OptionTexts, "option", SHADOWROLL_OPTION_TEXTS)
SHADOWROLL_TEXT_STRUCT(PopupTexts, "popup", SHADOWROLL_POPUP_TEXTS)
SHADOWROLL_TEXT_STRUCT(HandTableTexts, "jokbo", SHADOWROLL_HAND_TABLE_TEXTS)
SHADOWROLL_TEXT_STRUCT(AttendTexts, "attend", SHADOWROLL_ATTEND_TEXTS)
SHADOWROLL_TEXT_STRUCT(RewardTexts, "reward", SHADOWROLL_REWARD_TEXTS)
SHADOWROLL_TEXT_STRUCT(ReviewTexts, "review", SHADOWROLL_REVIEW_TEXTS)
SHADOWROLL_TEXT_STRUCT(TutorialTexts, "tutorial", SHADOWROLL_TUTORIAL_TEXTS)
SHADOWROLL_TEXT_STRUCT(EffectTexts, "effects", SHADOWROLL_EFFECT_TEXTS)
SHADOWROLL_TEXT_STRUCT(FightTexts, "fight", SHADOWROLL_FIGHT_TEXTS)
SHADOWROLL_TEXT_STRUCT(SaveDataTexts, "save", SHADOWROLL_SAVE_TEXTS)

// Every struct is filled in two steps: every text in English, then, for "ko" or "ja", the texts
// of that language over them. A text the language does not give keeps its English value.
template <class Texts>
void FillTexts(Texts& texts, const TextTables& tables, std::string_view lan) {
  texts.for_each_field(
      [&](std::string_view key, std::string& text) { text = tables.get(Texts::kTable, key, "en"); });
  if (lan != "ko" && lan != "ja") return;
  texts.for_each_field(
      [&](std::string_view key, std::string& text) { text = tables.get(Texts::kTable, key, lan); });
}

// A text with "{floor}" in it, the floor label put in its place.
std::string WithFloor(std::string_view text, std::string_view floor);

}  // namespace ui
