// SDL_mixer audio: sound effects on channels with priorities and pitch, music streamed with fade-in, two
// gains.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform::sdl {

class SdlAudio : public Audio {
 public:
  // Reads the sound manifest.json of `folder`; unless `open_later`, opens the device and loads every sound
  // listed in it at once (see open). `buffer` is the device's buffer in sample frames.
  SdlAudio(const std::string& folder, DebugLog* log, int buffer = 1024, bool open_later = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device (falling back to SDL's silent driver when there is no sound card) and loads the
  // sounds; once only. Until then effects are not heard, while the track asked for (with its gain and fade)
  // is kept and starts here, so a window can show its first frame before the sound device is ready.
  void open();
  bool opened() const { return opened_; }
  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  bool is_playing(SoundHandle h) override;
  bool is_sound_playing(std::string_view name) override;
  void stop_sound(std::string_view name) override;
  void set_pitch(SoundHandle h, double pitch) override;
  void set_gain(SoundHandle h, double gain, int ms) override;
  void set_group_gain(int group, double gain) override;
  double group_gain(int group) const override;

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    int group = 2;
    std::map<int, Mix_Chunk*> pitched;  // pitch in hundredths -> resampled copy
    Uint8* pitched_data = nullptr;
  };
  struct Channel {
    std::string name;
    int priority = 0;
    int serial = 0;
    double gain = 1;
    bool loop = false;
  };
  Sound* find(std::string_view name);
  void apply_gain(int channel);
  int channel_of(SoundHandle h) const;

  // The sounds' names, groups and files, as the manifest lists them.
  struct Listed {
    std::string name, file;
    int group = 2;
  };
  bool is_music(std::string_view name) const;

  bool opened_ = false, open_tried_ = false;
  DebugLog* log_;
  int buffer_;
  std::vector<Listed> listed_;
  // The track asked for before the device was open: its handle's serial, and its gain and fade.
  bool music_waiting_ = false;
  int waiting_fade_ms_ = 0;
  std::map<std::string, Sound, std::less<>> sounds_;
  std::vector<Channel> channels_;
  int serial_ = 0;
  double gains_[3] = {1, 0.15, 1};
  std::string music_name_;
  double music_gain_ = 1;
  bool music_loop_ = false;  // kept for the restart that fades the track in
  static constexpr SoundHandle kMusicHandle = 1 << 30;
  int music_serial_ = 0;
};

}  // namespace platform::sdl
