// Sound effects and music: named sounds, two gain groups, priorities, pitch and fades.
#pragma once

#include <string_view>

namespace platform {

using SoundHandle = int;  // a live sound instance; kNoSound when none could be started
inline constexpr SoundHandle kNoSound = -1;

class Audio {
 public:
  virtual ~Audio() = default;
  // Starts a sound effect (or a track when `name` is a music name) and returns its instance.
  virtual SoundHandle play(std::string_view name, int priority, bool loop) = 0;
  virtual void stop(SoundHandle h) = 0;
  virtual bool is_playing(SoundHandle h) = 0;
  // Whether any instance of the named sound is still playing.
  virtual bool is_sound_playing(std::string_view name) = 0;
  virtual void stop_sound(std::string_view name) = 0;
  virtual void set_pitch(SoundHandle h, double pitch) = 0;
  // Gain of one instance, reaching `gain` over `ms` milliseconds (0 = at once).
  virtual void set_gain(SoundHandle h, double gain, int ms) = 0;
  // Gain of an audio group (1 music, 2 effects: the group each sound belongs to is in the sound manifest).
  virtual void set_group_gain(int group, double gain) = 0;
  virtual double group_gain(int group) const = 0;
};

}  // namespace platform
