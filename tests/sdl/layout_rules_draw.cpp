// The layout rules about drawn things and controls: overlaps, cuts, covers, pop-ups, subjects, coverage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "layout_rules.h"

namespace layout {

using namespace detail;

namespace {

// Areas the game's rules fix that overlap on narrow screens by those rules' own numbers: the gem counter's
// area (340, 100 wide) reaches into the quest button's (from W - 260) wherever W < 700.
bool fixed_by_the_rules(const Screen& s, const ui::TouchProbe::Area& a, const ui::TouchProbe::Area& b) {
  auto same = [](const ui::TouchProbe::Area& x, double l, double t, double w, double h) {
    return std::fabs(x.x - l) < 0.01 && std::fabs(x.y - t) < 0.01 && std::fabs(x.w - w) < 0.01 &&
           std::fabs(x.h - h) < 0.01;
  };
  const double W = s.W;
  auto top_row = [&](const ui::TouchProbe::Area& x) {
    return same(x, 340, 40, 100, 100) || same(x, W - 260, 40, 75, 100) || same(x, W - 180, 40, 80, 100) ||
           same(x, W - 90, 40, 90, 100);
  };
  return top_row(a) && top_row(b);
}

Box box_of(const ui::TouchProbe::Area& a) {
  return {a.x, a.y, a.x + a.w, a.y + a.h};
}

// Things drawn to stand behind another by design: the guide of the introduction rises from behind its box.
bool stands_behind(const std::string& behind, const std::string& front) {
  return behind == "spr_tut_guide" && front == "spr_tut_box";
}

bool is_page(const std::string& n) {
  return n == "spr_shop_back" || n == "spr_ui_panel";
}

}  // namespace

void ControlsApart(const Screen& s, Faults& out) {
  const auto& c = s.controls;
  for (size_t i = 0; i < c.size(); ++i) {
    for (size_t j = i + 1; j < c.size(); ++j) {
      const Box a = box_of(c[i]), b = box_of(c[j]);
      if (!meets(a, b) || fixed_by_the_rules(s, c[i], c[j])) continue;
      if (std::fabs(a.l - b.l) < 0.01 && std::fabs(a.t - b.t) < 0.01 && std::fabs(a.r - b.r) < 0.01 &&
          std::fabs(a.b - b.b) < 0.01)
        continue;  // one control tested twice
      out.push_back("two live controls overlap: " + fmt_box(a) + " and " + fmt_box(b));
    }
  }
}

void NothingCutInto(const Screen& s, Faults& out) {
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& a = s.drawn[i];
    if (a.layer == platform::Layer::World || a.alpha < 0.5 || is_hidden(s, a)) continue;
    if (is_sprite(a)) {
      const Role r = RoleOf(s.sprite_name(a));
      if (r == Role::Decor || r == Role::Backdrop) continue;
    } else if (a.kind != Drawn::Kind::Text) {
      continue;
    }
    for (size_t j = i + 1; j < s.drawn.size(); ++j) {
      const Drawn& b = s.drawn[j];
      if (!is_coverer(s, b) || level(s, a) != level(s, b) || !meets(a.box, b.box, 2)) continue;
      if (is_sprite(a) && stands_behind(s.sprite_name(a), s.sprite_name(b))) continue;
      // A thing laid on another (an icon on its plate) or one hidden whole is drawn so; one cut across is
      // not.
      const double shared = a.box.intersect(b.box).area();
      if (shared >= 0.97 * a.box.area()) break;  // hidden: nothing later matters
      if (shared >= 0.85 * b.box.area()) continue;
      out.push_back("something is cut into: " + describe(s, a) + " " + fmt_box(a.box) + " by " +
                    describe(s, b) + " " + fmt_box(b.box));
      break;
    }
  }
}

void PagesCoverTheFight(const Screen& s, Faults& out) {
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& page = s.drawn[i];
    if (!is_sprite(page) || !is_page(s.sprite_name(page)) || level(s, page) != 0) continue;
    std::set<std::string> seen;
    for (size_t j = i + 1; j < s.drawn.size(); ++j) {
      const Drawn& d = s.drawn[j];
      if (d.owner == page.owner || level(s, d) != 0 || d.alpha < 0.2 || !meets(page.box, d.box)) continue;
      const std::string what = s.owner_name(d) + " draws " + describe(s, d);
      if (seen.insert(what).second)
        out.push_back("the fight shows over a page: " + what + " over " + s.sprite_name(page));
    }
  }
}

void PopupsInsideTheirPanels(const Screen& s, Faults& out) {
  std::set<int> owners;
  for (const Drawn& d : s.drawn)
    if (is_popup_owner(s.owner_name(d))) owners.insert(d.owner);
  for (int owner : owners) {
    // The pop-up's box is the largest it draws; its buttons belong inside it. (A speech box, like the
    // guide's, holds words only: its answers may stand under it.)
    const Drawn* panel = nullptr;
    for (const Drawn& d : s.drawn) {
      if (d.owner != owner || !is_sprite(d)) continue;
      const std::string n = s.sprite_name(d);
      const bool box = starts_with(n, "spr_pop_box") || n == "spr_opt_panel" || n == "spr_pop_notice" ||
                       n == "spr_credit_panel";
      if (box && (panel == nullptr || d.box.area() > panel->box.area())) panel = &d;
    }
    if (panel == nullptr) continue;
    for (const Drawn& d : s.drawn) {
      if (d.owner != owner || !is_sprite(d) || d.alpha < 0.3) continue;
      const std::string n = s.sprite_name(d);
      if (RoleOf(n) != Role::Plate || n == "spr_ui_counter_back") continue;  // the totals sit in the top row
      if (!panel->box.contains(d.box, 2))
        out.push_back("a pop-up's button lies outside its panel: " + n + " " + fmt_box(d.box) + " outside " +
                      s.sprite_name(*panel) + " " + fmt_box(panel->box));
    }
  }
}

void PopupsBeneathHiddenByTheTopOne(const Screen& s, Faults& out) {
  // The pop-up drawn last with a panel is the one in front; one it was opened from stays behind its veil,
  // and nothing of that one (its panel's edge, a close mark) may show past the front panel.
  int front = -1;
  const Drawn* panel = nullptr;
  for (const Drawn& d : s.drawn) {
    if (!is_sprite(d) || !is_popup_owner(s.owner_name(d)) || s.owner_name(d) == "Tutorial") continue;
    const std::string n = s.sprite_name(d);
    const bool box = starts_with(n, "spr_pop_box") || n == "spr_opt_panel" || n == "spr_pop_notice" ||
                     n == "spr_credit_panel";
    if (!box) continue;
    if (d.owner != front || panel == nullptr || d.box.area() > panel->box.area()) panel = &d;
    front = d.owner;
  }
  if (panel == nullptr) return;
  const size_t first_of_front = static_cast<size_t>(panel - s.drawn.data());
  for (size_t i = 0; i < first_of_front; ++i) {
    const Drawn& d = s.drawn[i];
    if (d.owner == front || !is_sprite(d) || d.alpha < 0.3 || !is_popup_owner(s.owner_name(d))) continue;
    const Role r = RoleOf(s.sprite_name(d));
    if (r == Role::Decor || r == Role::Backdrop) continue;
    if (!panel->box.contains(d.box, 2))
      out.push_back("a pop-up beneath shows past the one in front: " + s.owner_name(d) + " draws " +
                    s.sprite_name(d) + " " + fmt_box(d.box) + " outside " + s.sprite_name(*panel) + " " +
                    fmt_box(panel->box));
  }
}

void PopupsClearOfTheControlsBeneath(const Screen& s, Faults& out) {
  // A pop-up's controls are the things it draws on the frame's live areas (nothing beneath a pop-up is live).
  auto on_a_control = [&](const Drawn& d) {
    const double cx = (d.box.l + d.box.r) / 2, cy = (d.box.t + d.box.b) / 2;
    for (const auto& c : s.controls)
      if (box_of(c).contains_point(cx, cy)) return true;
    return false;
  };
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& p = s.drawn[i];
    if (!is_sprite(p) || p.alpha < 0.5 || is_hidden(s, p) || !is_popup_owner(s.owner_name(p))) continue;
    const Role r = RoleOf(s.sprite_name(p));
    if ((r != Role::Plate && r != Role::Item) || !on_a_control(p)) continue;
    for (size_t j = 0; j < i; ++j) {
      const Drawn& c = s.drawn[j];
      if (!is_sprite(c) || c.alpha < 0.3 || is_hidden(s, c) || level(s, c) >= level(s, p) ||
          !IsPlayControl(s.sprite_name(c)) || !meets(p.box, c.box, 2))
        continue;
      // How much of the control still shows through the pop-up's veil and backdrop.
      double through = 1;
      for (const Drawn& v : s.drawn) {
        if (v.owner != p.owner || !v.box.contains(c.box, 0.5)) continue;
        const bool veil = v.kind == Drawn::Kind::Rect && v.color == platform::kBlack;
        const bool back = is_sprite(v) && RoleOf(s.sprite_name(v)) == Role::Backdrop;
        if (veil || back) through *= 1 - v.alpha;
      }
      if (through > 0.05)
        out.push_back("a pop-up's " + s.sprite_name(p) + " " + fmt_box(p.box) + " lands on the " +
                      s.sprite_name(c) + " beneath " + fmt_box(c.box));
    }
  }
}

void SubjectsUncovered(const Screen& s, Faults& out) {
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    const Drawn& pic = s.drawn[i];
    if (!is_sprite(pic) || s.art == nullptr) continue;
    const manifests::SpriteDef& def = s.art->all()[pic.sprite];
    if (def.subject.w <= 0) continue;
    const Box& f = pic.frame_box;
    const double kx = f.w() / def.w, ky = f.h() / def.h;
    const Box subject{f.l + def.subject.x * kx, f.t + def.subject.y * ky,
                      f.l + (def.subject.x + def.subject.w) * kx, f.t + (def.subject.y + def.subject.h) * ky};
    for (size_t j = i + 1; j < s.drawn.size(); ++j) {
      const Drawn& d = s.drawn[j];
      if (d.alpha < 0.5 || level(s, d) != level(s, pic)) continue;
      if (is_sprite(d) && RoleOf(s.sprite_name(d)) == Role::Decor) continue;
      if (!is_sprite(d) && d.kind != Drawn::Kind::Text) continue;
      if (subject.intersect(d.box).area() > 0.04 * subject.area())
        out.push_back("the subject of " + def.name + " " + fmt_box(subject) + " is covered by " +
                      describe(s, d) + " " + fmt_box(d.box));
    }
  }
}

void LabelsBesideWhatTheyLabel(const Screen& s, const std::vector<std::pair<std::string, std::string>>& pairs,
                               Faults& out) {
  for (const auto& [label, subject] : pairs) {
    const Drawn* l = nullptr;
    const Drawn* sub = nullptr;
    for (const Drawn& d : s.drawn) {
      if (d.kind != Drawn::Kind::Text) continue;
      if (d.text == label) l = &d;
      if (d.text == subject) sub = &d;
    }
    if (l == nullptr || sub == nullptr) continue;
    // The label must sit nearer to its subject than to any other thing of its screen.
    const double to_subject = gap(l->box, sub->box);
    for (const Drawn& d : s.drawn) {
      if (&d == l || &d == sub || d.owner != l->owner || d.layer != l->layer || d.alpha < 0.3 ||
          is_hidden(s, d))
        continue;
      if (is_sprite(d)) {
        const Role r = RoleOf(s.sprite_name(d));
        if (r != Role::Item && r != Role::Plate) continue;
      } else if (d.kind != Drawn::Kind::Text) {
        continue;
      }
      if (gap(l->box, d.box) + 1 < to_subject) {
        out.push_back("\"" + label + "\" " + fmt_box(l->box) + " sits nearer to " + describe(s, d) + " " +
                      fmt_box(d.box) + " than to \"" + subject + "\" " + fmt_box(sub->box));
        break;
      }
    }
  }
}

void EveryPartDrawn(const Screen& s, Faults& out) {
  // A grid of 4-unit cells; a cell is drawn once something opaque covers it. Black fills do not count: the
  // backdrop behind the world, veils and covers are black.
  constexpr double kCell = 4;
  const int cols = static_cast<int>(std::ceil(s.W / kCell)), rows = static_cast<int>(std::ceil(s.H / kCell));
  std::vector<char> drawn(static_cast<size_t>(cols) * rows, 0);
  for (const Drawn& d : s.drawn) {
    if (d.alpha < 0.9) continue;
    if (d.kind == Drawn::Kind::Rect) {
      if (d.color == platform::kBlack) continue;
    } else if (!is_sprite(d) || RoleOf(s.sprite_name(d)) == Role::Decor) {
      continue;
    }
    // The cells it covers whole; the last row and column end at the screen's edge.
    const double r = d.box.r >= s.W - 0.01 ? cols * kCell : d.box.r;
    const double b = d.box.b >= s.H - 0.01 ? rows * kCell : d.box.b;
    const int c0 = std::max(0, static_cast<int>(std::ceil(d.box.l / kCell - 0.01)));
    const int c1 = std::min(cols, static_cast<int>(std::floor(r / kCell + 0.01)));
    const int r0 = std::max(0, static_cast<int>(std::ceil(d.box.t / kCell - 0.01)));
    const int r1 = std::min(rows, static_cast<int>(std::floor(b / kCell + 0.01)));
    for (int row = r0; row < r1; ++row)
      for (int c = c0; c < c1; ++c) drawn[static_cast<size_t>(row) * cols + c] = 1;
  }
  int empty = 0;
  Box where{1e300, 1e300, -1e300, -1e300};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (drawn[static_cast<size_t>(r) * cols + c]) continue;
      ++empty;
      where = where.united({c * kCell, r * kCell, (c + 1) * kCell, (r + 1) * kCell});
    }
  }
  // A few stray cells between rounded shapes are no band.
  if (empty > 0.002 * cols * rows) {
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", 100.0 * empty / (cols * rows));
    out.push_back("part of the screen is left undrawn: " + std::string(share) + " within " + fmt_box(where));
  }
}

void PagesReachTheEdges(const Screen& s, Faults& out) {
  static const char* const kPages[] = {"spr_shop_back",     "spr_title_back", "spr_gold_back",
                                       "spr_ui_dice_panel", "spr_ui_panel",   "spr_ui_bottom_bar"};
  std::set<std::string> seen;
  for (const Drawn& d : s.drawn) {
    if (!is_sprite(d) || d.alpha < 0.5) continue;
    const std::string n = s.sprite_name(d);
    const bool page =
        starts_with(n, "spr_bg_") || std::find(std::begin(kPages), std::end(kPages), n) != std::end(kPages);
    if (!page || (d.box.l <= 0.5 && d.box.r >= s.W - 0.5) || !seen.insert(n).second) continue;
    out.push_back("a page stops short of the screen's sides: " + n + " " + fmt_box(d.box) + " on a screen " +
                  std::to_string(static_cast<int>(s.W)) + " wide");
  }
}

std::string DumpScreen(const Screen& s) {
  std::string out = s.stop + " " + s.lan + "\n";
  for (const Drawn& d : s.drawn) {
    char a[16];
    std::snprintf(a, sizeof a, " a%.2f", d.alpha);
    out += std::to_string(level(s, d)) + " " + s.owner_name(d) + " " + describe(s, d) + " " + fmt_box(d.box) +
           a + (is_hidden(s, d) ? " hidden" : "") + "\n";
  }
  for (const auto& c : s.controls) out += "control " + fmt_box(box_of(c)) + "\n";
  return out;
}

Faults CheckScreen(Screen& s) {
  s.prepare();
  Faults f;
  TextsOnScreen(s, f);
  TextsInTheirFrames(s, f);
  GlyphsInTheirFaces(s, f);
  LinesBreakWhereTheirLanguageBreaks(s, f);
  TextsApart(s, f);
  ControlsApart(s, f);
  NothingCutInto(s, f);
  PagesCoverTheFight(s, f);
  PopupsInsideTheirPanels(s, f);
  PopupsBeneathHiddenByTheTopOne(s, f);
  PopupsClearOfTheControlsBeneath(s, f);
  SubjectsUncovered(s, f);
  EveryPartDrawn(s, f);
  PagesReachTheEdges(s, f);
  return f;
}

}  // namespace layout
