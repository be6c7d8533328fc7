// The catalogue of the four characters and nine skins as data, and the rules of owning and naming them.
#include "growth/looks.h"

namespace growth {

namespace {

// Look entries are positional, so their values must follow the field order of the struct.
constexpr Look kPlain{1, false, 0, 0, 1, "snd_slash_medium", false, false};

// Entry i is character i + 1, the number kept in the player's record, so reordering or inserting
// would give existing players another character. Effects left out of the braces stay at zero or
// false.
constexpr CharacterDef kCharacters[kCharacterCount] = {
    {"str_knight", {.crit_rate_points = 5, .crit_dmg_points = 30}, kPlain},
    {"str_wizard", {.atk = 0.1, .regen = 0.25}, {2, true, 150, -43, 0.9, "snd_laser_1", false, false}},
    {"str_archer",
     {.atk = 0.15, .crit_dmg_points = 100},
     {3, true, 150, -55, 0.9, "snd_laser_2", false, false}},
    {"str_axe", {.atk = 0.2, .crit_rate_points = 10}, {3, false, 0, 0, 1, "snd_slash_short", false, false}},
};

// Skin 8's worn effect is the joker bonus the refresh gives it; skin 9 adds nothing while worn.
constexpr SkinDef kSkins[kSkinCount] = {
    {"str_skin_1",
     {.atk = 0.2},
     {.atk = 0.25, .boss_extra = true},
     {3, false, 0, 0, 1, "snd_slash_medium", false, false}},
    {"str_skin_2", {.hp = 0.5}, {.pierce = true}, {2, true, 175, -53, 0.9, "snd_laser_1", false, false}},
    {"str_skin_3",
     {.def = 0.3},
     {.atk = 0.25, .boss_extra = true},
     {3, false, 0, 0, 0.85, "snd_slash_short", false, false}},
    {"str_skin_4", {.regen = 0.2}, {.golden_points = 10}, {5, true, 70, -53, 1, "snd_laser_1", false, false}},
    {"str_skin_5",
     {.joker_points = 5},
     {.crit_dmg_points = 50, .joker_points = 5},
     {2, false, 0, 0, 0.9, "snd_slash_short", false, false}},
    {"str_skin_6",
     {.atk = 0.2},
     {.golden_points = 10},
     {2, false, 0, 0, 0.92, "snd_slash_short", false, false}},
    {"str_skin_7", {.gold = 0.2}, {.gold = 0.3}, {1, false, 0, 0, 0.95, "snd_slash_short", false, false}},
    {"str_skin_8",
     {.golden_points = 5},
     {.joker_points = 10},
     {4, false, 0, 0, 1, "snd_slash_medium", true, false}},
    {"str_skin_9", {.crit_dmg_points = 50}, {}, {4, false, 0, 0, 1.1, "snd_slash_medium", false, true}},
};

// A saved number used as a catalogue index: only whole numbers in range name an entry.
int index_in(double n, int count) {
  // Written as a negated range so that NaN fails too, and tested before the cast because
  // converting an out-of-range double to int is undefined.
  if (!(n >= 1 && n <= count)) return 0;
  const int i = static_cast<int>(n);
  // Zero means no entry: 3.0 gives 3, while 2.5 truncates to 2, differs from n and gives 0.
  return i == n ? i : 0;
}

}  // namespace

// The result points into the constant table: it stays valid, nobody frees it, and callers must
// handle null.
const CharacterDef* character_def(double n) {
  const int i = index_in(n, kCharacterCount);
  return i == 0 ? nullptr : &kCharacters[i - 1];
}

const SkinDef* skin_def(double n) {
  const int i = index_in(n, kSkinCount);
  return i == 0 ? nullptr : &kSkins[i - 1];
}

bool character_owned(const core::PlayerStats& ps, int n) {
  if (n == 1) return true;
  // Keeps the flag lookup below within 2 to 4; the flags are indexed by the character's own
  // number, not by number minus one.
  if (n < 2 || n > kCharacterCount) return false;
  return ps.item_character[n] || ps.sp_all_character;
}

bool skin_owned(const core::PlayerStats& ps, int n) {
  if (n == 0) return true;
  if (n < 1 || n > kSkinCount) return false;
  return ps.item_skin[n] || ps.sp_all_skin;
}

// A worn skin replaces the character's look whole, with no mixing of fields. Null comes back only
// when neither number names an entry.
const Look* current_look(const core::PlayerStats& ps) {
  if (const SkinDef* s = skin_def(ps.skin)) return &s->look;
  const CharacterDef* c = character_def(ps.character);
  return c ? &c->look : nullptr;
}

// Takes the skin as an argument instead of reading `ps.skin`, so a skin can be named without being
// worn. The result is empty if neither lookup finds an entry.
std::string_view look_name_key(const core::PlayerStats& ps, int skin) {
  if (const SkinDef* s = skin_def(skin)) return s->name_key;
  const CharacterDef* c = character_def(ps.character);
  return c ? c->name_key : std::string_view{};
}

// Skin 9 gives 1.1; skin 0 with character 2 gives 0.9; with no entry at all the preview keeps its
// natural size.
double look_preview_scale(const core::PlayerStats& ps, int skin) {
  if (const SkinDef* s = skin_def(skin)) return s->look.scale;
  const CharacterDef* c = character_def(ps.character);
  return c ? c->look.scale : 1;
}

}  // namespace growth
