// Input scripts: one touch or system event per line, "FRAME EVENT [X Y]", replayed frame by frame, after
// an optional header of how the run started (seed, clock, display, language, save), so that a recorded
// game can be played again as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace harness {

struct ScriptEvent {
  long long frame = 0;
  // Clock: the clock moves `seconds` ahead before the frame (time that passed in the background).
  enum Kind { Down, Move, Up, Back, Pause, Resume, Clock } kind = Down;
  double x = 0, y = 0;
  double seconds = 0;
};

// How a recorded run started; each is unset in a hand-written script that does not say.
struct ScriptStart {
  std::optional<unsigned long long> seed;
  std::optional<std::string> clock;  // local date and time, YYYY-MM-DDTHH:MM:SS
  std::optional<int> zone_minutes;   // the local time's offset from UTC, east positive
  std::optional<int> display_w, display_h;
  std::optional<std::string> locale;  // the device language ("" when it reported none)
  std::optional<long long> frames;    // how many frames the run lasted
  std::optional<std::string> save;    // the save at the start, as the one-line save text
};

struct InputScript {
  ScriptStart start;
  std::vector<ScriptEvent> events;  // sorted by frame, file order kept within a frame
  // Parses the text; lines it cannot read are reported in `error` (with their line number) and skipped.
  bool parse(const std::string& text, std::string* error);
};

// Turns the script into per-frame input; frames are numbered from 1.
class ScriptedInput {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  platform::InputFrame next(long long frame);
  // The seconds the clock moves ahead before the frame last asked for (0 when it does not).
  double clock_ahead() const { return clock_ahead_; }

 private:
  InputScript script_;
  size_t cursor_ = 0;
  bool down_ = false;
  bool paused_ = false;
  double x_ = 0, y_ = 0;
  double clock_ahead_ = 0;
};

// A whole number of decimal digits only (no sign, no spaces, nothing after it) that fits in max; false else.
bool parse_whole_number(const std::string& text, unsigned long long max, unsigned long long& out);

// The local time's offset from UTC as the script writes it, "+09:00" or "-03:30"; false when malformed.
bool parse_zone(const std::string& text, int& minutes);
std::string zone_text(int minutes);

}  // namespace harness
