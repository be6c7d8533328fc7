// The contact sheet: every sprite of the art manifest rendered as the game rasterises it, one page per group.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "manifests/art_manifest.h"

namespace {

constexpr int kPageWidth = 2400;   // pages wrap rows at this width unless one sprite is wider
constexpr int kPageHeight = 4000;  // a group taller than this goes on to further pages
constexpr int kMargin = 24;
constexpr int kGap = 20;      // between cells
constexpr int kFrameGap = 6;  // between the frames of one animation
constexpr int kHeader = 44;
constexpr int kLabelFont = 13;

struct StderrLog : platform::DebugLog {
  void line(std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
};

struct Cell {
  const manifests::SpriteDef* def;
  std::vector<SDL_Surface*> frames;  // null where a frame failed to load
  int fw, fh;                        // one frame's drawn size in pixels
  SDL_Surface* label;
  SDL_Surface* detail;
  int w, h;  // the whole cell: frames side by side, the labels under them
};

struct Options {
  std::string assets, out, group;
  double scale = 1;
};

bool parse_args(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--assets" && has_value) {
      o.assets = argv[++i];
    } else if (a == "--out" && has_value) {
      o.out = argv[++i];
    } else if (a == "--group" && has_value) {
      o.group = argv[++i];
    } else if (a == "--scale" && has_value) {
      o.scale = std::atof(argv[++i]);
    } else {
      return false;
    }
  }
  return !o.assets.empty() && !o.out.empty() && o.scale > 0 && o.scale <= 16;
}

int px(double units, double scale) {
  return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// Rasterises one SVG at the given pixel size, exactly as the game loads its textures.
SDL_Surface* rasterise(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);  // IMG_LoadSizedSVG_RW leaves the stream open
  return s;
}

SDL_Surface* text(TTF_Font* font, const std::string& s, SDL_Color c) {
  if (!font || s.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(font, s.c_str(), c);
}

void fill(SDL_Surface* dst, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(dst, &rect, SDL_MapRGB(dst->format, r, g, b));
}

void checker(SDL_Surface* page) {
  constexpr int kSquare = 16;
  for (int y = 0; y < page->h; y += kSquare)
    for (int x = 0; x < page->w; x += kSquare) {
      const bool dark = ((x / kSquare) + (y / kSquare)) % 2 == 0;
      fill(page, x, y, kSquare, kSquare, dark ? 26 : 38, dark ? 26 : 36, dark ? 34 : 48);
    }
}

void outline(SDL_Surface* page, int x, int y, int w, int h) {
  fill(page, x - 1, y - 1, w + 2, 1, 70, 70, 96);
  fill(page, x - 1, y + h, w + 2, 1, 70, 70, 96);
  fill(page, x - 1, y, 1, h, 70, 70, 96);
  fill(page, x + w, y, 1, h, 70, 70, 96);
}

void blit(SDL_Surface* src, SDL_Surface* page, int x, int y) {
  if (!src) return;
  SDL_Rect at{x, y, src->w, src->h};
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(src, nullptr, page, &at);
}

void draw_cell(const Cell& c, SDL_Surface* page, int x, int y, double scale) {
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const int fx = x + static_cast<int>(i) * (c.fw + kFrameGap);
    outline(page, fx, y, c.fw, c.fh);
    if (c.frames[i]) {
      blit(c.frames[i], page, fx, y);
    } else {  // a frame that failed to load shows as a red box
      fill(page, fx, y, c.fw, c.fh, 170, 20, 40);
    }
    // The drawing anchor, as a small cross.
    const int ox = fx + static_cast<int>(std::lround(c.def->ox * scale));
    const int oy = y + static_cast<int>(std::lround(c.def->oy * scale));
    fill(page, ox - 4, oy, 9, 1, 255, 60, 200);
    fill(page, ox, oy - 4, 1, 9, 255, 60, 200);
  }
  const int ly = y + c.fh + 4;
  blit(c.label, page, x, ly);
  blit(c.detail, page, x, ly + (c.label ? c.label->h : 0));
}

std::string detail_of(const manifests::SpriteDef& d) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%gx%g  o(%g,%g)%s%s", d.w, d.h, d.ox, d.oy,
                d.frames.size() > 1 ? ("  " + std::to_string(d.frames.size()) + "f").c_str() : "",
                d.flash ? "  flash" : "");
  return buf;
}

// Lays the cells of one group out in rows and writes as many pages as they need; false if a page failed.
bool write_group(const std::string& group, std::vector<Cell>& cells, const Options& o, TTF_Font* head_font) {
  struct Placed {
    const Cell* cell;
    int x, y;
  };
  std::vector<std::vector<Placed>> pages(1);
  std::vector<int> heights(1, 0);
  // As wide as one row of everything, at most the page width, at least the widest cell.
  int all_in_a_row = 2 * kMargin - kGap, widest = 0;
  for (const Cell& c : cells) {
    all_in_a_row += c.w + kGap;
    widest = std::max(widest, c.w + 2 * kMargin);
  }
  const int width = std::max({widest, std::min(kPageWidth, all_in_a_row), 480});
  int x = kMargin, y = kMargin + kHeader, row_h = 0;
  for (const Cell& c : cells) {
    if (x > kMargin && x + c.w > width - kMargin) {  // next row
      x = kMargin;
      y += row_h + kGap;
      row_h = 0;
    }
    if (y > kMargin + kHeader && y + c.h > kPageHeight - kMargin) {  // next page
      pages.emplace_back();
      heights.push_back(0);
      x = kMargin;
      y = kMargin + kHeader;
      row_h = 0;
    }
    pages.back().push_back({&c, x, y});
    heights.back() = std::max(heights.back(), y + c.h + kMargin);
    x += c.w + kGap;
    row_h = std::max(row_h, c.h);
  }

  bool ok = true;
  for (size_t p = 0; p < pages.size(); ++p) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, width, heights[p], 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) return false;
    checker(page);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", o.scale);
    std::string title = group + "  (" + std::to_string(cells.size()) + " sprites, x" + scale;
    title +=
        pages.size() > 1 ? ", page " + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")" : ")";
    SDL_Surface* head = text(head_font, title, SDL_Color{255, 210, 63, 255});
    blit(head, page, kMargin, kMargin);
    SDL_FreeSurface(head);
    for (const Placed& pl : pages[p]) draw_cell(*pl.cell, page, pl.x, pl.y, o.scale);
    const std::string name = pages.size() > 1 ? group + "_" + std::to_string(p + 1) : group;
    const std::string file = (std::filesystem::path(o.out) / (name + ".png")).string();
    if (IMG_SavePNG(page, file.c_str()) != 0) {
      std::fprintf(stderr, "contact sheet: cannot write %s: %s\n", file.c_str(), IMG_GetError());
      ok = false;
    } else {
      std::printf("%s\n", file.c_str());
    }
    SDL_FreeSurface(page);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse_args(argc, argv, o)) {
    std::fprintf(
        stderr,
        "usage: shadowroll_contact_sheet --assets <build>/assets --out <dir> [--scale S] [--group G]\n");
    return 2;
  }
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "contact sheet: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);

  StderrLog log;
  manifests::ArtManifest manifest;
  bool ok = manifest.load(o.assets + "/art", &log);
  const std::string font_path = o.assets + "/fonts/NanumSquareR.ttf";
  TTF_Font* label_font = TTF_OpenFont(font_path.c_str(), kLabelFont);
  TTF_Font* head_font = TTF_OpenFont(font_path.c_str(), 24);
  if (!label_font || !head_font)
    std::fprintf(stderr, "contact sheet: no font at %s, no labels\n", font_path.c_str());

  std::vector<std::string> groups;
  for (const auto& s : manifest.all())
    if ((o.group.empty() || s.group == o.group) && (groups.empty() || groups.back() != s.group))
      groups.push_back(s.group);
  if (groups.empty())
    std::fprintf(stderr, "contact sheet: no sprites%s\n", o.group.empty() ? "" : " in that group");

  size_t sprite_count = 0, frame_count = 0;
  for (const std::string& group : groups) {
    std::vector<Cell> cells;
    for (const auto& s : manifest.all()) {
      if (s.group != group) continue;
      Cell c{&s, {}, px(s.w, o.scale), px(s.h, o.scale), nullptr, nullptr, 0, 0};
      for (const std::string& f : s.frames) {
        SDL_Surface* img = rasterise(o.assets + "/art/" + f, c.fw, c.fh);
        if (!img) {
          std::fprintf(stderr, "contact sheet: %s does not load: %s\n", f.c_str(), IMG_GetError());
          ok = false;
        }
        c.frames.push_back(img);
      }
      c.label = text(label_font, s.name, SDL_Color{235, 235, 245, 255});
      c.detail = text(label_font, detail_of(s), SDL_Color{140, 140, 170, 255});
      const int n = static_cast<int>(c.frames.size());
      c.w = std::max({n * c.fw + (n - 1) * kFrameGap, c.label ? c.label->w : 0, c.detail ? c.detail->w : 0});
      c.h = c.fh + 4 + (c.label ? c.label->h : 0) + (c.detail ? c.detail->h : 0);
      cells.push_back(std::move(c));
      ++sprite_count;
      frame_count += s.frames.size();
    }
    ok = write_group(group, cells, o, head_font) && ok;
    for (Cell& c : cells) {
      for (SDL_Surface* f : c.frames) SDL_FreeSurface(f);
      SDL_FreeSurface(c.label);
      SDL_FreeSurface(c.detail);
    }
  }
  std::printf("%zu groups, %zu sprites, %zu frames%s\n", groups.size(), sprite_count, frame_count,
              ok ? "" : " (with faults, see above)");

  if (label_font) TTF_CloseFont(label_font);
  if (head_font) TTF_CloseFont(head_font);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
