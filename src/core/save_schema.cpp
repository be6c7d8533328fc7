// The 73 keys of the save file and the fields of the player record they mirror.
#include "core/save_schema.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/player_stats.h"

namespace core {

namespace {

// The largest whole number a 64-bit real counts to exactly: counts and levels stay below it.
constexpr double kMaxWhole = 9007199254740992.0;
constexpr SaveRange kCount{0, kMaxWhole, true};
constexpr SaveRange kAmount{0, DBL_MAX, false};
constexpr SaveRange kDate{0, kLastSaveDate, false};
constexpr SaveRange whole(double lo, double hi) {
  return SaveRange{lo, hi, true};
}
// Floors are counted exactly: stage + (world - 1) x 1000 stays a whole number.
constexpr double kMaxWorld = 9007199254740.0;
// The most offline time any level of its relic banks: 24 hours.
constexpr double kMaxOfflineSeconds = 24 * 3600.0;

#define NUM(key, def, expr, range)                                                                      \
  SaveKeyDef {                                                                                          \
    key, KeyType::Number, def, false, "", [](PlayerStats& p) -> double* { return &(p.expr); }, nullptr, \
        range                                                                                           \
  }
#define FLAG(key, def, expr)                                                                                 \
  SaveKeyDef {                                                                                               \
    key, KeyType::Flag, 0, def, "", nullptr, [](PlayerStats& p) -> bool* { return &(p.expr); }, SaveRange {} \
  }

const std::array<SaveKeyDef, 73> kSchema = {{
    SaveKeyDef{"coin", KeyType::Text, 0, false, "0", nullptr, nullptr, kAmount},
    NUM("gem", 0, gem, kCount),
    NUM("world", 1, world, whole(1, kMaxWorld)),
    NUM("stage", 1, stage, whole(1, 1000)),
    NUM("best_real_stage", 0, best_real_stage, kCount),
    NUM("last_login", 0, last_login, kDate),
    NUM("offline_pending_sec", 0, offline_pending_sec, (SaveRange{0, kMaxOfflineSeconds, false})),
    NUM("offline_pending_gold", 0, offline_pending_gold, kAmount),
    NUM("quest_last_date", 0, quest_last_date, kDate),
    NUM("daily_monster", 0, daily_monster, whole(0, 1000)),
    NUM("daily_boss", 0, daily_boss, whole(0, 10)),
    NUM("daily_dice", 0, daily_dice, whole(0, 300)),
    FLAG("daily_monster_claimed", false, daily_monster_claimed),
    FLAG("daily_boss_claimed", false, daily_boss_claimed),
    FLAG("daily_dice_claimed", false, daily_dice_claimed),
    NUM("weekly_last_date", 0, weekly_last_date, kDate),
    NUM("weekly_clear", 0, weekly_clear, kCount),
    NUM("weekly_claimed", 0, weekly_claimed, whole(0, 3)),
    NUM("new_stage", 1, new_stage, whole(1, kMaxWhole)),
    NUM("attend_last_date", 0, attend_last_date, kDate),
    NUM("attend_num", 0, attend_num, whole(0, 7)),
    FLAG("attend_claimed", false, attend_claimed),
    FLAG("auto", false, auto_play),
    FLAG("spd_x2", false, spd_x2),
    NUM("language", -1, language, whole(-1, 2)),
    FLAG("music", true, music),
    FLAG("sfx", true, sfx),
    FLAG("vibe", true, vibe),
    NUM("atk_upg", 0, atk_upg, kCount),
    NUM("def_upg", 0, def_upg, kCount),
    NUM("hp_max_upg", 0, hp_max_upg, kCount),
    NUM("hp_reg_upg", 0, hp_reg_upg, kCount),
    NUM("critical_rate_upg", 0, critical_rate_upg, kCount),
    NUM("critical_damage_upg", 0, critical_damage_upg, kCount),
    NUM("card_1_upg", 1, card_upg[1], whole(1, kMaxWhole)),
    NUM("card_2_upg", 1, card_upg[2], whole(1, kMaxWhole)),
    NUM("card_3_upg", 1, card_upg[3], whole(1, kMaxWhole)),
    NUM("card_4_upg", 1, card_upg[4], whole(1, kMaxWhole)),
    NUM("card_5_upg", 1, card_upg[5], whole(1, kMaxWhole)),
    NUM("card_6_upg", 1, card_upg[6], whole(1, kMaxWhole)),
    NUM("card_7_upg", 1, card_upg[7], whole(1, kMaxWhole)),
    NUM("relic_gold_dice", 0, relic_gold_dice, whole(0, 15)),
    NUM("relic_joker_dice", 0, relic_joker_dice, whole(0, 15)),
    NUM("relic_double_cast", 0, relic_double_cast, whole(0, 15)),
    NUM("relic_double_drop", 0, relic_double_drop, whole(0, 15)),
    NUM("relic_offline_gold", 0, relic_offline_gold, whole(0, 9)),
    NUM("relic_offline_time", 0, relic_offline_time, whole(0, 10)),
    NUM("relic_dice_create_spd", 0, relic_dice_create_spd, whole(0, 10)),
    NUM("relic_dice_slot", 0, relic_dice_slot, whole(0, 5)),
    NUM("character", 1, character, whole(1, 4)),
    NUM("skin", 0, skin, whole(0, 9)),
    FLAG("tutorial", false, tutorial_done),
    FLAG("pkg_all", false, pkg_all),
    FLAG("pkg_item_auto", false, pkg_item_auto),
    FLAG("pkg_item_x2", false, pkg_item_x2),
    FLAG("pkg_begin", false, pkg_begin),
    FLAG("sp_all_character", false, sp_all_character),
    FLAG("sp_all_skin", false, sp_all_skin),
    FLAG("item_character_2", false, item_character[2]),
    FLAG("item_character_3", false, item_character[3]),
    FLAG("item_character_4", false, item_character[4]),
    FLAG("item_skin_1", false, item_skin[1]),
    FLAG("item_skin_2", false, item_skin[2]),
    FLAG("item_skin_3", false, item_skin[3]),
    FLAG("item_skin_4", false, item_skin[4]),
    FLAG("item_skin_5", false, item_skin[5]),
    FLAG("item_skin_6", false, item_skin[6]),
    FLAG("item_skin_7", false, item_skin[7]),
    FLAG("item_skin_8", false, item_skin[8]),
    FLAG("item_skin_9", false, item_skin[9]),
    // Added after the first 70: the options' reduce-motion switch (screen shake, flashes and decorative
    // pulsing off). A file written before it has no member for it and loads with the switch off.
    FLAG("reduce_motion", false, reduce_motion),
    // Added after reduce_motion, each with the same rule (a file written before it has no member for it and
    // loads with the default): the options' battery saver (the game keeps its 60 frames a second and draws
    // every second one) and the notation of large numbers (0 the language's own units, 1 scientific,
    // 2 engineering).
    FLAG("battery_saver", false, battery_saver),
    NUM("notation", 0, notation, whole(0, 2)),
}};

#undef NUM
#undef FLAG

}  // namespace

std::span<const SaveKeyDef> save_schema() {
  return kSchema;
}

const SaveKeyDef* find_save_key(std::string_view name) {
  for (const auto& k : kSchema)
    if (name == k.name) return &k;
  return nullptr;
}

std::string coin_to_text(double coin) {
  if (std::isnan(coin)) coin = 0;
  if (std::isinf(coin)) coin = coin > 0 ? DBL_MAX : -DBL_MAX;
  char buf[40];
  // 17 significant digits always read back as the same double.
  std::snprintf(buf, sizeof buf, "%.17g", coin);
  return buf;
}

std::optional<double> parse_coin_text(const std::string& text) {
  // Only what coin_to_text writes: no spaces, no hexadecimal, no "inf" or "nan".
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

double coin_from_text(const std::string& text) {
  return parse_coin_text(text).value_or(0);
}

SaveFile::SaveFile(platform::Files& files, platform::DebugLog& log, const platform::Clock* clock)
    : SaveStore("save", files, log, clock) {
  for (const auto& k : kSchema) {
    switch (k.type) {
      case KeyType::Text:
        register_key(k.name, k.type, std::string(k.text_default));
        break;
      case KeyType::Number:
        register_key(k.name, k.type, k.number_default);
        break;
      case KeyType::Flag:
        register_key(k.name, k.type, k.flag_default);
        break;
    }
  }
}

}  // namespace core

namespace core {

namespace {

std::string number_text(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string range_text(const SaveRange& r) {
  std::string text = r.whole ? "whole numbers from " : "numbers from ";
  text += number_text(r.lo);
  if (r.hi < DBL_MAX) text += " to " + number_text(r.hi);
  return text;
}

}  // namespace

void SaveFile::check_loaded_values() {
  auto note = [&](const char* key, const std::string& held, const std::string& why, const std::string& now) {
    log().line("save: key \"" + std::string(key) + "\" held " + held + ", " + why + "; it now holds " + now);
  };
  for (const SaveKeyDef& k : kSchema) {
    if (k.type == KeyType::Text) {
      const std::string text = read_text(k.name);
      const std::optional<double> gold = parse_coin_text(text);
      if (!gold) {
        note(k.name, "\"" + text + "\"", "which is not an amount of gold",
             "its default \"" + std::string(k.text_default) + "\"");
        write_key(k.name, std::string(k.text_default));
      } else if (*gold < 0) {
        note(k.name, "\"" + text + "\"", "and gold is never below 0", "\"0\"");
        write_key(k.name, std::string("0"));
      }
      continue;
    }
    if (k.type != KeyType::Number) continue;
    const double v = read_number(k.name);
    double fixed = k.range.whole ? std::floor(v) : v;
    fixed = std::min(std::max(fixed, k.range.lo), k.range.hi);
    if (fixed == v) continue;
    const bool inside = v >= k.range.lo && v <= k.range.hi;
    note(k.name, number_text(v),
         (inside ? "which is not a whole number (" : "outside its range (") + range_text(k.range) + ")",
         number_text(fixed));
    write_key(k.name, fixed);
  }
}

}  // namespace core
