// The SDL2 canvas: sprites rasterised from SVG at the screen's resolution, silhouettes, texts and trail
// ribbons.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "manifests/art_manifest.h"
#include "manifests/fonts.h"
#include "pixels/pixel_blit.h"
#include "pixels/turned_pictures.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sprite_textures.h"

namespace platform::sdl {

struct CanvasSetup {
  std::string asset_dir;
  int surface_w = 1080, surface_h = 2340;
  double gui_w = 694, gui_h = 1503;  // the screen layer, for rasterising screen sprites
  double world_view_w = 806;         // the world view's width, for rasterising world sprites
  std::string art_cache_dir;         // where rasterised art is kept between runs (empty: not kept)
  // Art rasterised when the game was built, read before the cache (empty: none), and how the cache packs
  // what it writes.
  std::string ready_art_dir;
  Packing art_packing = Packing::Fast;
  // The order of colours the cache keeps pictures in; 0: the one this canvas draws in (ARGB8888 for a
  // software frame, ABGR8888 for a GPU's textures).
  Uint32 art_pixel_order = 0;
  // Draws through SDL textures as on a GPU even when the renderer is SDL's software one: the tests of the
  // GPU path's draws run so without a GPU.
  bool draw_as_gpu = false;
  // Some fonts' files may arrive after the canvas is made (a browser streams the other languages' fonts after
  // the title): a font not there yet is not told as missing, and open_arrived_fonts opens it later.
  bool fonts_arrive_later = false;
  // Each font is opened when first written with, so that a window's first frame opens only the ones it
  // writes in; a font whose file is missing is still told at once.
  bool fonts_on_first_use = false;
  // Groups of art never left for a later frame when first drawn (see SpriteTextures::set_whole_groups).
  std::vector<std::string> whole_groups;
};

class SdlCanvas : public OffscreenCanvas {
 public:
  // Draws with `renderer` (a window's, or a software renderer over `target` for screenshots).
  SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target, const manifests::ArtManifest& art, CanvasSetup setup,
            DebugLog* log);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Rasterises the sprites of the named groups (all groups when empty) and warms every font.
  void preload(const std::vector<std::string>& groups = {});
  // Work ahead of need for a pass's spare time: the textures of `groups` are made, then the glyphs every
  // screen uses are warmed in `fonts`, for about `ms` milliseconds a call. False once all of it is done.
  bool make_ahead(const std::vector<std::string>& groups, const std::vector<Font>& fonts, double ms);
  // Pictures drawn since the frame began that were left for a later frame (their art not made yet).
  int pictures_deferred() const { return textures_.deferred_this_frame(); }
  // Art first drawn in a frame is made within this many milliseconds of it (0: no limit); what does not fit
  // is drawn from the frames after.
  void set_load_budget_ms(double ms) { textures_.set_load_budget_ms(ms); }
  // Rasterises the art of `groups` (most wanted first) into the art cache ahead of need, for `ms`
  // milliseconds. False once all of it is there.
  bool prepare_ahead(const std::vector<std::string>& groups, double ms) {
    return textures_.prepare_ahead(groups, ms);
  }
  // Textures beyond this many bytes are freed, least recently drawn first, and made again when next drawn. It
  // starts as a fixed share of what the whole art set needs at this surface's size.
  void set_texture_budget(long long bytes) { textures_.set_budget(bytes); }
  long long texture_budget() const { return textures_.budget(); }
  long long texture_bytes() const { return textures_.bytes(); }
  long long art_set_bytes() const { return textures_.art_set_bytes(); }
  bool fonts_ok() const;
  // Opens the fonts not open yet whose files have arrived since (and warms them); true once all are open.
  bool open_arrived_fonts();
  // The draws the canvas handed to SDL in the last frame it ended (copies, geometry, fills).
  long long draws_last_frame() const { return draws_last_frame_; }

  void begin_frame() override;
  void end_frame() override;
  void set_view(double x, double y, double w, double h) override;
  void set_gui_size(double w, double h) override;
  void sprite(Layer layer, const SpriteDraw& d) override;
  void sprite_stack(Layer layer, const SpriteDraw* layers, int count) override;
  void silhouette(Layer layer, const SpriteDraw& d) override;
  void text(Layer layer, const TextDraw& d, std::string_view text) override;
  double text_width(Font font, std::string_view text) override;
  // The lines a text breaks into at `wrap_width` screen-layer units, as text() draws it: its own line breaks
  // kept, then at spaces, and between any two characters of Japanese.
  std::vector<std::string> wrap_lines(Font font, std::string_view text, double wrap_width);
  void rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) override;
  void trails(Layer layer, const TrailVertex* vertices, const int* strip_starts, int strips,
              int count) override;
  bool save_png(const std::string& path) override;
  // Carries out every drawing of the frame so far, so the target's pixels show it (as the frame's end does);
  // for tests that read what each drawing changed.
  void flush();

 private:
  struct TextEntry {
    SDL_Texture* tex = nullptr;  // its own texture, or the text page it lies on
    SDL_Rect at{0, 0, 0, 0};     // where on its page (a page's entries are drawn together)
    int page = -1;
    std::vector<std::uint32_t> pixels;  // instead of the texture, when drawing straight into the frame
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
  };

  void draw_sprite(Layer layer, const SpriteDraw& d, bool white);
  // The stack drawn straight into the frame as one picture turned ahead; false where it cannot be.
  bool draw_stack_as_one(Layer layer, const SpriteDraw* layers, int count);
  // The frame's drawing straight into the target's pixels, recorded to be done band by band at the frame's
  // end; the first call of a frame clears it, except where `opaque` says the drawing to come paints every
  // pixel.
  pixels::BandedFrame& frame_pixels(const pixels::PixelRect* opaque = nullptr);
  // Carries out the drawing recorded so far into the target's pixels.
  void draw_recorded();
  // Draws a picture at its own size by its parts, its top left at x, y: opaque ones copied, translucent ones
  // blended, empty ones skipped.
  void draw_parts(const Picture& p, int x, int y, Uint8 alpha, bool white);
  double scale_x(Layer layer) const;
  double scale_y(Layer layer) const;
  double to_px_x(Layer layer, double x) const;
  double to_px_y(Layer layer, double y) const;
  TTF_Font* font(Font f);
  const TextEntry* text_texture(Font f, std::string_view line);
  std::vector<std::string> wrap(Font f, std::string_view text, double max_px);

  SDL_Renderer* r_;
  SDL_Surface* target_;
  bool software_ = false;  // SDL's software renderer, which pays for every blended pixel
  bool direct_ = false;    // software into a surface of ours: pictures are drawn straight into its pixels
  bool clear_pending_ = false;
  const manifests::ArtManifest& art_;
  CanvasSetup setup_;
  DebugLog* log_;
  ArtCache cache_;
  SpriteTextures textures_;
  // Opens the fonts not open yet (with fonts_on_first_use, only finds their files); a missing one is logged
  // when `tell_missing`. True once all are open (or found).
  bool open_fonts(bool tell_missing);
  static void warm_font(TTF_Font* f);
  TTF_Font* fonts_[manifests::kFontCount] = {};
  // With fonts_on_first_use: each font's file, found at start and opened on first use.
  std::string font_files_[manifests::kFontCount];
  int font_sizes_[manifests::kFontCount] = {};
  bool font_warm_[manifests::kFontCount] = {};
  std::unordered_map<std::string, TextEntry> text_cache_;
  std::list<std::string> text_lru_;
  long long text_bytes_ = 0;
  double view_x_ = 0, view_y_ = 0, view_w_ = 1, view_h_ = 1, gui_w_ = 1, gui_h_ = 1;
  // A page of texts on the GPU path: lines packed in rows, so the texts drawn one after another come from one
  // texture and go to SDL as one draw.
  struct TextPage {
    SDL_Texture* tex = nullptr;
    int shelf_y = 0, shelf_h = 0, x = 0;  // the row being filled and where in it
  };
  static constexpr int kTextPageSize = 1024;
  static constexpr int kTextPages = 2;
  bool place_on_page(int w, int h, int& page, SDL_Rect& at);
  // Quads from one texture in a row, sent to SDL as one draw on the GPU path.
  void queue_quad(SDL_Texture* t, SDL_BlendMode mode, const SDL_FRect& dst, const SDL_FRect& uv, double angle,
                  SDL_FPoint centre, SDL_RendererFlip flip, SDL_Color c);
  void flush_quads();
  bool batching_ = false;
  SDL_Texture* batch_tex_ = nullptr;
  SDL_BlendMode batch_mode_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> batch_verts_;
  std::vector<int> batch_indices_;
  TextPage pages_[kTextPages];
  int next_page_ = 0;
  long long draws_ = 0, draws_last_frame_ = 0;
  pixels::BandedFrame banded_;
  pixels::TurnedPictures turned_;  // sprites drawn turned, turned ahead at a set of angles
  // This frame's trails are many and drawn as soft light: its shots' heads are each laid into one picture.
  bool soft_trails_ = false;
  std::vector<std::vector<std::uint32_t>> freed_text_pixels_;  // kept until the frame that drew them is drawn
  std::vector<SDL_Vertex> verts_;
  std::vector<pixels::PixelVertex> pixel_verts_;
  std::vector<std::pair<double, double>> across_;  // cos and sin of each trail point's sideways angle
  std::vector<int> indices_;
};

}  // namespace platform::sdl
