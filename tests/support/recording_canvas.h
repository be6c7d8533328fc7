// A canvas that keeps every drawing call, so tests can ask what was drawn, where, how and in which order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace testing_support {

struct Call {
  enum Kind { Sprite, Silhouette, Text, Rect } kind = Sprite;
  int sprite = -1;
  double x = 0, y = 0, x2 = 0, y2 = 0, scale = 1, alpha = 1;
  platform::Color color;
  platform::Font font = platform::Font::bold_font_24;
  platform::HAlign halign = platform::HAlign::Center;
  std::string text;
};

class RecordingCanvas : public platform::Canvas {
 public:
  void set_view(double, double, double, double) override {}
  void set_gui_size(double, double) override {}
  void sprite(platform::Layer, const platform::SpriteDraw& d) override {
    calls.push_back(shape(Call::Sprite, d));
  }
  void silhouette(platform::Layer, const platform::SpriteDraw& d) override {
    calls.push_back(shape(Call::Silhouette, d));
  }
  void text(platform::Layer, const platform::TextDraw& d, std::string_view t) override {
    Call k;
    k.kind = Call::Text;
    k.x = d.x;
    k.y = d.y;
    k.scale = d.scale;
    k.alpha = d.alpha;
    k.color = d.color;
    k.font = d.font;
    k.halign = d.halign;
    k.text = std::string(t);
    calls.push_back(k);
  }
  double text_width(platform::Font, std::string_view t) override {
    return static_cast<double>(t.size()) * 12.0;
  }
  void rect(platform::Layer, double x1, double y1, double x2, double y2, platform::Color c,
            double a) override {
    Call k;
    k.kind = Call::Rect;
    k.x = x1;
    k.y = y1;
    k.x2 = x2;
    k.y2 = y2;
    k.alpha = a;
    k.color = c;
    calls.push_back(k);
  }
  void trails(platform::Layer, const platform::TrailVertex*, const int*, int, int) override {}

  static Call shape(Call::Kind kind, const platform::SpriteDraw& d) {
    Call k;
    k.kind = kind;
    k.sprite = d.sprite;
    k.x = d.x;
    k.y = d.y;
    k.scale = d.xscale;
    k.alpha = d.alpha;
    k.color = d.tint;
    return k;
  }
  std::vector<const Call*> sprites(int id) const {
    std::vector<const Call*> out;
    for (const Call& c : calls)
      if (c.kind == Call::Sprite && c.sprite == id) out.push_back(&c);
    return out;
  }
  // The last text drawn with these words: the face over any shadow.
  const Call* text_of(const std::string& t) const {
    const Call* found = nullptr;
    for (const Call& c : calls)
      if (c.kind == Call::Text && c.text == t) found = &c;
    return found;
  }
  // Place of the first call drawing this sprite, or of the first text equal to `t`; -1 when absent.
  long first(int id) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].kind == Call::Sprite && calls[i].sprite == id) return static_cast<long>(i);
    return -1;
  }
  long first_text(const std::string& t) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].kind == Call::Text && calls[i].text == t) return static_cast<long>(i);
    return -1;
  }
  std::vector<Call> calls;
};

}  // namespace testing_support
