// Rasterised art kept between runs: the pixels of an SVG at one size, found again by the SVG's text and size,
// so a start does not pay for rasterising the same full-screen art every time.
#pragma once

#include <SDL.h>

#include <cstdint>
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

class ArtCache {
 public:
  // `folder` empty: nothing is kept.
  explicit ArtCache(std::string folder);
  // The art `file` (its SVG text `svg`) at w x h pixels: from the cache, or rasterised and then stored.
  // The caller frees the surface; nullptr when the SVG cannot be rasterised. A surface read from the cache
  // holds the cache's own buffer of pixels: it is good until the next load.
  SDL_Surface* load(const std::string& file, const std::string& svg, int w, int h);
  // Whether anything is kept at all.
  bool keeps() const { return !folder_.empty(); }
  // Whether a picture of `file` at w x h is kept (it is checked against the SVG when loaded).
  bool holds(const std::string& file, int w, int h) const;
  // Rasterises `file` at w x h ahead of need, a band of rows at a time for about `ms` milliseconds a call,
  // and keeps it, so that its load later is only a read; true once it is kept. A large picture takes many
  // calls: no call takes much longer than asked.
  bool prepare(const std::string& file, const std::string& svg, int w, int h, double ms);
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;
  ~ArtCache();

 private:
  std::string path_of(const std::string& file, int w, int h) const;
  SDL_Surface* read(const std::string& path, std::uint64_t hash, int w, int h) const;
  void write(const std::string& path, std::uint64_t hash, SDL_Surface* s) const;
  std::string folder_;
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
