// The art cache: one file per sprite frame and size, a small header naming the SVG's hash, then deflated
// pixels.
#include "platform/sdl/art_cache.h"

#include <cstdint>
#include <cstdlib>

#include <SDL_image.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "manifests/art_manifest.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/user_folders.h"

namespace platform::sdl {

namespace {

// The pixels are raw deflate (no zlib wrapper, so reading pays for no checksum of the inflated pixels); the
// checksum of the packed bytes catches a damaged file at a fraction of the cost.
constexpr char kMagic[4] = {'S', 'R', 'P', '2'};
struct Header {
  char magic[4];
  std::uint32_t w, h, format;
  std::uint64_t hash;
  std::uint64_t packed;
  std::uint32_t packed_crc, reserved;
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

// The loader's ABGR8888 turned into `order` (ARGB8888 or ABGR8888), the order of colours the pictures are
// drawn in, so reading a kept picture back needs no pass over its pixels.
SDL_Surface* in_order(SDL_Surface* s, Uint32 order) {
  if (s == nullptr || s->format->format != SDL_PIXELFORMAT_ABGR8888 || order != SDL_PIXELFORMAT_ARGB8888)
    return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return s;
  for (int y = 0; y < s->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < s->w; ++x)
      to[x] = (from[x] & 0xFF00FF00u) | (from[x] & 0xFFu) << 16 | (from[x] >> 16 & 0xFFu);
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

PixelBuffer::~PixelBuffer() {
  release();
}

void PixelBuffer::release() {
#if defined(__linux__)
  if (mapping_ != nullptr) ::munmap(mapping_, mapped_bytes_);
#else
  delete[] data_;
#endif
  data_ = nullptr;
  mapping_ = nullptr;
  capacity_ = mapped_bytes_ = 0;
}

Uint32* PixelBuffer::reserve(size_t n) {
  if (n <= capacity_) return data_;
  release();
#if defined(__linux__)
  // Aligned to a large page, and asked for in them; the system gives ordinary pages where it has none.
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t bytes = (n * sizeof(Uint32) + kLargePage - 1) / kLargePage * kLargePage;
  void* m = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  mapping_ = m;
  mapped_bytes_ = bytes + kLargePage;
  auto* start = static_cast<unsigned char*>(m);
  const std::size_t past = reinterpret_cast<std::uintptr_t>(m) % kLargePage;
  auto* aligned = start + (past == 0 ? 0 : kLargePage - past);
  ::madvise(aligned, bytes, MADV_HUGEPAGE);
  data_ = reinterpret_cast<Uint32*>(aligned);
#else
  data_ = new (std::nothrow) Uint32[n];
  if (data_ == nullptr) return nullptr;
#endif
  capacity_ = n;
  return data_;
}

ArtCache::~ArtCache() {
  for (auto& [path, band] : bands_) SDL_FreeSurface(band.surface);
}

ArtCache::ArtCache(std::string folder, std::string ready, Packing packing)
    : folder_(std::move(folder)), ready_(std::move(ready)), packing_(packing) {
  if (!folder_.empty() && !posix::make_dirs(folder_)) folder_.clear();
}

std::string ArtCache::path_of(const std::string& folder, const std::string& file, int w, int h) const {
  std::string name = file;
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return folder + "/" + name + "." + std::to_string(w) + "x" + std::to_string(h) + ".px";
}

bool ArtCache::read_packed(const std::string& path, std::uint64_t hash, int w, int h, Uint32& order) const {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  Header hd{};
  bool good = std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 4) == 0 &&
              hd.hash == hash && static_cast<int>(hd.w) == w && static_cast<int>(hd.h) == h &&
              hd.packed < (1ull << 31) &&
              (hd.format == SDL_PIXELFORMAT_ARGB8888 || hd.format == SDL_PIXELFORMAT_ABGR8888);
  if (good) {
    packed_.resize(static_cast<size_t>(hd.packed));
    good = std::fread(packed_.data(), 1, packed_.size(), f) == packed_.size() &&
           crc32(0, packed_.data(), static_cast<uInt>(packed_.size())) == hd.packed_crc;
  }
  std::fclose(f);
  order = hd.format;
  return good;
}

SDL_Surface* ArtCache::read(const std::string& path, std::uint64_t hash, int w, int h) const {
  Uint32 order = 0;
  if (!read_packed(path, hash, w, h, order)) return nullptr;
  // Inflated into the cache's own buffer, kept from picture to picture, so a start does not fault in new
  // pages for every picture it reads.
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  Uint32* const px = pixels_.reserve(n);
  z_stream z{};
  if (px == nullptr || inflateInit2(&z, -MAX_WBITS) != Z_OK) return nullptr;
  z.next_in = packed_.data();
  z.avail_in = static_cast<uInt>(packed_.size());
  z.next_out = reinterpret_cast<Bytef*>(px);
  z.avail_out = static_cast<uInt>(n * 4);
  const bool whole = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == n * 4;
  inflateEnd(&z);
  // Handed over in the order it was kept in (ARGB8888 or ABGR8888): the caller turns it into the one it
  // draws in where they differ, in place, so a full-screen picture is never held twice.
  return whole ? SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, order) : nullptr;
}

bool ArtCache::read_in_bands(const std::string& file, const std::string& svg, int w, int h, Uint32& order,
                             const TakeRows& take, bool& whole) {
  whole = false;
  if (w < 1 || h < 1) return false;
  const std::uint64_t hash = fnv1a(svg);
  if (!(!ready_.empty() && read_packed(path_of(ready_, file, w, h), hash, w, h, order)) &&
      !(keeps() && read_packed(path_of(folder_, file, w, h), hash, w, h, order)))
    return false;
  // About a quarter of a megabyte of rows at a time: the band stays in the processor's cache between being
  // unpacked and being taken.
  const int band = std::max(1, (1 << 18) / (w * 4));
  Uint32* const px = pixels_.reserve(static_cast<size_t>(band) * static_cast<size_t>(w));
  z_stream z{};
  if (px == nullptr || inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = packed_.data();
  z.avail_in = static_cast<uInt>(packed_.size());
  int row = 0, ret = Z_OK;
  while (row < h && ret == Z_OK) {
    const int rows = std::min(band, h - row);
    z.next_out = reinterpret_cast<Bytef*>(px);
    z.avail_out = static_cast<uInt>(static_cast<size_t>(rows) * static_cast<size_t>(w) * 4);
    ret = inflate(&z, Z_SYNC_FLUSH);
    if (z.avail_out != 0 || (ret != Z_OK && ret != Z_STREAM_END)) break;
    take(px, row, rows);
    row += rows;
  }
  if (row == h && ret == Z_OK) {
    // Every row is in, and the stream should end here: one byte of room shows whether more would follow.
    unsigned char more = 0;
    z.next_out = &more;
    z.avail_out = 1;
    ret = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) ret = Z_DATA_ERROR;
  }
  whole = row == h && ret == Z_STREAM_END && z.total_out == static_cast<uLong>(w) * static_cast<uLong>(h) * 4;
  inflateEnd(&z);
  return row > 0 || whole;
}

void ArtCache::write(const std::string& path, std::uint64_t hash, SDL_Surface* s) const {
  if (s->format->BytesPerPixel != 4 || s->pitch != s->w * 4) return;
  const uLong raw = static_cast<uLong>(s->w) * static_cast<uLong>(s->h) * 4;
  z_stream z{};
  const int level = packing_ == Packing::Small ? Z_BEST_COMPRESSION : Z_BEST_SPEED;
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  std::vector<unsigned char> packed(deflateBound(&z, raw));
  z.next_in = static_cast<Bytef*>(s->pixels);
  z.avail_in = static_cast<uInt>(raw);
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  const uLong packed_size = z.total_out;
  deflateEnd(&z);
  if (!done) return;
  Header hd{};
  std::memcpy(hd.magic, kMagic, 4);
  hd.w = static_cast<std::uint32_t>(s->w);
  hd.h = static_cast<std::uint32_t>(s->h);
  hd.format = s->format->format;
  hd.hash = hash;
  hd.packed = packed_size;
  hd.packed_crc = static_cast<std::uint32_t>(crc32(0, packed.data(), static_cast<uInt>(packed_size)));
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
  const std::uint64_t hash = fnv1a(svg);
  // Art made when the game was built, then art kept from an earlier run, each only for this very SVG.
  if (!ready_.empty())
    if (SDL_Surface* s = read(path_of(ready_, file, w, h), hash, w, h)) return s;
  if (folder_.empty()) return rasterise(svg, w, h);
  const std::string path = path_of(folder_, file, w, h);
  if (SDL_Surface* s = read(path, hash, w, h)) return s;
  // Kept in the order of colours the pictures are drawn in, so reading it back is one inflate.
  SDL_Surface* s = in_order(rasterise(svg, w, h), order_);
  // Only a picture of the size asked for is kept: it is the one the next start looks for.
  if (s != nullptr && s->w == w && s->h == h) write(path, hash, s);
  return s;
}

bool ArtCache::holds(const std::string& file, int w, int h) const {
  return (!ready_.empty() && ::access(path_of(ready_, file, w, h).c_str(), R_OK) == 0) ||
         (keeps() && ::access(path_of(folder_, file, w, h).c_str(), R_OK) == 0);
}

bool ArtCache::prepare(const std::string& file, const std::string& svg, int w, int h, double ms) {
  if (!keeps()) return false;
  if (holds(file, w, h)) return true;
  const std::string path = path_of(folder_, file, w, h);
  const Uint64 began = SDL_GetPerformanceCounter();
  double units_w = 0, units_h = 0;
  auto it = bands_.find(path);
  if (!manifests::svg_declared_size(svg, units_w, units_h)) {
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
  std::string xdg = platform::posix::xdg_folder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), ".cache",
                                                "shadowroll/art");
  if (!xdg.empty()) return xdg;
  char* pref = SDL_GetPrefPath("shadowroll", "shadowroll");
  if (pref == nullptr) return {};
  std::string folder = std::string(pref) + "art-cache";
  SDL_free(pref);
  return folder;
}

}  // namespace platform::sdl
