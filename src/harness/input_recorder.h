// Recording a game as it is played: how it started and every input frame by frame, written as an input
// script that a headless run plays again to the same state. The window and the tests share it.
#pragma once

#include <string>

#include "harness/input_script.h"
#include "platform/files.h"
#include "platform/input.h"

namespace harness {

// The name of the save file in its folder, which a recording carries as it was at the start.
inline constexpr const char* kSaveFileName = "usersavesave.vault";

// How a game about to start on `files` will depend on the world: its seed, its local start time `now` (a
// clock `zone_minutes` east of UTC), the display, the device language and the save as it is now.
ScriptStart describe_start(unsigned long long seed, double now, int zone_minutes, int display_w,
                           int display_h, const std::string& language, platform::Files& files);

class InputRecorder {
 public:
  // `start` holds the seed, clock, zone, display, language and save of the run (frames is filled in).
  // `game_version` is named in the first line: a replay plays the same version of the game.
  explicit InputRecorder(ScriptStart start, std::string game_version = "");

  // The clock moved `seconds` ahead before frame `frame` ran.
  void clock_ahead(long long frame, double seconds);
  // Frame `frame` ran on `in`.
  void record(long long frame, const platform::InputFrame& in);
  // The whole script: the header, then the events.
  std::string text() const;

 private:
  void event(long long frame, const char* kind);
  void event(long long frame, const char* kind, double x, double y);

  ScriptStart start_;
  std::string game_version_;
  std::string events_;
  long long last_frame_ = 0;
  // What a replay of the events so far holds, so only the changes are written.
  bool down_ = false, paused_ = false;
  double x_ = 0, y_ = 0;
};

// The shortest decimal text that reads back as exactly `v`.
std::string exact_number(double v);
// A moment of a clock whose local time is `zone_minutes` east of UTC, as YYYY-MM-DDTHH:MM:SS local time.
std::string local_clock_text(double datetime, int zone_minutes);

}  // namespace harness
