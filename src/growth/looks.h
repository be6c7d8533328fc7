// The character and skin catalogue: names, stat effects, looks, ownership and the skin pop-up's naming.
#pragma once

#include <string_view>

#include "core/player_stats.h"

namespace growth {

// What one character or skin adds to the bonuses of the stat refresh. Fractions add to the record's
// skin_*_bonus (0.2 is +20 %), points are percentage points, gold adds to bonus_gold.
struct StatEffect {
  double atk = 0, def = 0, hp = 0, regen = 0;
  double crit_rate_points = 0, crit_dmg_points = 0;
  double gold = 0;
  double joker_points = 0, golden_points = 0;
  bool boss_extra = false;
  bool pierce = false;
};

// How the fighter swings in a look: the frame that hits, the shot streak and its offset, size and sound.
struct Look {
  int hit_frame;
  bool streak;
  double part_x, part_y;
  double scale;
  std::string_view swing_sound;
  bool aura;      // a glow behind the fighter
  bool line_vfx;  // a line effect at each hit
};

struct CharacterDef {
  std::string_view name_key;
  StatEffect chosen;  // counts only while the character is chosen
  Look look;
};

struct SkinDef {
  std::string_view name_key;
  StatEffect owned;  // counts while owned, worn or not
  StatEffect worn;   // counts only while worn
  Look look;
};

inline constexpr int kCharacterCount = 4;
inline constexpr int kSkinCount = 9;

// Character 1..4 and skin 1..9; anything else (skin 0 included) has no entry.
const CharacterDef* character_def(double n);
const SkinDef* skin_def(double n);

// Character 1 and skin 0 are always owned; the others by their own flag or the all-in-one flag.
bool character_owned(const core::PlayerStats& ps, int n);
bool skin_owned(const core::PlayerStats& ps, int n);

// The look the fighter shows now: the worn skin's, or the chosen character's with no skin.
const Look* current_look(const core::PlayerStats& ps);

// The skin pop-up's caption and preview scale for a skin; skin 0 shows the chosen character.
std::string_view look_name_key(const core::PlayerStats& ps, int skin);
double look_preview_scale(const core::PlayerStats& ps, int skin);

}  // namespace growth
