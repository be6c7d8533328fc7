// The layout rules, each over the list of what one frame drew.
#include "layout_rules.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "core/instance.h"
#include "manifests/fonts.h"
#include "util/text_wrap.h"

namespace layout {

std::vector<harness::TourStop> NumberScreenStops() {
  std::vector<harness::TourStop> stops;
  for (const harness::TourStop& s : harness::TourStops())
    if (std::find(std::begin(kNumberScreens), std::end(kNumberScreens), s.name) != std::end(kNumberScreens))
      stops.push_back(s);
  return stops;
}

std::string LateGameKeys(int notation) {
  return std::string("{") + kLateGameValues + ", \"notation\": " + std::to_string(notation) + "}";
}

namespace detail {

bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string fmt_box(const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f .. %.0f,%.0f]", b.l, b.t, b.r, b.b);
  return buf;
}

bool meets(const Box& a, const Box& b, double min_side) {
  const Box i = a.intersect(b);
  return i.w() > min_side && i.h() > min_side;
}

double gap(const Box& a, const Box& b) {
  const double dx = std::max({0.0, a.l - b.r, b.l - a.r});
  const double dy = std::max({0.0, a.t - b.b, b.t - a.b});
  return std::hypot(dx, dy);
}

bool is_popup_owner(const std::string& owner) {
  static const std::set<std::string> kPopups = {
      "PopupQuest", "PopupAttend",       "PopupOption",   "Credit",   "PopupJokbo",   "PopupGold",
      "PopupSkin",  "PopupBuyCharacter", "RequestReview", "Tutorial", "PopupSaveData"};
  return kPopups.count(owner) > 0;
}

// Things of one level are parts of one picture; a pop-up is a picture over the play screen.
int level(const Screen& s, const Drawn& d) {
  const size_t i = static_cast<size_t>(&d - s.drawn.data());
  return i < s.levels.size() ? s.levels[i] : 0;
}

bool is_sprite(const Drawn& d) {
  return d.kind == Drawn::Kind::Sprite || d.kind == Drawn::Kind::Silhouette;
}

bool is_hidden(const Screen& s, const Drawn& d) {
  const size_t i = static_cast<size_t>(&d - s.drawn.data());
  return i < s.hidden.size() && s.hidden[i];
}

bool is_coverer(const Screen& s, const Drawn& d) {
  return is_sprite(d) && d.alpha >= 0.6 && RoleOf(s.sprite_name(d)) != Role::Decor;
}

std::string describe(const Screen& s, const Drawn& d) {
  if (d.kind == Drawn::Kind::Text) {
    std::string t = d.text;
    for (char& c : t)
      if (c == '\n') c = '|';
    return "\"" + t + "\" (" + manifests::FontName(d.font) + ")";
  }
  if (is_sprite(d)) return s.sprite_name(d);
  if (d.kind == Drawn::Kind::Trails) return "shot trails";
  return "a filled rectangle";
}

}  // namespace detail

namespace {

bool is_closing_mark(char32_t c) {
  static const std::u32string kMarks =
      U".,!?:;)]}%…、。！？）」』】〕〉》ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kMarks.find(c) != std::u32string::npos;
}

bool has_hangul(const std::string& text) {
  for (char32_t c : util::DecodeUtf8(text))
    if (c >= 0xAC00 && c <= 0xD7A3) return true;
  return false;
}

}  // namespace

using namespace detail;

Role RoleOf(const std::string& n) {
  static const char* const kBackdrops[] = {"spr_bg_", "spr_shop_back", "spr_title_back", "spr_gold_back",
                                           "spr_ui_dice_panel"};
  static const char* const kPanels[] = {
      "spr_ui_panel",      "spr_pop_box",         "spr_opt_panel", "spr_credit_panel",  "spr_pop_notice",
      "spr_ui_bottom_bar", "spr_ui_slot_bar",     "spr_tut_box",   "spr_exp_gold_card", "spr_exp_cave_card",
      "spr_shop_pkg_",     "spr_shop_all_",       "spr_shop_gem_", "spr_up_row_",       "spr_att_cell",
      "spr_up_card",       "spr_gold_reward_box", "spr_ui_banner", "spr_ui_pool_box",   "spr_ui_slot_box",
      "spr_relic_square"};
  static const char* const kPlates[] = {"spr_pop_btn_",      "spr_pop_claim",     "spr_up_btn",
                                        "spr_up_subtab_",    "spr_relic_btn",     "spr_shop_tab_",
                                        "spr_exp_enter",     "spr_ui_mult_badge", "spr_ui_counter_back",
                                        "spr_ui_btn_attack", "spr_ui_hp_back"};
  // Lights, glows, frames and the badges made to sit across a corner.
  static const char* const kDecor[] = {
      "spr_att_light",       "spr_att_select",   "spr_relic_light",    "spr_relic_select",
      "spr_ui_pool_flash",   "spr_ui_frame_",    "spr_ui_slot_active", "spr_ui_bottom_light",
      "spr_ui_bottom_check", "spr_ui_divider",   "spr_up_card_light",  "spr_fx_",
      "spr_ch_aura",         "spr_title_die_",   "spr_title_hand",     "spr_ui_hp_fill",
      "spr_ui_new",          "spr_shop_hot",     "spr_shop_tag_",      "spr_pop_check",
      "spr_ui_pool_locked",  "spr_relic_emblem", "spr_gold_pointer",   "spr_tut_hand",
      "spr_tut_marker"};
  auto any = [&](const auto& list) {
    for (const char* p : list)
      if (n == p || starts_with(n, p)) return true;
    return false;
  };
  if (any(kDecor)) return Role::Decor;
  if (any(kBackdrops)) return Role::Backdrop;
  if (any(kPlates)) return Role::Plate;
  if (any(kPanels)) return Role::Panel;
  return Role::Item;
}

bool IsPlayControl(const std::string& n) {
  return starts_with(n, "spr_ui_btn_") || starts_with(n, "spr_ui_tab_") || starts_with(n, "spr_ui_top_") ||
         n == "spr_ui_auto";
}

SpriteInk::~SpriteInk() {
  for (auto& [key, s] : surfaces_) SDL_FreeSurface(s);
}

SDL_Surface* SpriteInk::pixels(int sprite, int frame, int scale) {
  const auto key = std::make_tuple(sprite, frame, scale);
  if (auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
  SDL_Surface* out = nullptr;
  if (sprite >= 0 && sprite < static_cast<int>(art_.all().size())) {
    const manifests::SpriteDef& def = art_.all()[sprite];
    const std::string path = dir_ + "/" + def.frames[static_cast<size_t>(frame) % def.frames.size()];
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::lround(def.w * scale)),
                                           static_cast<int>(std::lround(def.h * scale)));
      SDL_RWclose(rw);
      if (s != nullptr) {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
      }
    }
  }
  surfaces_[key] = out;
  return out;
}

bool SpriteInk::box(int sprite, int frame, Box& out) {
  const auto key = std::make_pair(sprite, frame);
  if (auto it = boxes_.find(key); it != boxes_.end()) {
    out = it->second;
    return out.w() > 0;
  }
  Box b{0, 0, 0, 0};
  if (SDL_Surface* s = pixels(sprite, frame, 1)) {
    int l = s->w, t = s->h, r = -1, bo = -1;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] >> 24) < 128) continue;
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        bo = std::max(bo, y);
      }
    }
    if (r >= 0) {
      const manifests::SpriteDef& def = art_.all()[sprite];
      const double kx = def.w / s->w, ky = def.h / s->h;
      b = {l * kx, t * ky, (r + 1) * kx, (bo + 1) * ky};
    }
  }
  boxes_[key] = b;
  out = b;
  return b.w() > 0;
}

std::string Screen::sprite_name(const Drawn& d) const {
  return art != nullptr && d.sprite >= 0 && d.sprite < static_cast<int>(art->all().size())
             ? art->all()[d.sprite].name
             : "?";
}

void Screen::prepare() {
  levels.assign(drawn.size(), 0);
  std::map<int, int> veils;  // veils laid so far over each picture
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    int base = 0;
    if (d.layer == platform::Layer::World) {
      base = -1;
    } else if (d.layer == platform::Layer::Top) {
      base = 1000 + d.owner;
    } else if (is_popup_owner(owner_name(d))) {
      base = 100 + d.owner;
    }
    levels[i] = base * 16 + veils[base];
    // A veil over most of the screen dims one picture for the next; one over a band (the pools during an
    // attack) is part of its picture.
    if (d.kind == Drawn::Kind::Rect && d.color == platform::kBlack && d.alpha >= 0.5 &&
        d.box.intersect({0, 0, W, H}).area() >= 0.5 * W * H)
      ++veils[base];
  }
  // Hidden: wholly under an opaque thing drawn later at its level or above.
  hidden.assign(drawn.size(), 0);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Box& b = drawn[i].box;
    for (size_t j = i + 1; j < drawn.size() && !hidden[i]; ++j) {
      const Drawn& c = drawn[j];
      const bool opaque = (is_sprite(c) && c.alpha >= 0.9 && RoleOf(sprite_name(c)) != Role::Decor) ||
                          (c.kind == Drawn::Kind::Rect && c.alpha >= 0.97);
      if (opaque && levels[j] >= levels[i] && c.box.intersect(b).area() >= 0.97 * b.area()) hidden[i] = 1;
    }
  }
}

std::string Screen::owner_name(const Drawn& d) const {
  return d.owner >= 0 ? core::type_name(static_cast<core::TypeId>(d.owner)) : "backdrop";
}

namespace {

// The frame a text is drawn on: the last opaque thing under its middle, when that is a panel or a plate.
const Drawn* frame_of(const Screen& s, size_t text) {
  const Drawn& t = s.drawn[text];
  const double cx = (t.box.l + t.box.r) / 2, cy = (t.box.t + t.box.b) / 2;
  for (size_t j = text; j-- > 0;) {
    const Drawn& f = s.drawn[j];
    // A faint card (one the player cannot afford yet) is still the frame its texts sit on.
    if (level(s, f) != level(s, t) || !is_sprite(f) || f.alpha < 0.25 || !f.box.contains_point(cx, cy))
      continue;
    if (RoleOf(s.sprite_name(f)) == Role::Decor) continue;
    const Role r = RoleOf(s.sprite_name(f));
    return r == Role::Panel || r == Role::Plate ? &f : nullptr;
  }
  return nullptr;
}

}  // namespace

void TextsOnScreen(const Screen& s, Faults& out) {
  const Box screen{0, 0, s.W, s.H};
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& d = s.drawn[i];
    if (d.kind != Drawn::Kind::Text || d.alpha < 0.1 || is_hidden(s, d) || screen.contains(d.box, 0.5))
      continue;
    // A card of a row scrolled past the screen's edge takes its texts along.
    const Drawn* f = frame_of(s, i);
    if (f != nullptr && !screen.contains(f->box, 0.5)) continue;
    out.push_back("a text leaves the screen: " + describe(s, d) + " at " + fmt_box(d.box));
  }
}

void TextsInTheirFrames(const Screen& s, Faults& out) {
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& t = s.drawn[i];
    if (t.kind != Drawn::Kind::Text || t.alpha < 0.1 || is_hidden(s, t)) continue;
    const Drawn* frame = frame_of(s, i);
    if (frame == nullptr) continue;
    // Texts keep to the frame's field: inside the pop-up boxes' wide ornate rims, clear of the multiplier
    // badge's tails and diamonds, off the other panels' thin rims and the plates' edges (sprite units).
    const std::string fn = s.sprite_name(*frame);
    const bool ornate = starts_with(fn, "spr_pop_box") || fn == "spr_pop_notice" || fn == "spr_opt_panel" ||
                        fn == "spr_credit_panel" || fn == "spr_tut_box";
    double ix = RoleOf(fn) == Role::Panel ? 4 : 2, iy = ix;
    if (ornate) ix = iy = 16;
    if (starts_with(fn, "spr_ui_mult_badge")) {
      ix = 31;
      iy = 4;
    }
    const manifests::SpriteDef& def = s.art->all()[frame->sprite];
    const double kx = frame->frame_box.w() / def.w, ky = frame->frame_box.h() / def.h;
    const Box inner{frame->box.l + ix * kx, frame->box.t + iy * ky, frame->box.r - ix * kx,
                    frame->box.b - iy * ky};
    if (!inner.contains(t.box, 0.5))
      out.push_back("a text runs out of its frame: " + describe(s, t) + " at " + fmt_box(t.box) + " in " +
                    s.sprite_name(*frame) + " " + fmt_box(frame->box));
  }
}

void GlyphsInTheirFaces(const Screen& s, Faults& out) {
  if (s.metrics == nullptr) return;
  for (const Drawn& d : s.drawn) {
    if (d.kind != Drawn::Kind::Text) continue;
    std::string missing;
    std::set<char32_t> seen;
    for (char32_t c : util::DecodeUtf8(d.text)) {
      if (c == U'\n' || c == U' ' || !seen.insert(c).second || s.metrics->draws(d.font, c)) continue;
      char code[16];
      std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
      missing += code;
    }
    if (!missing.empty())
      out.push_back("a glyph is missing from its face: " + describe(s, d) + ":" + missing);
  }
}

void LinesBreakWhereTheirLanguageBreaks(const Screen& s, Faults& out) {
  for (const Drawn& d : s.drawn) {
    if (d.kind != Drawn::Kind::Text || d.lines.size() < 2) continue;
    for (const std::string& line : d.lines) {
      const std::vector<char32_t> cps = util::DecodeUtf8(line);
      if (!cps.empty() && is_closing_mark(cps.front()))
        out.push_back("a line starts with a closing mark: " + describe(s, d) + " line \"" + line + "\"");
    }
    if (!has_hangul(d.text)) continue;
    // Korean breaks only at spaces: each line must go on from where the last one stopped, past one space.
    const std::string& t = d.text;
    size_t pos = 0;
    for (size_t k = 0; k < d.lines.size(); ++k) {
      const std::string& line = d.lines[k];
      if (t.compare(pos, line.size(), line) != 0) break;
      pos += line.size();
      if (k + 1 == d.lines.size() || pos >= t.size()) break;
      if (t[pos] == '\n') {
        ++pos;
      } else if (t[pos] == ' ') {
        while (pos < t.size() && t[pos] == ' ') ++pos;
      } else {
        out.push_back("a Korean line breaks inside a word: " + describe(s, d) + " after \"" + line + "\"");
        break;
      }
    }
  }
}

void TextsApart(const Screen& s, Faults& out) {
  int pairs = 0;
  std::string first;
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& a = s.drawn[i];
    if (a.kind != Drawn::Kind::Text || a.alpha < 0.5 || is_hidden(s, a)) continue;
    for (size_t j = i + 1; j < s.drawn.size(); ++j) {
      const Drawn& b = s.drawn[j];
      if (b.kind != Drawn::Kind::Text || b.alpha < 0.5 || is_hidden(s, b) || level(s, a) != level(s, b))
        continue;
      // A text's own shadow is the same text a few units off.
      if (a.text == b.text && a.font == b.font && std::fabs(a.box.l - b.box.l) <= 8 &&
          std::fabs(a.box.t - b.box.t) <= 8)
        continue;
      const Box x = a.box.intersect(b.box);
      if (x.w() <= 0 || x.h() <= 0) continue;
      if (x.area() < 0.15 * std::min(a.box.area(), b.box.area())) continue;
      if (++pairs == 1) first = describe(s, a) + " and " + describe(s, b) + " at " + fmt_box(x);
    }
  }
  if (pairs > 0)
    out.push_back("texts lie over each other: " + first +
                  (pairs > 1 ? " (" + std::to_string(pairs) + " pairs in all)" : std::string()));
}

}  // namespace layout
