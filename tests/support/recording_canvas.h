// The recording canvas as the scenario tests use it: it keeps everything a frame draws, in order, with the
// game's own art and a rough text width (12 units a byte), so tests can ask what was drawn, where and how.
#pragma once

#include "core/game.h"
#include "platform/headless/recording_canvas.h"

namespace testing_support {

using Call = platform::headless::Drawn;

class RecordingCanvas : public platform::headless::RecordingCanvas {
 public:
  explicit RecordingCanvas(const core::Game& g) : platform::headless::RecordingCanvas(*g.art, nullptr) {}
};

}  // namespace testing_support
