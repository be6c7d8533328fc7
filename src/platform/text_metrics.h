// What a face says about a line of text without drawing it: its width, its heights, its ink and its glyphs.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace platform {

// All lengths are screen-layer units at scale 1, as the game's canvases draw.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // How far the line advances.
  virtual double width(Font font, std::string_view line) = 0;
  // The face's own distance from one line to the next.
  virtual double line_skip(Font font) = 0;
  // The height of one drawn line, ascent and descent.
  virtual double height(Font font) = 0;
  // The rows the line's ink covers, from the top of the drawn line; false when it has no ink at all.
  virtual bool ink_rows(Font font, std::string_view line, double& top, double& bottom) = 0;
  // Whether the face really draws the character: it maps it and its glyph has metrics and moves the pen.
  virtual bool draws(Font font, char32_t c) = 0;
};

}  // namespace platform
