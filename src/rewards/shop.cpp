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

struct Grant {
  bool core::PlayerStats::*flag;
  const char* key;
};

struct OfferDef {
  Grant grants[3];  // the flags it sets, the unused ones empty
  double gems;
  bool refreshes_stats;  // owned skins change the stats at once
};

// In Offer's order.
const OfferDef kOffers[] = {
    {{{&core::PlayerStats::pkg_item_auto, "pkg_item_auto"}}, 30000, false},
    {{{&core::PlayerStats::pkg_all, "pkg_all"},
      {&core::PlayerStats::pkg_item_auto, "pkg_item_auto"},
      {&core::PlayerStats::sp_all_character, "sp_all_character"}},
     100000,
     false},
    {{{&core::PlayerStats::sp_all_character, "sp_all_character"}}, 0, false},
    {{{&core::PlayerStats::sp_all_skin, "sp_all_skin"}}, 0, true},
    {{}, 10000, false},
    {{}, 40000, false},
    {{}, 100000, false},
    {{}, 300000, false},
    {{}, 1000000, false},
};

}  // namespace

double Buy(core::PlayerStats& ps, Offer offer) {
  const OfferDef& o = kOffers[static_cast<int>(offer)];
  bool any_flag = false;
  for (const Grant& grant : o.grants) {
    if (grant.flag == nullptr) continue;
    ps.*(grant.flag) = true;
    ps.put(grant.key);
    any_flag = true;
  }
  // The flags reach the file at once; the gems with the next write.
  if (any_flag) core::FileSave(ps);
  if (o.refreshes_stats) growth::RefreshAllStats(ps);
  return o.gems > 0 ? gems(ps, o.gems) : 0;
}

void UnlockCharacter(core::PlayerStats& ps, int character) {
  if (character < 2 || character > 4) return;
  const std::string key = "item_character_" + std::to_string(character);
  set_flags(ps, {{&ps.item_character[character], key.c_str()}});
}

void UnlockSkin(core::PlayerStats& ps, int skin) {
  if (skin < 1 || skin > 9) return;
  std::string key = "item_skin_";
  key += std::to_string(skin);
  set_flags(ps, {{&ps.item_skin[skin], key.c_str()}});
  growth::RefreshAllStats(ps);
}

}  // namespace rewards
