// SDL2 drawing of the game's three layers.
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <unistd.h>

#include "manifests/font_manifest.h"
#include "manifests/fonts.h"
#include "pixels/pixel_blit.h"
#include "pixels/png_writer.h"

namespace platform::sdl {

namespace {

// Up to this many trails at once the software frame draws them at its full resolution.
constexpr int kSharpTrailsUpTo = 48;

// Draws sprites, silhouettes, rectangles and trail ribbons by one of two routes: through SDL's
// renderer, or, for a software renderer over a suitable surface, straight into that surface's
// pixels. Each drawing call turns layer units into pixels with the view and screen sizes last set,
// then picks its route. begin_frame() comes before the drawing and end_frame() after it. On the
// direct route the clear is put off until the first drawing asks for the pixels. Sprite pictures
// come from a texture store, which may also hand out copies already sized and tinted.
bool is_software(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target, const manifests::ArtManifest& art,
                     CanvasSetup setup, DebugLog* log)
    : r_(renderer),
      target_(target),
      software_(is_software(renderer) && !setup.draw_as_gpu),
      direct_(software_ && target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
              !SDL_MUSTLOCK(target)),
      art_(art),
      setup_(std::move(setup)),
      log_(log),
      cache_(setup_.art_cache_dir, setup_.ready_art_dir, setup_.art_packing),
      textures_(renderer, art, setup_.asset_dir, cache_, setup_.surface_w / setup_.world_view_w,
                setup_.surface_w / setup_.gui_w, static_cast<long long>(setup_.surface_w) * setup_.surface_h,
                software_, direct_, log) {
  gui_w_ = setup_.gui_w;
  gui_h_ = setup_.gui_h;
  // Kept in the order the pictures are drawn in (see SpriteTextures::make), so reading one back is all.
  cache_.keep_in(setup_.art_pixel_order != 0 ? setup_.art_pixel_order
                 : software_ || direct_      ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)
                                             : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
  if (direct_) banded_.start(target_->w, target_->h);
  batching_ = !software_ && !direct_;
  if (TTF_WasInit() == 0) TTF_Init();
  open_fonts(!setup_.fonts_arrive_later);
  textures_.set_whole_groups(setup_.whole_groups);
}

bool SdlCanvas::open_fonts(bool tell_missing) {
  manifests::FontManifest manifest;
  manifests::LoadFontManifest(setup_.asset_dir + "/fonts.json", manifest, log_);
  const double px = setup_.surface_w / setup_.gui_w;
  bool all = true;
  for (int i = 0; i < manifests::kFontCount; ++i) {
    if (fonts_[i] != nullptr) continue;
    const manifests::FontHandle* h = manifest.find(manifests::FontName(static_cast<Font>(i)));
    if (h == nullptr) continue;
    font_sizes_[i] = std::max(6, static_cast<int>(std::lround(h->size * px)));
    const std::string path = setup_.asset_dir + "/fonts/" + h->file;
    bool found = false;
    if (setup_.fonts_on_first_use) {
      found = ::access(path.c_str(), R_OK) == 0;
      if (found) font_files_[i] = path;
    } else {
      fonts_[i] = TTF_OpenFont(path.c_str(), font_sizes_[i]);
      found = fonts_[i] != nullptr;
    }
    if (!found) all = false;
    if (!found && tell_missing && log_ != nullptr) log_->line("font " + path + " could not be opened");
  }
  return all;
}

bool SdlCanvas::open_arrived_fonts() {
  std::array<bool, manifests::kFontCount> was_open{};
  for (int i = 0; i < manifests::kFontCount; ++i) was_open[i] = fonts_[i] != nullptr;
  const bool all = open_fonts(false);
  for (int i = 0; i < manifests::kFontCount; ++i)
    if (!was_open[i] && fonts_[i] != nullptr) warm_font(fonts_[i]);
  return all;
}

SdlCanvas::~SdlCanvas() {
  for (auto& [k, e] : text_cache_)
    if (e.tex && e.page < 0) SDL_DestroyTexture(e.tex);
  for (TextPage& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

bool SdlCanvas::fonts_ok() const {
  for (int i = 0; i < manifests::kFontCount; ++i)
    if (fonts_[i] == nullptr && font_files_[i].empty()) return false;
  return true;
}

void SdlCanvas::preload(const std::vector<std::string>& groups) {
  textures_.preload(groups);
  // Warm the glyphs every screen uses at once.
  for (int i = 0; i < manifests::kFontCount; ++i)
    if (!font_warm_[i])
      if (TTF_Font* f = font(static_cast<Font>(i))) {
        warm_font(f);
        font_warm_[i] = true;
      }
}

bool SdlCanvas::make_ahead(const std::vector<std::string>& groups, const std::vector<Font>& fonts,
                           double ms) {
  const Uint64 began = SDL_GetPerformanceCounter();
  if (textures_.load_ahead(groups, ms)) return true;
  for (Font f : fonts) {
    const int i = static_cast<int>(f);
    if (i < 0 || i >= manifests::kFontCount || font_warm_[i]) continue;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent >= ms) return true;
    if (TTF_Font* tf = font(f)) warm_font(tf);
    font_warm_[i] = true;
  }
  return false;
}

void SdlCanvas::warm_font(TTF_Font* f) {
  // The glyphs every screen uses: the glyphs are rendered and kept by the font itself; the line itself is
  // never shown, so it is neither made a texture nor kept.
  static const char kWarm[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?+-/%";
  if (SDL_Surface* line = TTF_RenderUTF8_Blended(f, kWarm, SDL_Color{255, 255, 255, 255}))
    SDL_FreeSurface(line);
}

void SdlCanvas::begin_frame() {
  textures_.begin_frame();
  turned_.begin_frame();
  soft_trails_ = false;
  if (direct_) {
    // Cleared with the first drawing, which may cover much of the frame itself (the floor's background).
    clear_pending_ = true;
    banded_.start(target_->w, target_->h);
    return;
  }
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
}

void SdlCanvas::queue_quad(SDL_Texture* t, SDL_BlendMode mode, const SDL_FRect& dst, const SDL_FRect& uv,
                           double angle, SDL_FPoint centre, SDL_RendererFlip flip, SDL_Color c) {
  if (!batch_indices_.empty() && (t != batch_tex_ || mode != batch_mode_)) flush_quads();
  batch_tex_ = t;
  batch_mode_ = mode;
  // The corners of dst turned `angle` degrees clockwise about `centre`, as SDL's RenderCopyEx places them.
  const double rad = angle * 3.14159265358979323846 / 180.0;
  const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  const float u0 = (flip & SDL_FLIP_HORIZONTAL) ? uv.x + uv.w : uv.x,
              u1 = (flip & SDL_FLIP_HORIZONTAL) ? uv.x : uv.x + uv.w;
  const float v0 = (flip & SDL_FLIP_VERTICAL) ? uv.y + uv.h : uv.y,
              v1 = (flip & SDL_FLIP_VERTICAL) ? uv.y : uv.y + uv.h;
  const float corner[4][4] = {{0, 0, u0, v0}, {dst.w, 0, u1, v0}, {dst.w, dst.h, u1, v1}, {0, dst.h, u0, v1}};
  const int base = static_cast<int>(batch_verts_.size());
  for (const auto& k : corner) {
    const float x = k[0] - centre.x, y = k[1] - centre.y;
    SDL_Vertex v;
    v.position = SDL_FPoint{dst.x + centre.x + x * cs - y * sn, dst.y + centre.y + x * sn + y * cs};
    v.color = c;
    v.tex_coord = SDL_FPoint{k[2], k[3]};
    batch_verts_.push_back(v);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) batch_indices_.push_back(base + i);
}

void SdlCanvas::flush_quads() {
  if (!batch_indices_.empty()) {
    if (batch_tex_ != nullptr) {
      SDL_SetTextureBlendMode(batch_tex_, batch_mode_);
      SDL_SetTextureColorMod(batch_tex_, 255, 255, 255);
      SDL_SetTextureAlphaMod(batch_tex_, 255);
    } else {
      SDL_SetRenderDrawBlendMode(r_, batch_mode_);  // plain rectangles take the renderer's blend
    }
    SDL_RenderGeometry(r_, batch_tex_, batch_verts_.data(), static_cast<int>(batch_verts_.size()),
                       batch_indices_.data(), static_cast<int>(batch_indices_.size()));
    ++draws_;
  }
  batch_tex_ = nullptr;
  batch_verts_.clear();
  batch_indices_.clear();
}

void SdlCanvas::end_frame() {
  flush_quads();
  draws_last_frame_ = draws_;
  draws_ = 0;
  if (target_ == nullptr) {
    SDL_RenderPresent(r_);
  } else {
    if (direct_) {
      frame_pixels();  // a frame that drew nothing is still cleared
      draw_recorded();
    }
    SDL_RenderFlush(r_);  // the frame's pixels are all in the target surface
  }
}

void SdlCanvas::set_view(double x, double y, double w, double h) {
  view_x_ = x;
  view_y_ = y;
  // scale_x() and scale_y() divide by these sizes, so zero or negative ones become 1.
  view_w_ = w > 0 ? w : 1;
  view_h_ = h > 0 ? h : 1;
}

void SdlCanvas::set_gui_size(double w, double h) {
  gui_w_ = w > 0 ? w : 1;
  gui_h_ = h > 0 ? h : 1;
}

// Each axis has its own scale, so a view whose proportions differ from the surface's is stretched
// to fill it. Every layer other than World uses the screen size.
double SdlCanvas::scale_x(Layer layer) const {
  return setup_.surface_w / (layer == Layer::World ? view_w_ : gui_w_);
}
double SdlCanvas::scale_y(Layer layer) const {
  return setup_.surface_h / (layer == Layer::World ? view_h_ : gui_h_);
}
// Only the world layer moves with the view. With the view at 100 and a scale of 2, world x 130
// lands on pixel (130 - 100) * 2 = 60.
double SdlCanvas::to_px_x(Layer layer, double x) const {
  return (layer == Layer::World ? x - view_x_ : x) * scale_x(layer);
}
double SdlCanvas::to_px_y(Layer layer, double y) const {
  return (layer == Layer::World ? y - view_y_ : y) * scale_y(layer);
}

pixels::BandedFrame& SdlCanvas::frame_pixels(const pixels::PixelRect* opaque) {
  if (clear_pending_) {
    clear_pending_ = false;
    // Black everywhere the first drawing does not paint over with opaque pixels.
    const int w = target_->w, h = target_->h;
    const pixels::PixelRect c = opaque != nullptr ? *opaque : pixels::PixelRect{};
    const int top = std::clamp(c.y, 0, h), bottom = std::clamp(c.y + c.h, top, h);
    banded_.fill({0, 0, w, top}, 0, 0, 0, 255);
    banded_.fill({0, bottom, w, h - bottom}, 0, 0, 0, 255);
    banded_.fill({0, top, std::max(0, c.x), bottom - top}, 0, 0, 0, 255);
    banded_.fill({c.x + c.w, top, w - (c.x + c.w), bottom - top}, 0, 0, 0, 255);
  }
  return banded_;
}

void SdlCanvas::draw_recorded() {
  // Drawn into straight, after whatever SDL still has queued for the frame.
  SDL_RenderFlush(r_);
  if (!banded_.empty())
    banded_.draw({static_cast<std::uint32_t*>(target_->pixels), target_->w, target_->h, target_->pitch / 4});
  else
    banded_.start(target_->w, target_->h);
  // Pictures and texts freed while the frame was recorded were kept until it was drawn.
  textures_.forget_freed();
  freed_text_pixels_.clear();
}

void SdlCanvas::draw_parts(const Picture& p, int x, int y, Uint8 alpha, bool white) {
  if (direct_) {
    // A picture opaque all over covers its rectangle: a pending clear need not paint there first.
    const bool cover = alpha == 255 && !white && p.parts.size() == 1 && p.parts[0].opaque &&
                       p.parts[0].w == p.w && p.parts[0].h == p.h;
    const pixels::PixelRect area{x, y, p.w, p.h};
    pixels::BandedFrame& frame = frame_pixels(cover ? &area : nullptr);
    const pixels::ConstPixels pic{p.pixels.data(), p.w, p.h, p.w};
    pixels::PixelPaint paint;
    paint.alpha = alpha;
    paint.white = white;
    for (const pixels::PicturePart& part : p.parts)
      frame.blit(pic, {part.x, part.y, part.w, part.h}, {x + part.x, y + part.y, part.w, part.h}, paint,
                 part.opaque);
    return;
  }
  SDL_Texture* t = white ? p.white_tex : p.tex;
  if (t == nullptr) return;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  for (const pixels::PicturePart& part : p.parts) {
    const SDL_BlendMode want = part.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (want != mode) SDL_SetTextureBlendMode(t, mode = want);
    const SDL_Rect src{part.x, part.y, part.w, part.h};
    const SDL_Rect out{x + part.x, y + part.y, part.w, part.h};
    SDL_RenderCopy(r_, t, &src, &out);
    ++draws_;
  }
}

void SdlCanvas::draw_sprite(Layer layer, const SpriteDraw& d, bool white) {
  if (d.alpha <= 0) return;
  const Picture* pic = textures_.picture(d.sprite, d.frame);
  if (pic == nullptr) return;
  const manifests::SpriteDef& def = art_.all()[d.sprite];
  const double sx = scale_x(layer), sy = scale_y(layer);
  const double w = def.w * d.xscale * sx, h = def.h * d.yscale * sy;
  const double ox = def.ox * d.xscale * sx, oy = def.oy * d.yscale * sy;
  SDL_FRect dst{static_cast<float>(to_px_x(layer, d.x) - ox), static_cast<float>(to_px_y(layer, d.y) - oy),
                static_cast<float>(w), static_cast<float>(h)};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  if (dst.w < 0) {
    dst.w = -dst.w;
    dst.x -= dst.w;
    flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_HORIZONTAL);
  }
  if (dst.h < 0) {
    dst.h = -dst.h;
    dst.y -= dst.h;
    flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
  }
  const auto alpha = static_cast<Uint8>(std::clamp(d.alpha, 0.0, 1.0) * 255);
  const SDL_Color tint{d.tint.r, d.tint.g, d.tint.b, 255};
  const bool upright = std::fmod(d.angle, 360.0) == 0;
  if (software_ && upright && flip == SDL_FLIP_NONE) {
    // A software frame is drawn fastest from a picture at its own size with no tint or opacity to apply: a
    // sprite drawn steadily otherwise gets a copy made that way.
    // Placed as SDL places a picture: the position cut to whole pixels.
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const bool own = std::fabs(dst.w - static_cast<float>(pic->w)) < 0.5f &&
                     std::fabs(dst.h - static_cast<float>(pic->h)) < 0.5f;
    const int pw = own ? pic->w : std::max(1, static_cast<int>(dst.w));
    const int ph = own ? pic->h : std::max(1, static_cast<int>(dst.h));
    const bool plain = alpha == 255 && tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (own && (plain || white) && pic->mapped) {
      draw_parts(*pic, x0, y0, alpha, white);
      return;
    }
    if (!white)
      if (const Picture* copy = textures_.steady(d.sprite, d.frame, pw, ph, alpha, tint)) {
        if (copy->mapped) draw_parts(*copy, x0, y0, 255, false);
        return;
      }
    if (direct_) {
      const pixels::PixelPaint paint{tint.r, tint.g, tint.b, alpha, white};
      frame_pixels().blit({pic->pixels.data(), pic->w, pic->h, pic->w}, {0, 0, pic->w, pic->h},
                          {x0, y0, pw, ph}, paint, false);
      return;
    }
  }
  if (direct_) {
    // Turned or mirrored, placed as SDL would place it.
    pixels::PixelTurn turn;
    turn.x = dst.x;
    turn.y = dst.y;
    turn.w = dst.w;
    turn.h = dst.h;
    turn.cx = std::fabs(ox);
    turn.cy = std::fabs(oy);
    turn.angle = -d.angle;
    turn.mirror_x = (flip & SDL_FLIP_HORIZONTAL) != 0;
    turn.mirror_y = (flip & SDL_FLIP_VERTICAL) != 0;
    const pixels::PixelPaint paint{tint.r, tint.g, tint.b, alpha, white};
    const pixels::ConstPixels source{pic->pixels.data(), pic->w, pic->h, pic->w};
    // Drawn from the picture turned ahead to the nearest of a set of angles where it is, else turned here.
    const std::uint64_t id =
        static_cast<std::uint64_t>(d.sprite) << 40 | static_cast<std::uint64_t>(d.frame & 0xFFF) << 28 |
        static_cast<std::uint64_t>(pic->w & 0x3FFF) << 14 | static_cast<std::uint64_t>(pic->h & 0x3FFF);
    const pixels::TurnedPictures::Placed ahead = turned_.find(id, source, turn, paint);
    if (ahead.picture != nullptr) {
      const pixels::TurnedPictures::Turned& t = *ahead.picture;
      if (t.w > 0)
        frame_pixels().blit({t.px.data(), t.w, t.h, t.w}, {0, 0, t.w, t.h}, ahead.to, pixels::PixelPaint{},
                            false);
      return;
    }
    frame_pixels().turned(source, turn, paint);
    return;
  }
  SDL_Texture* t = white ? pic->white_tex : pic->tex;
  if (t == nullptr) return;
  // Scaled but upright, a picture with every pixel opaque needs no blending.
  const bool opaque = !white && upright && alpha == 255 && pic->mapped && pic->parts.size() == 1 &&
                      pic->parts[0].opaque && pic->parts[0].w == pic->w && pic->parts[0].h == pic->h;
  const SDL_FPoint centre{static_cast<float>(std::fabs(ox)), static_cast<float>(std::fabs(oy))};
  // SDL turns clockwise; the game's angles turn counterclockwise.
  if (batching_) {
    // Sprites drawn one after another from one texture (every shot's head, every coin) go as one draw.
    SDL_FRect uv{0, 0, 1, 1};
    if (pic->paired) {
      const float tex_w = static_cast<float>(2 * pic->w + kPairGap);
      uv = SDL_FRect{white ? static_cast<float>(pic->w + kPairGap) / tex_w : 0.0f, 0,
                     static_cast<float>(pic->w) / tex_w, 1};
    }
    queue_quad(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, dst, uv, -d.angle, centre, flip,
               SDL_Color{tint.r, tint.g, tint.b, alpha});
    return;
  }
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(r_, t, nullptr, &dst, -d.angle, &centre, flip);
  ++draws_;
}

void SdlCanvas::sprite(Layer layer, const SpriteDraw& d) {
  draw_sprite(layer, d, false);
}
void SdlCanvas::sprite_stack(Layer layer, const SpriteDraw* layers, int count) {
  // In a frame of many trails a picture a player cannot tell apart costs one blend a shot instead of two; a
  // few shots are drawn exactly as their sprites are.
  if (direct_ && soft_trails_ && draw_stack_as_one(layer, layers, count)) return;
  for (int i = 0; i < count; ++i) draw_sprite(layer, layers[i], false);
}

bool SdlCanvas::draw_stack_as_one(Layer layer, const SpriteDraw* layers, int count) {
  if (count < 1 || count > pixels::TurnedPictures::kMostLayers) return false;
  pixels::TurnedPictures::Layer stack[pixels::TurnedPictures::kMostLayers];
  const double sx = scale_x(layer), sy = scale_y(layer);
  for (int i = 0; i < count; ++i) {
    const SpriteDraw& d = layers[i];
    if (d.alpha <= 0 || d.xscale <= 0 || d.yscale <= 0) return false;
    const Picture* pic = textures_.picture(d.sprite, d.frame);
    if (pic == nullptr) return false;
    const manifests::SpriteDef& def = art_.all()[d.sprite];
    // Placed as draw_sprite places a turned sprite.
    const double ox = def.ox * d.xscale * sx, oy = def.oy * d.yscale * sy;
    pixels::PixelTurn& turn = stack[i].turn;
    turn.x = static_cast<float>(to_px_x(layer, d.x) - ox);
    turn.y = static_cast<float>(to_px_y(layer, d.y) - oy);
    turn.w = static_cast<float>(def.w * d.xscale * sx);
    turn.h = static_cast<float>(def.h * d.yscale * sy);
    turn.cx = std::fabs(ox);
    turn.cy = std::fabs(oy);
    turn.angle = -d.angle;
    stack[i].paint = {d.tint.r, d.tint.g, d.tint.b, static_cast<Uint8>(std::clamp(d.alpha, 0.0, 1.0) * 255),
                      false};
    stack[i].source = {pic->pixels.data(), pic->w, pic->h, pic->w};
    stack[i].id =
        static_cast<std::uint64_t>(d.sprite) << 40 | static_cast<std::uint64_t>(d.frame & 0xFFF) << 28 |
        static_cast<std::uint64_t>(pic->w & 0x3FFF) << 14 | static_cast<std::uint64_t>(pic->h & 0x3FFF);
  }
  const pixels::TurnedPictures::Placed ahead = turned_.find_stack(stack, count);
  if (ahead.picture == nullptr) return false;
  const pixels::TurnedPictures::Turned& t = *ahead.picture;
  if (t.w > 0) frame_pixels().blit_premultiplied(t.premultiplied_picture(), ahead.to.x, ahead.to.y);
  return true;
}

void SdlCanvas::silhouette(Layer layer, const SpriteDraw& d) {
  draw_sprite(layer, d, true);
}

void SdlCanvas::rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) {
  if (alpha <= 0) return;
  const auto a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
  const SDL_FRect rc{static_cast<float>(to_px_x(layer, x1)), static_cast<float>(to_px_y(layer, y1)),
                     static_cast<float>((x2 - x1) * scale_x(layer)),
                     static_cast<float>((y2 - y1) * scale_y(layer))};
  if (direct_) {
    frame_pixels().fill(
        {static_cast<int>(rc.x), static_cast<int>(rc.y), static_cast<int>(rc.w), static_cast<int>(rc.h)}, c.r,
        c.g, c.b, a);
    return;
  }
  if (batching_) {
    // Rectangles one after another (every enemy's health bar) go as one draw.
    queue_quad(nullptr, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, rc, SDL_FRect{0, 0, 1, 1}, 0,
               SDL_FPoint{0, 0}, SDL_FLIP_NONE, SDL_Color{c.r, c.g, c.b, a});
    return;
  }
  // An opaque fill only writes its colour: blending it would cost many times more on a software renderer.
  SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, a);
  SDL_RenderFillRectF(r_, &rc);
  ++draws_;
}

void SdlCanvas::trails(Layer layer, const TrailVertex* v, const int* starts, int strips, int count) {
  verts_.clear();
  indices_.clear();
  // Two ribbons per trail in one buffer: a wide glow in the hand's colour and a narrow, nearly white core.
  // Many trails at once (a software renderer's worst case) keep the glow only.
  const bool core = strips <= 400;
  if (!direct_) verts_.reserve(static_cast<size_t>(count) * (core ? 2 : 1));
  // The sideways direction of each point, worked out once for both sides and both ribbons.
  across_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (i > 0 && v[i].angle == v[i - 1].angle) {
      across_[static_cast<size_t>(i)] = across_[static_cast<size_t>(i) - 1];
    } else {
      across_[static_cast<size_t>(i)] = {std::cos(static_cast<double>(v[i].angle)),
                                         std::sin(static_cast<double>(v[i].angle))};
    }
  }
  // Straight into the frame's own vertices when drawing into its pixels; the two sides of a point share their
  // colour, worked out once.
  const double kx = scale_x(layer), ky = scale_y(layer);
  const double from_x = layer == Layer::World ? view_x_ : 0, from_y = layer == Layer::World ? view_y_ : 0;
  if (direct_) {
    pixel_verts_.clear();
    pixel_verts_.reserve(static_cast<size_t>(count) * (core ? 2 : 1));
  }
  auto emit_all = [&](double width_k, double white, double alpha_k) {
    SDL_Color colour{0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
      const TrailVertex& t = v[i];
      // The ribbon is widest at the head and fades toward the tail.
      const double half = t.width * (0.35 + 1.15 * t.progress) * width_k;
      const double px = t.x + across_[static_cast<size_t>(i)].first * half * t.side;
      const double py = t.y - across_[static_cast<size_t>(i)].second * half * t.side;
      const float x = static_cast<float>((px - from_x) * kx), y = static_cast<float>((py - from_y) * ky);
      if (i == 0 || t.progress != v[i - 1].progress || t.alpha != v[i - 1].alpha ||
          t.color.r != v[i - 1].color.r || t.color.g != v[i - 1].color.g || t.color.b != v[i - 1].color.b) {
        auto mix = [&](Uint8 c) { return static_cast<Uint8>(c + (255 - c) * white); };
        const double progress = std::max(0.0f, t.progress);
        const double a = t.alpha * alpha_k * progress * std::sqrt(progress);
        colour = SDL_Color{mix(t.color.r), mix(t.color.g), mix(t.color.b),
                           static_cast<Uint8>(std::clamp(a, 0.0, 1.0) * 255)};
      }
      if (direct_) {
        pixel_verts_.push_back({x, y, colour.r, colour.g, colour.b, colour.a});
      } else {
        SDL_Vertex out;
        out.position = SDL_FPoint{x, y};
        out.color = colour;
        out.tex_coord = SDL_FPoint{0, 0};
        verts_.push_back(out);
      }
    }
  };
  auto strip_indices = [&](int base) {
    for (int s = 0; s < strips; ++s) {
      const int begin = base + starts[s];
      const int end = base + (s + 1 < strips ? starts[s + 1] : count);
      for (int i = begin; i + 3 < end; i += 2) {
        indices_.push_back(i);
        indices_.push_back(i + 1);
        indices_.push_back(i + 2);
        indices_.push_back(i + 1);
        indices_.push_back(i + 3);
        indices_.push_back(i + 2);
      }
    }
  };
  emit_all(1.0, 0.0, 0.85);
  strip_indices(0);
  if (core) {
    emit_all(0.3, 0.7, 1.0);
    strip_indices(count);
  }
  if (indices_.empty()) return;
  if (direct_) {
    // Many ribbons at once are soft light over most of the frame: added at half resolution they cost a
    // quarter of the pixels and look the same in the thick of an attack. A few keep their crisp edges.
    pixels::BandedFrame& frame = frame_pixels();
    soft_trails_ = strips > kSharpTrailsUpTo;
    if (soft_trails_)
      frame.add_triangles_at_half_resolution(pixel_verts_.data(), static_cast<int>(pixel_verts_.size()),
                                             indices_.data(), static_cast<int>(indices_.size()));
    else
      frame.add_triangles(pixel_verts_.data(), static_cast<int>(pixel_verts_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
    return;
  }
  flush_quads();
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++draws_;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::flush() {
  flush_quads();
  if (direct_ && !banded_.empty()) draw_recorded();
  SDL_RenderFlush(r_);
}

bool SdlCanvas::save_png(const std::string& path) {
  flush();
  SDL_Surface* shot = target_;
  bool owned = false;
  if (shot == nullptr) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return false;
    SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    owned = true;
  }
  // Our own encoder: the library's default deflate level made a screenshot cost more than starting the game.
  SDL_Surface* argb = shot->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? shot
                          : SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  bool ok = false;
  if (argb != nullptr) {
    SDL_LockSurface(argb);
    ok = pixels::WritePng(path, static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h,
                          argb->pitch);
    SDL_UnlockSurface(argb);
    if (argb != shot) SDL_FreeSurface(argb);
  }
  if (owned) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace platform::sdl
