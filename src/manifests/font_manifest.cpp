// Reading the font manifest.
#include "manifests/font_manifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace manifests {
namespace {

void report(platform::DebugLog* log, const std::string& what) {
  if (log) log->line("font manifest: " + what);
}

}  // namespace

const FontHandle* FontManifest::find(std::string_view name) const {
  for (const auto& h : handles) {
    if (h.name == name) return &h;
  }
  return nullptr;
}

const FontHandle* FontManifest::for_language(std::string_view name, std::string_view lan) const {
  const FontHandle* h = find(name);
  if (h && lan == "ja" && !h->ja_counterpart.empty()) {
    if (const FontHandle* ja = find(h->ja_counterpart)) return ja;
  }
  return h;
}

bool ParseFontManifest(std::string_view json_text, FontManifest& out, platform::DebugLog* log) {
  out = FontManifest{};
  const auto doc = nlohmann::json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("faces") || !doc["faces"].is_object() ||
      !doc.contains("handles") || !doc["handles"].is_array()) {
    report(log, "not a manifest (faces object and handles list expected)");
    return false;
  }
  bool clean = true;
  for (const auto& [face, file] : doc["faces"].items()) {
    if (!file.is_string() || file.get<std::string>().empty()) {
      report(log, "face " + face + " names no file");
      clean = false;
      continue;
    }
    out.faces[face] = file.get<std::string>();
  }
  for (const auto& entry : doc["handles"]) {
    const auto text_of = [&](const char* member) {
      return entry.is_object() && entry.contains(member) && entry[member].is_string()
                 ? entry[member].get<std::string>()
                 : std::string();
    };
    FontHandle h;
    h.name = text_of("name");
    h.face = text_of("face");
    h.ja_counterpart = text_of("ja");
    const auto face = out.faces.find(h.face);
    const bool sized = entry.is_object() && entry.contains("size") && entry["size"].is_number_integer();
    h.size = sized ? entry["size"].get<int>() : 0;
    std::string problem;
    if (h.name.empty()) {
      problem = "a handle without a name";
    } else if (out.find(h.name)) {
      problem = "handle " + h.name + " appears twice";
    } else if (face == out.faces.end()) {
      problem = "handle " + h.name + " names the unknown face '" + h.face + "'";
    } else if (h.size <= 0 || h.size > 200) {
      problem = "handle " + h.name + " has no usable size";
    }
    if (!problem.empty()) {
      report(log, problem);
      clean = false;
      continue;
    }
    h.file = face->second;
    out.handles.push_back(std::move(h));
  }
  // A counterpart must be a plain handle: a chain of counterparts would have no face to end on.
  for (auto& h : out.handles) {
    if (h.ja_counterpart.empty()) continue;
    const FontHandle* ja = out.find(h.ja_counterpart);
    if (!ja || ja == &h || !ja->ja_counterpart.empty()) {
      report(log, "handle " + h.name + " has the unusable Japanese counterpart '" + h.ja_counterpart + "'");
      h.ja_counterpart.clear();
      clean = false;
    }
  }
  return clean;
}

bool LoadFontManifest(const std::string& path, FontManifest& out, platform::DebugLog* log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out = FontManifest{};
    report(log, path + " cannot be opened");
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseFontManifest(text, out, log);
}

}  // namespace manifests
