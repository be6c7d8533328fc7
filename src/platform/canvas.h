// Drawing: sprites, silhouettes, texts, rectangles and coloured triangle strips on three layers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class Layer : std::uint8_t { World, Screen, Top };

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr Color() = default;
  constexpr Color(std::uint8_t rr, std::uint8_t gg, std::uint8_t bb) : r(rr), g(gg), b(bb) {}
  static constexpr Color hex(std::uint32_t rgb) {
    return Color(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb));
  }
  friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// A face of the game's fonts, by its place in the game's list of them (manifests/fonts.h names them).
enum class Font : std::uint8_t {};

struct SpriteDraw {
  int sprite = -1;  // index in the art manifest; -1 draws nothing
  int frame = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counterclockwise
  Color tint = kWhite;
  double alpha = 1;
};

struct TextDraw {
  Font font{};
  double x = 0, y = 0;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  Color color = kWhite;
  double alpha = 1;
  double scale = 1;
  double wrap_width = 0;  // 0: no wrapping
  double line_sep = 0;    // 0: the font's own line height
};

// One vertex of a trail ribbon: its point, the ribbon's sideways angle (radians), the side (+1 or -1),
// the ribbon's width, the progress from tail (0) to head (1), and its colour.
struct TrailVertex {
  float x, y;
  float angle, side, width, progress;
  Color color;
  float alpha;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Starts a frame cleared to black: the backdrop every layer is drawn over.
  virtual void begin_frame() {}
  virtual void end_frame() {}
  // The object whose drawing follows, by its type number (-1: none, the backdrop behind every object). Only
  // canvases that sort what they record by object (the layout test's) look at it.
  virtual void set_owner(int /*type*/) {}
  // The world rectangle the camera shows and the size of the screen layer, set once a frame.
  virtual void set_view(double x, double y, double w, double h) = 0;
  virtual void set_gui_size(double w, double h) = 0;
  virtual void sprite(Layer layer, const SpriteDraw& d) = 0;
  // Sprites drawn one over another about the same anchor at the same angle (a shot's glow and its core), the
  // first lowest: in turn, unless the canvas lays them into one picture first (to within a level or two).
  virtual void sprite_stack(Layer layer, const SpriteDraw* layers, int count) {
    for (int i = 0; i < count; ++i) sprite(layer, layers[i]);
  }
  // The sprite's shape painted plain white at the given opacity (hit flashes).
  virtual void silhouette(Layer layer, const SpriteDraw& d) = 0;
  virtual void text(Layer layer, const TextDraw& d, std::string_view text) = 0;
  virtual double text_width(Font font, std::string_view text) = 0;
  virtual void rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) = 0;
  // Every ribbon of the frame in one call: `count` vertices, strips separated where `strip_starts` say.
  virtual void trails(Layer layer, const TrailVertex* vertices, const int* strip_starts, int strips,
                      int count) = 0;
};

// Draws nothing: the canvas of headless runs and benchmarks that need no picture.
class NullCanvas : public Canvas {
 public:
  void set_view(double, double, double, double) override {}
  void set_gui_size(double, double) override {}
  void sprite(Layer, const SpriteDraw&) override { ++calls; }
  void silhouette(Layer, const SpriteDraw&) override { ++calls; }
  void text(Layer, const TextDraw&, std::string_view) override { ++calls; }
  double text_width(Font, std::string_view t) override { return static_cast<double>(t.size()) * 12.0; }
  void rect(Layer, double, double, double, double, Color, double) override { ++calls; }
  void trails(Layer, const TrailVertex*, const int*, int, int count) override { calls += count; }
  long long calls = 0;
};

// A canvas that draws into memory and can save the picture (headless screenshots).
class OffscreenCanvas : public Canvas {
 public:
  virtual bool save_png(const std::string& path) = 0;
};

}  // namespace platform
