// Drawing the introduction: the dimming, the guide over the speech box, the answers, the blinking NEXT, the
// pointing hand and the pool marker of the guided drag.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dice/pools.h"
#include "dice/slots.h"
#include "manifests/fonts.h"
#include "screens/hud.h"
#include "screens/hud_layout.h"
#include "screens/play_screen.h"
#include "screens/relic_page.h"
#include "screens/tutorial.h"
#include "screens/upgrade_tab.h"
#include "ui/draw.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
constexpr double kBoxH = 260;
constexpr double kGuideHalfH = 130;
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

// The hand with its fingertip at (x, y), pointing up, turned `angle` degrees counterclockwise about the
// fingertip and scaled by `scale`. Near an edge it moves in so the whole hand stays on the screen.
void draw_hand(core::Game& g, platform::Canvas& c, double x, double y, double angle, double scale,
               double alpha = 1) {
  // The glove reaches 40 units to the fingertip's left, 70 to its right and 104 below it.
  const double rad = angle * 3.14159265358979323846 / 180;
  const double cs = std::cos(rad), sn = std::sin(rad);
  double l = 1e9, r = -1e9, t = 1e9, b = -1e9;
  for (const double dx : {-40.0, 70.0})
    for (const double dy : {-6.0, 104.0}) {
      const double px = (dx * cs + dy * sn) * scale, py = (-dx * sn + dy * cs) * scale;
      l = std::min(l, px);
      r = std::max(r, px);
      t = std::min(t, py);
      b = std::max(b, py);
    }
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_tut_hand");
  d.x = std::clamp(x, -l, g.screen_w - r);
  d.y = std::clamp(y, -t, g.screen_h - b);
  d.angle = angle;
  d.xscale = d.yscale = scale;
  d.alpha = alpha;
  c.sprite(kL, d);
}

// The side of its control the hand lies on, the fingertip just inside the control's edge.
enum class HandSide { Below, Above, Left, Right, OnIcon };

struct HandPlacement {
  HandSide side = HandSide::Below;
  double scale = 0.8;
  // How far along the edge the fingertip sits from the edge's middle, and how deep inside the control.
  double along = 0, inside = 8;
};

// Where the hand points from at each step, so it hides neither the control's own words and badge nor the
// controls beside it.
HandPlacement hand_placement(const core::Game& g, const Tutorial& t, const ui::Area& a) {
  HandPlacement h;
  switch (t.state) {
    case TutorialStep::ShowHandTable:
    case TutorialStep::FreeReroll:
      // Nothing stands left of the hand table and the reroll button while the slots are empty.
      h.side = HandSide::Left;
      break;
    case TutorialStep::ToUpgradeTab:
    case TutorialStep::ToDiceTab: {
      // From above, resting on the bottom bar alone (the tab's page ends at the bar's top); left of the
      // icon's middle, clear of the badge at its top right.
      h.side = HandSide::Above;
      h.along = -25;
      h.inside = a.h / 2;
      const double bar_top = g.screen_h - 160 + 2;
      h.scale = std::clamp((a.cy - bar_top) / 104, 0.5, 0.8);
      break;
    }
    case TutorialStep::ToRelicPage:
      // From above, where the field is: below the sub-tab lies the first row's button, its word sits in its
      // middle and its badge at its top right.
      h.side = HandSide::Above;
      h.inside = 6;
      // The glove reaches 56 units left of its fingertip: past the health bar's right end (198 right of the
      // middle), which on a wide screen also keeps it short of the defence readout.
      h.along = g.screen_w / 2 + 198 + 62 - a.cx;
      // Where the attack and defence stand beside the health bar, the defence lies over the tab's left half.
      if (CombatValuesBesideBar(g)) h.along = a.w / 4;
      break;
    case TutorialStep::ChooseGoldenDice:
    case TutorialStep::ChooseJokerDice:
      // The relics stand in a grid with no room between them: a small hand rests on the relic itself,
      // its fingertip on the icon, above the level and clear of the badge at the top right.
      h.side = HandSide::OnIcon;
      h.scale = 0.5;
      break;
    case TutorialStep::RaiseGoldenDice:
    case TutorialStep::RaiseJokerDice:
      // The relic's level and effect stand above its button; to its right there is nothing.
      h.side = HandSide::Right;
      h.inside = 10;
      break;
    default:
      // The attack button (over the dimmed bottom bar) and the pools (over the locked pools below them).
      h.side = HandSide::Below;
      break;
  }
  return h;
}

// The hand bobbing toward a control from the side its step chooses.
void point_at(core::Game& g, platform::Canvas& c, const Tutorial& t, const ui::Area& a) {
  const HandPlacement h = hand_placement(g, t, a);
  // Toward the control and back, never further out than the resting place.
  const double bob = ui::MoveScript(g, 140, 12);
  double x = a.cx, y = a.cy, angle = 0;
  switch (h.side) {
    case HandSide::Below:
      x += h.along;
      y += a.h / 2 - h.inside - bob;
      break;
    case HandSide::Above:
      x += h.along;
      y += -a.h / 2 + h.inside + bob;
      angle = 180;
      break;
    case HandSide::Left:
      x += -a.w / 2 + h.inside + bob;
      y += h.along;
      angle = -90;
      break;
    case HandSide::Right:
      x += a.w / 2 - h.inside - bob;
      y += h.along;
      angle = 90;
      break;
    case HandSide::OnIcon:
      // The glove turned up and to the left lies over the icon's lower right.
      x -= 10 + bob * 0.5;
      y -= 10 + bob * 0.5;
      angle = 45;
      break;
  }
  draw_hand(g, c, x, y, angle, h.scale);
}

// The guided drag: the marker on the pointed pool and a hand carrying a ghost of its die down to the next
// slot.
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
  draw_hand(g, c, x + 8, y + 10, 0, 0.8, alpha);
}

// What the line of a step speaks of, and the pools that can be picked while it shows: the box leaves them in
// sight.
std::vector<ui::Area> line_subjects(const core::Game& g, const Tutorial& t) {
  std::vector<ui::Area> out;
  auto pools = [&] {
    for (int n = 1; n <= 3; ++n) out.push_back(dice::PoolArea(g, n));
  };
  auto slots = [&] {
    for (int i = 0; i < 5; ++i) out.push_back(SlotBoxArea(g, i));
  };
  switch (t.state) {
    case TutorialStep::DicePools:
    case TutorialStep::HandsLikePoker:
    case TutorialStep::TryItYourself:
      // The first lines on the dice: the pools and the slots stay in sight all through them.
      pools();
      slots();
      break;
    case TutorialStep::AttackBeforeFull:
    case TutorialStep::DoubleCast:
    case TutorialStep::FillAllFive:
      slots();
      break;
    case TutorialStep::ShowHandTable:
      pools();
      out.push_back(dice::HandTableArea(g));
      break;
    case TutorialStep::GemGift:
    case TutorialStep::GoldenDiceFirst:
    case TutorialStep::JokerDiceNext:
      for (int n = 1; n <= 4; ++n) out.push_back(RelicSquareArea(g, n));
      break;
    case TutorialStep::RerollLine:
      out.push_back(dice::RerollArea(g, true));
      break;
    default:
      break;
  }
  for (int n = 1; n <= 3; ++n)
    if (t.dice_open[n]) out.push_back(dice::PoolArea(g, n));
  return out;
}

// The box's middle: where the dialogue usually stands, or above everything its line speaks of when it would
// lie on some of it.
double box_y(const core::Game& g, const Tutorial& t) {
  const double by = TutorialBoxY(g, t.down);
  double highest = g.screen_h;
  bool covers = false;
  for (const ui::Area& a : line_subjects(g, t)) {
    const double top = a.cy - a.h / 2, bottom = a.cy + a.h / 2;
    highest = std::min(highest, top);
    covers = covers || (top < by + kBoxH / 2 && bottom > by - kBoxH / 2);
  }
  return covers ? std::min(by, highest - 12 - kBoxH / 2) : by;
}

void draw_box(core::Game& g, platform::Canvas& c, const Tutorial& t, const PlayScreen& p,
              const std::optional<ui::Area>& target) {
  const double w2 = g.screen_w / 2, W = g.screen_w;
  const double by = box_y(g, t);
  // The gifts of the relic page and of the last lines are talked about while their gain label still shows
  // beside the counter.
  const ui::Area gems{340, 90 + p.top_row.ios_y, 250, 100};
  const ui::Area spared = target ? grown(*target, 10) : gems;
  const bool gift = t.state == TutorialStep::GemGift || t.state == TutorialStep::PartingGift;
  dim(g, c, t.down ? g.screen_h / 3 : 0, kDim, target || gift ? &spared : nullptr);
  if (t.state == TutorialStep::QuestsAndAttendance) {
    // The daily quests and the attendance board are talked about: their buttons show through, badges and all.
    const double s = ui::FlashScript(g, 110, 0.06, 1.04);
    ui::draw_sprite(c, kL, g.sprite("spr_ui_top_quest"), W - 220, 90 + p.top_row.ios_y, s);
    ui::draw_sprite(c, kL, g.sprite("spr_ui_top_attend"), W - 140, 90 + p.top_row.ios_y, s);
    DrawTopRowBadges(g, c, 90 + p.top_row.ios_y);
  }
  // The guide stands above the box's left end, or its right end while the gems at the top left are talked
  // about; a box raised high pushes it down onto the box rather than off the screen.
  const double guide_x = gift ? w2 + 200 : w2 - 200;
  const double guide_y = std::max(by - kBoxH / 2 - 80, kGuideHalfH + 14);
  ui::draw_sprite(c, kL, g.sprite("spr_tut_guide"), guide_x, guide_y + ui::MoveScript(g, 420, 14));
  ui::draw_sprite(c, kL, g.sprite("spr_tut_box"), w2, by);
  platform::TextDraw line;
  line.font = manifests::localized(manifests::font::bold_font_24, g.ps.lan == "ja");
  line.x = w2;
  line.y = by - 14;
  line.wrap_width = 600;
  line.line_sep = 50;
  c.text(kL, line, t.str_text);
  if (t.state == TutorialStep::Question) {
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
  } else if (t.state != TutorialStep::ShowHandTable) {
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
    case TutorialStep::ShowHandTable:
      if (t.show) return dice::HandTableArea(g);
      break;
    case TutorialStep::GuidedDrag:
      if (!t.tap && t.touch_step >= 1 && t.touch_step <= 3) return dice::PoolArea(g, t.touch_step);
      break;
    case TutorialStep::FirstAttack:
      return dice::AttackArea(g);
    case TutorialStep::ToUpgradeTab:
      return BottomIconArea(g, Tab::Upgrade);
    case TutorialStep::ToRelicPage:
      return UpgradeSubTabArea(g, UpgradePage::Relics);
    case TutorialStep::ChooseGoldenDice:
    case TutorialStep::ChooseJokerDice:
      return RelicSquareArea(g, t.state == TutorialStep::ChooseGoldenDice ? 1 : 2);
    case TutorialStep::RaiseGoldenDice:
    case TutorialStep::RaiseJokerDice:
      return RelicUpgradeArea(g);
    case TutorialStep::ToDiceTab:
      return BottomIconArea(g, Tab::Home);
    case TutorialStep::FreeReroll:
      return dice::RerollArea(g, true);
    case TutorialStep::FiveDiceAttack:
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
    if (target) point_at(g, c, *this, *target);
    return;
  }
  if (state == TutorialStep::GuidedDrag || state == TutorialStep::FirstAttack ||
      state == TutorialStep::FiveDiceAttack) {
    // The dice steps: the field above and the bottom bar are dimmed, the pools and slots stay clear.
    c.rect(kL, 0, 0, g.screen_w, g.screen_h / 3, platform::kBlack, kDim);
    c.rect(kL, 0, g.screen_h - 160, g.screen_w, g.screen_h, platform::kBlack, kDim);
    if (state == TutorialStep::GuidedDrag) {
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
  if (target) point_at(g, c, *this, *target);
}

}  // namespace screens
