// Texts with a place for a value in them.
#include "ui/texts.h"

namespace ui {

std::string WithFloor(std::string_view text, std::string_view floor) {
  static constexpr std::string_view kMark = "{floor}";
  std::string out(text);
  const size_t at = out.find(kMark);
  if (at != std::string::npos) out.replace(at, kMark.size(), floor);
  return out;
}

}  // namespace ui
