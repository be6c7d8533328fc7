// The textures of the art set for one canvas: made from the SVGs (through the art cache) when first drawn,
// kept within a budget that is a fixed share of what the whole set needs at the drawing surface's size, the
// largest freed soon after they leave the screen; and for SDL's software renderer, the map of each picture's
// opaque parts and copies made at the sizes and opacities pictures are steadily drawn at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "manifests/art_manifest.h"
#include "pixels/opacity_map.h"
#include "platform/log.h"
#include "platform/sdl/art_cache.h"

namespace platform::sdl {

// One frame of a sprite at one size.
// Pixels between a picture and its silhouette where they share a texture.
inline constexpr int kPairGap = 2;

struct Picture {
  SDL_Texture* tex = nullptr;        // for SDL to draw (made when first needed while pixels are kept)
  SDL_Texture* white_tex = nullptr;  // its white silhouette, for sprites that flash
  bool paired = false;               // tex holds the picture and, kPairGap pixels right of it, the silhouette
  std::vector<std::uint32_t> pixels;  // ARGB, w a row, kept when the canvas draws straight into its frame
  int w = 0, h = 0;
  bool mapped = false;                     // parts was worked out (software renderer only)
  std::vector<pixels::PicturePart> parts;  // where it is opaque or translucent; empty when nothing shows
};

class SpriteTextures {
 public:
  // The share of the whole art set's texture bytes the budget allows: room for the busiest screen (a gold
  // rush over the fight, about an eighth of the set) and some of the screens before it.
  static constexpr double kBudgetShare = 0.15;
  // Frames after which a picture off the screen is freed when it is one of the largest, and a steady-size
  // copy that is no longer drawn.
  static constexpr int kLargeIdleFrames = 120;
  // Frames a sprite must be drawn at one size and opacity before a copy is made at them.
  static constexpr int kSteadyFrames = 30;

  // `world_px`, `screen_px`: pixels per unit of the world and of the screen layer; `surface_px`: the pixels
  // of the drawing surface.
  // With `keep_pixels` (a software frame drawn into straight) pictures keep their pixels instead of SDL
  // textures.
  SpriteTextures(SDL_Renderer* r, const manifests::ArtManifest& art, std::string asset_dir, ArtCache& cache,
                 double world_px, double screen_px, long long surface_px, bool software, bool keep_pixels,
                 DebugLog* log);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // A new frame: what has been off the screen too long goes.
  void begin_frame();
  // Frame `frame` (wrapped to the sprite's count) of a sprite, made on first use; nullptr when the sprite has
  // no such picture.
  const Picture* picture(int sprite, int frame);
  // For the software renderer: the frame made at w x h with the opacity `alpha` and the tint in its pixels,
  // once the sprite has been drawn so for kSteadyFrames frames in a row; nullptr until then.
  const Picture* steady(int sprite, int frame, int w, int h, Uint8 alpha, SDL_Color tint);
  // The size of the sprite's own pictures in pixels.
  void size_of(int sprite, int& w, int& h) const;
  void preload(const std::vector<std::string>& groups);
  // Pictures first drawn in a frame are made within this many milliseconds of that frame (0: no limit): once
  // the frame has spent it, picture() answers nullptr for the rest, which are made in the frames after, so a
  // screen opened for the first time fills in over a few frames instead of stopping the game.
  void set_load_budget_ms(double ms) { load_budget_ms_ = ms; }
  // The sprites of these groups are never left for a later frame: when first drawn they are made at once,
  // whatever the load budget (the screens right after the title must show whole).
  void set_whole_groups(const std::vector<std::string>& groups);
  // Pictures asked for since the last begin_frame that were left for a later frame.
  int deferred_this_frame() const { return deferred_; }
  // Work ahead of need, for idle time: the textures of the sprites of `groups` not made yet are made (their
  // art rasterised into the cache a band at a time first where it is not there) until `ms` milliseconds
  // have passed. False once all of them are made.
  bool load_ahead(const std::vector<std::string>& groups, double ms);
  // Work ahead of need, for idle time: the art of the next sprites of `order` (group names, most wanted
  // first) is rasterised into the art cache, a band at a time, until `ms` milliseconds have passed, so that
  // its first use is only a read (no texture is made: what a screen draws is made when it is drawn). False
  // once every sprite of the order is in the cache, or when nothing is kept.
  bool prepare_ahead(const std::vector<std::string>& order, double ms);

  // Pixels of pictures freed since the last call are kept until then: a frame drawn band by band at its end
  // may still be waiting to draw from them.
  void forget_freed() { freed_.clear(); }

  long long bytes() const { return bytes_; }
  long long budget() const { return budget_; }
  void set_budget(long long b) { budget_ = b; }
  // What every picture of the art set takes at this surface's size.
  long long art_set_bytes() const { return art_set_bytes_; }

 private:
  // How a sprite is drawn: its size in pixels, its opacity and its tint.
  struct Look {
    int w = 0, h = 0;
    Uint8 alpha = 255;
    SDL_Color tint{255, 255, 255, 255};
    bool operator==(const Look& o) const {
      return w == o.w && h == o.h && alpha == o.alpha && tint.r == o.tint.r && tint.g == o.tint.g &&
             tint.b == o.tint.b;
    }
  };
  struct Sized {
    Look look;
    std::vector<Picture> frames;
    long long last_used = 0;
  };
  struct Ask {
    Look look;
    int streak = 0;
    long long last = -1;
  };
  struct Sprite {
    bool loaded = false;
    bool whole = false;  // never left for a later frame
    int px_w = 0, px_h = 0;
    std::vector<Picture> frames;
    std::vector<Sized> sized;
    Ask asks[4];
    long long last_used = 0;
  };

  void load(int sprite);
  // Rasterises the sprite's art missing from the cache into it, a band at a time, for at most `ms`
  // milliseconds (at least one band); true once all of it is there.
  bool cache_art(int sprite, double ms);
  // Whether every frame of the sprite's art is in the asset folder (on the web, later art arrives while the
  // game runs).
  bool art_present(int sprite) const;
  Picture make(const std::string& file, const Look& look, bool with_white);
  void free_picture(Picture& p);
  void release(Sprite& s);
  void release_sized(Sprite& s, size_t i);
  void keep_within_budget(int loading);
  bool large(const Sprite& s) const;

  SDL_Renderer* r_;
  const manifests::ArtManifest& art_;
  std::string asset_dir_;
  ArtCache& cache_;
  bool software_, keep_pixels_;
  DebugLog* log_;
  std::vector<Sprite> sprites_;
  std::vector<std::vector<std::uint32_t>> freed_;
  long long frame_ = 1;
  long long surface_px_;
  long long bytes_ = 0, budget_ = 0, art_set_bytes_ = 0;
  double load_budget_ms_ = 0, loaded_ms_ = 0;
  int deferred_ = 0;
  // Where prepare_ahead goes on: the group of the order, then the sprite within it.
  size_t ahead_group_ = 0, ahead_sprite_ = 0;
  bool ahead_missing_ = false;  // some art of the order had not arrived
};

}  // namespace platform::sdl
