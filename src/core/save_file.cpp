// The 71 keys of the save file and the fields of the player record they mirror.
#include "core/save_file.h"

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/player_stats.h"

namespace core {

namespace {

// Builds the table entry of a number key. The captureless lambda becomes a plain function pointer
// that returns the address of the field in whichever record it is given, so one table serves
// reading and writing for any PlayerStats. The expression may be an array element, as in
// card_upg[1]. The flag and text defaults are fillers, and the flag accessor is null.
#define NUM(key, def, expr)                                                                            \
  SaveKeyDef {                                                                                         \
    key, KeyType::Number, def, false, "", [](PlayerStats& p) -> double* { return &(p.expr); }, nullptr \
  }
// The flag counterpart: here the number accessor is null, so a caller has to go by the type, or
// test the pointer, before calling either one.
#define FLAG(key, def, expr)                                                                   \
  SaveKeyDef {                                                                                 \
    key, KeyType::Flag, 0, def, "", nullptr, [](PlayerStats& p) -> bool* { return &(p.expr); } \
  }

// "coin" is the one entry with neither accessor, since its text has to be converted rather than
// pointed at. The size must match the entries: one too many does not compile, while one too few
// leaves a last entry with a null name, which the lookup and the registration would then read.
const std::array<SaveKeyDef, 71> kSchema = {{
    SaveKeyDef{"coin", KeyType::Text, 0, false, "0", nullptr, nullptr},
    NUM("gem", 0, gem),
    NUM("world", 1, world),
    NUM("stage", 1, stage),
    NUM("best_real_stage", 0, best_real_stage),
    NUM("last_login", 0, last_login),
    NUM("offline_pending_sec", 0, offline_pending_sec),
    NUM("offline_pending_gold", 0, offline_pending_gold),
    NUM("quest_last_date", 0, quest_last_date),
    NUM("daily_monster", 0, daily_monster),
    NUM("daily_boss", 0, daily_boss),
    NUM("daily_dice", 0, daily_dice),
    FLAG("daily_monster_claimed", false, daily_monster_claimed),
    FLAG("daily_boss_claimed", false, daily_boss_claimed),
    FLAG("daily_dice_claimed", false, daily_dice_claimed),
    NUM("weekly_last_date", 0, weekly_last_date),
    NUM("weekly_clear", 0, weekly_clear),
    NUM("weekly_claimed", 0, weekly_claimed),
    NUM("new_stage", 1, new_stage),
    NUM("attend_last_date", 0, attend_last_date),
    NUM("attend_num", 0, attend_num),
    FLAG("attend_claimed", false, attend_claimed),
    FLAG("auto", false, auto_play),
    FLAG("spd_x2", false, spd_x2),
    NUM("language", -1, language),
    FLAG("music", true, music),
    FLAG("sfx", true, sfx),
    FLAG("vibe", true, vibe),
    NUM("atk_upg", 0, atk_upg),
    NUM("def_upg", 0, def_upg),
    NUM("hp_max_upg", 0, hp_max_upg),
    NUM("hp_reg_upg", 0, hp_reg_upg),
    NUM("critical_rate_upg", 0, critical_rate_upg),
    NUM("critical_damage_upg", 0, critical_damage_upg),
    NUM("card_1_upg", 1, card_upg[1]),
    NUM("card_2_upg", 1, card_upg[2]),
    NUM("card_3_upg", 1, card_upg[3]),
    NUM("card_4_upg", 1, card_upg[4]),
    NUM("card_5_upg", 1, card_upg[5]),
    NUM("card_6_upg", 1, card_upg[6]),
    NUM("card_7_upg", 1, card_upg[7]),
    NUM("relic_gold_dice", 0, relic_gold_dice),
    NUM("relic_joker_dice", 0, relic_joker_dice),
    NUM("relic_double_cast", 0, relic_double_cast),
    NUM("relic_double_drop", 0, relic_double_drop),
    NUM("relic_offline_gold", 0, relic_offline_gold),
    NUM("relic_offline_time", 0, relic_offline_time),
    NUM("relic_dice_create_spd", 0, relic_dice_create_spd),
    NUM("relic_dice_slot", 0, relic_dice_slot),
    NUM("character", 1, character),
    NUM("skin", 0, skin),
    FLAG("tutorial", false, tutorial),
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
}};

#undef NUM
#undef FLAG

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const SaveKeyDef> save_schema() {
  return kSchema;
}

// Scans the table from the front for an exact, case-sensitive match. The pointer returned leads
// into the static table; an unknown name gives null, which the caller must check.
const SaveKeyDef* find_save_key(std::string_view name) {
  for (const auto& k : kSchema)
    if (name == k.name) return &k;
  return nullptr;
}

// Replaces non-finite amounts before printing, because printf would write them as words such as
// "inf": NaN becomes 0 and an infinity the largest finite value of its sign. So 1500 gives "1500"
// and 0.1 gives "0.10000000000000001".
std::string coin_to_text(double coin) {
  if (std::isnan(coin)) coin = 0;
  if (std::isinf(coin)) coin = coin > 0 ? DBL_MAX : -DBL_MAX;
  // The longest result, "-1.7976931348623157e+308", takes 24 characters and the terminator, so
  // nothing is cut off.
  char buf[40];
  // 17 significant digits always read back as the same double.
  std::snprintf(buf, sizeof buf, "%.17g", coin);
  return buf;
}

// Reads the leading number and ignores what follows it, so "12abc" gives 12.
double coin_from_text(const std::string& text) {
  if (text.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // An end that has not moved means no number was found, as with "abc", and gives 0. "1e999"
  // overflows to infinity and is held at DBL_MAX, while "nan" is neither finite nor infinite and
  // gives 0.
  if (end == text.c_str() || !std::isfinite(v)) return std::isinf(v) ? (v > 0 ? DBL_MAX : -DBL_MAX) : 0;
  return v;
}

// The base store is built first, under the name "save"; only then can the body register keys with
// it, in table order.
SaveFile::SaveFile(platform::Files& files, platform::DebugLog& log, const platform::Clock* clock)
    : SaveStore("save", files, log, clock) {
  for (const auto& k : kSchema) {
    // Passes on the one default that counts for the key's type. There is no default case, so a
    // type not listed here would go unregistered without any error.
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
