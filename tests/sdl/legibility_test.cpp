// The legibility test: every screen of the tour drawn by the real software canvas, at four display shapes, in
// three languages and in every number notation, read as a player reads it. Each text must stand out from the
// pixels around its glyphs, no control's picture may lie on a live control's text, and the fighters are
// never hidden by the play screen's plates and banners.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/canvas_setup.h"
#include "dice/slots.h"
#include "game/frame.h"
#include "harness/screen_tour.h"
#include "layout_rules.h"
#include "manifests/fonts.h"
#include "platform/headless/recording_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/ttf_metrics.h"
#include "screens/hud.h"
#include "screens/relic_page.h"
#include "screens/tutorial.h"
#include "ui/number_format.h"

namespace {

const std::string kAssets = SHADOWROLL_ASSET_DIR;
using platform::headless::Box;
using platform::headless::Drawn;

// A rectangle of the surface's pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// What one drawing call changed: the pixels of its box just after it, and how far each moved.
struct Mark {
  size_t drawn = 0;  // its index in the recorded list
  PixelBox box;
  std::vector<std::uint32_t> before, after;
  std::vector<std::uint8_t> change;  // the largest channel difference made by the call
  std::uint8_t most = 0;
  bool inside(int x, int y) const {
    return x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h;
  }
  size_t index(int x, int y) const { return static_cast<size_t>(y - box.y) * box.w + (x - box.x); }
  std::uint8_t at(int x, int y) const { return inside(x, y) ? change[index(x, y)] : 0; }
};

// Draws with the software canvas and records every call as the layout test does; the calls worth reading
// (texts, the fighters, the pictures that could lie on them) are marked with the pixels they changed.
class PixelProbe : public platform::Canvas {
 public:
  PixelProbe(const manifests::ArtManifest& art, platform::TextMetrics* metrics, platform::sdl::SdlCanvas& sdl,
             SDL_Surface* surface)
      : rec_(art, metrics), sdl_(sdl), surface_(surface), art_(art) {}

  void begin_frame() override {
    rec_.begin_frame();
    sdl_.begin_frame();
    marks_.clear();
    kind_.clear();
  }
  void end_frame() override {
    rec_.end_frame();
    sdl_.end_frame();
  }
  void set_owner(int type) override {
    rec_.set_owner(type);
    sdl_.set_owner(type);
  }
  void set_view(double x, double y, double w, double h) override {
    rec_.set_view(x, y, w, h);
    sdl_.set_view(x, y, w, h);
  }
  void set_gui_size(double w, double h) override {
    rec_.set_gui_size(w, h);
    sdl_.set_gui_size(w, h);
  }
  void sprite(platform::Layer layer, const platform::SpriteDraw& d) override {
    const size_t before = rec_.drawn().size();
    rec_.sprite(layer, d);
    if (rec_.drawn().size() == before) return sdl_.sprite(layer, d);
    const Drawn& rd = rec_.drawn().back();
    const Purpose why = purpose_of(rd);
    if (why == Purpose::None) return sdl_.sprite(layer, d);
    marked(before, why, [&] { sdl_.sprite(layer, d); });
  }
  void silhouette(platform::Layer layer, const platform::SpriteDraw& d) override {
    rec_.silhouette(layer, d);
    sdl_.silhouette(layer, d);
  }
  void text(platform::Layer layer, const platform::TextDraw& d, std::string_view text) override {
    const size_t before = rec_.drawn().size();
    rec_.text(layer, d, text);
    if (rec_.drawn().size() == before) return sdl_.text(layer, d, text);
    marked(before, Purpose::Text, [&] { sdl_.text(layer, d, text); });
  }
  double text_width(platform::Font font, std::string_view text) override {
    return sdl_.text_width(font, text);
  }
  void rect(platform::Layer layer, double x1, double y1, double x2, double y2, platform::Color c,
            double alpha) override {
    rec_.rect(layer, x1, y1, x2, y2, c, alpha);
    sdl_.rect(layer, x1, y1, x2, y2, c, alpha);
  }
  void trails(platform::Layer layer, const platform::TrailVertex* v, const int* starts, int strips,
              int count) override {
    rec_.trails(layer, v, starts, strips, count);
    sdl_.trails(layer, v, starts, strips, count);
  }

  platform::headless::RecordingCanvas& recorder() { return rec_; }
  // How many texts changed the pixels under them: a screen with texts where none did was not read at all.
  int texts_seen() const {
    int seen = 0;
    for (size_t i = 0; i < marks_.size(); ++i)
      seen += kind_[i] == Purpose::Text && marks_[i].most > 0 ? 1 : 0;
    return seen;
  }

  enum class Purpose { None, Text, Fighter, Picture, Hand };
  const std::vector<Drawn>& drawn() const { return rec_.drawn(); }
  const std::vector<Mark>& marks() const { return marks_; }
  Purpose purpose(size_t mark) const { return kind_[mark]; }
  std::uint32_t pixel(int x, int y) const {
    return static_cast<const std::uint32_t*>(
        surface_->pixels)[static_cast<size_t>(y) * (surface_->pitch / 4) + x];
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  double px_per_unit() const { return surface_->w / std::max(1.0, rec_.gui_w()); }
  PixelBox to_pixels(const Box& b, int margin) const {
    const double k = px_per_unit();
    PixelBox p;
    p.x = std::max(0, static_cast<int>(std::floor(b.l * k)) - margin);
    p.y = std::max(0, static_cast<int>(std::floor(b.t * k)) - margin);
    const int r = std::min(surface_->w, static_cast<int>(std::ceil(b.r * k)) + margin);
    const int bt = std::min(surface_->h, static_cast<int>(std::ceil(b.b * k)) + margin);
    p.w = r - p.x;
    p.h = bt - p.y;
    return p;
  }

 private:
  // The fighter is read in the world; the pictures that may cover it or a text are icons and plates of the
  // screen, small enough to read cheaply.
  Purpose purpose_of(const Drawn& d) const {
    if (d.owner == static_cast<int>(core::TypeId::PlayerCharacter) && d.layer == platform::Layer::World)
      return Purpose::Fighter;
    if (d.layer == platform::Layer::World || d.sprite < 0 || d.alpha < 0.05) return Purpose::None;
    // The introduction's pointing hand, which must leave what it points at readable.
    if (art_.all()[d.sprite].name == "spr_tut_hand") return Purpose::Hand;
    const layout::Role role = layout::RoleOf(art_.all()[d.sprite].name);
    if (role == layout::Role::Decor || role == layout::Role::Backdrop) return Purpose::None;
    const double screen = rec_.gui_w() * rec_.gui_h();
    if (role == layout::Role::Item && d.box.area() < 0.05 * screen) return Purpose::Picture;
    if (role != layout::Role::Item && fighter_box_.area() > 0 && d.box.intersect(fighter_box_).area() > 0)
      return Purpose::Picture;
    return Purpose::None;
  }
  template <typename Draw>
  void marked(size_t index, Purpose why, Draw draw) {
    const Drawn& d = rec_.drawn()[index];
    Mark m;
    m.drawn = index;
    m.box = to_pixels(d.box, 3);
    if (m.box.empty()) return draw();
    // The software canvas carries out its drawing at the frame's end: each marked drawing is carried out at
    // once here, so its pixels are read as it changed them.
    sdl_.flush();
    m.before = copy(m.box);
    const std::vector<std::uint32_t>& before = m.before;
    draw();
    sdl_.flush();
    m.after = copy(m.box);
    m.change.resize(before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      int most = 0;
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((before[i] >> shift) & 0xFF) -
                                       static_cast<int>((m.after[i] >> shift) & 0xFF)));
      m.change[i] = static_cast<std::uint8_t>(most);
      m.most = std::max(m.most, m.change[i]);
    }
    if (why == Purpose::Fighter) fighter_box_ = fighter_box_.area() > 0 ? fighter_box_.united(d.box) : d.box;
    marks_.push_back(std::move(m));
    kind_.push_back(why);
  }
  std::vector<std::uint32_t> copy(const PixelBox& b) const {
    std::vector<std::uint32_t> out(static_cast<size_t>(b.w) * b.h);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) out[static_cast<size_t>(y) * b.w + x] = pixel(b.x + x, b.y + y);
    return out;
  }

  platform::headless::RecordingCanvas rec_;
  platform::sdl::SdlCanvas& sdl_;
  SDL_Surface* surface_;
  const manifests::ArtManifest& art_;
  std::vector<Mark> marks_;
  std::vector<Purpose> kind_;
  Box fighter_box_;
};

double Luminance(std::uint32_t argb) {
  auto lin = [](int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((argb >> 16) & 0xFF) + 0.7152 * lin((argb >> 8) & 0xFF) + 0.0722 * lin(argb & 0xFF);
}

double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The face's size in screen-layer units, from its handle's name ("bold_font_24" is 24).
double FontSize(platform::Font f) {
  const std::string name = manifests::FontName(f);
  size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  return digits < name.size() ? std::atof(name.c_str() + digits) : 24;
}

// A text drawn again a little aside, in another colour, beneath its face: it is that text's outline.
bool IsOutlineOf(const Drawn& under, const Drawn& face) {
  return face.kind == Drawn::Kind::Text && under.text == face.text && under.font == face.font &&
         under.box.intersect(face.box).area() > 0.4 * under.box.area();
}

std::string Describe(const layout::Screen& s, const Drawn& d) {
  return layout::detail::describe(s, d) + " " + layout::detail::fmt_box(d.box);
}

// A text a later panel or backdrop lies over whole (a tab's page, a pop-up) is not on show.
bool UnderAPage(const layout::Screen& s, size_t text) {
  const Drawn& t = s.drawn[text];
  for (size_t j = text + 1; j < s.drawn.size(); ++j) {
    const Drawn& d = s.drawn[j];
    // A veil over most of the screen: the text lies behind a pop-up.
    if (d.kind == Drawn::Kind::Rect && d.alpha >= 0.5 && d.box.contains(t.box) &&
        d.box.area() >= 0.5 * s.W * s.H)
      return true;
    if (!layout::detail::is_sprite(d) || d.alpha < 0.9 || !d.box.contains(t.box)) continue;
    const layout::Role r = layout::RoleOf(s.sprite_name(d));
    if (r == layout::Role::Panel || r == layout::Role::Backdrop) return true;
  }
  return false;
}

// The share of the ring around a text's glyphs that must stand out from the glyphs: an offset shadow alone
// darkens about half of it, an outline or a dark plate all of it.
constexpr double kRingShare = 0.7;

void TextsStandOut(const PixelProbe& probe, const layout::Screen& s, layout::Faults& out) {
  const double k1080 = 1080.0 / s.W;
  const int ring = std::max(2, static_cast<int>(std::lround(2 * probe.width() / 1080.0)));
  const auto& drawn = probe.drawn();
  for (size_t m = 0; m < probe.marks().size(); ++m) {
    if (probe.purpose(m) != PixelProbe::Purpose::Text) continue;
    const Mark& mark = probe.marks()[m];
    const Drawn& t = drawn[mark.drawn];
    // A text dimmed on purpose, or fading in or out, to under three quarters is not read: it belongs to a
    // control that cannot act now, or it is a word on its way out.
    if (t.alpha < 0.75 || mark.most < 8 || layout::detail::is_hidden(s, t) || UnderAPage(s, mark.drawn))
      continue;
    bool outline = false;
    for (size_t j = mark.drawn + 1; j < drawn.size() && !outline; ++j) outline = IsOutlineOf(t, drawn[j]);
    if (outline) continue;
    // The glyphs: where the text moved a pixel by at least half its strongest change. Whatever covers them
    // later is judged by the other rules; a text behind a veil or a pop-up is not read.
    const int threshold = std::max(8, mark.most / 2);
    std::vector<double> glyph;
    int covered = 0;
    const PixelBox& b = mark.box;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        const size_t i = static_cast<size_t>(y) * b.w + x;
        if (mark.change[i] < threshold) continue;
        const std::uint32_t now = probe.pixel(b.x + x, b.y + y);
        if (now != mark.after[i]) ++covered;
        glyph.push_back(Luminance(now));
      }
    if (glyph.size() < 12 || covered > static_cast<int>(glyph.size()) / 2) continue;
    std::nth_element(glyph.begin(), glyph.begin() + glyph.size() / 2, glyph.end());
    const double face = glyph[glyph.size() / 2];
    std::vector<double> around;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        if (mark.at(b.x + x, b.y + y) != 0) continue;
        bool near = false;
        for (int dy = -ring; dy <= ring && !near; ++dy)
          for (int dx = -ring; dx <= ring && !near; ++dx)
            near = mark.at(b.x + x + dx, b.y + y + dy) >= threshold;
        if (near) around.push_back(Contrast(face, Luminance(probe.pixel(b.x + x, b.y + y))));
      }
    if (around.empty()) continue;
    std::sort(around.begin(), around.end());
    const double reached =
        around[static_cast<size_t>((1 - kRingShare) * static_cast<double>(around.size() - 1))];
    const double px = FontSize(t.font) * t.scale * k1080;
    const double need = px < 24 ? 4.5 : 3.0;
    if (reached < need) {
      char figure[96];
      std::snprintf(figure, sizeof figure, " reads %.2f:1 against its surroundings (needs %.1f:1)", reached,
                    need);
      out.push_back("a text does not stand out: " + Describe(s, t) + figure);
    }
  }
}

// The pixels of `text` its glyphs really ink (at least half their strongest), and how many of them
// `covered(x, y)` says something else lies on.
struct GlyphCover {
  int glyph = 0, under = 0;
};
template <typename Covered>
GlyphCover GlyphPixelsCovered(const Mark& text, Covered covered) {
  const int threshold = std::max(8, text.most / 2);
  GlyphCover c;
  for (int y = 0; y < text.box.h; ++y)
    for (int x = 0; x < text.box.w; ++x) {
      const int gx = text.box.x + x, gy = text.box.y + y;
      if (text.at(gx, gy) < threshold) continue;
      ++c.glyph;
      if (covered(gx, gy)) ++c.under;
    }
  return c;
}

// `finger` is where a held die is drawn, if one is: it goes where the finger takes it.
void PicturesOffTexts(const PixelProbe& probe, const layout::Screen& s, const Box* finger,
                      layout::Faults& out) {
  const auto& drawn = probe.drawn();
  for (size_t m = 0; m < probe.marks().size(); ++m) {
    if (probe.purpose(m) != PixelProbe::Purpose::Text) continue;
    const Mark& text = probe.marks()[m];
    const Drawn& t = drawn[text.drawn];
    if (t.alpha < 0.3 || text.most < 8 || layout::detail::is_hidden(s, t) || UnderAPage(s, text.drawn))
      continue;
    for (size_t n = 0; n < probe.marks().size(); ++n) {
      if (probe.purpose(n) != PixelProbe::Purpose::Picture) continue;
      const Mark& pic = probe.marks()[n];
      const Drawn& p = drawn[pic.drawn];
      if (layout::RoleOf(s.sprite_name(p)) != layout::Role::Item || !p.box.intersect(t.box).area()) continue;
      if (layout::detail::level(s, p) != layout::detail::level(s, t)) continue;
      // A picture drawn first that holds the whole text is its plate.
      if (pic.drawn < text.drawn && p.box.contains(t.box)) continue;
      if (finger != nullptr && p.box.intersect(*finger).area() > 0) continue;
      const bool first = pic.drawn < text.drawn;
      // A picture drawn first lies under the glyph where it still showed when the text was drawn.
      const GlyphCover c = GlyphPixelsCovered(text, [&](int gx, int gy) {
        return pic.at(gx, gy) >= 40 &&
               (!first || text.before[text.index(gx, gy)] == pic.after[pic.index(gx, gy)]);
      });
      if (c.glyph > 0 && c.under > std::max(6, c.glyph / 25))
        out.push_back("a picture lies on a text: " + Describe(s, p) + " on " + Describe(s, t));
    }
  }
}

// The play screen's own plates and banners, which must leave the fighter in sight.
bool CoversFromThePlayScreen(const layout::Screen& s, const Drawn& d) {
  const std::string owner = s.owner_name(d);
  return owner == "Player" || owner == "StageNotice" || owner == "StageBoss" || owner == "StageClear";
}

void FighterInSight(const PixelProbe& probe, const layout::Screen& s, layout::Faults& out) {
  const auto& drawn = probe.drawn();
  std::vector<const Mark*> fighter;
  for (size_t m = 0; m < probe.marks().size(); ++m)
    if (probe.purpose(m) == PixelProbe::Purpose::Fighter) fighter.push_back(&probe.marks()[m]);
  if (fighter.empty()) return;
  // A tab's page or the shop drawn over the whole field hides the fight on purpose.
  Box body_box = drawn[fighter.front()->drawn].box;
  for (const Mark* f : fighter) body_box = body_box.united(drawn[f->drawn].box);
  for (size_t j = fighter.back()->drawn + 1; j < drawn.size(); ++j) {
    const Drawn& d = drawn[j];
    if (!layout::detail::is_sprite(d) || d.alpha < 0.9) continue;
    const layout::Role r = layout::RoleOf(s.sprite_name(d));
    if ((r == layout::Role::Backdrop || r == layout::Role::Panel) &&
        d.box.intersect(body_box).area() > 0.6 * body_box.area())
      return;
  }
  auto is_fighter = [&](int x, int y) {
    for (const Mark* f : fighter)
      if (f->at(x, y) >= 40) return true;
    return false;
  };
  for (size_t n = 0; n < probe.marks().size(); ++n) {
    if (probe.purpose(n) != PixelProbe::Purpose::Picture) continue;
    const Mark& pic = probe.marks()[n];
    const Drawn& p = drawn[pic.drawn];
    if (p.alpha < 0.5 || !CoversFromThePlayScreen(s, p)) continue;
    int over = 0;
    for (int y = 0; y < pic.box.h; ++y)
      for (int x = 0; x < pic.box.w; ++x)
        if (pic.change[static_cast<size_t>(y) * pic.box.w + x] >= 40 &&
            is_fighter(pic.box.x + x, pic.box.y + y))
          ++over;
    int body = 0;
    for (const Mark* f : fighter)
      for (std::uint8_t c : f->change) body += c >= 40;
    if (body > 0 && over > body / 25)
      out.push_back("the Shadow " + layout::detail::fmt_box(body_box) + " is hidden by " + Describe(s, p) +
                    ": " + std::to_string(100 * over / body) + "% of it");
  }
}

// A text lies wholly on its plate or panel or wholly off it, never across its edge, where the rim cuts it.
void TextsClearOfEdges(const layout::Screen& s, layout::Faults& out) {
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& t = s.drawn[i];
    // A text running off the screen's side (a card of a scrolled row) is the layout test's to judge.
    if (t.kind != Drawn::Kind::Text || t.alpha < 0.3 || layout::detail::is_hidden(s, t) || UnderAPage(s, i) ||
        !Box{0, 0, s.W, s.H}.contains(t.box))
      continue;
    for (size_t j = 0; j < s.drawn.size(); ++j) {
      const Drawn& f = s.drawn[j];
      if (j == i || !layout::detail::is_sprite(f) || f.alpha < 0.5 || layout::detail::is_hidden(s, f))
        continue;
      if (layout::detail::level(s, f) != layout::detail::level(s, t)) continue;
      const layout::Role r = layout::RoleOf(s.sprite_name(f));
      if (r != layout::Role::Panel && r != layout::Role::Plate) continue;
      const double share = f.box.intersect(t.box).area() / std::max(1e-9, t.box.area());
      if (share > 0.15 && share < 0.85)
        out.push_back("a text lies across the edge of " + Describe(s, f) + ": " + Describe(s, t));
    }
  }
}

// The introduction: its pointing hand leaves every text it lies near readable, its box leaves in sight what
// its line speaks of, and a control it lights shows lit with its badge.

Box BoxOf(const ui::Area& a) {
  return Box{a.cx - a.w / 2, a.cy - a.h / 2, a.cx + a.w / 2, a.cy + a.h / 2};
}

// What each line of the guide speaks of, so its box must leave it in sight.
enum Subject : unsigned {
  kPools = 1,         // the three pools of the introduction
  kSlots = 2,         // the five slots
  kHandTable = 4,     // the hand table's button
  kGems = 8,          // the gem counter, where a gift lands
  kTopIcons = 16,     // the daily quests' and the attendance board's buttons
  kReroll = 32,       // the reroll button
  kGoldenRelic = 64,  // the golden-dice relic
  kJokerRelic = 128,  // the joker-dice relic
};

unsigned SubjectsOf(screens::TutorialStep step) {
  using S = screens::TutorialStep;
  static const struct {
    S step;
    unsigned subjects;
  } kLines[] = {{S::DicePools, kPools | kSlots},
                {S::HandsLikePoker, kPools | kSlots},
                {S::ShowHandTable, kPools | kHandTable},
                {S::TryItYourself, kPools | kSlots},
                {S::AttackBeforeFull, kSlots},
                {S::DoubleCast, kSlots},
                {S::GemGift, kGems},
                {S::GoldenDiceFirst, kGoldenRelic},
                {S::JokerDiceNext, kJokerRelic},
                {S::RerollLine, kReroll},
                {S::FillAllFive, kSlots},
                {S::QuestsAndAttendance, kTopIcons},
                {S::PartingGift, kGems}};
  for (const auto& l : kLines)
    if (l.step == step) return l.subjects;
  return 0;
}

// The first sprite of that name the play screen drew.
const Drawn* DrawnSprite(const layout::Screen& s, const std::string& name) {
  for (const Drawn& d : s.drawn)
    if (layout::detail::is_sprite(d) && s.owner_name(d) != "Tutorial" && s.sprite_name(d) == name) return &d;
  return nullptr;
}

void BoxLeavesItsSubjectsInSight(const layout::Screen& s, core::Game& g, const screens::Tutorial& t,
                                 layout::Faults& out) {
  const Drawn* box = nullptr;
  for (const Drawn& d : s.drawn)
    if (layout::detail::is_sprite(d) && s.sprite_name(d) == "spr_tut_box") box = &d;
  if (box == nullptr) return;
  std::vector<std::pair<std::string, Box>> subjects;
  const unsigned about = SubjectsOf(t.state);
  for (int n = 1; n <= 3; ++n) {
    // Open pools can be picked while the line shows: the box must not lie on them either.
    if ((about & kPools) != 0 || t.dice_open[n])
      subjects.push_back({"pool " + std::to_string(n), BoxOf(dice::PoolArea(g, n))});
  }
  if ((about & kSlots) != 0)
    for (int i = 0; i < 5; ++i)
      subjects.push_back({"slot " + std::to_string(i), BoxOf(screens::SlotBoxArea(g, i))});
  if ((about & kHandTable) != 0)
    subjects.push_back({"the hand table's button", BoxOf(dice::HandTableArea(g))});
  if ((about & kReroll) != 0) subjects.push_back({"the reroll button", BoxOf(dice::RerollArea(g, true))});
  if ((about & kGoldenRelic) != 0)
    subjects.push_back({"the golden-dice relic", BoxOf(screens::RelicSquareArea(g, 1))});
  if ((about & kJokerRelic) != 0)
    subjects.push_back({"the joker-dice relic", BoxOf(screens::RelicSquareArea(g, 2))});
  auto sprite_subject = [&](const char* what, const char* name) {
    if (const Drawn* d = DrawnSprite(s, name)) subjects.push_back({what, d->box});
  };
  if ((about & kGems) != 0) sprite_subject("the gem counter", "spr_ui_gem");
  if ((about & kTopIcons) != 0) {
    sprite_subject("the daily quests' button", "spr_ui_top_quest");
    sprite_subject("the attendance board's button", "spr_ui_top_attend");
  }
  for (const auto& [what, area] : subjects)
    if (layout::detail::meets(box->box, area, 2))
      out.push_back("the guide's box " + layout::detail::fmt_box(box->box) + " lies on " + what + " " +
                    layout::detail::fmt_box(area));
}

// A text a panel of the play screen or a pop-up (not the introduction's own dimming) lies over whole.
bool UnderAPageOfTheGame(const layout::Screen& s, size_t text) {
  const Drawn& t = s.drawn[text];
  for (size_t j = text + 1; j < s.drawn.size(); ++j) {
    const Drawn& d = s.drawn[j];
    if (s.owner_name(d) == "Tutorial" || !layout::detail::is_sprite(d) || d.alpha < 0.9 ||
        !d.box.contains(t.box))
      continue;
    const layout::Role r = layout::RoleOf(s.sprite_name(d));
    if (r == layout::Role::Panel || r == layout::Role::Backdrop) return true;
  }
  return false;
}

void HandLeavesTextsReadable(const PixelProbe& probe, const layout::Screen& s, layout::Faults& out) {
  const auto& drawn = probe.drawn();
  for (size_t h = 0; h < probe.marks().size(); ++h) {
    if (probe.purpose(h) != PixelProbe::Purpose::Hand) continue;
    const Mark& hand = probe.marks()[h];
    for (size_t m = 0; m < probe.marks().size(); ++m) {
      if (probe.purpose(m) != PixelProbe::Purpose::Text) continue;
      const Mark& text = probe.marks()[m];
      const Drawn& t = drawn[text.drawn];
      bool outline = false;
      for (size_t j = text.drawn + 1; j < drawn.size() && !outline; ++j) outline = IsOutlineOf(t, drawn[j]);
      if (outline || text.drawn > hand.drawn || t.alpha < 0.3 || text.most < 8 ||
          layout::detail::is_hidden(s, t) || UnderAPageOfTheGame(s, text.drawn) ||
          !drawn[hand.drawn].box.intersect(t.box).area())
        continue;
      const GlyphCover c = GlyphPixelsCovered(text, [&](int gx, int gy) { return hand.at(gx, gy) >= 40; });
      if (c.glyph > 0 && c.under > std::max(2, c.glyph / 50))
        out.push_back("the pointing hand " + layout::detail::fmt_box(drawn[hand.drawn].box) + " lies on " +
                      Describe(s, t));
    }
  }
}

// The pictures of the controls a hand could seem to point at: buttons, tabs, slots and relics.
bool IsControlPicture(const std::string& name) {
  return layout::RoleOf(name) == layout::Role::Plate || layout::IsPlayControl(name) ||
         name == "spr_ui_slot_box" || name == "spr_relic_square";
}

// A control the introduction has dimmed to black at 0.7 or more (the bottom bar during the dice steps) is out
// of play.
bool DimmedAway(const layout::Screen& s, size_t control) {
  const Drawn& c = s.drawn[control];
  const double x = (c.box.l + c.box.r) / 2, y = (c.box.t + c.box.b) / 2;
  for (size_t j = control + 1; j < s.drawn.size(); ++j) {
    const Drawn& d = s.drawn[j];
    if (d.kind == Drawn::Kind::Rect && s.owner_name(d) == "Tutorial" && d.alpha >= 0.65 && x >= d.box.l &&
        x <= d.box.r && y >= d.box.t && y <= d.box.b)
      return true;
  }
  return false;
}

// The hand lies on no control but the one it points at.
void HandOffOtherControls(const layout::Screen& s, const ui::Area& target, layout::Faults& out) {
  const Box aim = BoxOf(target);
  for (const Drawn& hand : s.drawn) {
    if (!layout::detail::is_sprite(hand) || s.sprite_name(hand) != "spr_tut_hand") continue;
    for (const Drawn& d : s.drawn) {
      const size_t i = static_cast<size_t>(&d - s.drawn.data());
      if (&d == &hand || !layout::detail::is_sprite(d) || s.owner_name(d) == "Tutorial" || d.alpha < 0.3 ||
          !IsControlPicture(s.sprite_name(d)) || layout::detail::meets(d.box, aim, 2) ||
          UnderAPageOfTheGame(s, i) || DimmedAway(s, i))
        continue;
      if (d.box.intersect(hand.box).area() > 0.12 * hand.box.area())
        out.push_back("the pointing hand " + layout::detail::fmt_box(hand.box) + " lies on " +
                      Describe(s, d) + ", not what it points at " + layout::detail::fmt_box(aim));
    }
  }
}

// A badge on a control the introduction lights (drawn again over its dimming, or left in the spotlight's
// hole) is lit with it.
void LitWithTheirBadges(const layout::Screen& s, layout::Faults& out) {
  auto dark_at = [&](double x, double y, size_t after) {
    size_t last = 0;
    for (size_t j = after + 1; j < s.drawn.size(); ++j) {
      const Drawn& d = s.drawn[j];
      if (d.kind == Drawn::Kind::Rect && s.owner_name(d) == "Tutorial" && d.alpha >= 0.3 && x >= d.box.l &&
          x <= d.box.r && y >= d.box.t && y <= d.box.b)
        last = j;
    }
    return last;
  };
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& badge = s.drawn[i];
    if (!layout::detail::is_sprite(badge) || s.sprite_name(badge) != "spr_ui_new" ||
        s.owner_name(badge) == "Tutorial")
      continue;
    const double bx = (badge.box.l + badge.box.r) / 2, by = (badge.box.t + badge.box.b) / 2;
    const size_t dimmed = dark_at(bx, by, i);
    if (dimmed == 0) continue;
    bool lit_again = false, badge_again = false;
    for (size_t j = dimmed + 1; j < s.drawn.size(); ++j) {
      const Drawn& d = s.drawn[j];
      if (!layout::detail::is_sprite(d) || !layout::detail::meets(d.box, badge.box, 2)) continue;
      if (s.sprite_name(d) == "spr_ui_new") {
        badge_again = true;
      } else if (s.owner_name(d) == "Tutorial" &&
                 !layout::detail::starts_with(s.sprite_name(d), "spr_tut_") &&
                 layout::RoleOf(s.sprite_name(d)) != layout::Role::Decor) {
        // A control of the play screen the introduction draws again over its dimming (not its own box).
        lit_again = true;
      }
    }
    if (badge_again) continue;
    // The control the badge sits on, lit where the spotlight leaves its middle out of the dimming.
    bool in_spotlight = false;
    for (size_t j = 0; j < i && !in_spotlight; ++j) {
      const Drawn& d = s.drawn[j];
      if (!layout::detail::is_sprite(d) || s.owner_name(d) == "Tutorial" ||
          layout::RoleOf(s.sprite_name(d)) == layout::Role::Decor ||
          !layout::detail::meets(d.box, badge.box, 2) || d.box.area() > 0.05 * s.W * s.H ||
          UnderAPageOfTheGame(s, j))
        continue;
      in_spotlight = dark_at((d.box.l + d.box.r) / 2, (d.box.t + d.box.b) / 2, j) == 0;
    }
    if (lit_again || in_spotlight)
      out.push_back("a badge stays dimmed on a lit control: " + Describe(s, badge));
  }
}

void IntroductionRule(const PixelProbe& probe, const layout::Screen& screen, core::Game& g,
                      layout::Faults& faults) {
  const screens::Tutorial* t = g.reg.first<screens::Tutorial>();
  if (t == nullptr) {
    faults.push_back("the introduction is not running");
    return;
  }
  // The guided drag's hand carries a die along the way it shows, over whatever lies on that way.
  if (t->state != screens::TutorialStep::GuidedDrag) HandLeavesTextsReadable(probe, screen, faults);
  if (t->state != screens::TutorialStep::GuidedDrag)
    if (const std::optional<ui::Area> target = screens::TutorialTarget(g, *t))
      HandOffOtherControls(screen, *target, faults);
  BoxLeavesItsSubjectsInSight(screen, g, *t, faults);
  LitWithTheirBadges(screen, faults);
}

class Legibility : public ::testing::TestWithParam<std::tuple<int, std::string>> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
    art_ = new manifests::ArtManifest;
    ASSERT_TRUE(art_->load(kAssets + "/art", nullptr));
    ink_ = new layout::SpriteInk(kAssets + "/art", *art_);
  }
  static void TearDownTestSuite() {
    delete ink_;
    delete art_;
    ink_ = nullptr;
    art_ = nullptr;
  }
  static manifests::ArtManifest* art_;
  static layout::SpriteInk* ink_;
};
manifests::ArtManifest* Legibility::art_ = nullptr;
layout::SpriteInk* Legibility::ink_ = nullptr;

// A software canvas for one display shape, kept across the stops so its art is rasterised once.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::sdl::SdlCanvas> canvas;
  ~Target() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// The rules a screen is read by: what the software canvas drew, the screen as the layout rules see it, the
// game as it stood, and where the finger is.
using Rules = std::function<void(const PixelProbe&, const layout::Screen&, core::Game&, layout::Faults&)>;

void EveryScreenRule(const PixelProbe& probe, const layout::Screen& screen, core::Game& g,
                     layout::Faults& faults) {
  TextsStandOut(probe, screen, faults);
  const Box finger{g.input.x - 80, g.input.y - 130, g.input.x + 80, g.input.y + 30};
  PicturesOffTexts(probe, screen, g.input.held ? &finger : nullptr, faults);
  FighterInSight(probe, screen, faults);
  TextsClearOfEdges(screen, faults);
  layout::TextsInTheirFrames(screen, faults);
}

// Plays to each stop at one shape and language (with `extra_keys` laid over each stop's save) and reads what
// the software canvas drew by `rules`; every fault is a failure named by its stop and `label`.
void ReadStops(const std::vector<harness::TourStop>& stops, const harness::TourShape& shape,
               const std::string& lan, const manifests::ArtManifest& art, layout::SpriteInk& ink,
               const std::string& extra_keys = "", const std::string& label = "",
               const Rules& rules = EveryScreenRule) {
  std::unique_ptr<platform::sdl::TtfMetrics> metrics;
  Target target;
  for (const harness::TourStop& stop : stops) {
    harness::TourRun run(kAssets, shape, lan);
    run.extra_keys = extra_keys;
    std::string error;
    if (!run.reach(stop, &error)) {
      ADD_FAILURE() << stop.name << label << ": " << error;
      continue;
    }
    core::Game& g = run.game();
    ui::TouchProbe touch;
    run.settle(&touch);
    if (!metrics) {
      metrics = std::make_unique<platform::sdl::TtfMetrics>(kAssets, g.ideal_width, g.screen_w, nullptr);
      ASSERT_TRUE(metrics->ok());
      target.surface =
          SDL_CreateRGBSurfaceWithFormat(0, g.ideal_width, g.ideal_height, 32, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_NE(target.surface, nullptr);
      target.renderer = SDL_CreateSoftwareRenderer(target.surface);
      ASSERT_NE(target.renderer, nullptr);
      target.canvas = std::make_unique<platform::sdl::SdlCanvas>(
          target.renderer, target.surface, art, app::canvas_setup(kAssets, g, g.ideal_width, g.ideal_height),
          nullptr);
    }
    PixelProbe probe(art, metrics.get(), *target.canvas, target.surface);
    probe.recorder().sprite_ink = [&ink](int sprite, int frame, Box& b) { return ink.box(sprite, frame, b); };
    probe.begin_frame();
    game::DrawFrame(g, probe);
    probe.end_frame();
    layout::Screen screen;
    screen.stop = stop.name;
    screen.lan = lan;
    screen.W = g.screen_w;
    screen.H = g.screen_h;
    screen.drawn = probe.drawn();
    screen.controls = touch.live;
    screen.art = &art;
    screen.metrics = metrics.get();
    screen.prepare();
    layout::Faults faults;
    if (probe.texts_seen() == 0 && !screen.drawn.empty())
      faults.push_back("no text changed the pixels under it: the picture was not read");
    rules(probe, screen, g, faults);
    // SHADOWROLL_LEGIBILITY_PICTURE=STOP keeps that stop's picture, to see what a rule saw.
    if (const char* keep = std::getenv("SHADOWROLL_LEGIBILITY_PICTURE"); keep != nullptr && stop.name == keep)
      target.canvas->save_png("legibility_" + stop.name + "_" + lan + ".png");
    for (const std::string& f : faults) ADD_FAILURE() << stop.name << label << ": " << f;
  }
}

TEST_P(Legibility, EveryScreenReadsAtAGlance) {
  ReadStops(harness::TourStops(), harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
            std::get<1>(GetParam()), *art_, *ink_);
}

// Late in the game the screens that show large numbers read as well in every notation of numbers.
TEST_P(Legibility, LateGameNumbersReadInEveryNotation) {
  const std::vector<harness::TourStop> stops = layout::NumberScreenStops();
  ASSERT_EQ(stops.size(), std::size(layout::kNumberScreens));
  for (int notation = 0; notation < ui::kNotations; ++notation)
    ReadStops(stops, harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
              std::get<1>(GetParam()), *art_, *ink_, layout::LateGameKeys(notation),
              " (notation " + std::to_string(notation) + ")");
}

// Every step of the introduction: the hand points without hiding what it explains, the box keeps clear of
// what the guide speaks of, and what it lights is lit whole.
TEST_P(Legibility, TheIntroductionShowsWhatItExplains) {
  ReadStops(harness::IntroductionSteps(), harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
            std::get<1>(GetParam()), *art_, *ink_, "", "", IntroductionRule);
}

std::string ParamName(const ::testing::TestParamInfo<Legibility::ParamType>& info) {
  const harness::TourShape s = harness::TourShapes()[static_cast<size_t>(std::get<0>(info.param))];
  return std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, Legibility,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(harness::TourShapes().size())),
                                            ::testing::ValuesIn(harness::TourLanguages())),
                         ParamName);

}  // namespace
