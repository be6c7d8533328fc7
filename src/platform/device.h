// What the device tells about itself and the few requests the game makes of it.
#pragma once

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
};

}  // namespace platform
