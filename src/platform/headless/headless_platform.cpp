// Headless fakes of the platform seam.
#include "platform/headless/headless_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/calendar.h"
#include "platform/posix_files.h"

namespace platform::headless {

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder)) {}

std::string FolderFiles::path(std::string_view name) const {
  if (folder_.empty()) return std::string(name);
  return folder_ + "/" + std::string(name);
}

std::optional<std::string> FolderFiles::read(std::string_view name) { return posix::read_file(path(name)); }

bool FolderFiles::write_atomic(std::string_view name, std::string_view bytes) {
  return posix::write_file_atomic(path(name), bytes);
}

bool FolderFiles::exists(std::string_view name) {
  struct stat st {};
  return ::stat(path(name).c_str(), &st) == 0;
}

bool FolderFiles::remove(std::string_view name) { return ::unlink(path(name).c_str()) == 0; }

std::string FolderFiles::describe(std::string_view name) { return path(name); }

CalendarParts FakeClock::local(double datetime) const { return calendar_from_utc(datetime); }

double FakeClock::from_local(int year, int month, int day, int hour, int minute, double second) const {
  return utc_from_calendar(year, month, day, hour, minute, second);
}

void FakeClock::set_local(int year, int month, int day, int hour, int minute, double second) {
  now_ = utc_from_calendar(year, month, day, hour, minute, second);
}

SoundHandle RecordingAudio::play(std::string_view name, int priority, bool loop) {
  if (fail_next) {
    fail_next = false;
    return kNoSound;
  }
  Instance inst;
  inst.name = std::string(name);
  inst.priority = priority;
  inst.loop = loop;
  instances_.push_back(inst);
  ++started_[inst.name];
  return static_cast<SoundHandle>(instances_.size() - 1);
}

void RecordingAudio::stop(SoundHandle h) {
  if (h >= 0 && h < static_cast<int>(instances_.size())) instances_[h].playing = false;
}

bool RecordingAudio::is_playing(SoundHandle h) {
  return h >= 0 && h < static_cast<int>(instances_.size()) && instances_[h].playing;
}

bool RecordingAudio::is_sound_playing(std::string_view name) {
  for (const auto& i : instances_)
    if (i.playing && i.name == name) return true;
  return false;
}

void RecordingAudio::stop_sound(std::string_view name) {
  for (auto& i : instances_)
    if (i.name == name) i.playing = false;
}

void RecordingAudio::set_pitch(SoundHandle h, double pitch) {
  if (h >= 0 && h < static_cast<int>(instances_.size())) instances_[h].pitch = pitch;
}

void RecordingAudio::set_gain(SoundHandle h, double gain, int /*ms*/) {
  if (h >= 0 && h < static_cast<int>(instances_.size())) instances_[h].gain = gain;
}

void RecordingAudio::set_group_gain(int group, double gain) { group_gain_[group] = gain; }

double RecordingAudio::group_gain(int group) const {
  auto it = group_gain_.find(group);
  return it == group_gain_.end() ? 1.0 : it->second;
}

void RecordingAudio::finish_one_shots() {
  for (auto& i : instances_)
    if (!i.loop) i.playing = false;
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
