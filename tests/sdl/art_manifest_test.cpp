// The shipped art: every sprite the manifest names rasterises as the game loads it, and uses only what it can
// draw.
#include "manifests/art_manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kArt = SHADOWROLL_ASSET_DIR "/art";

struct CollectLog : platform::DebugLog {
  std::string text;
  void line(std::string_view l) override { text.append(l).append("\n"); }
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool has_visible_pixel(SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool found = false;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h && !found; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w && !found; ++x) found = (row[x] >> 24) != 0;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return found;
}

class ShippedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
};

TEST_F(ShippedArt, ManifestIsWhole) {
  // Bad JSON, missing or wrongly sized frames and names used twice all fail the load.
  CollectLog log;
  manifests::ArtManifest m;
  EXPECT_TRUE(m.load(kArt, &log)) << log.text;
}

TEST_F(ShippedArt, EveryFrameRasterisesAtItsSize) {
  manifests::ArtManifest m;
  m.load(kArt, nullptr);
  for (const manifests::SpriteDef& s : m.all()) {
    const int w = static_cast<int>(std::lround(s.w)), h = static_cast<int>(std::lround(s.h));
    for (const std::string& f : s.frames) {
      SDL_RWops* rw = SDL_RWFromFile((kArt + "/" + f).c_str(), "rb");
      ASSERT_NE(rw, nullptr) << f;
      SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);  // the loader leaves the stream open
      ASSERT_NE(img, nullptr) << s.name << " " << f << ": " << IMG_GetError();
      // Every frame of an animation comes out at the sprite's one size.
      EXPECT_EQ(img->w, w) << s.name << " " << f;
      EXPECT_EQ(img->h, h) << s.name << " " << f;
      EXPECT_TRUE(has_visible_pixel(img)) << s.name << " " << f << " is blank";
      SDL_FreeSurface(img);
    }
  }
}

// The rasteriser skips what it does not know without a word, so a sprite using it would quietly lose parts.
TEST_F(ShippedArt, FramesUseOnlyWhatTheRasteriserDraws) {
  manifests::ArtManifest m;
  m.load(kArt, nullptr);
  const std::regex unsupported(
      R"(<(text|use|symbol|clipPath|mask|filter|pattern|image|style|foreignObject)[\s>/])");
  const std::regex gradient(R"(<(linearGradient|radialGradient)\b([^>]*)>)");
  const std::regex id(R"(\bid\s*=\s*["']([^"']+)["'])");
  const std::regex reference(R"(url\(#([^)]+)\))");
  for (const manifests::SpriteDef& s : m.all()) {
    for (const std::string& f : s.frames) {
      const std::string svg = read_text(kArt + "/" + f);
      std::smatch hit;
      EXPECT_FALSE(std::regex_search(svg, hit, unsupported)) << f << " uses <" << hit[1] << ">";
      std::set<std::string> gradients;
      for (std::sregex_iterator it(svg.begin(), svg.end(), gradient), end; it != end; ++it) {
        const std::string attrs = (*it)[2];
        EXPECT_NE(attrs.find("userSpaceOnUse"), std::string::npos)
            << f << ": a gradient in bounding-box units";
        std::smatch name;
        if (std::regex_search(attrs, name, id)) {
          EXPECT_TRUE(gradients.insert(name[1]).second) << f << ": gradient id " << name[1] << " twice";
        }
      }
      for (std::sregex_iterator it(svg.begin(), svg.end(), reference), end; it != end; ++it)
        EXPECT_TRUE(gradients.count((*it)[1])) << f << ": url(#" << (*it)[1] << ") names no gradient";
    }
  }
}

}  // namespace
