// SDL2 drawing of the game's three layers.
#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/png_writer.h"
#include "ui/font_manifest.h"

namespace platform::sdl {

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Backgrounds are always drawn at 0.78 of their size, so they are rasterised at that size.
double draw_scale_of(const core::SpriteDef& def) {
  return def.group == "backgrounds" ? 0.78 : 1.0;
}

SDL_Texture* white_copy(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Surface* w = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (w == nullptr) return nullptr;
  SDL_LockSurface(w);
  for (int y = 0; y < w->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(w->pixels) + y * w->pitch);
    for (int x = 0; x < w->w; ++x) row[x] |= 0x00FFFFFFu;
  }
  SDL_UnlockSurface(w);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, w);
  SDL_FreeSurface(w);
  if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Decodes one UTF-8 character starting at i; returns its length in bytes.
size_t utf8_len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 6) return 2;
  if ((c >> 4) == 14) return 3;
  if ((c >> 3) == 30) return 4;
  return 1;
}

// Japanese (and Chinese) text may break between any two characters: the lead bytes of U+3000 to U+9FFF and of
// the full-width forms. Korean keeps its words whole and breaks at spaces, like English: the Hangul syllables
// (lead bytes 0xEA to 0xED) are left out.
bool breaks_anywhere(unsigned char lead) {
  return lead >= 0xE3 && lead <= 0xEF && !(lead >= 0xEA && lead <= 0xED);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target, const core::ArtManifest& art,
                     CanvasSetup setup, DebugLog* log)
    : r_(renderer),
      target_(target),
      art_(art),
      setup_(std::move(setup)),
      log_(log),
      cache_(setup_.art_cache_dir) {
  sprites_.resize(art_.all().size());
  gui_w_ = setup_.gui_w;
  gui_h_ = setup_.gui_h;
  if (TTF_WasInit() == 0) TTF_Init();
  ui::FontManifest manifest;
  ui::LoadFontManifest(setup_.asset_dir + "/fonts.json", manifest, log_);
  static const char* const kNames[] = {
      "bold_font_50",    "bold_font_32",      "bold_font_24",  "bold_font_18",    "medium_font_16",
      "medium_font_20",  "light_font_16",     "light_font_20", "bold_font_ja_18", "bold_font_ja_24",
      "bold_font_ja_32", "medium_font_ja_20", "light_ja_16",   "light_ja_20"};
  const double px = setup_.surface_w / setup_.gui_w;
  for (int i = 0; i < static_cast<int>(Font::count); ++i) {
    const ui::FontHandle* h = manifest.find(kNames[i]);
    if (h == nullptr) continue;
    font_sizes_[i] = std::max(6, static_cast<int>(std::lround(h->size * px)));
    const std::string path = setup_.asset_dir + "/fonts/" + h->file;
    fonts_[i] = TTF_OpenFont(path.c_str(), font_sizes_[i]);
    if (fonts_[i] == nullptr && log_ != nullptr) log_->line("font " + path + " could not be opened");
  }
}

SdlCanvas::~SdlCanvas() {
  for (auto& f : sprites_) {
    for (SDL_Texture* t : f.tex)
      if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : f.white)
      if (t) SDL_DestroyTexture(t);
  }
  for (auto& [k, e] : text_cache_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

bool SdlCanvas::fonts_ok() const {
  for (TTF_Font* f : fonts_)
    if (f == nullptr) return false;
  return true;
}

void SdlCanvas::preload(const std::vector<std::string>& groups) {
  for (int i = 0; i < static_cast<int>(sprites_.size()); ++i) {
    const std::string& group = art_.all()[i].group;
    if (groups.empty() || std::find(groups.begin(), groups.end(), group) != groups.end()) frames(i);
  }
  // Warm the glyphs every screen uses at once.
  static const char kWarm[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?+-/%";
  for (int i = 0; i < static_cast<int>(Font::count); ++i)
    if (fonts_[i]) text_texture(static_cast<Font>(i), kWarm);
}

SdlCanvas::Frames& SdlCanvas::frames(int sprite) {
  Frames& f = sprites_[sprite];
  if (f.loaded) return f;
  f.loaded = true;
  const core::SpriteDef& def = art_.all()[sprite];
  const double units_px =
      def.world ? setup_.surface_w / setup_.world_view_w : setup_.surface_w / setup_.gui_w;
  const double k = units_px * draw_scale_of(def);
  f.px_w = std::max(1, static_cast<int>(std::lround(def.w * k)));
  f.px_h = std::max(1, static_cast<int>(std::lround(def.h * k)));
  for (const std::string& file : def.frames) {
    const std::string text = read_all(setup_.asset_dir + "/art/" + file);
    SDL_Surface* s = cache_.load(file, text, f.px_w, f.px_h);
    SDL_Texture* t = nullptr;
    SDL_Texture* w = nullptr;
    if (s != nullptr) {
      t = SDL_CreateTextureFromSurface(r_, s);
      if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      if (def.flash || def.name == "spr_ui_hp_fill") w = white_copy(r_, s);
      SDL_FreeSurface(s);
    } else if (log_ != nullptr) {
      log_->line("art " + file + " could not be rasterised");
    }
    f.tex.push_back(t);
    f.white.push_back(w);
    f.bytes += static_cast<long long>(f.px_w) * f.px_h * 4 * (w != nullptr ? 2 : 1);
  }
  texture_bytes_ += f.bytes;
  keep_within_budget(sprite);
  return f;
}

void SdlCanvas::release(Frames& f) {
  for (SDL_Texture* t : f.tex)
    if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : f.white)
    if (t) SDL_DestroyTexture(t);
  f.tex.clear();
  f.white.clear();
  texture_bytes_ -= f.bytes;
  f.bytes = 0;
  f.loaded = false;
}

void SdlCanvas::keep_within_budget(int loading) {
  // Only sprites not drawn this frame may go, so a frame never loses what it is drawing.
  while (texture_bytes_ > budget_) {
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(sprites_.size()); ++i) {
      const Frames& f = sprites_[i];
      if (!f.loaded || i == loading || f.last_used >= frame_counter_) continue;
      if (oldest < 0 || f.last_used < sprites_[oldest].last_used) oldest = i;
    }
    if (oldest < 0) return;
    release(sprites_[oldest]);
  }
}

void SdlCanvas::begin_frame() {
  ++frame_counter_;
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
}

void SdlCanvas::end_frame() {
  if (target_ == nullptr) SDL_RenderPresent(r_);
}

void SdlCanvas::set_view(double x, double y, double w, double h) {
  view_x_ = x;
  view_y_ = y;
  view_w_ = w > 0 ? w : 1;
  view_h_ = h > 0 ? h : 1;
}

void SdlCanvas::set_gui_size(double w, double h) {
  gui_w_ = w > 0 ? w : 1;
  gui_h_ = h > 0 ? h : 1;
}

double SdlCanvas::scale_x(Layer layer) const {
  return setup_.surface_w / (layer == Layer::World ? view_w_ : gui_w_);
}
double SdlCanvas::scale_y(Layer layer) const {
  return setup_.surface_h / (layer == Layer::World ? view_h_ : gui_h_);
}
double SdlCanvas::to_px_x(Layer layer, double x) const {
  return (layer == Layer::World ? x - view_x_ : x) * scale_x(layer);
}
double SdlCanvas::to_px_y(Layer layer, double y) const {
  return (layer == Layer::World ? y - view_y_ : y) * scale_y(layer);
}

void SdlCanvas::draw_sprite(Layer layer, const SpriteDraw& d, bool white) {
  if (d.sprite < 0 || d.sprite >= static_cast<int>(sprites_.size()) || d.alpha <= 0) return;
  Frames& f = frames(d.sprite);
  f.last_used = frame_counter_;
  if (f.tex.empty()) return;
  const int n = static_cast<int>(f.tex.size());
  const int fi = ((d.frame % n) + n) % n;
  SDL_Texture* t = white ? f.white[fi] : f.tex[fi];
  if (t == nullptr) return;
  const core::SpriteDef& def = art_.all()[d.sprite];
  const double ds = draw_scale_of(def);
  const double sx = scale_x(layer), sy = scale_y(layer);
  const double w = def.w * d.xscale * sx, h = def.h * d.yscale * sy;
  const double ox = def.ox * d.xscale * sx, oy = def.oy * d.yscale * sy;
  (void)ds;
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
  SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(d.alpha, 0.0, 1.0) * 255));
  const SDL_FPoint centre{static_cast<float>(std::fabs(ox)), static_cast<float>(std::fabs(oy))};
  // SDL turns clockwise; the game's angles turn counterclockwise.
  SDL_RenderCopyExF(r_, t, nullptr, &dst, -d.angle, &centre, flip);
}

void SdlCanvas::sprite(Layer layer, const SpriteDraw& d) {
  draw_sprite(layer, d, false);
}
void SdlCanvas::silhouette(Layer layer, const SpriteDraw& d) {
  draw_sprite(layer, d, true);
}

TTF_Font* SdlCanvas::font(Font f) {
  const int i = static_cast<int>(f);
  return i >= 0 && i < static_cast<int>(Font::count) ? fonts_[i] : nullptr;
}

const SdlCanvas::TextEntry* SdlCanvas::text_texture(Font f, std::string_view line) {
  TTF_Font* tf = font(f);
  if (tf == nullptr || line.empty()) return nullptr;
  std::string key;
  key.reserve(line.size() + 2);
  key.push_back(static_cast<char>('A' + static_cast<int>(f)));
  key.append(line);
  auto it = text_cache_.find(key);
  if (it != text_cache_.end()) {
    text_lru_.splice(text_lru_.begin(), text_lru_, it->second.lru);
    return &it->second;
  }
  const std::string s(line);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(tf, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (surf == nullptr) return nullptr;
  TextEntry e;
  e.tex = SDL_CreateTextureFromSurface(r_, surf);
  e.w = surf->w;
  e.h = surf->h;
  SDL_FreeSurface(surf);
  if (e.tex == nullptr) return nullptr;
  SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  if (text_cache_.size() >= 768) {
    const std::string& old = text_lru_.back();
    auto oit = text_cache_.find(old);
    if (oit != text_cache_.end()) {
      SDL_DestroyTexture(oit->second.tex);
      text_cache_.erase(oit);
    }
    text_lru_.pop_back();
  }
  text_lru_.push_front(key);
  e.lru = text_lru_.begin();
  return &text_cache_.emplace(key, e).first->second;
}

std::vector<std::string> SdlCanvas::wrap(Font f, std::string_view text, double max_px) {
  std::vector<std::string> lines;
  TTF_Font* tf = font(f);
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (max_px <= 0 || tf == nullptr) {
      lines.emplace_back(para);
    } else {
      // Break at spaces where there are any; text without spaces (Japanese) breaks between characters.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = i;
        if (para[i] == ' ') {
          j = i + 1;
        } else if (breaks_anywhere(static_cast<unsigned char>(para[i]))) {
          j = i + utf8_len(static_cast<unsigned char>(para[i]));
        } else {
          while (j < para.size() && para[j] != ' ' && !breaks_anywhere(static_cast<unsigned char>(para[j])))
            j += utf8_len(static_cast<unsigned char>(para[j]));
        }
        const std::string word(para.substr(i, j - i));
        std::string trial = line + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(tf, trial.c_str(), &w, &h);
        if (w > max_px && !line.empty()) {
          while (!line.empty() && line.back() == ' ') line.pop_back();
          lines.push_back(line);
          line = word == " " ? "" : word;
        } else {
          line = trial;
        }
        i = j;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

void SdlCanvas::text(Layer layer, const TextDraw& d, std::string_view text) {
  if (text.empty() || d.alpha <= 0) return;
  TTF_Font* tf = font(d.font);
  if (tf == nullptr) return;
  // Fonts are rasterised for the screen layer; world texts are scaled from there.
  const double k = layer == Layer::World ? (setup_.surface_w / view_w_) / (setup_.surface_w / gui_w_) : 1.0;
  const double s = d.scale * k;
  const double gui_px = setup_.surface_w / gui_w_;
  const std::vector<std::string> lines =
      wrap(d.font, text, d.wrap_width > 0 ? d.wrap_width * gui_px / d.scale : 0);
  const double line_h = (d.line_sep > 0 ? d.line_sep * gui_px : TTF_FontLineSkip(tf)) * s;
  const double total_h = line_h * static_cast<double>(lines.size());
  double y = to_px_y(layer, d.y);
  if (d.valign == VAlign::Middle) y -= total_h / 2;
  if (d.valign == VAlign::Bottom) y -= total_h;
  for (const std::string& line : lines) {
    const TextEntry* e = text_texture(d.font, line);
    if (e != nullptr) {
      const double w = e->w * s, h = e->h * s;
      double x = to_px_x(layer, d.x);
      if (d.halign == HAlign::Center) x -= w / 2;
      if (d.halign == HAlign::Right) x -= w;
      SDL_FRect dst{static_cast<float>(x), static_cast<float>(y + (line_h - h) / 2), static_cast<float>(w),
                    static_cast<float>(h)};
      SDL_SetTextureColorMod(e->tex, d.color.r, d.color.g, d.color.b);
      SDL_SetTextureAlphaMod(e->tex, static_cast<Uint8>(std::clamp(d.alpha, 0.0, 1.0) * 255));
      SDL_RenderCopyF(r_, e->tex, nullptr, &dst);
    }
    y += line_h;
  }
}

std::vector<std::string> SdlCanvas::wrap_lines(Font f, std::string_view text, double wrap_width) {
  return wrap(f, text, wrap_width * setup_.surface_w / gui_w_);
}

double SdlCanvas::text_width(Font f, std::string_view text) {
  TTF_Font* tf = font(f);
  if (tf == nullptr) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(tf, std::string(text).c_str(), &w, &h);
  return w / (setup_.surface_w / gui_w_);
}

void SdlCanvas::rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) {
  if (alpha <= 0) return;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255));
  const SDL_FRect rc{static_cast<float>(to_px_x(layer, x1)), static_cast<float>(to_px_y(layer, y1)),
                     static_cast<float>((x2 - x1) * scale_x(layer)),
                     static_cast<float>((y2 - y1) * scale_y(layer))};
  SDL_RenderFillRectF(r_, &rc);
}

void SdlCanvas::trails(Layer layer, const TrailVertex* v, const int* starts, int strips, int count) {
  verts_.clear();
  indices_.clear();
  // Two ribbons per trail in one buffer: a wide glow in the hand's colour and a narrow, nearly white core.
  // Many trails at once (a software renderer's worst case) keep the glow only.
  const bool core = strips <= 400;
  verts_.reserve(static_cast<size_t>(count) * (core ? 2 : 1));
  auto emit = [&](const TrailVertex& t, double width_k, double white, double alpha_k) {
    // The ribbon is widest at the head and fades toward the tail.
    const double half = t.width * (0.35 + 1.15 * t.progress) * width_k;
    const double px = t.x + std::cos(t.angle) * half * t.side;
    const double py = t.y - std::sin(t.angle) * half * t.side;
    SDL_Vertex out;
    out.position.x = static_cast<float>(to_px_x(layer, px));
    out.position.y = static_cast<float>(to_px_y(layer, py));
    auto mix = [&](Uint8 c) { return static_cast<Uint8>(c + (255 - c) * white); };
    const double a = t.alpha * alpha_k * std::pow(std::max(0.0f, t.progress), 1.5);
    out.color = SDL_Color{mix(t.color.r), mix(t.color.g), mix(t.color.b),
                          static_cast<Uint8>(std::clamp(a, 0.0, 1.0) * 255)};
    out.tex_coord = SDL_FPoint{0, 0};
    verts_.push_back(out);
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
  for (int i = 0; i < count; ++i) emit(v[i], 1.0, 0.0, 0.85);
  strip_indices(0);
  if (core) {
    for (int i = 0; i < count; ++i) emit(v[i], 0.3, 0.7, 1.0);
    strip_indices(count);
  }
  if (indices_.empty()) return;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

bool SdlCanvas::save_png(const std::string& path) {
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
    ok = WritePng(path, static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
    SDL_UnlockSurface(argb);
    if (argb != shot) SDL_FreeSurface(argb);
  }
  if (owned) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace platform::sdl
