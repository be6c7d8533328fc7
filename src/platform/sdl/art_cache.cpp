// The art cache: one file per sprite frame and size, a small header naming the SVG's hash, then deflated
// pixels.
#include "platform/sdl/art_cache.h"

#include <cstdlib>

#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/art_manifest.h"
#include "platform/posix_files.h"
#include "platform/user_folders.h"

namespace platform::sdl {

namespace {

constexpr char kMagic[4] = {'S', 'R', 'P', 'X'};
struct Header {
  char magic[4];
  std::uint32_t w, h, format;
  std::uint64_t hash;
  std::uint64_t packed;
};

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);  // the SVG loader leaves the stream open
  return s;
}

// `svg` with its root tag showing only the rows [top, top + rows) (in the SVG's own units) of the whole
// picture, `width` units wide: the same drawing, moved up and cut to that band.
std::string band_of(const std::string& svg, double width, double top, double rows) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return svg;
  std::string tag = svg.substr(open + 4, close - open - 4);
  for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
    const std::string key = std::string(name) + "=";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
      if (at == 0 ||
          (tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t' && tag[at - 1] != '\r'))
        continue;
      const size_t quote = at + key.size();
      if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) break;
      const size_t end = tag.find(tag[quote], quote + 1);
      if (end == std::string::npos) break;
      tag.erase(at, end + 1 - at);
      break;
    }
  }
  char head[256];
  std::snprintf(head, sizeof head, "<svg width=\"%.9g\" height=\"%.9g\" viewBox=\"0 %.9g %.9g %.9g\"", width,
                rows, top, width, rows);
  return svg.substr(0, open) + head + tag + svg.substr(close);
}

constexpr int kBandMargin = 4;

double ms_since(Uint64 began) {
  return static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

ArtCache::~ArtCache() {
  for (auto& [path, band] : bands_) SDL_FreeSurface(band.surface);
}

ArtCache::ArtCache(std::string folder) : folder_(std::move(folder)) {
  if (!folder_.empty() && !posix::make_dirs(folder_)) folder_.clear();
}

std::string ArtCache::path_of(const std::string& file, int w, int h) const {
  std::string name = file;
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return folder_ + "/" + name + "." + std::to_string(w) + "x" + std::to_string(h) + ".px";
}

SDL_Surface* ArtCache::read(const std::string& path, std::uint64_t hash, int w, int h) const {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  Header hd{};
  SDL_Surface* s = nullptr;
  if (std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 4) == 0 && hd.hash == hash &&
      static_cast<int>(hd.w) == w && static_cast<int>(hd.h) == h && hd.packed < (1ull << 31)) {
    std::vector<unsigned char> packed(static_cast<size_t>(hd.packed));
    if (std::fread(packed.data(), 1, packed.size(), f) == packed.size()) {
      // Pictures are kept as ARGB8888; a cache written as ABGR8888 has its red and blue swapped in place, so
      // a full-screen picture is never held twice.
      const bool swap = hd.format == SDL_PIXELFORMAT_ABGR8888;
      s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32,
                                         swap ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : hd.format);
      uLongf size = static_cast<uLongf>(w) * static_cast<uLongf>(h) * 4;
      // The surface is made for these pixels: one row after another, four bytes each, no padding.
      if (s != nullptr &&
          (s->pitch != w * 4 ||
           uncompress(static_cast<Bytef*>(s->pixels), &size, packed.data(), packed.size()) != Z_OK ||
           size != static_cast<uLongf>(w) * static_cast<uLongf>(h) * 4)) {
        SDL_FreeSurface(s);
        s = nullptr;
      }
      if (s != nullptr && swap) {
        auto* px = static_cast<Uint32*>(s->pixels);
        for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i)
          px[i] = (px[i] & 0xFF00FF00u) | (px[i] & 0xFFu) << 16 | (px[i] >> 16 & 0xFFu);
      }
    }
  }
  std::fclose(f);
  return s;
}

void ArtCache::write(const std::string& path, std::uint64_t hash, SDL_Surface* s) const {
  if (s->format->BytesPerPixel != 4 || s->pitch != s->w * 4) return;
  const uLong raw = static_cast<uLong>(s->w) * static_cast<uLong>(s->h) * 4;
  uLongf packed_size = compressBound(raw);
  std::vector<unsigned char> packed(packed_size);
  if (compress2(packed.data(), &packed_size, static_cast<const Bytef*>(s->pixels), raw, Z_BEST_SPEED) != Z_OK)
    return;
  Header hd{};
  std::memcpy(hd.magic, kMagic, 4);
  hd.w = static_cast<std::uint32_t>(s->w);
  hd.h = static_cast<std::uint32_t>(s->h);
  hd.format = s->format->format;
  hd.hash = hash;
  hd.packed = packed_size;
  // Written beside and renamed over, so a reader never sees half a file; losing it costs only a
  // rasterisation.
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return;
  const bool ok =
      std::fwrite(&hd, sizeof hd, 1, f) == 1 && std::fwrite(packed.data(), 1, packed_size, f) == packed_size;
  if (std::fclose(f) == 0 && ok && std::rename(tmp.c_str(), path.c_str()) == 0) return;
  std::remove(tmp.c_str());
}

SDL_Surface* ArtCache::load(const std::string& file, const std::string& svg, int w, int h) {
  if (folder_.empty()) return rasterise(svg, w, h);
  const std::uint64_t hash = fnv1a(svg);
  const std::string path = path_of(file, w, h);
  if (SDL_Surface* s = read(path, hash, w, h)) return s;
  // Kept in the loader's own order of colours: the reader and the textures turn it into theirs in place.
  SDL_Surface* s = rasterise(svg, w, h);
  if (s != nullptr) write(path, hash, s);
  return s;
}

bool ArtCache::holds(const std::string& file, int w, int h) const {
  return keeps() && ::access(path_of(file, w, h).c_str(), R_OK) == 0;
}

bool ArtCache::prepare(const std::string& file, const std::string& svg, int w, int h, double ms) {
  if (!keeps()) return false;
  const std::string path = path_of(file, w, h);
  if (::access(path.c_str(), R_OK) == 0) return true;
  const Uint64 began = SDL_GetPerformanceCounter();
  double units_w = 0, units_h = 0;
  auto it = bands_.find(path);
  if (!core::svg_declared_size(svg, units_w, units_h)) {
    // Not a picture that can be cut in bands: made whole.
    if (SDL_Surface* s = load(file, svg, w, h)) SDL_FreeSurface(s);
    return true;
  }
  // The loader's own scale and size: the picture fits w x h, keeping its proportion.
  const float scale = std::min(static_cast<float>(w) / static_cast<float>(units_w),
                               static_cast<float>(h) / static_cast<float>(units_h));
  const int out_w = static_cast<int>(std::ceil(static_cast<float>(units_w) * scale));
  const int out_h = static_cast<int>(std::ceil(static_cast<float>(units_h) * scale));
  if (it == bands_.end()) {
    Band b;
    b.hash = fnv1a(svg);
    b.surface = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (b.surface == nullptr) return true;
    SDL_memset(b.surface->pixels, 0, static_cast<size_t>(b.surface->pitch) * static_cast<size_t>(out_h));
    it = bands_.emplace(path, b).first;
  }
  Band& b = it->second;
  // At least one band a call, so that every call gets on.
  for (bool first = true; b.row < out_h; first = false) {
    const double left = ms - ms_since(began);
    if (left <= 0 && !first) break;
    int rows = b.ms_per_row > 0 ? static_cast<int>(left / b.ms_per_row) : 64;
    rows = std::min(std::max(16, rows), out_h - b.row);
    const Uint64 band_began = SDL_GetPerformanceCounter();
    // Each band is drawn with a few rows of the one before it, so that edges crossing into it are taken up
    // just as in the whole picture; only its own rows are kept.
    const int margin = std::min(b.row, kBandMargin);
    SDL_Surface* part = rasterise(band_of(svg, units_w, (b.row - margin) / static_cast<double>(scale),
                                          (rows + margin) / static_cast<double>(scale)),
                                  out_w, rows + margin);
    if (part == nullptr) {
      SDL_FreeSurface(b.surface);
      bands_.erase(it);
      return true;  // nothing to keep: the load will say so
    }
    const int copy_w = std::min(part->w, out_w) * 4;
    for (int y = 0; y < rows && y + margin < part->h; ++y)
      std::memcpy(static_cast<Uint8*>(b.surface->pixels) + static_cast<size_t>(b.row + y) * b.surface->pitch,
                  static_cast<const Uint8*>(part->pixels) + static_cast<size_t>(y + margin) * part->pitch,
                  static_cast<size_t>(copy_w));
    SDL_FreeSurface(part);
    b.ms_per_row = ms_since(band_began) / rows;
    b.row += rows;
  }
  if (b.row < out_h) return false;
  write(path, b.hash, b.surface);
  SDL_FreeSurface(b.surface);
  bands_.erase(it);
  return true;
}

std::string DefaultArtCacheFolder() {
  // A cache, not progress: it goes where the desktop keeps caches, away from the save file.
  std::string xdg =
      platform::xdg_folder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), ".cache", "shadowroll/art");
  if (!xdg.empty()) return xdg;
  char* pref = SDL_GetPrefPath("shadowroll", "shadowroll");
  if (pref == nullptr) return {};
  std::string folder = std::string(pref) + "art-cache";
  SDL_free(pref);
  return folder;
}

}  // namespace platform::sdl
