// A canvas that keeps a list of what a frame draws, with where each thing lands on the screen, for the layout
// test; it can pass every call on to another canvas that really draws.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manifests/art_manifest.h"
#include "manifests/fonts.h"
#include "platform/canvas.h"
#include "platform/text_metrics.h"

namespace platform::headless {

// A rectangle in screen-layer units: left, top, right, bottom.
struct Box {
  double l = 0, t = 0, r = 0, b = 0;
  double w() const { return r - l; }
  double h() const { return b - t; }
  double area() const { return w() > 0 && h() > 0 ? w() * h() : 0; }
  bool contains(const Box& o, double slack = 0) const {
    return o.l >= l - slack && o.t >= t - slack && o.r <= r + slack && o.b <= b + slack;
  }
  bool contains_point(double x, double y) const { return x > l && x < r && y > t && y < b; }
  Box intersect(const Box& o) const;
  Box united(const Box& o) const;
};

struct Drawn {
  enum class Kind { Sprite, Silhouette, Text, Rect, Trails };
  using enum Kind;
  Kind kind = Kind::Sprite;
  Layer layer = Layer::Screen;
  int owner = -1;  // the type number of the object that drew it
  Box box;         // where its ink lands; for texts the union of its lines
  double alpha = 1;
  Color color = kWhite;
  // Sprites: which one and its frame, and the box of the whole picture (ink or not).
  int sprite = -1, frame = 0;
  Box frame_box;
  // Texts: the face, the text as given, and each drawn line with the box of its ink.
  Font font = manifests::font::bold_font_24;
  std::string text;
  std::vector<std::string> lines;
  std::vector<Box> line_boxes;
  double wrap_width = 0;
  HAlign halign = HAlign::Center;
  // As the game gave them, in the layer's own units: a sprite's or a text's anchor (x, y), a rectangle's
  // corners (x, y) and (x2, y2); the horizontal scale of a sprite, the scale of a text.
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double scale = 1;
};

class RecordingCanvas : public Canvas {
 public:
  // `metrics` measures texts (a rough guess without it); `inner`, when given, draws everything as well.
  RecordingCanvas(const manifests::ArtManifest& art, TextMetrics* metrics, Canvas* inner = nullptr);

  void begin_frame() override;
  void end_frame() override;
  void set_owner(int type) override;
  void set_view(double x, double y, double w, double h) override;
  void set_gui_size(double w, double h) override;
  void sprite(Layer layer, const SpriteDraw& d) override;
  void sprite_stack(Layer layer, const SpriteDraw* layers, int count) override;
  void silhouette(Layer layer, const SpriteDraw& d) override;
  void text(Layer layer, const TextDraw& d, std::string_view text) override;
  double text_width(Font font, std::string_view text) override;
  void rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) override;
  void trails(Layer layer, const TrailVertex* vertices, const int* strip_starts, int strips,
              int count) override;

  // What has been drawn since the last begin_frame (or clear), in drawing order.
  const std::vector<Drawn>& drawn() const { return drawn_; }
  void clear() { drawn_.clear(); }
  // The world view the frame set last, where the field is drawn (a shake moves it).
  double view_x() const { return view_x_; }
  double view_y() const { return view_y_; }

  // The things of one kind drawn, of one sprite unless `sprite` is -1, in drawing order.
  std::vector<const Drawn*> of(Drawn::Kind kind, int sprite = -1) const;
  std::vector<const Drawn*> sprites(int sprite) const { return of(Drawn::Kind::Sprite, sprite); }
  // The last text drawn with these words (the face over any shadow), or null.
  const Drawn* text_of(std::string_view text) const;
  // Place in the drawing order of the first thing of this kind and sprite, of the first sprite `sprite`,
  // or of the first text equal to `text`; -1 when it was not drawn.
  long index_of(Drawn::Kind kind, int sprite) const;
  long first(int sprite) const { return index_of(Drawn::Kind::Sprite, sprite); }
  long first_text(std::string_view text) const;
  double gui_w() const { return gui_w_; }
  double gui_h() const { return gui_h_; }

  // Where a sprite's frame has ink, in the sprite's own units from its top-left corner; false leaves the
  // whole picture. Without it every sprite counts as ink to its edges.
  std::function<bool(int sprite, int frame, Box& ink)> sprite_ink;

 private:
  void record_sprite(Layer layer, const SpriteDraw& d, Drawn::Kind kind);
  // From a layer's units to the screen layer's.
  double sx(Layer layer, double x) const;
  double sy(Layer layer, double y) const;
  double layer_scale_x(Layer layer) const;
  double layer_scale_y(Layer layer) const;

  const manifests::ArtManifest* art_;
  TextMetrics* metrics_;
  Canvas* inner_;
  std::vector<Drawn> drawn_;
  int owner_ = -1;
  double view_x_ = 0, view_y_ = 0, view_w_ = 1, view_h_ = 1, gui_w_ = 1, gui_h_ = 1;
};

}  // namespace platform::headless
