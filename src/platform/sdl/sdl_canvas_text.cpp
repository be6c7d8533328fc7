// The SDL canvas's texts: each line rendered once and kept, wrapped to a width, drawn through SDL or straight
// into the frame.
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "manifests/fonts.h"
#include "pixels/pixel_blit.h"
#include "util/text_wrap.h"

namespace platform::sdl {

TTF_Font* SdlCanvas::font(Font f) {
  const int i = static_cast<int>(f);
  if (i < 0 || i >= manifests::kFontCount) return nullptr;
  if (fonts_[i] == nullptr && !font_files_[i].empty()) {
    // Found at start, opened now that it is first written with; tried once.
    fonts_[i] = TTF_OpenFont(font_files_[i].c_str(), font_sizes_[i]);
    if (fonts_[i] == nullptr && log_ != nullptr)
      log_->line("font " + font_files_[i] + " could not be opened");
    font_files_[i].clear();
  }
  return fonts_[i];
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
  e.w = surf->w;
  e.h = surf->h;
  if (direct_) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
      e.pixels.resize(static_cast<size_t>(e.w) * e.h);
      for (int y = 0; y < e.h; ++y)
        std::memcpy(e.pixels.data() + static_cast<size_t>(y) * e.w,
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(e.w) * 4);
      SDL_FreeSurface(argb);
    }
  } else if (SDL_Surface* argb =
                 batching_ ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
             argb != nullptr && place_on_page(e.w, e.h, e.page, e.at)) {
    // On a page with a clear pixel all round, so a scaled line never takes in its neighbours' pixels.
    std::vector<std::uint32_t> padded(static_cast<size_t>(e.w + 2) * static_cast<size_t>(e.h + 2), 0);
    for (int y = 0; y < e.h; ++y)
      std::memcpy(padded.data() + static_cast<size_t>(y + 1) * static_cast<size_t>(e.w + 2) + 1,
                  static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                  static_cast<size_t>(e.w) * 4);
    const SDL_Rect area{e.at.x - 1, e.at.y - 1, e.w + 2, e.h + 2};
    SDL_UpdateTexture(pages_[e.page].tex, &area, padded.data(), (e.w + 2) * 4);
    e.tex = pages_[e.page].tex;
    SDL_FreeSurface(argb);
  } else {
    if (argb != nullptr) SDL_FreeSurface(argb);
    e.page = -1;
    e.tex = SDL_CreateTextureFromSurface(r_, surf);
    if (e.tex != nullptr) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surf);
  if (e.tex == nullptr && e.pixels.empty()) return nullptr;
  // Lines come and go with every changing number: the oldest go once the cache holds 768 of them or half a
  // frame's worth of pixels.
  const long long bytes = static_cast<long long>(e.w) * e.h * 4;
  const long long limit = static_cast<long long>(setup_.surface_w) * setup_.surface_h * 2;
  while (!text_lru_.empty() && (text_cache_.size() >= 768 || text_bytes_ + bytes > limit)) {
    auto oit = text_cache_.find(text_lru_.back());
    if (oit != text_cache_.end()) {
      if (oit->second.tex != nullptr && oit->second.page < 0) {
        flush_quads();  // it may be waiting in the quads to draw
        SDL_DestroyTexture(oit->second.tex);
      }
      text_bytes_ -= static_cast<long long>(oit->second.w) * oit->second.h * 4;
      // A line drawn earlier this frame may still be waiting to be drawn from these pixels.
      if (!oit->second.pixels.empty()) freed_text_pixels_.push_back(std::move(oit->second.pixels));
      text_cache_.erase(oit);
    }
    text_lru_.pop_back();
  }
  text_bytes_ += bytes;
  text_lru_.push_front(key);
  e.lru = text_lru_.begin();
  return &text_cache_.emplace(key, e).first->second;
}

bool SdlCanvas::place_on_page(int w, int h, int& page, SDL_Rect& at) {
  const int need_w = w + 2, need_h = h + 2;
  if (need_w > kTextPageSize || need_h > kTextPageSize) return false;
  for (int tries = 0; tries <= kTextPages; ++tries) {
    TextPage& p = pages_[next_page_];
    if (p.tex == nullptr) {
      p.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextPageSize,
                                kTextPageSize);
      if (p.tex == nullptr) return false;
      SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    }
    if (p.x + need_w > kTextPageSize) {  // the next row
      p.shelf_y += p.shelf_h;
      p.shelf_h = 0;
      p.x = 0;
    }
    if (p.shelf_y + need_h <= kTextPageSize) {
      at = SDL_Rect{p.x + 1, p.shelf_y + 1, w, h};
      p.x += need_w;
      p.shelf_h = std::max(p.shelf_h, need_h);
      page = next_page_;
      return true;
    }
    // Full: the next page is emptied for new lines, the lines on it forgotten (drawn first if waiting).
    next_page_ = (next_page_ + 1) % kTextPages;
    TextPage& next = pages_[next_page_];
    if (next.tex != nullptr) {
      flush_quads();
      for (auto it = text_cache_.begin(); it != text_cache_.end();) {
        if (it->second.page == next_page_) {
          text_bytes_ -= static_cast<long long>(it->second.w) * it->second.h * 4;
          text_lru_.erase(it->second.lru);
          it = text_cache_.erase(it);
        } else {
          ++it;
        }
      }
    }
    next.shelf_y = next.shelf_h = next.x = 0;
  }
  return false;
}

std::vector<std::string> SdlCanvas::wrap(Font f, std::string_view text, double max_px) {
  TTF_Font* tf = font(f);
  if (tf == nullptr) max_px = 0;
  return util::WrapText(text, max_px, [tf](std::string_view run) {
    int w = 0, h = 0;
    TTF_SizeUTF8(tf, std::string(run).c_str(), &w, &h);
    return static_cast<double>(w);
  });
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
      const auto alpha = static_cast<Uint8>(std::clamp(d.alpha, 0.0, 1.0) * 255);
      if (direct_) {
        const pixels::PixelPaint paint{d.color.r, d.color.g, d.color.b, alpha, false};
        frame_pixels().blit({e->pixels.data(), e->w, e->h, e->w}, {0, 0, e->w, e->h},
                            {static_cast<int>(dst.x), static_cast<int>(dst.y),
                             std::max(1, static_cast<int>(dst.w)), std::max(1, static_cast<int>(dst.h))},
                            paint, false);
      } else {
        if (batching_) {
          // Texts one after another from one page (every number in the air, its shadow and itself) go as one
          // draw.
          const float per_px = 1.0f / kTextPageSize;
          const SDL_FRect uv =
              e->page >= 0
                  ? SDL_FRect{static_cast<float>(e->at.x) * per_px, static_cast<float>(e->at.y) * per_px,
                              static_cast<float>(e->at.w) * per_px, static_cast<float>(e->at.h) * per_px}
                  : SDL_FRect{0, 0, 1, 1};
          queue_quad(e->tex, SDL_BLENDMODE_BLEND, dst, uv, 0, SDL_FPoint{0, 0}, SDL_FLIP_NONE,
                     SDL_Color{d.color.r, d.color.g, d.color.b, alpha});
        } else {
          SDL_SetTextureColorMod(e->tex, d.color.r, d.color.g, d.color.b);
          SDL_SetTextureAlphaMod(e->tex, alpha);
          SDL_RenderCopyF(r_, e->tex, nullptr, &dst);
          ++draws_;
        }
      }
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

}  // namespace platform::sdl
