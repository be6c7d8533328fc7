// What the device tells about itself and the few requests the game makes of it.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Device {
 public:
  virtual ~Device() = default;
  virtual int display_width() = 0;
  virtual int display_height() = 0;
  // Two-letter language code of the device, empty when it reports none.
  virtual std::string language() = 0;
  virtual void request_review() = 0;
  virtual void set_power_saving(bool on) = 0;
  virtual void end_game() = 0;
  virtual void restart_game() = 0;
  // The system clipboard, for carrying a save as text: false when the text could not be put there; its
  // text ("" when it holds none), or nothing when the device has no clipboard.
  virtual bool set_clipboard(const std::string& text) {
    (void)text;
    return false;
  }
  virtual std::optional<std::string> clipboard() { return std::nullopt; }
  // Display pixels at the top of the display that the system draws over (a status bar, a camera notch): the
  // top row of controls is moved below them.
  virtual int top_inset() { return 0; }
  // Whether the device may erase the save on its own (a browser that keeps the site's storage only until it
  // needs the room).
  virtual bool save_may_be_erased() { return false; }
};

}  // namespace platform
