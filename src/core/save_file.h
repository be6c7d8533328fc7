// The save schema: which keys exist, their types and defaults, and which field of the player record each
// mirrors.
#pragma once

#include <span>

#include "core/save_store.h"

namespace core {

struct PlayerStats;

struct SaveKeyDef {
  const char* name;
  KeyType type;
  double number_default;  // number keys
  bool flag_default;      // flag keys
  const char* text_default;
  double* (*number_field)(PlayerStats&);
  bool* (*flag_field)(PlayerStats&);
};

// The 71 keys in the order of registration.
std::span<const SaveKeyDef> save_schema();
const SaveKeyDef* find_save_key(std::string_view name);

// Decimal text of gold that reads back as the same number; non-finite amounts are held at the largest finite
// one.
std::string coin_to_text(double coin);
// The number a "coin" text stands for; 0 when it holds none.
double coin_from_text(const std::string& text);

}  // namespace core
