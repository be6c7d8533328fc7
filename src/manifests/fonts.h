// The game's fonts: the faces its texts and numbers are drawn in, each named as the font manifest names the
// file and size it is drawn with, and the Japanese face a text takes while the language is Japanese.
#pragma once

#include "platform/canvas.h"

namespace manifests {

// The fonts by their names in the font manifest; a canvas knows each by its place in this list.
namespace font {
inline constexpr platform::Font bold_font_50{0};
inline constexpr platform::Font bold_font_32{1};
inline constexpr platform::Font bold_font_24{2};
inline constexpr platform::Font bold_font_18{3};
inline constexpr platform::Font medium_font_16{4};
inline constexpr platform::Font medium_font_20{5};
inline constexpr platform::Font light_font_16{6};
inline constexpr platform::Font light_font_20{7};
inline constexpr platform::Font bold_font_ja_18{8};
inline constexpr platform::Font bold_font_ja_24{9};
inline constexpr platform::Font bold_font_ja_32{10};
inline constexpr platform::Font medium_font_ja_20{11};
inline constexpr platform::Font light_ja_16{12};
inline constexpr platform::Font light_ja_20{13};
}  // namespace font

// How many fonts the game has; their places run from 0 to one less.
inline constexpr int kFontCount = 14;

// The font's name in the font manifest ("" for a place past the list).
constexpr const char* FontName(platform::Font f) {
  constexpr const char* kNames[kFontCount] = {
      "bold_font_50",    "bold_font_32",      "bold_font_24",  "bold_font_18",    "medium_font_16",
      "medium_font_20",  "light_font_16",     "light_font_20", "bold_font_ja_18", "bold_font_ja_24",
      "bold_font_ja_32", "medium_font_ja_20", "light_ja_16",   "light_ja_20"};
  const int i = static_cast<int>(f);
  return i >= 0 && i < kFontCount ? kNames[i] : "";
}

// The Japanese counterpart of a text font while the language is Japanese; numbers keep the Latin faces.
constexpr platform::Font localized(platform::Font f, bool japanese) {
  if (!japanese) return f;
  switch (f) {
    case font::bold_font_18:
      return font::bold_font_ja_18;
    case font::bold_font_24:
      return font::bold_font_ja_24;
    case font::bold_font_32:
      return font::bold_font_ja_32;
    case font::medium_font_20:
      return font::medium_font_ja_20;
    case font::light_font_16:
      return font::light_ja_16;
    case font::light_font_20:
      return font::light_ja_20;
    default:
      return f;
  }
}

}  // namespace manifests
