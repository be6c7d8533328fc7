// The desktop platform: the save folder, the local clock, haptics, device facts and input from SDL events.
#pragma once

#include <SDL.h>

#include <chrono>
#include <string>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "platform/log.h"

namespace platform::sdl {

// The device's local time; date-times are seconds since the epoch.
class LocalClock : public Clock {
 public:
  LocalClock();
  double now() const override;
  CalendarParts local(double datetime) const override;
  double from_local(int year, int month, int day, int hour, int minute, double second) const override;
  double millis() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

class SdlHaptics : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  bool available() override { return haptic_ != nullptr; }
  void play_effect(int effect) override;

 private:
  SDL_Haptic* haptic_ = nullptr;
};

class SdlDevice : public Device {
 public:
  SdlDevice(int display_w, int display_h, std::string locale_override);
  int display_width() override { return w_; }
  int display_height() override { return h_; }
  std::string language() override;
  void request_review() override {}
  void set_power_saving(bool on) override;
  void end_game() override { ended = true; }
  void restart_game() override { restarted = true; }
  bool set_clipboard(const std::string& text) override;
  std::optional<std::string> clipboard() override;
  bool ended = false, restarted = false;

 private:
  int w_, h_;
  std::string locale_;
};

class StderrLog : public DebugLog {
 public:
  void line(std::string_view text) override;
};

// Reads SDL's events into one frame of input. Coordinates: the renderer's logical size maps to the layer (SDL
// itself gives the mouse and fingers on that logical surface, letterbox bars left out).
class SdlInput {
 public:
  SdlInput(SDL_Window* window, double gui_w, double gui_h, int logical_w, int logical_h);
  InputFrame poll();
  bool hidden() const { return hidden_; }
  // Whether a resized window is brought back to the surface's proportion (a browser's canvas fills the page
  // instead, and the renderer letterboxes it).
  void set_keep_proportion(bool on) { keep_proportion_ = on; }
  // Blocks until an event arrives (used while the window is hidden, so no frames run).
  void wait();
  // Takes over what `old` was following (a finger held, its place, a hidden window) when a resized window
  // replaces the input: a finger down while the page changes shape still ends in its tap or drag.
  void follow_on_from(const SdlInput& old);

 private:
  void handle(const SDL_Event& e, InputFrame& f);
  // A resized window is brought back to the drawing surface's proportion.
  void keep_proportion(int w, int h);
  SDL_Window* window_;
  double gui_w_, gui_h_;
  int logical_w_, logical_h_;
  bool down_ = false;
  bool hidden_ = false;
  bool keep_proportion_ = true;
  SDL_FingerID finger_ = -1;
  double x_ = 0, y_ = 0;
  int win_w_ = 0, win_h_ = 0;
};

}  // namespace platform::sdl
