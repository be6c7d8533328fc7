// Sound and haptic operations: settings checks, pitch variation, laser exclusion and hit-sound throttles.
#include "ui/sound.h"

namespace ui {

namespace {

platform::SoundHandle start(core::PlayerStats& ps, std::string_view sound, bool vary_pitch) {
  if (!ps.sfx || ps.svc.audio == nullptr) return platform::kNoSound;
  const platform::SoundHandle h = ps.svc.audio->play(sound, kSoundEffectPriority, false);
  core::Random* rng = ps.svc.audio_rng != nullptr ? ps.svc.audio_rng : ps.svc.rng;
  if (vary_pitch && h != platform::kNoSound && rng != nullptr)
    ps.svc.audio->set_pitch(h, rng->random_range(0.9, 1.1));
  return h;
}

bool is_laser(std::string_view sound) {
  return sound == "snd_laser_1" || sound == "snd_laser_2";
}

void vibrate(core::PlayerStats& ps, int effect) {
  if (ps.vibe && CanVibrate(ps)) ps.svc.haptics->play_effect(effect);
}

}  // namespace

bool CanVibrate(core::PlayerStats& ps) {
  return ps.svc.haptics != nullptr && ps.svc.haptics->available();
}

platform::SoundHandle PlaySound(core::PlayerStats& ps, std::string_view sound) {
  return start(ps, sound, false);
}

platform::SoundHandle PlaySoundPitch(core::PlayerStats& ps, std::string_view sound) {
  return start(ps, sound, true);
}

platform::SoundHandle PlaySndAtk(core::PlayerStats& ps, std::string_view sound) {
  // Laser looks are heard when their shot leaves, not when the swing begins.
  if (is_laser(sound)) return platform::kNoSound;
  return start(ps, sound, true);
}

platform::SoundHandle PlaySndAtkLaser(core::PlayerStats& ps, std::string_view sound) {
  return start(ps, sound, true);
}

void VibeLight(core::PlayerStats& ps) {
  vibrate(ps, 0);
}
void VibeHeavy(core::PlayerStats& ps) {
  vibrate(ps, 5);
}

void PlayEnemyHitSound(core::PlayerStats& ps) {
  if (ps.snd_hit_delay > 0) return;
  PlaySound(ps, "snd_enemy_hit");
  ps.snd_hit_delay = kHitSoundGap;
}

void PlayPlayerHitSound(core::PlayerStats& ps) {
  if (ps.snd_hit_player_delay > 0) return;
  ps.snd_hit_player_delay = kHitSoundGap;
  PlaySound(ps, "snd_hit_player");
}

void TickHitSoundThrottles(core::PlayerStats& ps) {
  if (ps.snd_hit_delay > 0) --ps.snd_hit_delay;
  if (ps.snd_hit_player_delay > 0) --ps.snd_hit_player_delay;
}

}  // namespace ui
