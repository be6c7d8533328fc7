// The browser's sound: every effect and track played by the page's own audio graph, which mixes on the
// browser's audio thread, so a slow frame never cuts the sound and an effect starts with the frame that asks
// for it. The files are fetched from the bundle as the page allows (the page holds them until its first frame
// has shown) and decoded by the browser; a track asked for before it has arrived starts once it has, and
// counts as playing meanwhile.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform::web {

class WebAudio : public Audio {
 public:
  // Reads the sound manifest `manifest` (in the game's file system); each sound's file is fetched from
  // `url_folder` + its name, the bundle's copy of it.
  WebAudio(const std::string& manifest, const std::string& url_folder, DebugLog* log);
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
  double gains_[3] = {1, 0.15, 1};
};

}  // namespace platform::web
