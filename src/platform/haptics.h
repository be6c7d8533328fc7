// The device's vibrator: whether one exists, and its predefined effects by number.
#pragma once

namespace platform {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual bool available() = 0;
  virtual void play_effect(int effect) = 0;
};

}  // namespace platform
