// Screenshots written by our PNG encoder read back pixel for pixel, and cached art equals freshly rasterised
// art.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png_writer.h"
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
  ASSERT_TRUE(platform::WritePng(path, buf.data(), w, h, pitch));
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, w);
  EXPECT_EQ(back->h, h);
  EXPECT_EQ(pixels_of(back), want);
  SDL_FreeSurface(back);
  std::filesystem::remove(path);
  EXPECT_TRUE(platform::EncodePng(buf.data(), 0, h, pitch).empty());
  EXPECT_TRUE(platform::EncodePng(buf.data(), w, h, w * 2).empty());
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

}  // namespace
