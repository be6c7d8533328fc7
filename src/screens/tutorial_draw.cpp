// Drawing the introduction: the dimming, the guide over the speech box, the answers, the blinking NEXT, the
// pointing hand and the pool marker of the guided drag.
#include <algorithm>
#include <cmath>

#include "dice/pools.h"
#include "dice/slots.h"
#include "manifests/fonts.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "screens/relic_page.h"
#include "screens/tutorial.h"
#include "screens/upgrade_tab.h"
#include "ui/draw.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
constexpr double kBoxH = 260;
constexpr double kDim = 0.7;       // behind the box and over the field during the dice steps
constexpr double kSpotDim = 0.55;  // around the one control a hidden step waits on
const platform::Color kCaption(232, 255, 83);

ui::Area grown(ui::Area a, double by) {
  a.w += 2 * by;
  a.h += 2 * by;
  return a;
}

// Black over the screen from `top` down, sparing `hole` when one is given.
void dim(const core::Game& g, platform::Canvas& c, double top, double alpha, const ui::Area* hole) {
  const double W = g.screen_w, H = g.screen_h;
  if (hole == nullptr) {
    c.rect(kL, 0, top, W, H, platform::kBlack, alpha);
    return;
  }
  const double x1 = std::clamp(hole->cx - hole->w / 2, 0.0, W),
               x2 = std::clamp(hole->cx + hole->w / 2, 0.0, W);
  const double y1 = std::clamp(hole->cy - hole->h / 2, top, H),
               y2 = std::clamp(hole->cy + hole->h / 2, top, H);
  c.rect(kL, 0, top, W, y1, platform::kBlack, alpha);
  c.rect(kL, 0, y2, W, H, platform::kBlack, alpha);
  c.rect(kL, 0, y1, x1, y2, platform::kBlack, alpha);
  c.rect(kL, x2, y1, W, y2, platform::kBlack, alpha);
}

// The hand with its fingertip at (x, y): below the point and pointing up, or above it pointing down. Near an
// edge the tip moves in a little so the whole hand stays on the screen.
void draw_hand(core::Game& g, platform::Canvas& c, double x, double y, bool pointing_down, double alpha = 1) {
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_tut_hand");
  // The glove reaches 40 units to the fingertip's one side and 70 to the other (mirrored when it points
  // down).
  const double left = pointing_down ? 74 : 44, right = pointing_down ? 44 : 74;
  d.x = std::clamp(x, left, g.screen_w - right);
  d.y = y;
  d.angle = pointing_down ? 180 : 0;
  d.alpha = alpha;
  c.sprite(kL, d);
}

// The hand bobbing toward a control; controls low on the screen are pointed at from above.
void point_at(core::Game& g, platform::Canvas& c, const ui::Area& a) {
  const double bob = ui::MoveScript(g, 140, 16);
  const bool from_above = a.cy > g.screen_h - 260;
  if (from_above) {
    draw_hand(g, c, a.cx, a.cy - a.h * 0.2 - bob, true);
  } else {
    draw_hand(g, c, a.cx + 8, a.cy + a.h * 0.2 + bob, false);
  }
}

// Step 6: the marker on the pointed pool and a hand carrying a ghost of its die down to the next slot.
void draw_guided_drag(core::Game& g, platform::Canvas& c, const Tutorial& t, const PlayScreen& p) {
  const int n = t.touch_step;
  if (n < 1 || n > 3 || t.tap) return;
  const ui::Area from = dice::PoolArea(g, n);
  const ui::Area to = SlotBoxArea(g, static_cast<int>(p.table.dice_slot_array.size()));
  ui::draw_sprite(c, kL, g.sprite("spr_tut_marker"), from.cx, from.cy, ui::FlashScript(g, 120, 0.04, 1));
  const double phase = std::fmod(g.millis(), 1600.0) / 1600.0;
  const double k = std::min(1.0, phase * 1.3);
  const double ease = k * k * (3 - 2 * k);
  const double alpha = std::clamp(std::min(phase / 0.12, (1 - phase) / 0.15), 0.0, 1.0);
  const double x = from.cx + (to.cx - from.cx) * ease, y = from.cy + (to.cy - from.cy) * ease;
  if (p.table.dice[n] == dice::kPoolReady)
    ui::draw_sprite(c, kL, p.table.dice_sprite[n], x, y, 0.7, 0.5 * alpha);
  draw_hand(g, c, x + 8, y + 10, false, alpha);
}

void draw_box(core::Game& g, platform::Canvas& c, const Tutorial& t, const PlayScreen& p,
              const std::optional<ui::Area>& target) {
  const double w2 = g.screen_w / 2, W = g.screen_w;
  const double by = TutorialBoxY(g, t.down);
  // The gifts of steps 14 and 35 are talked about while their gain label still shows beside the counter.
  const ui::Area gems{340, 90 + p.top_row.ios_y, 250, 100};
  const ui::Area spared = target ? grown(*target, 10) : gems;
  const bool gift = t.state == 15 || t.state == 36;
  dim(g, c, t.down ? g.screen_h / 3 : 0, kDim, target || gift ? &spared : nullptr);
  if (t.state == 31) {
    // The daily quests and the attendance board are talked about: their buttons show through.
    const double s = ui::FlashScript(g, 110, 0.06, 1.04);
    ui::draw_sprite(c, kL, g.sprite("spr_ui_top_quest"), W - 220, 90 + p.top_row.ios_y, s);
    ui::draw_sprite(c, kL, g.sprite("spr_ui_top_attend"), W - 140, 90 + p.top_row.ios_y, s);
  }
  ui::draw_sprite(c, kL, g.sprite("spr_tut_guide"), w2 - 200,
                  by - kBoxH / 2 - 80 + ui::MoveScript(g, 420, 14));
  ui::draw_sprite(c, kL, g.sprite("spr_tut_box"), w2, by);
  platform::TextDraw line;
  line.font = manifests::localized(manifests::font::bold_font_24, g.ps.lan == "ja");
  line.x = w2;
  line.y = by - 14;
  line.wrap_width = 600;
  line.line_sep = 50;
  c.text(kL, line, t.str_text);
  if (t.state == 0) {
    auto answer = [&](bool yes) {
      const ui::Area a = TutorialAnswerArea(g, yes);
      const ui::Button& b = yes ? t.yes_button : t.no_button;
      const double s = b.press_scale();
      ui::draw_sprite(c, kL, g.sprite(yes ? "spr_pop_btn_green" : "spr_pop_btn_red"), a.cx, a.cy, s);
      ui::draw_text(g, c, kL, manifests::font::bold_font_32, a.cx, a.cy,
                    yes ? t.texts.str_yes : t.texts.str_no, platform::kWhite, 1, platform::HAlign::Center,
                    0.8 * s);
    };
    answer(false);
    answer(true);
  } else if (t.state != 4) {
    const double a = ui::FlashScript(g, 130, 0.4, 0.6);
    const double ny = by + kBoxH / 2 - 34;
    ui::draw_text(g, c, kL, manifests::font::bold_font_18, w2 + 262, ny, t.texts.str_next, kCaption, a,
                  platform::HAlign::Right);
    ui::draw_sprite(c, kL, g.sprite("spr_tut_next"), w2 + 282, ny, 1, a);
  }
}

}  // namespace

double TutorialBoxY(const core::Game& g, bool down) {
  return g.screen_h / 2 - 60 + (down ? 300 : 0);
}

ui::Area TutorialAnswerArea(const core::Game& g, bool yes) {
  return {g.screen_w / 2 + (yes ? 130 : -130), TutorialBoxY(g, false) + kBoxH / 2 + 70, 240, 86};
}

std::optional<ui::Area> TutorialTarget(const core::Game& g, const Tutorial& t) {
  const PlayScreen* p = g.play_screen;
  switch (t.state) {
    case 4:
      if (t.show) return dice::HandTableArea(g);
      break;
    case 6:
      if (!t.tap && t.touch_step >= 1 && t.touch_step <= 3) return dice::PoolArea(g, t.touch_step);
      break;
    case 7:
      return dice::AttackArea(g);
    case 13:
      return BottomIconArea(g, Tab::Upgrade);
    case 14:
      return UpgradeSubTabArea(g, UpgradePage::Relics);
    case 17:
    case 20:
      return RelicSquareArea(g, t.state == 17 ? 1 : 2);
    case 18:
    case 21:
      return RelicUpgradeArea(g);
    case 23:
      return BottomIconArea(g, Tab::Home);
    case 25:
      return dice::RerollArea(g, true);
    case 27:
      // A ready die while the slots have room; once five dice are in, the attack.
      if (p == nullptr || p->table.dice_holding) break;
      if (p->table.dice_slot_array.size() >= 5) {
        if (p->table.attack_enable) return dice::AttackArea(g);
        break;
      }
      for (int n = 1; n <= 3; ++n)
        if (t.dice_open[n] && p->table.dice[n] == dice::kPoolReady) return dice::PoolArea(g, n);
      break;
    default:
      break;
  }
  return std::nullopt;
}

void Tutorial::draw_gui(core::Game& g, platform::Canvas& c) {
  const PlayScreen* p = g.play_screen;
  if (p == nullptr || g.reg.exists(core::TypeId::HandTablePopup)) return;
  const std::optional<ui::Area> target = TutorialTarget(g, *this);
  if (show) {
    draw_box(g, c, *this, *p, target);
    if (target) point_at(g, c, *target);
    return;
  }
  if (state == 6 || state == 7 || state == 27) {
    // The dice steps: the field above and the bottom bar are dimmed, the pools and slots stay clear.
    c.rect(kL, 0, 0, g.screen_w, g.screen_h / 3, platform::kBlack, kDim);
    c.rect(kL, 0, g.screen_h - 160, g.screen_w, g.screen_h, platform::kBlack, kDim);
    if (state == 6) {
      platform::TextDraw caption;
      caption.font = manifests::localized(manifests::font::bold_font_32, g.ps.lan == "ja");
      caption.x = g.screen_w / 2;
      caption.y = g.screen_h / 6 + 20;
      caption.wrap_width = 600;
      caption.line_sep = 56;
      caption.color = kCaption;
      c.text(kL, caption, texts.stronger_hands);
      draw_guided_drag(g, c, *this, *p);
      return;
    }
  } else if (target) {
    const ui::Area hole = grown(*target, 12);
    dim(g, c, 0, kSpotDim, &hole);
  }
  if (target) point_at(g, c, *target);
}

}  // namespace screens
