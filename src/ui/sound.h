// Every sound effect and vibration goes through these six operations, which honour the player's settings.
#pragma once

#include <string_view>

#include "core/player_stats.h"

namespace ui {

inline constexpr int kSoundEffectPriority = 50;
inline constexpr int kMusicPriority = 10;
inline constexpr int kHeldDieLoopPriority = 100;
inline constexpr int kHitSoundGap = 6;  // frames between two enemy-hit (or player-hit) sounds

// Each returns the started instance (kNoSound when nothing played) for callers that need it.
platform::SoundHandle PlaySound(core::PlayerStats& ps, std::string_view sound);
platform::SoundHandle PlaySoundPitch(core::PlayerStats& ps, std::string_view sound);
platform::SoundHandle PlaySndAtk(core::PlayerStats& ps, std::string_view sound);
platform::SoundHandle PlaySndAtkLaser(core::PlayerStats& ps, std::string_view sound);
void VibeLight(core::PlayerStats& ps);
void VibeHeavy(core::PlayerStats& ps);
// Whether the device can vibrate at all (a phone's browser may have no vibration).
bool CanVibrate(core::PlayerStats& ps);

// The hit-sound throttles: plays the sound when its gap has run out and restarts the gap.
void PlayEnemyHitSound(core::PlayerStats& ps);
void PlayPlayerHitSound(core::PlayerStats& ps);
// Counts both throttles down; run once a frame by the record.
void TickHitSoundThrottles(core::PlayerStats& ps);

}  // namespace ui
