// Input scripts: one touch or system event per line, "FRAME EVENT [X Y]", replayed frame by frame.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"

namespace game {

struct ScriptEvent {
  long long frame = 0;
  enum Kind { Down, Move, Up, Back, Pause, Resume } kind = Down;
  double x = 0, y = 0;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // sorted by frame, file order kept within a frame
  // Parses the text; lines it cannot read are reported in `error` (with their line number) and skipped.
  bool parse(const std::string& text, std::string* error);
};

// Turns the script into per-frame input; frames are numbered from 1.
class ScriptedInput {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  platform::InputFrame next(long long frame);

 private:
  InputScript script_;
  size_t cursor_ = 0;
  bool down_ = false;
  bool paused_ = false;
  double x_ = 0, y_ = 0;
};

}  // namespace game
