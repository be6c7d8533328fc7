// What the play screen draws, in which order and how: veils, locked pools, the held die, the hand line,
// badges, the floor label, and which texts take the Japanese faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/shots.h"
#include "dice/home_fixture.h"
#include "dice/slots.h"
#include "screens/bottom_bar.h"
#include "screens/hud.h"
#include "screens/hud_layout.h"
#include "screens/upgrade_tab.h"
#include "support/recording_canvas.h"
#include "ui/draw.h"
#include "ui/number_format.h"

namespace {

using testing_support::Call;
using testing_support::HomeRun;
using testing_support::RecordingCanvas;

RecordingCanvas draw(HomeRun& r) {
  RecordingCanvas c(r.g());
  screens::DrawPlayScreen(r.g(), *r.p(), c);
  screens::DrawBottomBar(r.g(), *r.p(), c);
  return c;
}

// Puts the given values in the slots as if placed by hand.
void fill_slots(HomeRun& r, std::vector<int> values) {
  screens::PlayScreen& p = *r.p();
  p.table.dice_slot_array = std::move(values);
  p.table.slot_empty = p.table.dice_slot_array.empty();
  dice::HandRefresh(r.g(), p.table);
}

// The dice area first, then the shots, then the top row and the bars over the field, so a shot's trail passes
// over the dice it left and under the counters.
TEST(PlayScreenDrawing, DrawsTheDiceAreaThenTheShotsThenTheTopRow) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  core::Game& g = r.g();
  combat::BulletPool(g, r.p()->table);  // a shot in flight, three frames on so its trail has points
  r.frames(3);
  ASSERT_EQ(g.reg.count_active(core::TypeId::Shot), 1);
  fill_slots(r, {3, 3});
  const RecordingCanvas c = draw(r);
  long shot = -1;
  for (size_t i = 0; i < c.drawn().size() && shot < 0; ++i)
    if (c.drawn()[i].kind == Call::Trails) shot = static_cast<long>(i);
  const long order[] = {
      c.first(g.sprite("spr_ui_pool_box")),
      c.first(g.sprite("spr_ui_slot_bar")),
      c.first(g.sprite("spr_ui_btn_attack")),
      c.first(g.sprite("spr_ui_mult_badge")),
      c.first_text("x2"),
      c.first_text(r.p()->texts.one_pair),
      c.first(g.sprite("spr_ui_btn_reroll")),
      shot,
      c.first(g.sprite("spr_fx_shot")),
      c.first(g.sprite("spr_ui_counter_back")),
      c.first(g.sprite("spr_ui_hp_back")),
      c.first(g.sprite("spr_ui_atk")),
      c.first(g.sprite("spr_ui_bottom_bar")),
  };
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_GE(order[i], 0) << i;
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
  // The dice of the slots with white frames on the pair, the reroll and discard in their slots-in-use places.
  EXPECT_EQ(c.sprites(g.sprite("spr_ui_frame_white")).size(), 2u);
  EXPECT_TRUE(c.sprites(g.sprite("spr_ui_frame_red")).empty());
  EXPECT_DOUBLE_EQ(c.sprites(g.sprite("spr_ui_btn_reroll"))[0]->x, r.w2() - 265);
  EXPECT_DOUBLE_EQ(c.sprites(g.sprite("spr_ui_btn_discard"))[0]->x, r.w2() + 265);
}

TEST(PlayScreenDrawing, LockedPoolsVeilsAndFadedButtons) {
  struct Case {
    double dice_slot;
    bool auto_play, attacking;
    size_t locked;
    bool veil;
    double button_alpha;
  };
  const Case cases[] = {
      {0, false, false, 5, false, 1},
      {5, false, false, 0, false, 1},
      {2, true, false, 3, true, 0.4},
      {0, false, true, 5, true, -1},  // no buttons during an attack
  };
  HomeRun r({{"pkg_item_auto", true}});
  ASSERT_TRUE(r.started);
  core::Game& g = r.g();
  fill_slots(r, {2, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dice_slot << " " << c.auto_play << " " << c.attacking);
    g.ps.relic_dice_slot = c.dice_slot;
    g.ps.auto_play = c.auto_play;
    r.p()->table.attacking = c.attacking;
    const RecordingCanvas rc = draw(r);
    const auto locked = rc.sprites(g.sprite("spr_ui_pool_locked"));
    EXPECT_EQ(locked.size(), c.locked);
    for (const Call* l : locked) EXPECT_DOUBLE_EQ(l->alpha, 0.4);
    bool veil = false;
    for (const Call& k : rc.drawn())
      veil |= k.kind == Call::Rect && k.x == 0 && k.x2 == g.screen_w && k.y == r.h2() - 175 &&
              k.y2 == 2 * r.h3() - 40 && k.alpha == 0.8;
    EXPECT_EQ(veil, c.veil);
    const auto discard = rc.sprites(g.sprite("spr_ui_btn_discard"));
    if (c.button_alpha < 0) {
      EXPECT_TRUE(discard.empty());
    } else {
      ASSERT_EQ(discard.size(), 1u);
      EXPECT_DOUBLE_EQ(discard[0]->alpha, c.button_alpha);
    }
    // No hand: red frames on both dice and the line asks for dice (or says auto-play runs).
    EXPECT_EQ(rc.sprites(g.sprite("spr_ui_frame_red")).size(), 2u);
    EXPECT_NE(rc.text_of(c.auto_play ? r.p()->texts.str_auto : r.p()->texts.str_select_dice), nullptr);
  }
}

TEST(PlayScreenDrawing, TheHeldDieRidesAboveTheFingerFramedByWhereItWouldLand) {
  struct Case {
    size_t in_slots;  // values before the pick
    double finger_y;  // as an offset from 2/3 of the height
    bool white, line;
  };
  const Case cases[] = {
      {0, 0, true, true},      // over the slot area
      {0, -61, false, true},   // just above it
      {5, 100, false, false},  // a sixth die: red everywhere, no line
  };
  for (const Case& c : cases) {
    HomeRun r({{"relic_dice_slot", 5.0}});
    ASSERT_TRUE(r.started);
    core::Game& g = r.g();
    for (size_t i = 0; i < c.in_slots; ++i) {
      r.set_pool(static_cast<int>(i) + 1, 6);
      r.drop_in_slots(static_cast<int>(i) + 1);
    }
    for (int n : {6, 8}) r.set_pool(n, 1);
    r.set_pool(7, 4);
    const double fy = 2 * r.h3() + c.finger_y;
    r.down(r.pool_x(7), r.pool_y(7));
    r.move(200, fy);
    ASSERT_TRUE(r.p()->table.dice_holding);
    const RecordingCanvas rc = draw(r);
    const auto held = rc.sprites(g.sprite("spr_dice_face_4"));
    ASSERT_FALSE(held.empty());
    EXPECT_DOUBLE_EQ(held.back()->x, 200);
    EXPECT_DOUBLE_EQ(held.back()->y, fy - 50);
    EXPECT_DOUBLE_EQ(held.back()->scale, 1.1);
    const auto white = rc.sprites(g.sprite("spr_ui_frame_white"));
    const auto red = rc.sprites(g.sprite("spr_ui_frame_red"));
    const Call* frame =
        c.white ? (white.empty() ? nullptr : white.back()) : (red.empty() ? nullptr : red.back());
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->y, fy - 50);
    const auto line = rc.sprites(g.sprite("spr_ui_divider"));
    EXPECT_EQ(!line.empty(), c.line);
    if (!line.empty()) {
      EXPECT_DOUBLE_EQ(line[0]->y, 2 * r.h3() - 70);
      EXPECT_TRUE(line[0]->color == (c.white ? platform::kWhite : platform::Color(255, 60, 60)));
    }
    bool veil = false;
    for (const Call& k : rc.drawn())
      veil |= k.kind == Call::Rect && k.y == 0 && k.y2 == 2 * r.h3() - 70 && k.alpha == 0.7;
    EXPECT_TRUE(veil);
    // The slot dice drawn are the ones already placed, never the held one.
    EXPECT_EQ(rc.sprites(g.sprite("spr_dice_face_6")).size(), std::min<size_t>(c.in_slots, 5));
    r.up(r.w2(), r.h2());
  }
}

TEST(PlayScreenDrawing, HandLineShowsTheMultiplierAndTheNameInItsColour) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  screens::PlayScreen& p = *r.p();
  fill_slots(r, {10, 10, 10, 10, 10});  // five golden jokers: 50 x 32
  RecordingCanvas c = draw(r);
  const Call* mult = c.text_of("x1.6K");
  ASSERT_NE(mult, nullptr);
  EXPECT_TRUE(mult->color == platform::Color(232, 255, 83));
  const Call* name = c.text_of(p.texts.five_of_a_kind);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->halign, platform::HAlign::Right);
  EXPECT_DOUBLE_EQ(name->x, r.w2() + 300);
  EXPECT_TRUE(name->color == platform::Color(255, 51, 209));
  EXPECT_DOUBLE_EQ(name->alpha, p.table.select_dice_a);

  fill_slots(r, {2, 2, 5, 5, 0});  // a full house, doubled
  p.table.multiplier *= 2;
  p.table.twice = true;
  c = draw(r);
  mult = c.text_of("x30");
  ASSERT_NE(mult, nullptr);
  EXPECT_TRUE(mult->color == platform::Color(255, 40, 40));
  EXPECT_GE(mult->scale, 1.5);
  EXPECT_EQ(c.sprites(r.g().sprite("spr_ui_mult_badge_double")).size(), 1u);
  EXPECT_EQ(c.sprites(r.g().sprite("spr_ui_mult_badge")).size(), 1u);
  const Call* shadow = nullptr;
  for (const Call& k : c.drawn())
    if (k.kind == Call::Text && k.text == "x30" && k.color == platform::Color(0, 255, 255)) shadow = &k;
  ASSERT_NE(shadow, nullptr);
  EXPECT_DOUBLE_EQ(shadow->x, mult->x + 3);
  EXPECT_DOUBLE_EQ(shadow->y, mult->y + 6);
}

TEST(PlayScreenDrawing, BadgesFloorLabelAndJapaneseFaces) {
  HomeRun r({});
  ASSERT_TRUE(r.started);
  core::Game& g = r.g();
  screens::PlayScreen& p = *r.p();
  const int badge = g.sprite("spr_ui_new");
  g.ps.new_offline = g.ps.new_daily = g.ps.new_weekly = false;
  g.ps.attend_claimed = true;
  p.upgrade.stats_badge = p.upgrade.cards_badge = p.upgrade.relics_badge = false;
  EXPECT_TRUE(draw(r).sprites(badge).empty());
  struct Case {
    bool* flag;
    bool value;
    double x;  // the badge's place beside its control
  };
  const Case cases[] = {
      {&g.ps.new_offline, true, g.screen_w - 200},     {&g.ps.new_weekly, true, g.screen_w - 200},
      {&g.ps.attend_claimed, false, g.screen_w - 120}, {&p.upgrade.cards_badge, true, r.w2() - 90},
      {&p.upgrade.relics_badge, true, r.w2() - 90},
  };
  for (const Case& c : cases) {
    const bool before = *c.flag;
    *c.flag = c.value;
    const RecordingCanvas rc = draw(r);
    const auto badges = rc.sprites(badge);
    ASSERT_EQ(badges.size(), 1u) << c.x;
    EXPECT_NEAR(badges[0]->x, c.x, 1e-9);
    *c.flag = before;
  }

  p.stage_alpha = 0.8;
  const RecordingCanvas lc = draw(r);
  const Call* label = lc.text_of("1-1F");
  ASSERT_NE(label, nullptr);
  EXPECT_DOUBLE_EQ(label->alpha, 0.8);
  g.reg.create<core::Instance>(core::TypeId::Tutorial);
  EXPECT_EQ(draw(r).text_of("1-1F"), nullptr);
  g.reg.destroy(g, g.reg.of_type(core::TypeId::Tutorial)[0]);

  // Japanese: table texts in the Japanese faces, numbers in the Latin ones.
  g.ps.lan = "ja";
  p.refresh_texts(g);
  fill_slots(r, {4, 4});
  RecordingCanvas c = draw(r);
  struct Face {
    std::string text;
    platform::Font font;
  };
  for (const Face& f :
       {Face{p.texts.one_pair, manifests::font::bold_font_ja_32},
        Face{p.texts.str_cancel, manifests::font::bold_font_ja_18}, Face{"x2", manifests::font::bold_font_32},
        Face{"1-1F", manifests::font::bold_font_24}}) {
    ASSERT_NE(c.text_of(f.text), nullptr) << f.text;
    EXPECT_EQ(c.text_of(f.text)->font, f.font) << f.text;
  }
  fill_slots(r, {});
  c = draw(r);
  ASSERT_NE(c.text_of(p.texts.str_select_dice), nullptr);
  EXPECT_EQ(c.text_of(p.texts.str_select_dice)->font, manifests::font::bold_font_ja_24);
  for (const Call& k : c.drawn()) {
    const bool number = k.kind == Call::Text && !k.text.empty() &&
                        k.text.find_first_not_of("0123456789./-FKx") == std::string::npos;
    if (!number) continue;
    EXPECT_TRUE(k.font == manifests::font::medium_font_16 || k.font == manifests::font::medium_font_20 ||
                k.font == manifests::font::bold_font_24 || k.font == manifests::font::bold_font_32)
        << k.text;
  }
}

// A price the gold does not cover is written in red (and dimmed as before); one it covers keeps its colour.
TEST(PlayScreenDrawing, PricesOutOfReachAreWrittenInRed) {
  for (const bool rich : {false, true}) {
    SCOPED_TRACE(rich ? "gold enough" : "no gold");
    HomeRun r({{"coin", std::string(rich ? "100000" : "0")}});
    ASSERT_TRUE(r.started);
    screens::PlayScreen& p = *r.p();
    ASSERT_EQ(p.table.reroll_possible, rich);
    const RecordingCanvas home = draw(r);
    const Call* reroll = home.text_of(ui::FormatATK_Smart(p.table.reroll_cost, r.g().ps.lan));
    ASSERT_NE(reroll, nullptr);
    EXPECT_TRUE(reroll->color == (rich ? platform::Color(255, 226, 110) : ui::kUnaffordable));
    RecordingCanvas stats(r.g());
    screens::DrawStatsPage(r.g(), p, stats);
    const Call* defence = stats.text_of(ui::FormatATK_Smart(r.g().ps.price_def, r.g().ps.lan));
    ASSERT_NE(defence, nullptr);
    EXPECT_TRUE(defence->color == (rich ? platform::Color(255, 226, 110) : ui::kUnaffordable));
    EXPECT_DOUBLE_EQ(defence->alpha, rich ? 1 : 0.4);
  }
}

}  // namespace

// The attack and defence values frame the health bar: centred under it, or on a tablet whose open panel
// covers that row, just beside its two ends, never out at the screen's edges.
TEST(PlayScreenDrawing, AttackAndDefenceFrameTheHealthBar) {
  struct Case {
    int w, h;
    screens::Tab tab;
    bool beside;
  };
  const Case cases[] = {
      {1080, 2340, screens::Tab::Home, false},   {1080, 2340, screens::Tab::Character, false},
      {1536, 2048, screens::Tab::Home, false},   {1536, 2048, screens::Tab::Character, true},
      {1536, 2048, screens::Tab::Upgrade, true}, {1536, 2048, screens::Tab::Explore, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " tab " << static_cast<int>(c.tab));
    HomeRun r({}, c.w, c.h);
    ASSERT_TRUE(r.started);
    core::Game& g = r.g();
    r.p()->bar.tab = c.tab;
    const RecordingCanvas rc = draw(r);
    const auto atk = rc.sprites(g.sprite("spr_ui_atk")), def = rc.sprites(g.sprite("spr_ui_def"));
    ASSERT_EQ(atk.size(), 1u);
    ASSERT_EQ(def.size(), 1u);
    const double w2 = g.screen_w / 2;
    // Each value sits 40 right of its icon: the pair's middle is the bar's.
    EXPECT_NEAR((atk[0]->x + 40 + def[0]->x + 40) / 2, w2, 0.5);
    EXPECT_DOUBLE_EQ(atk[0]->y, def[0]->y);
    if (c.beside) {
      EXPECT_DOUBLE_EQ(atk[0]->y, screens::HealthBarY(g));
      // The attack icon (44 wide) clear of the bar's left end (198 from the centre), its pill within 130 of
      // it.
      EXPECT_LT(atk[0]->x + 22, w2 - 198);
      EXPECT_GT(atk[0]->x, w2 - 198 - 130);
    } else {
      EXPECT_GT(atk[0]->y, screens::HealthBarY(g) + 20);
      EXPECT_GT(atk[0]->x, w2 - 198);
    }
  }
}
