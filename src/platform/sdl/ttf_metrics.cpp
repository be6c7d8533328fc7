// Widths, heights, ink and glyph checks of the game's faces.
#include "platform/sdl/ttf_metrics.h"

#include <algorithm>
#include <cmath>

#include "manifests/font_manifest.h"
#include "manifests/fonts.h"
#include "util/text_wrap.h"

namespace platform::sdl {

TtfMetrics::TtfMetrics(const std::string& asset_dir, int surface_w, double gui_w, DebugLog* log) {
  if (TTF_WasInit() == 0) TTF_Init();
  px_ = gui_w > 0 ? surface_w / gui_w : 1;
  manifests::FontManifest manifest;
  manifests::LoadFontManifest(asset_dir + "/fonts.json", manifest, log);
  for (int i = 0; i < manifests::kFontCount; ++i) {
    const manifests::FontHandle* h = manifest.find(manifests::FontName(static_cast<Font>(i)));
    if (h == nullptr) continue;
    // The same rounding as the canvas, so a width measured here is the width drawn there.
    const int size = std::max(6, static_cast<int>(std::lround(h->size * px_)));
    fonts_[i] = TTF_OpenFont((asset_dir + "/fonts/" + h->file).c_str(), size);
    if (fonts_[i] == nullptr && log != nullptr) log->line("font " + h->file + " could not be opened");
  }
}

TtfMetrics::~TtfMetrics() {
  for (TTF_Font* f : fonts_)
    if (f != nullptr) TTF_CloseFont(f);
}

bool TtfMetrics::ok() const {
  return std::all_of(std::begin(fonts_), std::end(fonts_), [](TTF_Font* f) { return f != nullptr; });
}

TTF_Font* TtfMetrics::get(Font f) const {
  const int i = static_cast<int>(f);
  return i >= 0 && i < manifests::kFontCount ? fonts_[i] : nullptr;
}

double TtfMetrics::width(Font font, std::string_view line) {
  TTF_Font* f = get(font);
  if (f == nullptr || line.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
  return w / px_;
}

double TtfMetrics::line_skip(Font font) {
  TTF_Font* f = get(font);
  return f != nullptr ? TTF_FontLineSkip(f) / px_ : 0;
}

double TtfMetrics::height(Font font) {
  TTF_Font* f = get(font);
  return f != nullptr ? TTF_FontHeight(f) / px_ : 0;
}

bool TtfMetrics::ink_rows(Font font, std::string_view line, double& top, double& bottom) {
  TTF_Font* f = get(font);
  if (f == nullptr) return false;
  const int ascent = TTF_FontAscent(f);
  int lo = 0, hi = 0;
  bool any = false;
  for (char32_t c : util::DecodeUtf8(line)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    if (maxy <= miny) continue;  // a space: no ink
    lo = any ? std::min(lo, ascent - maxy) : ascent - maxy;
    hi = any ? std::max(hi, ascent - miny) : ascent - miny;
    any = true;
  }
  if (!any) return false;
  top = lo / px_;
  bottom = hi / px_;
  return true;
}

bool TtfMetrics::draws(Font font, char32_t c) {
  TTF_Font* f = get(font);
  if (f == nullptr) return false;
  if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) == 0) return false;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  // A space only advances; any other character must leave ink: a face may map a character to an empty
  // outline (as a Korean face does some CJK ideographs), which draws as a gap.
  if (c == U' ' || c == U'\u00A0' || c == U'\u3000') return advance > 0;
  return advance > 0 && maxx > minx && maxy > miny;
}

}  // namespace platform::sdl
