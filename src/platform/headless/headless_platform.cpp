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

#include "platform/calendar.h"
#include "platform/ogg_info.h"
#include "platform/posix_files.h"

namespace platform::headless {

namespace {
// The largest file a rename moves while changes are held back (the game's own files are far smaller).
constexpr std::size_t kMostHeldBytes = 256 * posix::kMiB;
}  // namespace

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder)) {}

FolderFiles::~FolderFiles() {
  write_held(nullptr);
}

bool FolderFiles::set_durable(bool on, std::string* why) {
  durable_ = on;
  return !on || write_held(why);
}

bool FolderFiles::write_held(std::string* why) {
  std::map<std::string, std::optional<std::string>, std::less<>> held;
  held.swap(held_);
  bool ok = true;
  for (const auto& [name, bytes] : held) {
    std::string what;
    if (bytes ? posix::write_file_atomic(path(name), *bytes, &what, true)
              : ::unlink(path(name).c_str()) == 0 || errno == ENOENT)
      continue;
    if (!bytes) what = std::strerror(errno);
    if (ok && why != nullptr) *why = name + ": " + what;
    ok = false;
  }
  return ok;
}

std::string FolderFiles::path(std::string_view name) const {
  if (folder_.empty()) return std::string(name);
  return folder_ + "/" + std::string(name);
}

Files::Read FolderFiles::read(std::string_view name, std::size_t max_bytes) {
  if (auto it = held_.find(name); it != held_.end()) {
    if (!it->second) return Read{std::nullopt, true, "is missing"};
    if (it->second->size() > max_bytes)
      return Read{std::nullopt, false,
                  "is " + std::to_string(it->second->size()) + " bytes, more than the " +
                      std::to_string(max_bytes) + " a file of the game may have"};
    return Read{*it->second, false, {}};
  }
  posix::ReadResult r = posix::read_file(path(name), max_bytes);
  return Read{std::move(r.bytes), r.missing, std::move(r.error)};
}

bool FolderFiles::restore_folder(std::string* why) {
  if (folder_.empty() || posix::is_dir(folder_)) return true;
  if (!posix::make_dirs(folder_, why)) return false;
  if (lock_.held() && !lock_.acquire(folder_, why)) return false;
  return true;
}

bool FolderFiles::keep_lock(std::string* why) {
  if (writes_stopped_) {
    if (why != nullptr) *why = stopped_why_;
    return false;
  }
  if (!lock_.held() || folder_.empty() || !posix::is_dir(folder_) || lock_.guards(folder_)) return true;
  // The folder was moved away and another put in its place: the lock goes with the folder written into.
  bool busy = false;
  std::string lock_why;
  if (lock_.acquire(folder_, &lock_why, &busy)) return true;
  writes_stopped_ = true;
  stopped_why_ = "the save folder " + folder_ +
                 " was replaced while the game ran and its lock cannot be taken (" + lock_why +
                 "); nothing more is saved this run";
  if (why != nullptr) *why = stopped_why_;
  return false;
}

bool FolderFiles::write_atomic(std::string_view name, std::string_view bytes, std::string* why) {
  if (!keep_lock(why)) return false;
  if (!durable_) {
    held_[std::string(name)] = std::string(bytes);
    return true;
  }
  if (posix::write_file_atomic(path(name), bytes, why, durable_)) return true;
  // The folder may have been removed under the running game: make it again rather than lose every later
  // save.
  if (folder_.empty() || posix::is_dir(folder_)) return false;
  if (!restore_folder(why)) return false;
  return posix::write_file_atomic(path(name), bytes, why, durable_);
}

bool FolderFiles::exists(std::string_view name) {
  if (auto it = held_.find(name); it != held_.end()) return it->second.has_value();
  struct stat st {};
  return ::lstat(path(name).c_str(), &st) == 0;
}

bool FolderFiles::remove(std::string_view name) {
  if (!keep_lock(nullptr)) return false;
  if (durable_) return ::unlink(path(name).c_str()) == 0;
  if (!exists(name)) return false;
  held_[std::string(name)] = std::nullopt;
  return true;
}

bool FolderFiles::rename(std::string_view from, std::string_view to, std::string* why) {
  if (!keep_lock(why)) return false;
  if (!durable_) {
    Read moved = read(from, kMostHeldBytes);
    if (!moved.bytes) {
      if (why != nullptr) *why = moved.missing ? std::strerror(ENOENT) : moved.error;
      return false;
    }
    held_[std::string(to)] = std::move(moved.bytes);
    held_[std::string(from)] = std::nullopt;
    return true;
  }
  if (::rename(path(from).c_str(), path(to).c_str()) == 0) return true;
  if (why != nullptr) *why = std::strerror(errno);
  return false;
}

std::vector<std::string> FolderFiles::list(std::string_view prefix) {
  std::vector<std::string> names = posix::list_dir(folder_, prefix);
  if (held_.empty()) return names;
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (auto it = held_.find(n); it == held_.end() || it->second) out.push_back(n);
  for (const auto& [n, bytes] : held_)
    if (bytes && n.compare(0, prefix.size(), prefix) == 0 &&
        !std::binary_search(names.begin(), names.end(), n))
      out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

std::string FolderFiles::describe(std::string_view name) {
  return path(name);
}

bool FolderFiles::lock(std::string* why, bool* busy) {
  if (!lock_.acquire(folder_, why, busy)) return false;
  for (const std::string& n : list(kOwnFilePrefix))
    if (posix::is_temporary_name(n, kOwnFilePrefix)) remove(n);
  return true;
}

CalendarParts FakeClock::local(double datetime) const {
  return calendar_from_utc(datetime + zone_minutes * 60.0);
}

double FakeClock::from_local(int year, int month, int day, int hour, int minute, double second) const {
  return utc_from_calendar(year, month, day, hour, minute, second) - zone_minutes * 60.0;
}

void FakeClock::set_local(int year, int month, int day, int hour, int minute, double second) {
  now_ = from_local(year, month, day, hour, minute, second);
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
  inst.length = duration(name);
  ++started_[inst.name];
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
  for (const auto& [h, i] : live_)
    if (i.name == name) return true;
  return false;
}

void RecordingAudio::stop_sound(std::string_view name) {
  live_.erase(
      std::remove_if(live_.begin(), live_.end(), [&](const auto& e) { return e.second.name == name; }),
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
      if (const auto info = ReadOggVorbisInfo(entry.path().string()))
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
