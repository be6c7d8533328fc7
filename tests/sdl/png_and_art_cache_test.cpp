// Screenshots written by our PNG encoder read back pixel for pixel, and cached art equals freshly rasterised
// art.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pixels/png_writer.h"
#include "platform/sdl/art_cache.h"

namespace {

std::vector<std::uint32_t> pixels_of(SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    out.insert(out.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return out;
}

TEST(PngWriter, ReadsBackExactlyWithPaddedRowsAndTranslucentPixels) {
  const int w = 37, h = 5, pitch = 40 * 4;  // rows longer than the picture, as surfaces may have
  std::vector<std::uint32_t> buf(40 * h, 0xDEADBEEFu);
  std::vector<std::uint32_t> want;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = (static_cast<std::uint32_t>(x * 7 + y) & 0xFF) << 24 | (x * 13u & 0xFF) << 16 |
                              (y * 50u & 0xFF) << 8 | ((x ^ y) * 9u & 0xFF);
      buf[static_cast<size_t>(y * 40 + x)] = p;
      want.push_back(p);
    }
  const std::string path = (std::filesystem::temp_directory_path() / "shadowroll-png-test.png").string();
  ASSERT_TRUE(pixels::WritePng(path, buf.data(), w, h, pitch));
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, w);
  EXPECT_EQ(back->h, h);
  EXPECT_EQ(pixels_of(back), want);
  SDL_FreeSurface(back);
  std::filesystem::remove(path);
  EXPECT_TRUE(pixels::EncodePng(buf.data(), 0, h, pitch).empty());
  EXPECT_TRUE(pixels::EncodePng(buf.data(), w, h, w * 2).empty());
}

TEST(ArtCache, ASecondLoadComesFromTheCacheWithTheSamePixelsAndAChangedSvgIsRasterisedAgain) {
  const std::string dir = (std::filesystem::temp_directory_path() / "shadowroll-art-cache-test").string();
  std::filesystem::remove_all(dir);
  const std::string red =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="4" fill="#f00"/></svg>)";
  std::string blue = red;
  blue.replace(blue.find("#f00"), 4, "#00f");

  platform::sdl::ArtCache none("");
  SDL_Surface* fresh = none.load("ui/dot.svg", red, 20, 20);
  ASSERT_NE(fresh, nullptr);
  platform::sdl::ArtCache cache(dir);
  SDL_Surface* first = cache.load("ui/dot.svg", red, 20, 20);
  SDL_Surface* second = cache.load("ui/dot.svg", red, 20, 20);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(pixels_of(first), pixels_of(fresh));
  EXPECT_EQ(pixels_of(second), pixels_of(fresh));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  // A kept file damaged on the disk is not read: the art is rasterised again.
  {
    const std::string kept = std::filesystem::directory_iterator(dir)->path().string();
    std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    f.seekp(size - 3);
    f.put('\x5A');
  }
  SDL_Surface* mended = cache.load("ui/dot.svg", red, 20, 20);
  ASSERT_NE(mended, nullptr);
  EXPECT_EQ(pixels_of(mended), pixels_of(fresh));
  SDL_FreeSurface(mended);

  SDL_Surface* changed = cache.load("ui/dot.svg", blue, 20, 20);  // same name and size, new art
  SDL_Surface* fresh_blue = none.load("ui/dot.svg", blue, 20, 20);
  EXPECT_EQ(pixels_of(changed), pixels_of(fresh_blue));
  EXPECT_NE(pixels_of(changed), pixels_of(fresh));
  for (SDL_Surface* s : {fresh, first, second, changed, fresh_blue}) SDL_FreeSurface(s);
  std::filesystem::remove_all(dir);
}

// The SVG loader keeps the art's proportions inside the size asked for, so it can come back short by a few
// pixels (rounding) or by many (art of other proportions). Every picture is the size asked for, fresh and
// from the cache, and the second load reads the kept file instead of writing it again.
TEST(ArtCache, EveryPictureComesBackAtTheSizeAskedForAndIsKeptOnce) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / "shadowroll-art-cache-size-test").string();
  const std::string bar =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="10" viewBox="0 0 100 10">)"
      R"(<rect width="100" height="10" fill="#f00"/></svg>)";
  struct Ask {
    int w, h;
  };
  for (const Ask ask : {Ask{154, 15}, Ask{685, 62}, Ask{100, 17}, Ask{200, 20}}) {
    std::filesystem::remove_all(dir);
    platform::sdl::ArtCache none("");
    platform::sdl::ArtCache cache(dir);
    SDL_Surface* fresh = none.load("ui/bar.svg", bar, ask.w, ask.h);
    SDL_Surface* first = cache.load("ui/bar.svg", bar, ask.w, ask.h);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    const std::string kept = std::filesystem::directory_iterator(dir)->path().string();
    struct stat before {};
    ASSERT_EQ(::stat(kept.c_str(), &before), 0);
    SDL_Surface* second = cache.load("ui/bar.svg", bar, ask.w, ask.h);
    struct stat after {};
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    for (SDL_Surface* s : {fresh, first, second}) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->w, ask.w) << ask.w << "x" << ask.h;
      EXPECT_EQ(s->h, ask.h) << ask.w << "x" << ask.h;
    }
    EXPECT_EQ(pixels_of(second), pixels_of(fresh)) << ask.w << "x" << ask.h;
    EXPECT_EQ(after.st_ino, before.st_ino) << "written again on the second load, " << ask.w << "x" << ask.h;
    for (SDL_Surface* s : {fresh, first, second}) SDL_FreeSurface(s);
  }
  std::filesystem::remove_all(dir);
}

// Art made ahead of need, a band of rows at a time, is the art rasterised whole: the game's largest picture
// and a small drawing of slanted edges, soft gradients and a shape crossing every band, at sizes the
// pictures fill exactly (so the cache reads them back).
TEST(ArtCache, APictureMadeBandByBandIsThePictureRasterisedWhole) {
  const std::string dir = (std::filesystem::temp_directory_path() / "shadowroll-art-band-test").string();
  std::ifstream in(std::string(SHADOWROLL_SOURCE_DIR) + "/assets/art/title/title_back.svg");
  std::stringstream title;
  title << in.rdbuf();
  const std::string drawing =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="90" viewBox="0 0 40 90">)svg"
      R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f80"/>)svg"
      R"svg(<stop offset="1" stop-color="#08f" stop-opacity="0.3"/></linearGradient></defs>)svg"
      R"svg(<rect x="2" y="3" width="36" height="84" fill="url(#g)"/>)svg"
      R"svg(<path d="M1 1 L39 70 L5 89 Z" fill="#fff" fill-opacity="0.6"/><circle cx="20" cy="45" r="17" )svg"
      R"svg(fill="none" stroke="#0a0" stroke-width="3"/></svg>)svg";
  struct Case {
    std::string svg;
    int w, h;
  };
  const Case cases[] = {{title.str(), 600, 752}, {drawing, 120, 270}, {drawing, 100, 225}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    platform::sdl::ArtCache none("");
    SDL_Surface* whole = none.load("title/back.svg", c.svg, c.w, c.h);
    ASSERT_NE(whole, nullptr);
    platform::sdl::ArtCache cache(dir);
    int calls = 1;
    while (!cache.prepare("title/back.svg", c.svg, c.w, c.h, 0.001)) ++calls;
    EXPECT_GT(calls, 2) << c.w << "x" << c.h << " was not made in bands";
    EXPECT_TRUE(cache.holds("title/back.svg", c.w, c.h));
    SDL_Surface* banded = cache.load("title/back.svg", c.svg, c.w, c.h);
    ASSERT_NE(banded, nullptr);
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    const std::vector<std::uint32_t> a = pixels_of(whole), b = pixels_of(banded);
    // Compared as drawn, each colour weighed by its opacity (the rasteriser gives see-through pixels the
    // colour of their neighbours, which nobody sees). The rasteriser steps along each edge in fixed point,
    // so a long edge drifts by a fraction of a pixel over the whole picture and by less in a band: a pixel
    // must lie within what the whole picture has around it, one pixel either way, give or take a few levels
    // where the drift is longer than that.
    const auto drawn = [](std::uint32_t p, int shift) {
      const int alpha = static_cast<int>(p >> 24);
      const int v = static_cast<int>(p >> shift & 0xFF);
      return shift == 24 ? v : v * alpha / 255;
    };
    const int w = whole->w, h = whole->h;
    int worst = 0, worst_x = 0, worst_y = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int shift = 0; shift < 32; shift += 8) {
          int low = 255, high = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
              const int v = drawn(a[static_cast<size_t>(ny * w + nx)], shift);
              low = std::min(low, v);
              high = std::max(high, v);
            }
          const int v = drawn(b[static_cast<size_t>(y * w + x)], shift);
          const int off = v < low ? low - v : (v > high ? v - high : 0);
          if (off > worst) {
            worst = off;
            worst_x = x;
            worst_y = y;
          }
        }
    EXPECT_LE(worst, 16) << c.w << "x" << c.h << " differs by " << worst << " at row " << worst_y
                         << ", column " << worst_x;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
  }
  std::filesystem::remove_all(dir);
}

// Art made when the game is built is read like the cache, before anything is rasterised, and only for the
// very SVG and size it was made from: a damaged, foreign or outdated file there is never drawn from (the art
// is rasterised and cached as on a first start), and nothing is ever written into that folder.
TEST(ArtCache, ReadyArtIsReadOnlyWhenItIsTheSameSvgAtTheSameSizeAndIsNeverWritten) {
  const auto root = std::filesystem::temp_directory_path() / "shadowroll-ready-art-test";
  const std::string ready = (root / "ready").string(), cached = (root / "cache").string();
  const std::string red =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="4" fill="#f00"/></svg>)";
  std::string blue = red;
  blue.replace(blue.find("#f00"), 4, "#00f");
  const auto file_count = [](const std::string& dir) {
    return std::filesystem::exists(dir) ? std::distance(std::filesystem::directory_iterator(dir), {}) : 0;
  };
  // Bytes written over the file's own, `at` bytes from its start (from its end when negative).
  const auto overwrite = [](const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at, at < 0 ? std::ios::end : std::ios::beg);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  // How the ready file is spoilt before a start reads it.
  struct Case {
    const char* what;
    std::function<void(const std::string& kept)> spoil;
    std::string svg;  // the art the start asks for
    int size;
  };
  const Case cases[] = {
      {"whole", [](const std::string&) {}, red, 20},
      {"damaged pixels", [&](const std::string& kept) { overwrite(kept, -3, "\x5A"); }, red, 20},
      {"foreign file", [&](const std::string& kept) { overwrite(kept, 0, "not a picture at all"); }, red, 20},
      {"cut short", [](const std::string& kept) { std::filesystem::resize_file(kept, 40); }, red, 20},
      {"other art", [](const std::string&) {}, blue, 20},
  };
  platform::sdl::ArtCache none("");
  for (const Case& c : cases) {
    std::filesystem::remove_all(root);
    {
      platform::sdl::ArtCache maker(ready, "", platform::sdl::Packing::Small);
      SDL_FreeSurface(maker.load("ui/dot.svg", red, 20, 20));
    }
    ASSERT_EQ(file_count(ready), 1);
    const std::string kept = std::filesystem::directory_iterator(ready)->path().string();
    c.spoil(kept);
    std::ifstream before_in(kept, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(before_in)), {});

    platform::sdl::ArtCache cache(cached, ready);
    EXPECT_TRUE(cache.holds("ui/dot.svg", c.size, c.size)) << c.what;
    SDL_Surface* fresh = none.load("ui/dot.svg", c.svg, c.size, c.size);
    SDL_Surface* got = cache.load("ui/dot.svg", c.svg, c.size, c.size);
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_EQ(pixels_of(got), pixels_of(fresh)) << c.what;
    const bool trusted = std::string(c.what) == "whole";
    EXPECT_EQ(file_count(cached), trusted ? 0 : 1)
        << c.what << (trusted ? ": rasterised though ready" : ": drawn from");
    std::ifstream after_in(kept, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after_in)), {}), before) << c.what << ": written";
    EXPECT_EQ(file_count(ready), 1) << c.what;
    SDL_FreeSurface(got);
    SDL_FreeSurface(fresh);
  }
  std::filesystem::remove_all(root);
}

// Pictures are kept in the order of colours their canvas draws in (a software frame's or a GPU's); one kept
// in either order reads back as the same picture, whichever order the reader keeps.
TEST(ArtCache, APictureKeptInEitherOrderOfColoursReadsBackTheSame) {
  const std::string dir = (std::filesystem::temp_directory_path() / "shadowroll-art-order-test").string();
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="5" fill="#f80"/>)"
      R"(<circle cx="5" cy="6" r="4" fill="#08f" fill-opacity="0.5"/></svg>)";
  platform::sdl::ArtCache none("");
  SDL_Surface* fresh = none.load("ui/two.svg", svg, 30, 30);
  ASSERT_NE(fresh, nullptr);
  const Uint32 orders[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};
  for (const Uint32 written : orders)
    for (const Uint32 read : orders) {
      std::filesystem::remove_all(dir);
      {
        platform::sdl::ArtCache writer(dir);
        writer.keep_in(written);
        SDL_FreeSurface(writer.load("ui/two.svg", svg, 30, 30));
      }
      platform::sdl::ArtCache reader(dir);
      reader.keep_in(read);
      SDL_Surface* back = reader.load("ui/two.svg", svg, 30, 30);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->format->format, written) << "not the kept file's own pixels";
      EXPECT_EQ(pixels_of(back), pixels_of(fresh))
          << SDL_GetPixelFormatName(written) << " read by " << SDL_GetPixelFormatName(read);
      SDL_FreeSurface(back);
    }
  SDL_FreeSurface(fresh);
  std::filesystem::remove_all(dir);
}

}  // namespace
