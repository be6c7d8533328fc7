// Fakes of the platform for tests and headless runs: a clock that advances by frames, and recorders for
// sounds, vibrations and diagnostic lines (the files are the real ones, platform/posix/folder_files.h).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/haptics.h"
#include "platform/log.h"

namespace platform::headless {

// A clock whose local time is UTC (or a fixed offset from it), starting where it is told and moved only by
// the caller.
class FakeClock : public Clock {
 public:
  explicit FakeClock(double start = 0) : now_(start) {}
  double now() const override { return now_; }
  CalendarParts local(double datetime) const override;
  double from_local(int year, int month, int day, int hour, int minute, double second) const override;
  double millis() const override { return millis_; }

  void set(double datetime) { now_ = datetime; }
  // The local time's offset from UTC in minutes, east positive (0: local time is UTC).
  int zone_minutes = 0;
  void set_local(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
  void advance(double seconds) {
    now_ += seconds;
    millis_ += seconds * 1000.0;
  }

 private:
  double now_;
  double millis_ = 0;
};

// Remembers every sound started and plays each for its length, so tests can ask what is still playing.
class RecordingAudio : public Audio {
 public:
  struct Instance {
    std::string name;
    int priority = 0;
    bool loop = false;
    double pitch = 1;
    double gain = 1;
    // Every gain change asked for, as (gain, fade time in milliseconds), oldest first.
    std::vector<std::pair<double, int>> gain_changes;
    bool playing = true;
    double elapsed = 0;
    double length = 1;
    int name_id = -1;  // the recorder's number for `name`
  };
  RecordingAudio() = default;
  // Its name table points into itself.
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;
  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  bool is_playing(SoundHandle h) override;
  bool is_sound_playing(std::string_view name) override;
  void stop_sound(std::string_view name) override;
  void set_pitch(SoundHandle h, double pitch) override;
  void set_gain(SoundHandle h, double gain, int ms) override;
  void set_group_gain(int group, double gain) override;
  double group_gain(int group) const override;

  // Ends every one-shot sound, as if they had played out.
  void finish_one_shots();
  // Reads the length of every sound (NAME.wav, NAME.ogg) of a folder, so one-shots end when they would.
  void load_durations(const std::string& folder);
  // Takes the lengths another recorder has read.
  void copy_durations(const RecordingAudio& from);
  // Moves time on: one-shot instances past their length stop playing.
  void advance(double seconds);
  double duration(std::string_view name) const;
  int count(std::string_view name) const;
  // The instance behind a handle while it plays, or nullptr; valid until the next sound starts or stops.
  const Instance* instance(SoundHandle h) const;
  // The last sounds started, newest last (at most 64).
  const std::deque<Instance>& recent() const { return recent_; }
  const std::map<std::string, int>& started() const { return started_; }
  bool fail_next = false;  // makes the next play return kNoSound

 private:
  // What the recorder knows of one sound name, looked up once per name rather than on every call.
  struct Name {
    std::string name;
    int* started = nullptr;  // its count in started_
    double length = 0;       // its duration
  };
  Instance* find(SoundHandle h);
  // The number of a name, given one the first time it is seen; -1 from known_name for one never played.
  int name_id(std::string_view name);
  int known_name(std::string_view name) const;
  // Playing instances by handle; handles only grow, so appending keeps them sorted.
  std::vector<std::pair<int, Instance>> live_;
  int next_handle_ = 0;
  std::deque<Instance> recent_;
  std::map<std::string, int> started_;
  std::map<int, double> group_gain_;
  std::map<std::string, double, std::less<>> durations_;
  std::deque<Name> names_;  // by number; a deque keeps the names that ids_ views in place
  std::unordered_map<std::string_view, int> ids_;
};

class RecordingHaptics : public Haptics {
 public:
  bool available() override { return has_vibrator; }
  void play_effect(int effect) override;
  bool has_vibrator = true;
  std::vector<int> effects;
  std::map<int, int> counts;
};

class CapturingLog : public DebugLog {
 public:
  void line(std::string_view text) override;
  std::vector<std::string> lines;
  bool echo = false;  // also print to standard error
};

class FakeDevice : public Device {
 public:
  int display_width() override { return width; }
  int display_height() override { return height; }
  std::string language() override { return lang; }
  void request_review() override { ++review_requests; }
  void set_power_saving(bool on) override { power_saving = on; }
  void end_game() override { ended = true; }
  void restart_game() override { restarted = true; }
  bool set_clipboard(const std::string& text) override {
    if (!has_clipboard) return false;
    clipboard_text = text;
    return true;
  }
  std::optional<std::string> clipboard() override {
    return has_clipboard ? std::optional<std::string>(clipboard_text) : std::nullopt;
  }
  int top_inset() override { return top_inset_px; }
  bool save_may_be_erased() override { return storage_not_kept; }

  int width = 1080;
  int height = 2340;
  std::string lang;
  int review_requests = 0;
  bool power_saving = true;
  bool ended = false;
  bool restarted = false;
  bool has_clipboard = true;
  std::string clipboard_text;
  int top_inset_px = 0;
  bool storage_not_kept = false;
};

}  // namespace platform::headless
