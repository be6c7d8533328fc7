// Turning each frame's input into the few script events that give it back.
#include "harness/input_recorder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/save_store.h"
#include "core/save_transfer.h"
#include "util/calendar.h"

namespace harness {

std::string exact_number(double v) {
  char buf[40];
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string local_clock_text(double datetime, int zone_minutes) {
  const platform::CalendarParts p = util::calendar_from_utc(datetime + zone_minutes * 60.0);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                static_cast<int>(std::floor(p.second)));
  return buf;
}

ScriptStart describe_start(unsigned long long seed, double now, int zone_minutes, int display_w,
                           int display_h, const std::string& language, platform::Files& files) {
  ScriptStart start;
  start.seed = seed;
  start.clock = local_clock_text(now, zone_minutes);
  start.zone_minutes = zone_minutes;
  start.display_w = display_w;
  start.display_h = display_h;
  start.locale = language;
  // The save itself rather than a note to send it along: a replay from any other save goes its own way.
  const platform::Files::Read save = files.read(kSaveFileName, core::SaveStore::kMaxFileBytes);
  if (save.bytes) start.save = core::save_to_text(*save.bytes);
  return start;
}

InputRecorder::InputRecorder(ScriptStart start, std::string game_version)
    : start_(std::move(start)), game_version_(std::move(game_version)) {}

void InputRecorder::event(long long frame, const char* kind) {
  events_ += std::to_string(frame) + " " + kind + "\n";
}

void InputRecorder::event(long long frame, const char* kind, double x, double y) {
  events_ += std::to_string(frame) + " " + kind + " " + exact_number(x) + " " + exact_number(y) + "\n";
}

void InputRecorder::clock_ahead(long long frame, double seconds) {
  if (seconds > 0) events_ += std::to_string(frame) + " clock +" + exact_number(seconds) + "\n";
}

void InputRecorder::record(long long frame, const platform::InputFrame& in) {
  last_frame_ = frame;
  if (in.paused != paused_) event(frame, in.paused ? "pause" : "resume");
  paused_ = in.paused;
  if (in.back) event(frame, "back");
  const bool moved = in.x != x_ || in.y != y_;
  if (in.pressed && in.released) {
    // Up and down again, or a tap inside one frame.
    if (down_) event(frame, "up");
    event(frame, "down", in.x, in.y);
    if (!down_) event(frame, "up");
  } else if (in.pressed) {
    if (down_) event(frame, "up");
    event(frame, "down", in.x, in.y);
  } else if (in.released) {
    // A release at 0 0 reads as one without a place: the move says where.
    if (moved && in.x == 0 && in.y == 0) event(frame, "move", in.x, in.y);
    if (moved && (in.x != 0 || in.y != 0))
      event(frame, "up", in.x, in.y);
    else
      event(frame, "up");
  } else if (moved) {
    event(frame, "move", in.x, in.y);
  }
  // Up and down again in one frame leaves the finger down, a tap inside one frame leaves it up.
  if (in.pressed != in.released) down_ = in.pressed;
  x_ = in.x;
  y_ = in.y;
}

std::string InputRecorder::text() const {
  std::string t = "# A game of Shadowroll" + (game_version_.empty() ? "" : " " + game_version_) +
                  " as it was played; shadowroll --headless --input FILE plays it again.\n";
  if (start_.seed) t += "seed " + std::to_string(*start_.seed) + "\n";
  if (start_.clock) t += "clock " + *start_.clock + "\n";
  if (start_.zone_minutes) t += "zone " + zone_text(*start_.zone_minutes) + "\n";
  if (start_.display_w && start_.display_h)
    t += "display " + std::to_string(*start_.display_w) + "x" + std::to_string(*start_.display_h) + "\n";
  if (start_.locale) t += "locale " + *start_.locale + "\n";
  t += "frames " + std::to_string(last_frame_) + "\n";
  if (start_.save) t += "save " + *start_.save + "\n";
  return t + events_;
}

}  // namespace harness
