// The shop's grant operations: packs, unlocks and gem bundles, each set, saved and paid at once.
#pragma once

#include "core/player_stats.h"

namespace rewards {

// Each returns the gems it added (0 for unlocks); the caller shows the gain and plays the sound.
double Buy_10K(core::PlayerStats& ps);
double Buy_40K(core::PlayerStats& ps);
double Buy_100K(core::PlayerStats& ps);
double Buy_300K(core::PlayerStats& ps);
double Buy_1M(core::PlayerStats& ps);
double Buy_Auto_Pkg(core::PlayerStats& ps);
double Buy_All(core::PlayerStats& ps);
void Buy_Sp_All_Character(core::PlayerStats& ps);
void Buy_Item_Character(core::PlayerStats& ps, int character);  // 2, 3 or 4
void Buy_Sp_All_Skin(core::PlayerStats& ps);
void Buy_Skin(core::PlayerStats& ps, int skin);  // 1 to 9

}  // namespace rewards
