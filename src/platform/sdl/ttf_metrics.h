// Text metrics read from the game's fonts with SDL_ttf, opened at the sizes the SDL canvas draws them.
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "manifests/fonts.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/text_metrics.h"

namespace platform::sdl {

class TtfMetrics : public TextMetrics {
 public:
  // The fonts of `asset_dir`'s manifest, as drawn on a surface `surface_w` pixels wide whose screen layer is
  // `gui_w` units wide.
  TtfMetrics(const std::string& asset_dir, int surface_w, double gui_w, DebugLog* log);
  ~TtfMetrics() override;
  TtfMetrics(const TtfMetrics&) = delete;
  TtfMetrics& operator=(const TtfMetrics&) = delete;

  bool ok() const;
  double width(Font font, std::string_view line) override;
  double line_skip(Font font) override;
  double height(Font font) override;
  bool ink_rows(Font font, std::string_view line, double& top, double& bottom) override;
  bool draws(Font font, char32_t c) override;

 private:
  TTF_Font* get(Font f) const;
  TTF_Font* fonts_[manifests::kFontCount] = {};
  double px_ = 1;  // pixels per screen-layer unit
};

}  // namespace platform::sdl
