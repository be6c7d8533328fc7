// A canvas that notes every draw of a frame with its layer, for tests that ask what a moment looks like.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace testing_support {

class DrawLog : public platform::NullCanvas {
 public:
  enum class Kind { Sprite, Silhouette, Text, Rect, Trails };
  struct Entry {
    Kind kind = Kind::Sprite;
    platform::Layer layer = platform::Layer::World;
    int sprite = -1;
    double x = 0, y = 0, x2 = 0, y2 = 0, scale = 1, alpha = 1;
    platform::Color color;
    platform::Font font = platform::Font::bold_font_24;
    platform::HAlign halign = platform::HAlign::Center;
    std::string text;
  };

  void set_view(double x, double y, double, double) override {
    view_x = x;
    view_y = y;
  }
  void sprite(platform::Layer l, const platform::SpriteDraw& d) override { note(Kind::Sprite, l, d); }
  void silhouette(platform::Layer l, const platform::SpriteDraw& d) override { note(Kind::Silhouette, l, d); }
  void text(platform::Layer l, const platform::TextDraw& d, std::string_view t) override {
    Entry& e = add(Kind::Text, l);
    e.x = d.x;
    e.y = d.y;
    e.scale = d.scale;
    e.alpha = d.alpha;
    e.color = d.color;
    e.font = d.font;
    e.halign = d.halign;
    e.text = std::string(t);
  }
  void rect(platform::Layer l, double x1, double y1, double x2, double y2, platform::Color c,
            double a) override {
    Entry& e = add(Kind::Rect, l);
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.color = c;
    e.alpha = a;
  }

  // The shot trails of the frame, as one entry.
  void trails(platform::Layer l, const platform::TrailVertex*, const int*, int, int) override {
    add(Kind::Trails, l);
  }

  std::vector<const Entry*> of(Kind kind, int sprite = -1) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries)
      if (e.kind == kind && (sprite < 0 || e.sprite == sprite)) out.push_back(&e);
    return out;
  }
  // The last text with these words (a face drawn over its shadow), or null.
  const Entry* text_of(std::string_view t) const {
    const Entry* found = nullptr;
    for (const Entry& e : entries)
      if (e.kind == Kind::Text && e.text == t) found = &e;
    return found;
  }
  // Where the first draw of this sprite stands in the frame; -1 when it is not drawn.
  long index_of(Kind kind, int sprite) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].kind == kind && entries[i].sprite == sprite) return static_cast<long>(i);
    return -1;
  }
  std::vector<const Entry*> sprites(int id) const { return of(Kind::Sprite, id); }
  long first(int id) const { return index_of(Kind::Sprite, id); }
  long first_text(std::string_view t) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].kind == Kind::Text && entries[i].text == t) return static_cast<long>(i);
    return -1;
  }

  std::vector<Entry> entries;
  double view_x = 0, view_y = 0;

 private:
  Entry& add(Kind kind, platform::Layer l) {
    entries.emplace_back();
    entries.back().kind = kind;
    entries.back().layer = l;
    return entries.back();
  }
  void note(Kind kind, platform::Layer l, const platform::SpriteDraw& d) {
    Entry& e = add(kind, l);
    e.sprite = d.sprite;
    e.x = d.x;
    e.y = d.y;
    e.scale = d.xscale;
    e.alpha = d.alpha;
    e.color = d.tint;
  }
};

}  // namespace testing_support
