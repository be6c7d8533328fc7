// Headless fakes of the platform seam.
#include "platform/headless/headless_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/posix/posix_files.h"
#include "util/calendar.h"
#include "util/ogg_info.h"

namespace platform::headless {

CalendarParts FakeClock::local(double datetime) const {
  return util::calendar_from_utc(datetime + zone_minutes * 60.0);
}

double FakeClock::from_local(int year, int month, int day, int hour, int minute, double second) const {
  return util::utc_from_calendar(year, month, day, hour, minute, second) - zone_minutes * 60.0;
}

void FakeClock::set_local(int year, int month, int day, int hour, int minute, double second) {
  now_ = from_local(year, month, day, hour, minute, second);
}

int RecordingAudio::known_name(std::string_view name) const {
  auto it = ids_.find(name);
  return it == ids_.end() ? -1 : it->second;
}

int RecordingAudio::name_id(std::string_view name) {
  if (const int id = known_name(name); id >= 0) return id;
  const int id = static_cast<int>(names_.size());
  Name& n = names_.emplace_back();
  n.name = std::string(name);
  n.started = &started_[n.name];
  n.length = duration(name);
  ids_.emplace(n.name, id);
  return id;
}

SoundHandle RecordingAudio::play(std::string_view name, int priority, bool loop) {
  if (fail_next) {
    fail_next = false;
    return kNoSound;
  }
  const int id = name_id(name);
  Name& n = names_[static_cast<std::size_t>(id)];
  Instance inst;
  inst.name = n.name;
  inst.name_id = id;
  inst.priority = priority;
  inst.loop = loop;
  inst.length = n.length;
  ++*n.started;
  recent_.push_back(inst);
  if (recent_.size() > 64) recent_.pop_front();
  const int h = next_handle_++;
  live_.emplace_back(h, std::move(inst));
  return h;
}

RecordingAudio::Instance* RecordingAudio::find(SoundHandle h) {
  auto it = std::lower_bound(live_.begin(), live_.end(), h, [](const auto& e, int k) { return e.first < k; });
  return it != live_.end() && it->first == h ? &it->second : nullptr;
}

const RecordingAudio::Instance* RecordingAudio::instance(SoundHandle h) const {
  return const_cast<RecordingAudio*>(this)->find(h);
}

void RecordingAudio::stop(SoundHandle h) {
  auto it = std::lower_bound(live_.begin(), live_.end(), h, [](const auto& e, int k) { return e.first < k; });
  if (it != live_.end() && it->first == h) live_.erase(it);
}

bool RecordingAudio::is_playing(SoundHandle h) {
  return find(h) != nullptr;
}

bool RecordingAudio::is_sound_playing(std::string_view name) {
  // Only a few sounds play at once, and names of other lengths differ at once: scanning them is cheaper
  // than looking the name up.
  for (const auto& [h, i] : live_)
    if (i.name == name) return true;
  return false;
}

void RecordingAudio::stop_sound(std::string_view name) {
  const int id = known_name(name);
  if (id < 0) return;
  live_.erase(
      std::remove_if(live_.begin(), live_.end(), [id](const auto& e) { return e.second.name_id == id; }),
      live_.end());
}

void RecordingAudio::set_pitch(SoundHandle h, double pitch) {
  if (Instance* i = find(h)) {
    i->pitch = pitch;
    if (!recent_.empty() && recent_.back().name == i->name) recent_.back().pitch = pitch;
  }
}

void RecordingAudio::set_gain(SoundHandle h, double gain, int ms) {
  if (Instance* i = find(h)) {
    i->gain = gain;
    i->gain_changes.emplace_back(gain, ms);
  }
}

void RecordingAudio::set_group_gain(int group, double gain) {
  group_gain_[group] = gain;
}

double RecordingAudio::group_gain(int group) const {
  auto it = group_gain_.find(group);
  return it == group_gain_.end() ? 1.0 : it->second;
}

void RecordingAudio::finish_one_shots() {
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const auto& e) { return !e.second.loop; }),
              live_.end());
}

double RecordingAudio::duration(std::string_view name) const {
  auto it = durations_.find(name);
  if (it != durations_.end()) return it->second;
  return name.substr(0, 4) == "mus_" ? 90.0 : 0.5;
}

void RecordingAudio::load_durations(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".ogg") {
      if (const auto info = util::ReadOggVorbisInfo(entry.path().string()))
        durations_[entry.path().stem().string()] = info->seconds();
      continue;
    }
    if (entry.path().extension() != ".wav") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    char header[44];
    if (!in.read(header, sizeof header)) continue;
    auto u32 = [&](int at) {
      return static_cast<unsigned>(static_cast<unsigned char>(header[at])) |
             static_cast<unsigned>(static_cast<unsigned char>(header[at + 1])) << 8 |
             static_cast<unsigned>(static_cast<unsigned char>(header[at + 2])) << 16 |
             static_cast<unsigned>(static_cast<unsigned char>(header[at + 3])) << 24;
    };
    const unsigned byte_rate = u32(28);
    const auto size = entry.file_size(ec);
    if (byte_rate == 0 || ec || size < 44) continue;
    durations_[entry.path().stem().string()] = static_cast<double>(size - 44) / byte_rate;
  }
  for (Name& n : names_) n.length = duration(n.name);
}

void RecordingAudio::copy_durations(const RecordingAudio& from) {
  durations_ = from.durations_;
  for (Name& n : names_) n.length = duration(n.name);
}

void RecordingAudio::advance(double seconds) {
  for (auto& [h, inst] : live_) inst.elapsed += seconds * inst.pitch;
  live_.erase(
      std::remove_if(live_.begin(), live_.end(),
                     [](const auto& e) { return !e.second.loop && e.second.elapsed >= e.second.length; }),
      live_.end());
}

int RecordingAudio::count(std::string_view name) const {
  auto it = started_.find(std::string(name));
  return it == started_.end() ? 0 : it->second;
}

void RecordingHaptics::play_effect(int effect) {
  effects.push_back(effect);
  ++counts[effect];
}

void CapturingLog::line(std::string_view text) {
  lines.emplace_back(text);
  if (echo) std::cerr << text << '\n';
}

}  // namespace platform::headless
