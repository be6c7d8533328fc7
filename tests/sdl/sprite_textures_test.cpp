// The canvas's textures: a budget that is a share of the whole art set at the surface's size, the largest
// pictures freed soon after they leave the screen, the others only when the budget is full, and copies made
// for a size a sprite is drawn at steadily.
#include "platform/sdl/sprite_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "manifests/art_manifest.h"
#include "platform/headless/headless_platform.h"
#include "support/scratch_folder.h"

namespace {

using platform::sdl::SpriteTextures;

class SpriteTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(art.load(std::string(SHADOWROLL_ASSET_DIR) + "/art", &log));
    surface = SDL_CreateRGBSurfaceWithFormat(0, 216, 468, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // A fifth of a phone's pixels per unit, so the art is made quickly.
    textures = std::make_unique<SpriteTextures>(renderer, art, SHADOWROLL_ASSET_DIR, cache, 0.27, 0.31,
                                                216LL * 468, true, true, &log);
  }
  void TearDown() override {
    textures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  long long bytes_of(const char* name) {
    int w = 0, h = 0;
    textures->size_of(art.index_of(name), w, h);
    return static_cast<long long>(w) * h * 4 * static_cast<long long>(art.find(name)->frames.size());
  }
  // Frames in which only the named sprites are drawn.
  void frames(int n, std::initializer_list<const char*> drawn) {
    for (int i = 0; i < n; ++i) {
      textures->begin_frame();
      for (const char* d : drawn) ASSERT_NE(textures->picture(art.index_of(d), 0), nullptr) << d;
    }
  }
  platform::headless::CapturingLog log;
  manifests::ArtManifest art;
  platform::sdl::ArtCache cache{""};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SpriteTextures> textures;
};

TEST_F(SpriteTexturesTest, TheBudgetIsAShareOfTheWholeArtSetAtThisSize) {
  EXPECT_GT(textures->art_set_bytes(), 0);
  EXPECT_EQ(textures->budget(), static_cast<long long>(static_cast<double>(textures->art_set_bytes()) *
                                                       SpriteTextures::kBudgetShare));
  // The same art on a surface twice as wide and high needs four times the bytes.
  SpriteTextures larger(renderer, art, SHADOWROLL_ASSET_DIR, cache, 0.54, 0.62, 432LL * 936, true, true,
                        &log);
  EXPECT_NEAR(static_cast<double>(larger.art_set_bytes()) / static_cast<double>(textures->art_set_bytes()),
              4.0, 0.1);
}

TEST_F(SpriteTexturesTest, ABackgroundOffTheScreenGoesSoonAndSmallPicturesStay) {
  frames(5, {"spr_bg_1", "spr_ui_coin"});
  const long long both = textures->bytes();
  ASSERT_EQ(both, bytes_of("spr_bg_1") + bytes_of("spr_ui_coin"));
  // Still on the screen a moment ago: kept for a while, so a quick return costs nothing.
  frames(SpriteTextures::kLargeIdleFrames / 2, {"spr_ui_coin"});
  EXPECT_EQ(textures->bytes(), both);
  frames(SpriteTextures::kLargeIdleFrames, {"spr_ui_coin"});
  EXPECT_EQ(textures->bytes(), bytes_of("spr_ui_coin"));
  // Undrawn small pictures are kept however long they wait.
  frames(SpriteTextures::kLargeIdleFrames * 3, {"spr_ui_gem"});
  EXPECT_EQ(textures->bytes(), bytes_of("spr_ui_coin") + bytes_of("spr_ui_gem"));
}

TEST_F(SpriteTexturesTest, AFullBudgetFreesTheLeastRecentlyDrawnButNeverWhatThisFrameDraws) {
  textures->set_budget(bytes_of("spr_ui_pool_box") + bytes_of("spr_ui_pool_flash") + 16);
  frames(1, {"spr_ui_pool_box"});
  frames(1, {"spr_ui_pool_flash"});
  frames(1, {"spr_ui_pool_locked"});  // over the budget: the pool box, drawn longest ago, goes
  EXPECT_EQ(textures->bytes(), bytes_of("spr_ui_pool_flash") + bytes_of("spr_ui_pool_locked"));
  // One frame that needs more than the budget keeps all it draws.
  frames(1, {"spr_ui_pool_box", "spr_ui_pool_flash", "spr_ui_pool_locked"});
  EXPECT_EQ(textures->bytes(),
            bytes_of("spr_ui_pool_box") + bytes_of("spr_ui_pool_flash") + bytes_of("spr_ui_pool_locked"));
}

TEST_F(SpriteTexturesTest, ACopyIsMadeForASizeDrawnSteadilyAndGoesWhenNoLongerDrawn) {
  const int coin = art.index_of("spr_ui_coin");
  const SDL_Color white{255, 255, 255, 255};
  int copies = 0;
  for (int i = 0; i < SpriteTextures::kSteadyFrames + 2; ++i) {
    textures->begin_frame();
    textures->picture(coin, 0);
    if (const platform::sdl::Picture* p = textures->steady(coin, 0, 20, 20, 200, white)) {
      ++copies;
      EXPECT_EQ(p->w, 20);
      EXPECT_EQ(p->h, 20);
      EXPECT_LE(p->pixels[10 * 20 + 10] >> 24, 200u);  // the opacity is in its pixels
    }
  }
  EXPECT_EQ(copies, 3);  // from the frame the streak reached its length
  EXPECT_EQ(textures->bytes(), bytes_of("spr_ui_coin") + 20 * 20 * 4);
  // A size that changes every frame never gets one.
  for (int i = 0; i < SpriteTextures::kSteadyFrames * 2; ++i) {
    textures->begin_frame();
    textures->picture(coin, 0);
    EXPECT_EQ(textures->steady(coin, 0, 30 + i % 2, 30, 255, white), nullptr);
  }
  frames(SpriteTextures::kLargeIdleFrames + 30, {"spr_ui_coin"});
  EXPECT_EQ(textures->bytes(), bytes_of("spr_ui_coin"));
}

// Art whose pixel size rounds out of its proportions (a 100 x 10 bar at 1.54 pixels a unit is asked for at
// 154 x 15, and the SVG loader, keeping proportions, makes 150 x 15): the picture is the size the canvas
// draws it at, every row of it the art's own pixels, none read from past the end of what was rasterised.
TEST_F(SpriteTexturesTest, APictureRasterisedShortIsStillWholeAtTheSizeAsked) {
  const testing_support::ScratchFolder scratch("shadowroll-short-art-test");
  const std::filesystem::path root = scratch.path;
  std::filesystem::create_directories(root / "art" / "bars");
  std::ofstream(root / "art" / "bars" / "manifest.json")
      << R"({"group": "bars", "space": "screen", "sprites": [)"
      << R"({"name": "spr_bar", "frames": ["bar.svg"], "origin": [0, 0], "size": [100, 10]}]})";
  std::ofstream(root / "art" / "bars" / "bar.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="10" viewBox="0 0 100 10">)"
      << R"(<rect width="100" height="10" fill="#f00"/></svg>)";
  manifests::ArtManifest bars;
  ASSERT_TRUE(bars.load((root / "art").string(), &log));
  SpriteTextures short_art(renderer, bars, root.string(), cache, 1.54, 1.54, 216LL * 468, true, true, &log);
  const platform::sdl::Picture* p = short_art.picture(bars.index_of("spr_bar"), 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->w, 154);
  EXPECT_EQ(p->h, 15);
  ASSERT_EQ(p->pixels.size(), static_cast<size_t>(p->w) * static_cast<size_t>(p->h));
  int not_red = 0;
  for (const std::uint32_t px : p->pixels) not_red += px != 0xFFFF0000u ? 1 : 0;
  EXPECT_EQ(not_red, 0);
}

}  // namespace

// Within a load budget, a picture first drawn with no cached art is rasterised into the cache over the frames
// that draw it, shown once it is whole, and never given up on; art made ahead of need is cached and drawn
// from the cache without being rasterised again. Without art in the asset folder (still on its way) nothing
// is drawn, and it is drawn once it has arrived.
TEST(SpriteTexturesBudget, FirstUseFillsInOverFramesAndArtAheadIsCachedNotTextured) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  platform::headless::CapturingLog log;
  manifests::ArtManifest art;
  ASSERT_TRUE(art.load(std::string(SHADOWROLL_ASSET_DIR) + "/art", &log));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 216, 468, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const testing_support::ScratchFolder scratch("shadowroll-budget-test");
  const std::filesystem::path dir = std::filesystem::path(scratch.path) / "cache";
  {
    platform::sdl::ArtCache cache(dir.string());
    SpriteTextures textures(renderer, art, SHADOWROLL_ASSET_DIR, cache, 0.27, 0.31, 216LL * 468, true, true,
                            &log);
    textures.set_load_budget_ms(0.001);
    const int back = art.index_of("spr_title_back");
    ASSERT_GE(back, 0);
    int frames = 0;
    for (; frames < 1000; ++frames) {
      textures.begin_frame();
      if (textures.picture(back, 0) != nullptr) break;
    }
    EXPECT_GT(frames, 1) << "made in one frame, not over several";
    EXPECT_LT(frames, 1000) << "never shown";
    // Art ahead of need: the upgrade tab's, into the cache only.
    const long long bytes = textures.bytes();
    const std::vector<std::string> order = {"upgrade"};
    int calls = 1;
    while (textures.prepare_ahead(order, 0.5) && calls < 10000) ++calls;
    EXPECT_EQ(textures.bytes(), bytes) << "art made ahead must not take texture memory";
    for (const manifests::SpriteDef& def : art.all()) {
      if (def.group != "upgrade") continue;
      int w = 0, h = 0;
      textures.size_of(art.index_of(def.name), w, h);
      for (const std::string& file : def.frames) EXPECT_TRUE(cache.holds(file, w, h)) << file;
    }
  }
  // Art not in the asset folder yet: not drawn, looked for again, drawn once it is there.
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::create_directories(assets / "art" / "ui");
  platform::sdl::ArtCache none("");
  SpriteTextures later(renderer, art, assets.string(), none, 0.27, 0.31, 216LL * 468, true, true, &log);
  const int coin = art.index_of("spr_ui_coin");
  later.begin_frame();
  EXPECT_EQ(later.picture(coin, 0), nullptr);
  for (const std::string& file : art.all()[coin].frames)
    std::filesystem::copy_file(std::string(SHADOWROLL_ASSET_DIR) + "/art/" + file, assets / "art" / file);
  later.begin_frame();
  EXPECT_NE(later.picture(coin, 0), nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
