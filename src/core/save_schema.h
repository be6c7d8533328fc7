// The save schema: which keys exist, their types and defaults, and which field of the player record each
// mirrors.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/save_store.h"

namespace core {

struct PlayerStats;

// What a number key may hold: lo to hi, and whole numbers only where the game counts.
struct SaveRange {
  double lo;
  double hi;
  bool whole;
};

// The latest date-time a save may hold: the end of the year 9999, the last the calendar can show.
inline constexpr double kLastSaveDate = 253402300799.0;

struct SaveKeyDef {
  const char* name;
  KeyType type;
  double number_default;  // number keys
  bool flag_default;      // flag keys
  const char* text_default;
  double* (*number_field)(PlayerStats&);
  bool* (*flag_field)(PlayerStats&);
  SaveRange range;  // number keys
};

// The 73 keys in the order of registration.
std::span<const SaveKeyDef> save_schema();
const SaveKeyDef* find_save_key(std::string_view name);

// Decimal text of gold that reads back as the same number; non-finite amounts are held at the largest finite
// one.
std::string coin_to_text(double coin);
// The number a "coin" text stands for; 0 when it holds none.
double coin_from_text(const std::string& text);
// The gold of a "coin" text written as a plain decimal number (digits, sign, point, exponent); nothing for
// any other text. Amounts past the largest real are held at it.
std::optional<double> parse_coin_text(const std::string& text);

}  // namespace core
