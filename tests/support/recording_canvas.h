// A canvas that keeps every drawing call, so tests can ask what was drawn, where, how and in which order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "manifests/fonts.h"
#include "platform/canvas.h"

namespace testing_support {

struct Call {
  enum Kind { Sprite, Silhouette, Text, Rect, Trails } kind = Sprite;
  platform::Layer layer = platform::Layer::Screen;
  int sprite = -1;
  double x = 0, y = 0, x2 = 0, y2 = 0, scale = 1, alpha = 1;
  platform::Color color;
  platform::Font font = manifests::font::bold_font_24;
  platform::HAlign halign = platform::HAlign::Center;
  std::string text;
};

class RecordingCanvas : public platform::Canvas {
 public:
  // The world view of the frame, where the field is drawn (a shake moves it).
  void set_view(double x, double y, double, double) override {
    view_x = x;
    view_y = y;
  }
  void set_gui_size(double, double) override {}
  void sprite(platform::Layer l, const platform::SpriteDraw& d) override { shape(Call::Sprite, l, d); }
  void silhouette(platform::Layer l, const platform::SpriteDraw& d) override {
    shape(Call::Silhouette, l, d);
  }
  void text(platform::Layer l, const platform::TextDraw& d, std::string_view t) override {
    Call& k = add(Call::Text, l);
    k.x = d.x;
    k.y = d.y;
    k.scale = d.scale;
    k.alpha = d.alpha;
    k.color = d.color;
    k.font = d.font;
    k.halign = d.halign;
    k.text = std::string(t);
  }
  double text_width(platform::Font, std::string_view t) override {
    return static_cast<double>(t.size()) * 12.0;
  }
  void rect(platform::Layer l, double x1, double y1, double x2, double y2, platform::Color c,
            double a) override {
    Call& k = add(Call::Rect, l);
    k.x = x1;
    k.y = y1;
    k.x2 = x2;
    k.y2 = y2;
    k.alpha = a;
    k.color = c;
  }
  // The shot trails of the frame, as one call.
  void trails(platform::Layer l, const platform::TrailVertex*, const int*, int, int) override {
    add(Call::Trails, l);
  }

  // The calls of one kind, of one sprite unless `sprite` is -1, in order.
  std::vector<const Call*> of(Call::Kind kind, int sprite = -1) const {
    std::vector<const Call*> out;
    for (const Call& c : calls)
      if (c.kind == kind && (sprite < 0 || c.sprite == sprite)) out.push_back(&c);
    return out;
  }
  std::vector<const Call*> sprites(int id) const { return of(Call::Sprite, id); }
  // The last text drawn with these words: the face over any shadow.
  const Call* text_of(std::string_view t) const {
    const Call* found = nullptr;
    for (const Call& c : calls)
      if (c.kind == Call::Text && c.text == t) found = &c;
    return found;
  }
  // Place of the first call of this kind and sprite, or of the first text equal to `t`; -1 when absent.
  long index_of(Call::Kind kind, int sprite) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].kind == kind && calls[i].sprite == sprite) return static_cast<long>(i);
    return -1;
  }
  long first(int id) const { return index_of(Call::Sprite, id); }
  long first_text(std::string_view t) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].kind == Call::Text && calls[i].text == t) return static_cast<long>(i);
    return -1;
  }

  std::vector<Call> calls;
  double view_x = 0, view_y = 0;

 private:
  Call& add(Call::Kind kind, platform::Layer l) {
    calls.emplace_back();
    calls.back().kind = kind;
    calls.back().layer = l;
    return calls.back();
  }
  void shape(Call::Kind kind, platform::Layer l, const platform::SpriteDraw& d) {
    Call& k = add(kind, l);
    k.sprite = d.sprite;
    k.x = d.x;
    k.y = d.y;
    k.scale = d.xscale;
    k.alpha = d.alpha;
    k.color = d.tint;
  }
};

}  // namespace testing_support
