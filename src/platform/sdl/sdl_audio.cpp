// Sound playback through SDL_mixer.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform::sdl {

namespace {
constexpr int kChannels = 32;
}

SdlAudio::SdlAudio(const std::string& folder, DebugLog* log, int buffer, bool open_later)
    : log_(log), buffer_(buffer) {
  std::ifstream in(folder + "/manifest.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    if (log_) log_->line("audio manifest " + folder + "/manifest.json could not be read");
  } else {
    const auto& list = j.contains("sounds") ? j["sounds"] : j;
    auto add = [&](const std::string& name, const nlohmann::json& e) {
      Listed l;
      l.name = name;
      l.group = e.value("group", name.rfind("mus_", 0) == 0 ? 1 : 2);
      l.file = folder + "/" + e.value("file", name + ".wav");
      listed_.push_back(std::move(l));
    };
    if (list.is_array()) {
      for (const auto& e : list)
        if (e.is_object() && e.contains("name") && e["name"].is_string())
          add(e["name"].get<std::string>(), e);
    } else if (list.is_object()) {
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it.value().is_object()) add(it.key(), it.value());
    }
  }
  if (!open_later) open();
}

void SdlAudio::open() {
  if (open_tried_) return;
  open_tried_ = true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, buffer_) != 0) {
    // No sound card: go on silently through the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Over any driver named in the environment, which would otherwise win over a hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, buffer_) != 0) {
      music_waiting_ = false;
      return;
    }
  }
  opened_ = true;
  Mix_AllocateChannels(kChannels);
  channels_.resize(kChannels);
  for (const Listed& l : listed_) {
    Sound s;
    s.group = l.group;
    if (is_music(l.name)) {
      s.music = Mix_LoadMUS(l.file.c_str());
    } else {
      s.chunk = Mix_LoadWAV(l.file.c_str());
    }
    if (s.chunk == nullptr && s.music == nullptr && log_)
      log_->line("sound " + l.file + " could not be loaded");
    sounds_.emplace(l.name, s);
  }
  if (!music_waiting_) return;
  // The track asked for while the device was closed starts now, under the handle it was given, as play and
  // set_gain would have started it.
  music_waiting_ = false;
  const Sound* s = find(music_name_);
  if (s == nullptr || s->music == nullptr) return;
  const double gain = music_gain_;
  Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * gains_[s->group]));
  if (Mix_PlayMusic(s->music, music_loop_ ? -1 : 1) != 0) return;
  SdlAudio::set_gain(kMusicHandle + music_serial_, gain, waiting_fade_ms_);
}

bool SdlAudio::is_music(std::string_view name) const {
  return name.rfind("mus_", 0) == 0;
}

SdlAudio::~SdlAudio() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, s] : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
    for (auto& [p, c] : s.pitched) {
      SDL_free(c->abuf);
      SDL_free(c);
    }
  }
  Mix_CloseAudio();
}

SdlAudio::Sound* SdlAudio::find(std::string_view name) {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

int SdlAudio::channel_of(SoundHandle h) const {
  if (h < 0 || h >= kMusicHandle) return -1;
  const int ch = h % kChannels;
  const int serial = h / kChannels;
  if (ch >= static_cast<int>(channels_.size()) || channels_[ch].serial != serial) return -1;
  return Mix_Playing(ch) ? ch : -1;
}

void SdlAudio::apply_gain(int ch) {
  const Sound* s = find(channels_[ch].name);
  const int group = s ? s->group : 2;
  Mix_Volume(ch, static_cast<int>(std::lround(MIX_MAX_VOLUME * channels_[ch].gain * gains_[group])));
}

SoundHandle SdlAudio::play(std::string_view name, int priority, bool loop) {
  if (!opened_) {
    // Before the device is open only a track is kept, to start with it; effects go unheard.
    const bool listed =
        std::any_of(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.name == name; });
    if (open_tried_ || !listed || !is_music(name)) return kNoSound;
    music_waiting_ = true;
    music_name_ = std::string(name);
    music_gain_ = 1;
    music_loop_ = loop;
    waiting_fade_ms_ = 0;
    return kMusicHandle + (++music_serial_);
  }
  Sound* s = find(name);
  if (s == nullptr) return kNoSound;
  if (s->music != nullptr) {
    Mix_HaltMusic();
    music_name_ = std::string(name);
    music_gain_ = 1;
    music_loop_ = loop;
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * gains_[s->group]));
    if (Mix_PlayMusic(s->music, loop ? -1 : 1) != 0) return kNoSound;
    return kMusicHandle + (++music_serial_);
  }
  if (s->chunk == nullptr) return kNoSound;
  int ch = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: the lowest priority below this one gives way.
    int lowest = -1;
    for (int i = 0; i < kChannels; ++i)
      if (channels_[i].priority < priority &&
          (lowest < 0 || channels_[i].priority < channels_[lowest].priority))
        lowest = i;
    if (lowest < 0) return kNoSound;
    Mix_HaltChannel(lowest);
    ch = Mix_PlayChannel(lowest, s->chunk, loop ? -1 : 0);
    if (ch < 0) return kNoSound;
  }
  Channel& c = channels_[ch];
  c.name = std::string(name);
  c.priority = priority;
  c.serial = ++serial_ & 0xFFFF;
  c.gain = 1;
  c.loop = loop;
  apply_gain(ch);
  return c.serial * kChannels + ch;
}

void SdlAudio::stop(SoundHandle h) {
  if (h >= kMusicHandle) {
    if (h != kMusicHandle + music_serial_) return;
    music_waiting_ = false;
    if (opened_) Mix_HaltMusic();
    return;
  }
  const int ch = channel_of(h);
  if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::is_playing(SoundHandle h) {
  if (h >= kMusicHandle)
    return h == kMusicHandle + music_serial_ && (music_waiting_ || (opened_ && Mix_PlayingMusic() != 0));
  if (!opened_) return false;
  return channel_of(h) >= 0;
}

bool SdlAudio::is_sound_playing(std::string_view name) {
  if (name == music_name_ && music_waiting_) return true;
  if (!opened_) return false;
  if (name == music_name_ && Mix_PlayingMusic()) return true;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].name == name && Mix_Playing(i)) return true;
  return false;
}

void SdlAudio::stop_sound(std::string_view name) {
  if (name == music_name_) music_waiting_ = false;
  if (!opened_) return;
  if (name == music_name_) Mix_HaltMusic();
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].name == name && Mix_Playing(i)) Mix_HaltChannel(i);
}

void SdlAudio::set_pitch(SoundHandle h, double pitch) {
  const int ch = channel_of(h);
  if (ch < 0) return;
  Sound* s = find(channels_[ch].name);
  if (s == nullptr || s->chunk == nullptr) return;
  const int key = static_cast<int>(std::lround(pitch * 100));
  if (key == 100) return;
  // The resampler reads 16-bit stereo frames; other device formats keep the sound's own pitch.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2) return;
  Mix_Chunk*& pc = s->pitched[key];
  if (pc == nullptr) {
    // A resampled copy: frames read faster (or slower) give the higher (or lower) pitch.
    const auto* src = reinterpret_cast<const Sint16*>(s->chunk->abuf);
    const size_t frames = s->chunk->alen / 4;
    const size_t out_frames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    auto* out = static_cast<Sint16*>(SDL_malloc(out_frames * 4 + 4));
    for (size_t i = 0; i < out_frames; ++i) {
      const double at = static_cast<double>(i) * pitch;
      const size_t a = static_cast<size_t>(at);
      const size_t b = a + 1 < frames ? a + 1 : a;
      const double f = at - static_cast<double>(a);
      for (int c = 0; c < 2; ++c)
        out[i * 2 + c] = static_cast<Sint16>(src[a * 2 + c] * (1 - f) + src[b * 2 + c] * f);
    }
    pc = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    pc->allocated = 0;
    pc->abuf = reinterpret_cast<Uint8*>(out);
    pc->alen = static_cast<Uint32>(out_frames * 4);
    pc->volume = MIX_MAX_VOLUME;
  }
  Mix_HaltChannel(ch);
  Mix_PlayChannel(ch, pc, channels_[ch].loop ? -1 : 0);
  apply_gain(ch);
}

void SdlAudio::set_gain(SoundHandle h, double gain, int ms) {
  if (h >= kMusicHandle) {
    if (h != kMusicHandle + music_serial_) return;
    music_gain_ = gain;
    if (!opened_) {
      waiting_fade_ms_ = ms > 0 && gain > 0 ? ms : 0;
      return;
    }
    const Sound* s = find(music_name_);
    const double g = gains_[s ? s->group : 1] * gain;
    if (ms > 0 && gain > 0) {
      // Restart with SDL_mixer's own fade-in; the track has only just begun.
      if (s != nullptr && s->music != nullptr) {
        Mix_HaltMusic();
        Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * g));
        Mix_FadeInMusic(s->music, music_loop_ ? -1 : 1, ms);
      }
    } else {
      Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * g));
    }
    return;
  }
  const int ch = channel_of(h);
  if (ch < 0) return;
  channels_[ch].gain = gain;
  apply_gain(ch);
}

void SdlAudio::set_group_gain(int group, double gain) {
  if (group < 1 || group > 2) return;
  gains_[group] = gain;
  if (!opened_) return;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (Mix_Playing(i)) apply_gain(i);
  const Sound* s = find(music_name_);
  if (s != nullptr && s->group == group)
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * gain * music_gain_));
}

double SdlAudio::group_gain(int group) const {
  return group >= 1 && group <= 2 ? gains_[group] : 1;
}

}  // namespace platform::sdl
