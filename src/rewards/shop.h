// The shop's grant operations: packs, unlocks and gem bundles, each set, saved and paid at once.
#pragma once

#include "core/player_stats.h"

namespace rewards {

// What the shop sells as a whole: the packs, the unlocks of every character or skin, the gem bundles.
enum class Offer {
  AutoPack,      // auto play and 30 000 gems
  AllInOnePack,  // auto play, every character and 100 000 gems
  AllCharacters,
  AllSkins,
  Gems10K,
  Gems40K,
  Gems100K,
  Gems300K,
  Gems1M,
};

// Grants the offer; returns the gems it added (0 for unlocks). The caller shows the gain and plays the sound.
double Buy(core::PlayerStats& ps, Offer offer);
void UnlockCharacter(core::PlayerStats& ps, int character);  // 2, 3 or 4
void UnlockSkin(core::PlayerStats& ps, int skin);            // 1 to 9

}  // namespace rewards
