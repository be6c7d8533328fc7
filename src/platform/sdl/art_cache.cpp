// The art cache: one file per sprite frame and size, a small header naming the SVG's hash, then deflated
// pixels.
#include "platform/sdl/art_cache.h"

#include <cstdlib>

#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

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

// The SVG loader keeps the art's own proportions within the size asked for, so it may come back a few pixels
// short in one direction (more where the art's proportions differ from its sprite's). The picture is
// stretched to the size asked for, as a texture of it is stretched where it is drawn, so every picture is
// exactly the size it is asked for and kept under. When it cannot be stretched it is returned as it is.
SDL_Surface* at_size(SDL_Surface* s, int w, int h) {
  if (s == nullptr || (s->w == w && s->h == h) || s->format->BytesPerPixel != 4) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (out == nullptr) return s;
  if (SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return s;
  }
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);  // the SVG loader leaves the stream open
  return at_size(s, w, h);
}

}  // namespace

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
  // Only a picture of the size asked for is kept: it is the one the next start looks for.
  if (s != nullptr && s->w == w && s->h == h) write(path, hash, s);
  return s;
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
