// Making, keeping and freeing the art set's textures.
#include "platform/sdl/sprite_textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace platform::sdl {

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Backgrounds are always drawn at 0.78 of their size, so they are rasterised at that size.
double draw_scale_of(const manifests::SpriteDef& def) {
  return def.group == "backgrounds" ? 0.78 : 1.0;
}

bool has_white(const manifests::SpriteDef& def) {
  return def.flash || def.name == "spr_ui_hp_fill";
}

// Red and blue swapped in every pixel of a 32-bit surface: ABGR8888 to ARGB8888.
void swap_red_blue(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      row[x] = (row[x] & 0xFF00FF00u) | (row[x] & 0xFFu) << 16 | (row[x] >> 16 & 0xFFu);
  }
  SDL_UnlockSurface(s);
}

// The opacity and the tint multiplied into the pixels, as SDL's modulation would at drawing time.
void bake(SDL_Surface* argb, Uint8 alpha, SDL_Color tint) {
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = (p >> 24) * alpha / 255, r = (p >> 16 & 0xFF) * tint.r / 255,
                   g = (p >> 8 & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
}

long long bytes_of(const Picture& p) {
  const long long one = static_cast<long long>(p.w) * p.h * 4;
  // A picture paired with its silhouette holds both in its one texture.
  return (p.pixels.empty() ? 0 : one) + (p.tex != nullptr ? one : 0) + (p.white_tex != nullptr ? one : 0);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* r, const manifests::ArtManifest& art, std::string asset_dir,
                               ArtCache& cache, double world_px, double screen_px, long long surface_px,
                               bool software, bool keep_pixels, DebugLog* log)
    : r_(r),
      art_(art),
      asset_dir_(std::move(asset_dir)),
      cache_(cache),
      software_(software),
      keep_pixels_(keep_pixels),
      log_(log),
      surface_px_(surface_px) {
  sprites_.resize(art_.all().size());
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const manifests::SpriteDef& def = art_.all()[i];
    const double k = (def.world ? world_px : screen_px) * draw_scale_of(def);
    Sprite& s = sprites_[i];
    s.px_w = std::max(1, static_cast<int>(std::lround(def.w * k)));
    s.px_h = std::max(1, static_cast<int>(std::lround(def.h * k)));
    art_set_bytes_ += static_cast<long long>(s.px_w) * s.px_h * 4 *
                      static_cast<long long>(def.frames.size()) * (has_white(def) ? 2 : 1);
  }
  budget_ = static_cast<long long>(static_cast<double>(art_set_bytes_) * kBudgetShare);
}

SpriteTextures::~SpriteTextures() {
  for (Sprite& s : sprites_) release(s);
}

Picture SpriteTextures::make(const std::string& file, const Look& look, bool with_white) {
  Picture p;
  const std::string svg = read_all(asset_dir_ + "/art/" + file);
  const bool plain = look.alpha == 255 && look.tint.r == 255 && look.tint.g == 255 && look.tint.b == 255;
  if (!keep_pixels_ && !software_ && !with_white && plain) {
    // A GPU's texture of kept art is filled from the file a band of rows at a time, in the order of colours
    // it was kept in: the picture is never whole in memory, and no pass goes over its pixels.
    SDL_Texture* tex = nullptr;
    bool filled = true, whole = false;
    Uint32 order = 0;
    const auto take = [&](const Uint32* px, int first_row, int rows) {
      if (tex == nullptr) tex = SDL_CreateTexture(r_, order, SDL_TEXTUREACCESS_STATIC, look.w, look.h);
      const SDL_Rect band{0, first_row, look.w, rows};
      filled = filled && tex != nullptr && SDL_UpdateTexture(tex, &band, px, look.w * 4) == 0;
    };
    if (cache_.read_in_bands(file, svg, look.w, look.h, order, take, whole)) {
      if (whole && filled) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        p.tex = tex;
        p.w = look.w;
        p.h = look.h;
        return p;
      }
      if (tex != nullptr) SDL_DestroyTexture(tex);  // made again from the whole picture below
    }
  }
  SDL_Surface* s = cache_.load(file, svg, look.w, look.h);
  if (s == nullptr) {
    if (log_ != nullptr) log_->line("art " + file + " could not be rasterised");
    return p;
  }
  // The picture's size is the surface's own: the cache makes it the size asked for, and should it ever not,
  // the picture is drawn stretched from what there is rather than read past its end.
  p.w = s->w;
  p.h = s->h;
  // Pictures drawn from their pixels (the software frame) are worked on as ARGB8888; those made textures on a
  // GPU as ABGR8888, the byte order the GPU takes as it is (the other one its driver would reorder pixel by
  // pixel). The SVG loader makes ABGR8888 and the cache keeps the order this canvas draws in, though a file
  // kept for another renderer may hold the other: one becomes the other by swapping red and blue in place
  // and reading the same pixels as the other format, so a full-screen picture is never held twice.
  const Uint32 want = keep_pixels_ || software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
  const Uint32 other = want == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* owner = s;
  if (s->format->format == other) {
    swap_red_blue(s);
    s = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, want);
  } else if (s->format->format != want) {
    s = SDL_ConvertSurfaceFormat(s, want, 0);
  }
  if (s == nullptr) {
    SDL_FreeSurface(owner);
    if (log_ != nullptr) log_->line("art " + file + " could not be made 32-bit");
    return p;
  }
  // The SVG loader keeps a picture's own proportions: a look stretched one way (a tray drawn shorter) is
  // stretched here, so the picture is always the size the look asks for.
  if (s->w != p.w || s->h != p.h) {
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, want);
    if (sized != nullptr) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      if (SDL_BlitScaled(s, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
      }
    }
    if (s != owner) SDL_FreeSurface(s);
    SDL_FreeSurface(owner);
    owner = s = sized;
    if (s == nullptr) {
      if (log_ != nullptr) log_->line("art " + file + " could not be drawn at its size");
      return p;
    }
  }
  // Everything below works on this one surface, so no picture is ever held twice while it is made.
  SDL_LockSurface(s);
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  if (look.alpha != 255 || look.tint.r != 255 || look.tint.g != 255 || look.tint.b != 255) {
    // Baked as ARGB: in the other order red and blue trade places.
    const SDL_Color tint =
        want == SDL_PIXELFORMAT_ARGB8888 ? look.tint : SDL_Color{look.tint.b, look.tint.g, look.tint.r, 255};
    bake(s, look.alpha, tint);
  }
  if (software_) {
    // Large pictures are drawn in parts: the opaque ones copied, the empty ones skipped.
    p.parts = pixels::MapOpacity(px, s->w, s->h, s->pitch);
    p.mapped = true;
  }
  if (keep_pixels_) {
    p.pixels.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
      std::memcpy(p.pixels.data() + static_cast<size_t>(y) * p.w,
                  static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  static_cast<size_t>(p.w) * 4);
    SDL_UnlockSurface(s);
  } else if (with_white && !software_) {
    // On a GPU the picture and its silhouette share one texture, side by side with a clear gap, so a sprite
    // and the flash drawn over it go to SDL as one draw.
    SDL_Surface* pair = SDL_CreateRGBSurfaceWithFormat(0, 2 * p.w + kPairGap, p.h, 32, want);
    if (pair != nullptr) {
      for (int y = 0; y < p.h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * s->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pair->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pair->pitch);
        std::memcpy(to, from, static_cast<size_t>(p.w) * 4);
        for (int x = 0; x < p.w; ++x) to[p.w + kPairGap + x] = from[x] | 0x00FFFFFFu;
      }
      p.tex = SDL_CreateTextureFromSurface(r_, pair);
      SDL_FreeSurface(pair);
      if (p.tex != nullptr) {
        SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
        p.white_tex = p.tex;
        p.paired = true;
      }
    }
    SDL_UnlockSurface(s);
  } else {
    SDL_UnlockSurface(s);
    p.tex = SDL_CreateTextureFromSurface(r_, s);
    if (p.tex != nullptr) SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    if (with_white) {
      // The silhouette: the same surface with every colour made white.
      SDL_LockSurface(s);
      for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
      }
      SDL_UnlockSurface(s);
      p.white_tex = SDL_CreateTextureFromSurface(r_, s);
      if (p.white_tex != nullptr) SDL_SetTextureBlendMode(p.white_tex, SDL_BLENDMODE_BLEND);
    }
  }
  if (s != owner) SDL_FreeSurface(s);  // a view of owner's pixels, or a converted copy
  SDL_FreeSurface(owner);
  return p;
}

void SpriteTextures::free_picture(Picture& p) {
  bytes_ -= bytes_of(p);
  if (p.tex != nullptr) SDL_DestroyTexture(p.tex);
  if (p.white_tex != nullptr && p.white_tex != p.tex) SDL_DestroyTexture(p.white_tex);
  p.tex = p.white_tex = nullptr;
  if (!p.pixels.empty()) freed_.push_back(std::move(p.pixels));
  p.pixels = {};
}

bool SpriteTextures::art_present(int sprite) const {
  struct stat st {};
  for (const std::string& file : art_.all()[sprite].frames)
    if (::stat((asset_dir_ + "/art/" + file).c_str(), &st) != 0) return false;
  return true;
}

void SpriteTextures::load(int sprite) {
  Sprite& s = sprites_[sprite];
  const manifests::SpriteDef& def = art_.all()[sprite];
  // Art still on its way is not drawn yet, and is looked for again when next drawn.
  if (!art_present(sprite)) return;
  s.loaded = true;
  Look look;
  look.w = s.px_w;
  look.h = s.px_h;
  for (const std::string& file : def.frames) {
    s.frames.push_back(make(file, look, has_white(def)));
    bytes_ += bytes_of(s.frames.back());
  }
  keep_within_budget(sprite);
}

bool SpriteTextures::cache_art(int sprite, double ms) {
  const Sprite& s = sprites_[sprite];
  const Uint64 began = SDL_GetPerformanceCounter();
  for (const std::string& file : art_.all()[sprite].frames) {
    if (cache_.holds(file, s.px_w, s.px_h)) continue;
    const double left = std::max(0.0, ms - static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
                                               static_cast<double>(SDL_GetPerformanceFrequency()));
    if (!cache_.prepare(file, read_all(asset_dir_ + "/art/" + file), s.px_w, s.px_h, left)) return false;
  }
  return true;
}

const Picture* SpriteTextures::picture(int sprite, int frame) {
  if (sprite < 0 || sprite >= static_cast<int>(sprites_.size())) return nullptr;
  Sprite& s = sprites_[sprite];
  if (!s.loaded) {
    const bool budgeted = load_budget_ms_ > 0 && !s.whole;
    if (budgeted && loaded_ms_ >= load_budget_ms_) {
      ++deferred_;
      return nullptr;
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    const auto spent = [&] {
      return static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
             static_cast<double>(SDL_GetPerformanceFrequency());
    };
    // Within a budget, art not yet rasterised is made into the cache a band at a time over the frames
    // that draw it, then read from there. At least a band a frame, however little of the budget is left.
    const bool ready = !budgeted || !cache_.keeps() || !art_present(sprite) ||
                       cache_art(sprite, std::max(0.0, load_budget_ms_ - loaded_ms_));
    if (ready) load(sprite);
    loaded_ms_ += spent();
    if (!s.loaded) {
      ++deferred_;
      return nullptr;
    }
  }
  s.last_used = frame_;
  const int n = static_cast<int>(s.frames.size());
  if (n == 0) return nullptr;
  Picture& p = s.frames[((frame % n) + n) % n];
  return p.tex != nullptr || !p.pixels.empty() ? &p : nullptr;
}

void SpriteTextures::set_whole_groups(const std::vector<std::string>& groups) {
  for (size_t i = 0; i < sprites_.size(); ++i)
    sprites_[i].whole = std::find(groups.begin(), groups.end(), art_.all()[i].group) != groups.end();
}

bool SpriteTextures::load_ahead(const std::vector<std::string>& groups, double ms) {
  const Uint64 began = SDL_GetPerformanceCounter();
  const auto spent = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  for (size_t i = 0; i < sprites_.size(); ++i) {
    Sprite& s = sprites_[i];
    const int sprite = static_cast<int>(i);
    if (s.loaded || std::find(groups.begin(), groups.end(), art_.all()[i].group) == groups.end() ||
        !art_present(sprite))
      continue;
    const double left = ms - spent();
    if (left <= 0) return true;
    if (cache_.keeps() && !cache_art(sprite, left)) return true;
    load(sprite);
    // Made ahead counts as drawn now, so that the budget keeps it like the art on the screen.
    s.last_used = frame_;
  }
  return false;
}

const Picture* SpriteTextures::steady(int sprite, int frame, int w, int h, Uint8 alpha, SDL_Color tint) {
  if (!software_ || sprite < 0 || sprite >= static_cast<int>(sprites_.size()) || w < 1 || h < 1 || w > 8192 ||
      h > 8192)
    return nullptr;
  Sprite& s = sprites_[sprite];
  const int n = static_cast<int>(art_.all()[sprite].frames.size());
  if (!s.loaded || n == 0) return nullptr;
  const int fi = ((frame % n) + n) % n;
  const Look look{w, h, alpha, tint};
  for (Sized& z : s.sized) {
    if (!(z.look == look)) continue;
    z.last_used = frame_;
    return &z.frames[fi];
  }
  // Count the frames in a row the sprite is drawn this way; a look that changes every frame never gets a
  // copy.
  Ask* ask = nullptr;
  for (Ask& a : s.asks)
    if (a.look == look) ask = &a;
  if (ask == nullptr) {
    ask = &s.asks[0];
    for (Ask& a : s.asks)
      if (a.last < ask->last) ask = &a;
    *ask = Ask{look, 0, -1};
  }
  if (ask->last != frame_) {
    ask->streak = ask->last == frame_ - 1 ? ask->streak + 1 : 1;
    ask->last = frame_;
  }
  if (ask->streak < kSteadyFrames) return nullptr;
  ask->streak = 0;
  if (s.sized.size() >= 4) {
    size_t oldest = 0;
    for (size_t i = 1; i < s.sized.size(); ++i)
      if (s.sized[i].last_used < s.sized[oldest].last_used) oldest = i;
    release_sized(s, oldest);
  }
  Sized z;
  z.look = look;
  z.last_used = frame_;
  for (const std::string& file : art_.all()[sprite].frames) {
    z.frames.push_back(make(file, look, false));
    bytes_ += bytes_of(z.frames.back());
  }
  s.sized.push_back(std::move(z));
  keep_within_budget(sprite);
  return &s.sized.back().frames[fi];
}

void SpriteTextures::size_of(int sprite, int& w, int& h) const {
  w = h = 0;
  if (sprite < 0 || sprite >= static_cast<int>(sprites_.size())) return;
  w = sprites_[sprite].px_w;
  h = sprites_[sprite].px_h;
}

void SpriteTextures::preload(const std::vector<std::string>& groups) {
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const std::string& group = art_.all()[i].group;
    if (!sprites_[i].loaded &&
        (groups.empty() || std::find(groups.begin(), groups.end(), group) != groups.end()))
      load(static_cast<int>(i));
  }
}

bool SpriteTextures::prepare_ahead(const std::vector<std::string>& order, double ms) {
  const Uint64 began = SDL_GetPerformanceCounter();
  const auto spent = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  while (spent() < ms) {
    if (ahead_group_ >= order.size()) {
      // Art that had not arrived is looked for again, from the start of the order.
      if (!ahead_missing_) return false;
      ahead_missing_ = false;
      ahead_group_ = ahead_sprite_ = 0;
      return true;
    }
    if (ahead_sprite_ >= sprites_.size()) {
      ++ahead_group_;
      ahead_sprite_ = 0;
      continue;
    }
    const int i = static_cast<int>(ahead_sprite_++);
    const manifests::SpriteDef& def = art_.all()[i];
    Sprite& s = sprites_[i];
    if (def.group != order[ahead_group_] || s.loaded) continue;
    if (!art_present(i)) {
      ahead_missing_ = true;
      continue;
    }
    if (!cache_.keeps()) return false;
    for (const std::string& file : def.frames) {
      if (cache_.holds(file, s.px_w, s.px_h)) continue;
      const double left = ms - spent();
      if (left <= 0 || !cache_.prepare(file, read_all(asset_dir_ + "/art/" + file), s.px_w, s.px_h, left)) {
        --ahead_sprite_;  // this sprite again next time
        return true;
      }
    }
  }
  return true;
}

void SpriteTextures::release_sized(Sprite& s, size_t i) {
  for (Picture& p : s.sized[i].frames) free_picture(p);
  s.sized.erase(s.sized.begin() + static_cast<std::ptrdiff_t>(i));
}

void SpriteTextures::release(Sprite& s) {
  while (!s.sized.empty()) release_sized(s, s.sized.size() - 1);
  for (Picture& p : s.frames) free_picture(p);
  s.frames.clear();
  s.loaded = false;
}

bool SpriteTextures::large(const Sprite& s) const {
  return static_cast<long long>(s.px_w) * s.px_h * 3 >= surface_px_;
}

void SpriteTextures::keep_within_budget(int loading) {
  // Only sprites not drawn this frame may go, so a frame never loses what it is drawing.
  while (bytes_ > budget_) {
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(sprites_.size()); ++i) {
      const Sprite& s = sprites_[i];
      if (!s.loaded || i == loading || s.last_used >= frame_) continue;
      if (oldest < 0 || s.last_used < sprites_[oldest].last_used) oldest = i;
    }
    if (oldest < 0) return;
    release(sprites_[oldest]);
  }
}

void SpriteTextures::begin_frame() {
  ++frame_;
  loaded_ms_ = 0;
  deferred_ = 0;
  if (frame_ % 30 != 0) return;
  // Backdrops and world backgrounds are the largest pictures: once off the screen for a while they go, and so
  // do copies at sizes no longer drawn.
  const long long idle = frame_ - kLargeIdleFrames;
  for (Sprite& s : sprites_) {
    if (!s.loaded) continue;
    if (s.last_used < idle && large(s)) {
      release(s);
      continue;
    }
    for (size_t i = s.sized.size(); i-- > 0;)
      if (s.sized[i].last_used < idle) release_sized(s, i);
  }
}

}  // namespace platform::sdl
