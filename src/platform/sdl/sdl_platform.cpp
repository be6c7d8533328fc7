// SDL2 and POSIX implementations of the platform services for the desktop.
#include "platform/sdl/sdl_platform.h"

#include <cmath>
#include <ctime>
#include <iostream>

#include "platform/sdl/window_size.h"
#include "util/calendar.h"

namespace platform::sdl {

LocalClock::LocalClock() : start_(std::chrono::steady_clock::now()) {}

double LocalClock::now() const {
  using namespace std::chrono;
  return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

CalendarParts LocalClock::local(double datetime) const {
  const auto t = static_cast<std::time_t>(std::floor(datetime));
  std::tm tm{};
  localtime_r(&t, &tm);
  CalendarParts p;
  p.year = tm.tm_year + 1900;
  p.month = tm.tm_mon + 1;
  p.day = tm.tm_mday;
  p.weekday = tm.tm_wday;
  p.week = util::monday_week_of_year(p.year, p.month, p.day);
  p.hour = tm.tm_hour;
  p.minute = tm.tm_min;
  p.second = tm.tm_sec + (datetime - std::floor(datetime));
  return p;
}

double LocalClock::from_local(int year, int month, int day, int hour, int minute, double second) const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = static_cast<int>(second);
  tm.tm_isdst = -1;
  return static_cast<double>(std::mktime(&tm)) + (second - std::floor(second));
}

double LocalClock::millis() const {
  using namespace std::chrono;
  return duration_cast<duration<double, std::milli>>(steady_clock::now() - start_).count();
}

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  if (SDL_NumHaptics() > 0) haptic_ = SDL_HapticOpen(0);
  if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
  }
}

SdlHaptics::~SdlHaptics() {
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
}

void SdlHaptics::play_effect(int effect) {
  if (haptic_ == nullptr) return;
  // 0 is a light click, 5 a heavy one.
  if (effect == 5) {
    SDL_HapticRumblePlay(haptic_, 0.8f, 60);
  } else {
    SDL_HapticRumblePlay(haptic_, 0.35f, 25);
  }
}

SdlDevice::SdlDevice(int display_w, int display_h, std::string locale_override)
    : w_(display_w), h_(display_h), locale_(std::move(locale_override)) {}

std::string SdlDevice::language() {
  if (!locale_.empty()) return locale_;
  SDL_Locale* list = SDL_GetPreferredLocales();
  std::string lang;
  if (list != nullptr) {
    if (list[0].language != nullptr) lang = list[0].language;
    SDL_free(list);
  }
  return lang;
}

bool SdlDevice::set_clipboard(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlDevice::clipboard() {
  if (SDL_HasClipboardText() != SDL_TRUE) return std::string();
  char* text = SDL_GetClipboardText();  // "" (never null) when it fails
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

void SdlDevice::set_power_saving(bool on) {
  if (on) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

void StderrLog::line(std::string_view text) {
  std::cerr << "shadowroll: " << text << '\n';
}

SdlInput::SdlInput(SDL_Window* window, double gui_w, double gui_h, int logical_w, int logical_h)
    : window_(window), gui_w_(gui_w), gui_h_(gui_h), logical_w_(logical_w), logical_h_(logical_h) {
  if (window_ != nullptr) SDL_GetWindowSize(window_, &win_w_, &win_h_);
}

void SdlInput::keep_proportion(int w, int h) {
  // A maximised or full-screen window is the window manager's to size; the renderer letterboxes it.
  if (window_ != nullptr &&
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
    win_w_ = w;
    win_h_ = h;
    return;
  }
  WindowSize limit;
  SDL_Rect usable;
  if (window_ != nullptr && SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0)
    limit = {usable.w, usable.h};
  const WindowSize want = proportional_window_size({win_w_, win_h_}, {w, h}, logical_w_, logical_h_, limit);
  win_w_ = want.w;
  win_h_ = want.h;
  // Setting the size sends one more size change, already in proportion, which ends here.
  if (window_ != nullptr && (want.w != w || want.h != h)) SDL_SetWindowSize(window_, want.w, want.h);
}

void SdlInput::handle(const SDL_Event& e, InputFrame& f) {
  auto at_logical = [&](double lx, double ly) {
    x_ = lx * gui_w_ / logical_w_;
    y_ = ly * gui_h_ / logical_h_;
  };
  switch (e.type) {
    case SDL_QUIT:
      f.quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !down_) {
        at_logical(e.button.x, e.button.y);
        down_ = true;
        f.pressed = true;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && down_) at_logical(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && down_) {
        at_logical(e.button.x, e.button.y);
        down_ = false;
        f.released = true;
      }
      break;
    case SDL_FINGERDOWN:
      if (!down_) {
        finger_ = e.tfinger.fingerId;
        x_ = e.tfinger.x * gui_w_;
        y_ = e.tfinger.y * gui_h_;
        down_ = true;
        f.pressed = true;
      }
      break;
    case SDL_FINGERMOTION:
      if (down_ && e.tfinger.fingerId == finger_) {
        x_ = e.tfinger.x * gui_w_;
        y_ = e.tfinger.y * gui_h_;
      }
      break;
    case SDL_FINGERUP:
      if (down_ && e.tfinger.fingerId == finger_) {
        x_ = e.tfinger.x * gui_w_;
        y_ = e.tfinger.y * gui_h_;
        down_ = false;
        f.released = true;
      }
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                            e.key.keysym.sym == SDLK_AC_BACK))
        f.back = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      hidden_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      hidden_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && keep_proportion_)
        keep_proportion(e.window.data1, e.window.data2);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        hidden_ = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        hidden_ = false;
      break;
    default:
      break;
  }
}

InputFrame SdlInput::poll() {
  InputFrame f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, f);
  f.held = down_ || f.pressed;
  if (f.released && !f.pressed) f.held = down_;
  f.x = x_;
  f.y = y_;
  f.paused = hidden_;
  return f;
}

void SdlInput::follow_on_from(const SdlInput& old) {
  down_ = old.down_;
  finger_ = old.finger_;
  hidden_ = old.hidden_;
  x_ = old.gui_w_ > 0 ? old.x_ * gui_w_ / old.gui_w_ : old.x_;
  y_ = old.gui_h_ > 0 ? old.y_ * gui_h_ / old.gui_h_ : old.y_;
}

void SdlInput::wait() {
  SDL_WaitEventTimeout(nullptr, 500);
}

}  // namespace platform::sdl
