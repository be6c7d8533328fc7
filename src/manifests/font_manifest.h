// The font manifest: which shipped file carries each font face the game names, and the fourteen handles.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace manifests {

struct FontHandle {
  std::string name;            // "bold_font_32"
  std::string face;            // the face the game names, "DNFForgedBlade-Bold.otf"
  std::string file;            // the file in the fonts folder that carries that face
  int size = 0;                // point size it is loaded at
  std::string ja_counterpart;  // handle used instead while the language is Japanese; empty for none
};

struct FontManifest {
  std::map<std::string, std::string, std::less<>> faces;  // face name -> file
  std::vector<FontHandle> handles;                        // in load order

  const FontHandle* find(std::string_view name) const;
  // The handle that draws a table text set in `name`: its Japanese counterpart while lan is "ja".
  const FontHandle* for_language(std::string_view name, std::string_view lan) const;
};

// Reads the manifest's JSON. A handle with a missing name, an unknown face or a bad size is reported and
// left out; a counterpart that names no plain handle is reported and dropped. Returns false when the text
// is not a manifest at all or anything had to be left out.
bool ParseFontManifest(std::string_view json_text, FontManifest& out, platform::DebugLog* log);
bool LoadFontManifest(const std::string& path, FontManifest& out, platform::DebugLog* log);

}  // namespace manifests
