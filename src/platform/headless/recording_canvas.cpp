// Recording a frame's drawing: each sprite, text, rectangle and trail with the box it covers on screen.
#include "platform/headless/recording_canvas.h"

#include <algorithm>
#include <cmath>

#include "util/text_wrap.h"

namespace platform::headless {

Box Box::intersect(const Box& o) const {
  return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
}

Box Box::united(const Box& o) const {
  return {std::min(l, o.l), std::min(t, o.t), std::max(r, o.r), std::max(b, o.b)};
}

RecordingCanvas::RecordingCanvas(const manifests::ArtManifest& art, TextMetrics* metrics, Canvas* inner)
    : art_(&art), metrics_(metrics), inner_(inner) {}

void RecordingCanvas::begin_frame() {
  drawn_.clear();
  owner_ = -1;
  if (inner_) inner_->begin_frame();
}

void RecordingCanvas::end_frame() {
  if (inner_) inner_->end_frame();
}

void RecordingCanvas::set_owner(int type) {
  owner_ = type;
  if (inner_) inner_->set_owner(type);
}

void RecordingCanvas::set_view(double x, double y, double w, double h) {
  view_x_ = x;
  view_y_ = y;
  view_w_ = w > 0 ? w : 1;
  view_h_ = h > 0 ? h : 1;
  if (inner_) inner_->set_view(x, y, w, h);
}

void RecordingCanvas::set_gui_size(double w, double h) {
  gui_w_ = w > 0 ? w : 1;
  gui_h_ = h > 0 ? h : 1;
  if (inner_) inner_->set_gui_size(w, h);
}

double RecordingCanvas::layer_scale_x(Layer layer) const {
  return layer == Layer::World ? gui_w_ / view_w_ : 1;
}
double RecordingCanvas::layer_scale_y(Layer layer) const {
  return layer == Layer::World ? gui_h_ / view_h_ : 1;
}
double RecordingCanvas::sx(Layer layer, double x) const {
  return layer == Layer::World ? (x - view_x_) * layer_scale_x(layer) : x;
}
double RecordingCanvas::sy(Layer layer, double y) const {
  return layer == Layer::World ? (y - view_y_) * layer_scale_y(layer) : y;
}

void RecordingCanvas::record_sprite(Layer layer, const SpriteDraw& d, Drawn::Kind kind) {
  if (d.sprite < 0 || d.sprite >= static_cast<int>(art_->all().size()) || d.alpha <= 0) return;
  const manifests::SpriteDef& def = art_->all()[d.sprite];
  const int frames = std::max<int>(1, static_cast<int>(def.frames.size()));
  Drawn r;
  r.kind = kind;
  r.layer = layer;
  r.owner = owner_;
  r.alpha = std::min(1.0, d.alpha);
  r.color = d.tint;
  r.sprite = d.sprite;
  r.frame = ((d.frame % frames) + frames) % frames;
  r.x = d.x;
  r.y = d.y;
  r.scale = d.xscale;
  Box ink{0, 0, def.w, def.h};
  if (sprite_ink) sprite_ink(d.sprite, r.frame, ink);
  // A box of the sprite's own units, scaled and turned about its anchor, then placed on the screen.
  auto place = [&](const Box& local) {
    const double rad = d.angle * 3.14159265358979323846 / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double px : {local.l, local.r}) {
      for (double py : {local.t, local.b}) {
        const double ux = (px - def.ox) * d.xscale, uy = (py - def.oy) * d.yscale;
        // Counterclockwise on a screen whose y grows downward.
        const double wx = d.x + ux * c + uy * s, wy = d.y - ux * s + uy * c;
        out.l = std::min(out.l, sx(layer, wx));
        out.r = std::max(out.r, sx(layer, wx));
        out.t = std::min(out.t, sy(layer, wy));
        out.b = std::max(out.b, sy(layer, wy));
      }
    }
    return out;
  };
  r.frame_box = place({0, 0, def.w, def.h});
  r.box = place(ink);
  drawn_.push_back(std::move(r));
}

void RecordingCanvas::sprite(Layer layer, const SpriteDraw& d) {
  record_sprite(layer, d, Drawn::Kind::Sprite);
  if (inner_) inner_->sprite(layer, d);
}

void RecordingCanvas::sprite_stack(Layer layer, const SpriteDraw* layers, int count) {
  for (int i = 0; i < count; ++i) record_sprite(layer, layers[i], Drawn::Kind::Sprite);
  if (inner_) inner_->sprite_stack(layer, layers, count);
}

void RecordingCanvas::silhouette(Layer layer, const SpriteDraw& d) {
  record_sprite(layer, d, Drawn::Kind::Silhouette);
  if (inner_) inner_->silhouette(layer, d);
}

double RecordingCanvas::text_width(Font font, std::string_view text) {
  if (metrics_ != nullptr) return metrics_->width(font, text);
  if (inner_ != nullptr) return inner_->text_width(font, text);
  return static_cast<double>(text.size()) * 12.0;
}

void RecordingCanvas::text(Layer layer, const TextDraw& d, std::string_view text) {
  if (inner_) inner_->text(layer, d, text);
  if (text.empty() || d.alpha <= 0) return;
  // Laid out line by line as the game's canvas lays it out: wrapped at the box width over the scale, each
  // line as high as the line spacing, the drawn line centred in it.
  const double k = layer_scale_x(layer);
  const double s = d.scale * k;
  auto measure = [&](std::string_view run) { return text_width(d.font, run); };
  Drawn r;
  r.kind = Drawn::Kind::Text;
  r.layer = layer;
  r.owner = owner_;
  r.alpha = std::min(1.0, d.alpha);
  r.color = d.color;
  r.font = d.font;
  r.text = std::string(text);
  r.wrap_width = d.wrap_width;
  r.scale = d.scale;
  r.halign = d.halign;
  r.x = d.x;
  r.y = d.y;
  r.lines = util::WrapText(text, d.wrap_width > 0 ? d.wrap_width / d.scale : 0, measure);
  const double face_h = metrics_ != nullptr ? metrics_->height(d.font) : 24;
  const double skip = metrics_ != nullptr ? metrics_->line_skip(d.font) : 28;
  const double line_h = (d.line_sep > 0 ? d.line_sep : skip) * s;
  const double total_h = line_h * static_cast<double>(r.lines.size());
  double y = sy(layer, d.y);
  if (d.valign == VAlign::Middle) y -= total_h / 2;
  if (d.valign == VAlign::Bottom) y -= total_h;
  bool any = false;
  for (const std::string& line : r.lines) {
    const double w = measure(line) * s, h = face_h * s;
    double x = sx(layer, d.x);
    if (d.halign == HAlign::Center) x -= w / 2;
    if (d.halign == HAlign::Right) x -= w;
    const double line_top = y + (line_h - h) / 2;
    double ink_top = 0, ink_bottom = face_h;
    bool ink = !line.empty();
    if (metrics_ != nullptr && ink) ink = metrics_->ink_rows(d.font, line, ink_top, ink_bottom);
    // The pen's advance, less the spaces at the ends, is the line's width on screen.
    std::string_view core = line;
    const std::size_t first = core.find_first_not_of(' ');
    if (first == std::string_view::npos) ink = false;
    Box b{x, line_top + ink_top * s, x + w, line_top + ink_bottom * s};
    if (ink) {
      const std::size_t last = core.find_last_not_of(' ');
      b.l = x + measure(core.substr(0, first)) * s;
      b.r = x + measure(core.substr(0, last + 1)) * s;
    } else {
      b = {x, line_top, x, line_top};
    }
    r.line_boxes.push_back(b);
    if (ink) r.box = any ? r.box.united(b) : b;
    any = any || ink;
    y += line_h;
  }
  if (!any) return;
  drawn_.push_back(std::move(r));
}

void RecordingCanvas::rect(Layer layer, double x1, double y1, double x2, double y2, Color c, double alpha) {
  if (inner_) inner_->rect(layer, x1, y1, x2, y2, c, alpha);
  if (alpha <= 0) return;
  Drawn r;
  r.kind = Drawn::Kind::Rect;
  r.layer = layer;
  r.x = x1;
  r.y = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.owner = owner_;
  r.alpha = std::min(1.0, alpha);
  r.color = c;
  r.box = {sx(layer, std::min(x1, x2)), sy(layer, std::min(y1, y2)), sx(layer, std::max(x1, x2)),
           sy(layer, std::max(y1, y2))};
  drawn_.push_back(std::move(r));
}

void RecordingCanvas::trails(Layer layer, const TrailVertex* v, const int* starts, int strips, int count) {
  if (inner_) inner_->trails(layer, v, starts, strips, count);
  if (count <= 0) return;
  Drawn r;
  r.kind = Drawn::Kind::Trails;
  r.layer = layer;
  r.owner = owner_;
  Box b{1e300, 1e300, -1e300, -1e300};
  for (int i = 0; i < count; ++i) {
    b.l = std::min(b.l, sx(layer, v[i].x));
    b.r = std::max(b.r, sx(layer, v[i].x));
    b.t = std::min(b.t, sy(layer, v[i].y));
    b.b = std::max(b.b, sy(layer, v[i].y));
  }
  r.box = b;
  drawn_.push_back(std::move(r));
}

std::vector<const Drawn*> RecordingCanvas::of(Drawn::Kind kind, int sprite) const {
  std::vector<const Drawn*> out;
  for (const Drawn& d : drawn_)
    if (d.kind == kind && (sprite < 0 || d.sprite == sprite)) out.push_back(&d);
  return out;
}

const Drawn* RecordingCanvas::text_of(std::string_view text) const {
  const Drawn* found = nullptr;
  for (const Drawn& d : drawn_)
    if (d.kind == Drawn::Kind::Text && d.text == text) found = &d;
  return found;
}

long RecordingCanvas::index_of(Drawn::Kind kind, int sprite) const {
  for (std::size_t i = 0; i < drawn_.size(); ++i)
    if (drawn_[i].kind == kind && drawn_[i].sprite == sprite) return static_cast<long>(i);
  return -1;
}

long RecordingCanvas::first_text(std::string_view text) const {
  for (std::size_t i = 0; i < drawn_.size(); ++i)
    if (drawn_[i].kind == Drawn::Kind::Text && drawn_[i].text == text) return static_cast<long>(i);
  return -1;
}

}  // namespace platform::headless
