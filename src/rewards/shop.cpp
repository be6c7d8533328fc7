// Grants: flags set, put into the save record and written first; then the gems, which reach the file later.
#include "rewards/shop.h"

#include <string>

#include "growth/stats.h"

namespace rewards {

namespace {

void set_flags(core::PlayerStats& ps, std::initializer_list<std::pair<bool*, const char*>> flags) {
  for (const auto& [field, key] : flags) {
    *field = true;
    ps.put(key);
  }
  core::FileSave(ps);
}

double gems(core::PlayerStats& ps, double amount) {
  core::AddGem(ps, amount);
  return amount;
}

}  // namespace

double Buy_10K(core::PlayerStats& ps) {
  return gems(ps, 10000);
}
double Buy_40K(core::PlayerStats& ps) {
  return gems(ps, 40000);
}
double Buy_100K(core::PlayerStats& ps) {
  return gems(ps, 100000);
}
double Buy_300K(core::PlayerStats& ps) {
  return gems(ps, 300000);
}
double Buy_1M(core::PlayerStats& ps) {
  return gems(ps, 1000000);
}

double Buy_Auto_Pkg(core::PlayerStats& ps) {
  set_flags(ps, {{&ps.pkg_item_auto, "pkg_item_auto"}});
  return gems(ps, 30000);
}

double Buy_All(core::PlayerStats& ps) {
  set_flags(ps, {{&ps.pkg_all, "pkg_all"},
                 {&ps.pkg_item_auto, "pkg_item_auto"},
                 {&ps.sp_all_character, "sp_all_character"}});
  return gems(ps, 100000);
}

void Buy_Sp_All_Character(core::PlayerStats& ps) {
  set_flags(ps, {{&ps.sp_all_character, "sp_all_character"}});
}

void Buy_Item_Character(core::PlayerStats& ps, int character) {
  if (character < 2 || character > 4) return;
  static const char* const kKeys[5] = {"", "", "item_character_2", "item_character_3", "item_character_4"};
  set_flags(ps, {{&ps.item_character[character], kKeys[character]}});
}

void Buy_Sp_All_Skin(core::PlayerStats& ps) {
  set_flags(ps, {{&ps.sp_all_skin, "sp_all_skin"}});
  growth::RefreshAllStats(ps);
}

void Buy_Skin(core::PlayerStats& ps, int skin) {
  if (skin < 1 || skin > 9) return;
  std::string key = "item_skin_";
  key += std::to_string(skin);
  set_flags(ps, {{&ps.item_skin[skin], key.c_str()}});
  growth::RefreshAllStats(ps);
}

}  // namespace rewards
