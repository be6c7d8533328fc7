// The art manifest: every sprite the game can draw, read from the manifest.json of each art folder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace manifests {

struct SpriteDef {
  std::string name;
  std::string group;
  bool world = false;  // drawn in world units through the camera, else in screen-layer units
  std::vector<std::string>
      frames;             // paths relative to the art folder, e.g. "dice/face_1.svg"; animations in order
  double w = 0, h = 0;    // drawn size
  double ox = 0, oy = 0;  // drawing anchor from the top-left
  bool flash = false;     // needs a white silhouette for hit flashes
  double fps = 0;         // animation speed; 0 leaves the frame to the object that draws it
  // Where the picture's subject is (a figure inside a card), in its units from the top-left: nothing the
  // screens draw may cover it. Zero size when the picture names none.
  struct Area {
    double x = 0, y = 0, w = 0, h = 0;
  } subject;
};

class ArtManifest {
 public:
  // Reads every <art_dir>/*/manifest.json. Faults (bad JSON, missing fields or files, an SVG whose size is
  // not the sprite's, a name used twice) are reported on the log and make the result false; the faulty sprite
  // (or the whole faulty manifest) is left out and the rest is still read. Without `read_frames` the frames'
  // files are neither read nor checked (in the browser most of them arrive after the game has started; the
  // build checks them).
  bool load(const std::string& art_dir, platform::DebugLog* log, bool read_frames = true);

  const SpriteDef* find(std::string_view name) const;
  // The sprite's place in all(), or -1 when the manifest has no such sprite.
  int index_of(std::string_view name) const;
  // Sorted by group, then in the order of the group's manifest.
  const std::vector<SpriteDef>& all() const { return sprites_; }

 private:
  std::vector<SpriteDef> sprites_;
  std::map<std::string, size_t, std::less<>> index_;
};

// The width and height an SVG text declares, checked against its viewBox "0 0 W H"; false when either is
// missing or they disagree.
bool svg_declared_size(std::string_view svg, double& w, double& h);

}  // namespace manifests
