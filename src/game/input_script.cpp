// Parsing and replaying input scripts.
#include "game/input_script.h"

#include <algorithm>
#include <sstream>

namespace game {

bool InputScript::parse(const std::string& text, std::string* error) {
  events.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    ScriptEvent e;
    std::string kind;
    if (!(ls >> e.frame)) {
      std::string rest;
      if (std::istringstream(line) >> rest) {
        ok = false;
        if (error) *error += "line " + std::to_string(number) + ": no frame number\n";
      }
      continue;
    }
    if (!(ls >> kind)) {
      ok = false;
      if (error) *error += "line " + std::to_string(number) + ": no event\n";
      continue;
    }
    bool needs_xy = false;
    if (kind == "down") {
      e.kind = ScriptEvent::Down;
      needs_xy = true;
    } else if (kind == "move") {
      e.kind = ScriptEvent::Move;
      needs_xy = true;
    } else if (kind == "up") {
      e.kind = ScriptEvent::Up;
    } else if (kind == "back") {
      e.kind = ScriptEvent::Back;
    } else if (kind == "pause") {
      e.kind = ScriptEvent::Pause;
    } else if (kind == "resume") {
      e.kind = ScriptEvent::Resume;
    } else {
      ok = false;
      if (error) *error += "line " + std::to_string(number) + ": unknown event " + kind + "\n";
      continue;
    }
    if (needs_xy && !(ls >> e.x >> e.y)) {
      ok = false;
      if (error) *error += "line " + std::to_string(number) + ": " + kind + " needs X Y\n";
      continue;
    }
    if (kind == "up") ls >> e.x >> e.y;  // optional release position
    if (e.frame < 1) {
      ok = false;
      if (error) *error += "line " + std::to_string(number) + ": frames start at 1\n";
      continue;
    }
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return ok;
}

platform::InputFrame ScriptedInput::next(long long frame) {
  platform::InputFrame f;
  const bool was_down = down_;
  bool went_down = false, went_up = false;
  while (cursor_ < script_.events.size() && script_.events[cursor_].frame <= frame) {
    const ScriptEvent& e = script_.events[cursor_++];
    switch (e.kind) {
      case ScriptEvent::Down:
        x_ = e.x;
        y_ = e.y;
        if (!down_) went_down = true;
        down_ = true;
        break;
      case ScriptEvent::Move:
        x_ = e.x;
        y_ = e.y;
        break;
      case ScriptEvent::Up:
        if (e.x != 0 || e.y != 0) {
          x_ = e.x;
          y_ = e.y;
        }
        if (down_ || went_down) went_up = true;
        down_ = false;
        break;
      case ScriptEvent::Back:
        f.back = true;
        break;
      case ScriptEvent::Pause:
        paused_ = true;
        break;
      case ScriptEvent::Resume:
        paused_ = false;
        break;
    }
  }
  (void)was_down;
  f.pressed = went_down;
  f.held = down_ || (went_down && !went_up) || (went_down && went_up);
  f.released = went_up;
  // A tap that goes down and up within one frame: pressed and released, held on that frame only.
  if (went_up && !went_down) f.held = false;
  f.x = x_;
  f.y = y_;
  f.paused = paused_;
  return f;
}

}  // namespace game
