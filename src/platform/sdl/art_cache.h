// Rasterised art kept between runs: the pixels of an SVG at one size, found again by the SVG's text and size,
// so a start does not pay for rasterising the same full-screen art every time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::sdl {

// A buffer of pixels that grows and is never cleared: what is written into it is all it holds. On Linux it is
// a mapping of its own in large pages, so filling a full-screen picture takes a handful of page faults
// rather than thousands.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  // Room for at least n pixels (what it held is lost when it grows); nullptr when there is no memory.
  Uint32* reserve(size_t n);

 private:
  void release();
  Uint32* data_ = nullptr;
  size_t capacity_ = 0;  // pixels
  void* mapping_ = nullptr;
  size_t mapped_bytes_ = 0;
};

// How hard the pixels of a kept picture are packed: a start's own writes pack fast; art made when the game is
// built, to ship with it, packs small (reading either back costs the same).
enum class Packing { Fast, Small };

class ArtCache {
 public:
  // `folder` empty: nothing is kept. `ready` (empty: none) is a folder of pictures made when the game was
  // built, in the cache's own format: read like the cache (and checked alike) before anything is
  // rasterised, and never written.
  explicit ArtCache(std::string folder, std::string ready = {}, Packing packing = Packing::Fast);
  // The art `file` (its SVG text `svg`) at w x h pixels: from the cache, or rasterised and then stored.
  // The caller frees the surface; nullptr when the SVG cannot be rasterised. A surface read from the cache
  // holds the cache's own buffer of pixels: it is good until the next load. Its pixels are ARGB8888 or
  // ABGR8888 (see keep_in).
  SDL_Surface* load(const std::string& file, const std::string& svg, int w, int h);
  // The order of colours pictures are kept in, SDL_PIXELFORMAT_ARGB8888 (the default) or ABGR8888: the one
  // they are drawn in, so that a picture read back is drawn from as it is. A load may still answer the
  // other (art kept by an earlier run, made in bands, or ready art made for another renderer).
  void keep_in(Uint32 order) { order_ = order; }
  // The kept (or ready) picture of `file` at w x h, checked as load checks it, handed over a band of rows at
  // a time as it is unpacked: `rows` calls take(pixels, first row, rows), the pixels `w` a row in the order
  // of colours `order` says, so a texture is filled without the whole picture ever being held in memory.
  // False (take never called) when nothing kept is good for this SVG; once take has been called it is true,
  // but should the rest not unpack, `whole` comes back false and what was taken must be dropped.
  using TakeRows = std::function<void(const Uint32* pixels, int first_row, int rows)>;
  bool read_in_bands(const std::string& file, const std::string& svg, int w, int h, Uint32& order,
                     const TakeRows& take, bool& whole);
  // Whether anything is kept at all.
  bool keeps() const { return !folder_.empty(); }
  // Whether a picture of `file` at w x h is kept, or ready (it is checked against the SVG when loaded).
  bool holds(const std::string& file, int w, int h) const;
  // Rasterises `file` at w x h ahead of need, a band of rows at a time for about `ms` milliseconds a call,
  // and keeps it, so that its load later is only a read; true once it is kept. A large picture takes many
  // calls: no call takes much longer than asked.
  bool prepare(const std::string& file, const std::string& svg, int w, int h, double ms);
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;
  ~ArtCache();

 private:
  std::string path_of(const std::string& folder, const std::string& file, int w, int h) const;
  SDL_Surface* read(const std::string& path, std::uint64_t hash, int w, int h) const;
  // The kept file at `path` opened and checked (its header against the SVG's hash and the size, its packed
  // bytes read into packed_ and checked against their checksum); false when it is not good.
  bool read_packed(const std::string& path, std::uint64_t hash, int w, int h, Uint32& order) const;
  void write(const std::string& path, std::uint64_t hash, SDL_Surface* s) const;
  std::string folder_;
  std::string ready_;
  Packing packing_;
  Uint32 order_ = SDL_PIXELFORMAT_ARGB8888;
  mutable std::vector<unsigned char> packed_;  // the file's packed pixels, kept from read to read
  mutable PixelBuffer pixels_;                 // the pixels of the last picture read
  // Pictures being rasterised band by band, by their cache file.
  struct Band {
    std::uint64_t hash = 0;
    SDL_Surface* surface = nullptr;
    int row = 0;
    double ms_per_row = 0;
  };
  std::map<std::string, Band> bands_;
};

// The folder of the cache beside the game's save area, or empty when there is none.
std::string DefaultArtCacheFolder();

}  // namespace platform::sdl
