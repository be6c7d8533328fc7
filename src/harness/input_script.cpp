// Parsing and replaying input scripts.
#include "harness/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace harness {

namespace {

// A header line "KEY VALUE"; false with `why` set when the key is unknown or the value malformed.
bool read_start_line(const std::string& key, const std::string& value, ScriptStart& start, std::string& why) {
  unsigned long long n = 0;
  auto once = [&](bool given) {
    if (given) why = key + " is given more than once";
    return !given;
  };
  if (key == "seed") {
    if (!once(start.seed.has_value())) return false;
    if (!parse_whole_number(value, ~0ULL, n)) return (why = "seed wants a whole number, got " + value), false;
    start.seed = n;
  } else if (key == "clock") {
    if (!once(start.clock.has_value())) return false;
    if (value.empty()) return (why = "clock wants YYYY-MM-DDTHH:MM:SS"), false;
    start.clock = value;  // checked as a calendar date where the run starts
  } else if (key == "zone") {
    int minutes = 0;
    if (!once(start.zone_minutes.has_value())) return false;
    if (!parse_zone(value, minutes)) return (why = "zone wants +HH:MM or -HH:MM, got " + value), false;
    start.zone_minutes = minutes;
  } else if (key == "display") {
    if (!once(start.display_w.has_value())) return false;
    const auto x = value.find('x');
    unsigned long long w = 0, h = 0;
    if (x == std::string::npos || !parse_whole_number(value.substr(0, x), 16384, w) ||
        !parse_whole_number(value.substr(x + 1), 16384, h) || w == 0 || h == 0)
      return (why = "display wants WxH, each from 1 to 16384, got " + value), false;
    start.display_w = static_cast<int>(w);
    start.display_h = static_cast<int>(h);
  } else if (key == "locale") {
    if (!once(start.locale.has_value())) return false;
    // "locale" alone: the device reported no language.
    if (value.size() > 8 || value.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
      return (why = "locale wants a language code, got " + value), false;
    start.locale = value;
  } else if (key == "frames") {
    if (!once(start.frames.has_value())) return false;
    if (!parse_whole_number(value, 1ULL << 48, n))
      return (why = "frames wants a whole number, got " + value), false;
    start.frames = static_cast<long long>(n);
  } else if (key == "save") {
    if (!once(start.save.has_value())) return false;
    if (value.empty()) return (why = "save wants the save text"), false;
    start.save = value;
  } else {
    why = "no frame number";
    return false;
  }
  return true;
}

}  // namespace

bool parse_whole_number(const std::string& text, unsigned long long max, unsigned long long& out) {
  if (text.empty() || text.size() > 20) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<unsigned long long>(c - '0');
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

bool parse_zone(const std::string& text, int& minutes) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
  for (std::size_t i : {1, 2, 4, 5})
    if (text[i] < '0' || text[i] > '9') return false;
  const int h = (text[1] - '0') * 10 + (text[2] - '0'), m = (text[4] - '0') * 10 + (text[5] - '0');
  if (h > 14 || m > 59) return false;
  minutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
  return true;
}

std::string zone_text(int minutes) {
  const int a = minutes < 0 ? -minutes : minutes;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60 % 100, a % 60);
  return buf;
}

bool InputScript::parse(const std::string& text, std::string* error) {
  events.clear();
  start = ScriptStart{};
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
      std::istringstream words(line);
      std::string key, value, extra;
      if (words >> key) {
        words >> value;
        std::string why;
        static const char* const kStartKeys[] = {"seed",   "clock",  "zone", "display",
                                                 "locale", "frames", "save"};
        const bool known =
            std::find(std::begin(kStartKeys), std::end(kStartKeys), key) != std::end(kStartKeys);
        if (known && words >> extra) why = key + " takes one value";
        if (!why.empty() || !read_start_line(key, value, start, why)) {
          ok = false;
          if (error) *error += "line " + std::to_string(number) + ": " + why + "\n";
        }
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
    } else if (kind == "clock") {
      e.kind = ScriptEvent::Clock;
      std::string ahead;
      ls >> ahead;
      char* end = nullptr;
      e.seconds = ahead.size() > 1 && ahead[0] == '+' ? std::strtod(ahead.c_str() + 1, &end) : -1;
      if (end == nullptr || *end != '\0' || !(e.seconds >= 0 && e.seconds < 1e10)) {
        ok = false;
        if (error) *error += "line " + std::to_string(number) + ": clock wants +SECONDS\n";
        continue;
      }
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
  clock_ahead_ = 0;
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
      case ScriptEvent::Clock:
        clock_ahead_ += e.seconds;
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

}  // namespace harness
