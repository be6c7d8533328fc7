// Reading and checking the art folders' manifests.
#include "manifests/art_manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace manifests {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool read_text(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The start of an SVG file up to the end of its root tag (or the whole file when it has none), which is all
// the manifest checks: a start reads a few hundred bytes of each picture rather than all of it.
bool read_svg_head(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char chunk[1024];
  for (;;) {
    in.read(chunk, sizeof chunk);
    out.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.gcount() < static_cast<std::streamsize>(sizeof chunk)) return !in.bad();
    const size_t open = out.find("<svg");
    if (open != std::string::npos && out.find('>', open) != std::string::npos) return true;
  }
}

// The value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool starts =
        at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t i = at + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (starts && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && tag[i] == ' ') ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
      }
    }
    at += name.size();
  }
  return {};
}

// Every number in the text, in order; stops at the first thing that is not a number (a unit such as "px" is
// allowed after the last one).
std::vector<double> numbers(std::string_view text) {
  std::vector<double> out;
  std::string buffer(text);
  const char* p = buffer.c_str();
  for (;;) {
    while (*p == ' ' || *p == ',') ++p;
    if (*p == '\0') break;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) break;
    out.push_back(v);
    p = end;
  }
  return out;
}

bool same(double a, double b) {
  return std::fabs(a - b) < 0.01;
}

bool read_pair(const json& j, const char* key, double& a, double& b) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return false;
  a = (*it)[0].get<double>();
  b = (*it)[1].get<double>();
  return true;
}

struct Group {
  std::string name;
  std::vector<SpriteDef> sprites;
};

class Reader {
 public:
  Reader(platform::DebugLog* log, bool read_frames) : log_(log), read_frames_(read_frames) {}

  void fault(const std::string& where, const std::string& what) {
    ok_ = false;
    if (log_) log_->line("art: " + where + ": " + what);
  }
  bool ok() const { return ok_; }

  bool read_manifest(const fs::path& art_dir, const std::string& folder, Group& group) {
    const fs::path path = art_dir / folder / "manifest.json";
    const std::string where = folder + "/manifest.json";
    std::string text;
    if (!read_text(path, text)) {
      fault(where, "cannot be read");
      return false;
    }
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      fault(where, "is not a JSON object");
      return false;
    }
    auto g = doc.find("group");
    auto space = doc.find("space");
    auto sprites = doc.find("sprites");
    if (g == doc.end() || !g->is_string() || g->get<std::string>().empty()) {
      fault(where, "has no group");
      return false;
    }
    if (space == doc.end() || !space->is_string() ||
        (space->get<std::string>() != "world" && space->get<std::string>() != "screen")) {
      fault(where, "space must be \"world\" or \"screen\"");
      return false;
    }
    if (sprites == doc.end() || !sprites->is_array()) {
      fault(where, "has no sprites list");
      return false;
    }
    group.name = g->get<std::string>();
    const bool world = space->get<std::string>() == "world";
    size_t index = 0;
    for (const json& s : *sprites) {
      SpriteDef def;
      def.group = group.name;
      def.world = world;
      if (read_sprite(art_dir, folder, where + " sprite " + std::to_string(index), s, def))
        group.sprites.push_back(std::move(def));
      ++index;
    }
    return true;
  }

 private:
  bool read_sprite(const fs::path& art_dir, const std::string& folder, std::string where, const json& s,
                   SpriteDef& def) {
    if (!s.is_object()) {
      fault(where, "is not an object");
      return false;
    }
    auto name = s.find("name");
    if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
      fault(where, "has no name");
      return false;
    }
    def.name = name->get<std::string>();
    where += " (" + def.name + ")";
    if (!read_pair(s, "size", def.w, def.h) || !(def.w > 0) || !(def.h > 0)) {
      fault(where, "size must be two positive numbers");
      return false;
    }
    if (!read_pair(s, "origin", def.ox, def.oy)) {
      fault(where, "origin must be two numbers");
      return false;
    }
    if (auto f = s.find("flash"); f != s.end()) {
      if (!f->is_boolean()) {
        fault(where, "flash must be true or false");
        return false;
      }
      def.flash = f->get<bool>();
    }
    if (auto f = s.find("space"); f != s.end()) {
      // A sprite may live in the other space than its folder (screen effects among world ones).
      if (!f->is_string() || (f->get<std::string>() != "world" && f->get<std::string>() != "screen")) {
        fault(where, "space must be \"world\" or \"screen\"");
        return false;
      }
      def.world = f->get<std::string>() == "world";
    }
    if (auto f = s.find("fps"); f != s.end()) {
      if (!f->is_number() || f->get<double>() < 0) {
        fault(where, "fps must be a number of at least 0");
        return false;
      }
      def.fps = f->get<double>();
    }
    if (auto f = s.find("subject"); f != s.end()) {
      const bool four = f->is_array() && f->size() == 4 &&
                        std::all_of(f->begin(), f->end(), [](const json& v) { return v.is_number(); });
      if (!four || (*f)[2].get<double>() <= 0 || (*f)[3].get<double>() <= 0) {
        fault(where, "subject must be x, y, width and height, the sizes positive");
        return false;
      }
      def.subject = {(*f)[0].get<double>(), (*f)[1].get<double>(), (*f)[2].get<double>(),
                     (*f)[3].get<double>()};
    }
    auto frames = s.find("frames");
    if (frames == s.end() || !frames->is_array() || frames->empty()) {
      fault(where, "has no frames");
      return false;
    }
    bool good = true;
    for (const json& f : *frames) {
      if (!f.is_string() || f.get<std::string>().empty()) {
        fault(where, "a frame is not a file name");
        good = false;
        continue;
      }
      const std::string rel = folder + "/" + f.get<std::string>();
      std::string svg;
      double w = 0, h = 0;
      if (!read_frames_) {
        // Taken as the manifest says: the frames come later.
      } else if (!read_svg_head(art_dir / rel, svg)) {
        fault(where, "frame " + rel + " is missing");
        good = false;
      } else if (!svg_declared_size(svg, w, h)) {
        fault(where, "frame " + rel + " has no matching width, height and viewBox");
        good = false;
      } else if (!same(w, def.w) || !same(h, def.h)) {
        std::ostringstream m;
        m << "frame " << rel << " is " << w << "x" << h << ", the sprite is " << def.w << "x" << def.h;
        fault(where, m.str());
        good = false;
      }
      def.frames.push_back(rel);
    }
    return good;
  }

  platform::DebugLog* log_;
  bool read_frames_;
  bool ok_ = true;
};

}  // namespace

bool svg_declared_size(std::string_view svg, double& w, double& h) {
  const size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return false;
  const size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = svg.substr(open, close - open);
  const std::vector<double> width = numbers(attribute(tag, "width"));
  const std::vector<double> height = numbers(attribute(tag, "height"));
  const std::vector<double> box = numbers(attribute(tag, "viewBox"));
  if (width.size() != 1 || height.size() != 1 || box.size() != 4) return false;
  if (!same(box[0], 0) || !same(box[1], 0) || !same(box[2], width[0]) || !same(box[3], height[0]))
    return false;
  w = width[0];
  h = height[0];
  return true;
}

bool ArtManifest::load(const std::string& art_dir, platform::DebugLog* log, bool read_frames) {
  sprites_.clear();
  index_.clear();
  Reader reader(log, read_frames);
  std::error_code ec;
  std::vector<std::string> folders;
  for (fs::directory_iterator it(art_dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && fs::exists(it->path() / "manifest.json", ec))
      folders.push_back(it->path().filename().string());
  }
  if (ec) reader.fault(art_dir, "cannot be listed");
  std::sort(folders.begin(), folders.end());

  std::vector<Group> groups;
  for (const std::string& folder : folders) {
    Group g;
    if (reader.read_manifest(art_dir, folder, g)) groups.push_back(std::move(g));
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.name < b.name; });

  for (Group& g : groups) {
    for (SpriteDef& s : g.sprites) {
      if (!index_.emplace(s.name, sprites_.size()).second) {
        reader.fault("group " + g.name, "sprite name " + s.name + " is used twice (first in group " +
                                            sprites_[index_[s.name]].group + ")");
        continue;
      }
      sprites_.push_back(std::move(s));
    }
  }
  return reader.ok();
}

const SpriteDef* ArtManifest::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &sprites_[it->second];
}

int ArtManifest::index_of(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : static_cast<int>(it->second);
}

}  // namespace manifests
