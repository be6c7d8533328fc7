// The player record's key mirroring and the currency and save operations.
#include "core/player_stats.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace core {

PlayerStats::PlayerStats() = default;
PlayerStats::~PlayerStats() = default;

namespace {

// A value as the load would leave it: whole where the game counts, inside its key's range.
double held_in_range(double v, const SaveRange& r) {
  if (std::isnan(v)) return r.lo;
  if (r.whole) v = std::floor(v);
  return std::min(std::max(v, r.lo), r.hi);
}

}  // namespace

void PlayerStats::put(std::string_view key) {
  const SaveKeyDef* k = find_save_key(key);
  assert(k != nullptr && "put: the key is not in the save schema");
  if (k == nullptr || !savefile) return;
  // A value is held within its key's meaning where it grows, so the field, the key and the next load agree.
  switch (k->type) {
    case KeyType::Text:
      coin = held_in_range(coin, k->range);
      savefile->write_key(key, coin_to_text(coin));
      break;
    case KeyType::Number: {
      double& field = *k->number_field(*this);
      field = held_in_range(field, k->range);
      savefile->write_key(key, field);
      break;
    }
    case KeyType::Flag:
      savefile->write_key(key, *k->flag_field(*this));
      break;
  }
}

void PlayerStats::load_fields_from_keys() {
  if (!savefile) return;
  for (const auto& k : save_schema()) {
    switch (k.type) {
      case KeyType::Text:
        coin = coin_from_text(savefile->read_text(k.name));
        break;
      case KeyType::Number:
        *k.number_field(*this) = savefile->read_number(k.name);
        break;
      case KeyType::Flag:
        *k.flag_field(*this) = savefile->read_flag(k.name);
        break;
    }
  }
}

void AddCoin(PlayerStats& ps, double amount) {
  ps.coin += amount;
  ps.put("coin");
  if (ps.on_gold_changed) ps.on_gold_changed();
}

void AddGem(PlayerStats& ps, double amount) {
  ps.gem += amount;
  ps.put("gem");
  if (ps.on_gems_changed) ps.on_gems_changed();
}

void SaveCoin(PlayerStats& ps) {
  ps.put("coin");
  if (ps.on_gold_changed) ps.on_gold_changed();
}

void FileSave(PlayerStats& ps) {
  if (!ps.savefile) return;
  ps.savefile->choose_mode(2);
  ps.savefile->write_file("usersave");
}

void RecomputeRealStage(PlayerStats& ps) {
  ps.real_stage = ps.stage + (ps.world - 1) * 1000;
}

}  // namespace core
