// The hand table pop-up: paging by swipe, the close button, and the two columns of hands.
#include "dice/hand_table.h"

#include <algorithm>
#include <cmath>

#include "dice/tutorial_dice.h"
#include "manifests/fonts.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace dice {

namespace {

struct Entry {
  int picture;  // spr_hand_<n>, the hand kinds' order
  std::string ui::HandTableTexts::*name;
  std::string ui::HandTableTexts::*line;
  platform::Color color;
};

// Page 0: one pair, two pair, trips, full house; page 1: straight, quads, five of a kind.
// On this table the quads share the straight's colour.
const Entry kPage0[] = {
    {1, &ui::HandTableTexts::one_pair, &ui::HandTableTexts::one_pair_rule, {118, 154, 255}},
    {2, &ui::HandTableTexts::two_pair, &ui::HandTableTexts::two_pair_rule, {175, 138, 255}},
    {3, &ui::HandTableTexts::trips, &ui::HandTableTexts::trips_rule, {0, 243, 255}},
    {5, &ui::HandTableTexts::full_house, &ui::HandTableTexts::full_house_rule, {0, 255, 131}},
};
const Entry kPage1[] = {
    {4, &ui::HandTableTexts::straight, &ui::HandTableTexts::straight_rule, {252, 255, 148}},
    {6, &ui::HandTableTexts::quads, &ui::HandTableTexts::quads_rule, {252, 255, 148}},
    {7, &ui::HandTableTexts::five_of_a_kind, &ui::HandTableTexts::five_of_a_kind_rule, {255, 51, 209}},
};

const char* const kHandPictures[8] = {"",           "spr_hand_1", "spr_hand_2", "spr_hand_3",
                                      "spr_hand_4", "spr_hand_5", "spr_hand_6", "spr_hand_7"};

}  // namespace

HandTablePopup::HandTablePopup(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

void OpenHandTable(core::Game& g) {
  g.reg.create<HandTablePopup>(g);
}

void HandTablePopup::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const bool on_close = ui::TouchCheck(g, w2 - 70, h2 + 400, 140, 140);
  if (g.input.pressed && g.input.y > h2 - 530 && g.input.y < h2 + 390) swipe.begin(g.input.x);
  const bool close = x_button.update(g, on_close);
  swipe.step(g.input.held, g.input.x, 2);
  if (!g.input.held) state = swipe.page();
  if (close) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    // The tutorial opened the table to show the hands; closing it moves the tutorial on.
    if (TutorialBase* t = LiveTutorial(g)) t->hand_table_closed(g);
  }
}

void HandTablePopup::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const platform::Layer L = platform::Layer::Screen;
  c.rect(L, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.9);
  // A solid panel under the entries, so nothing of the play screen shows through their lines.
  c.rect(L, w2 - 330, h2 - 620, w2 + 330, h2 + 410, platform::Color(14, 10, 28), 1);
  c.rect(L, w2 - 330, h2 - 620, w2 + 330, h2 - 616, platform::Color(90, 70, 160), 1);
  c.rect(L, w2 - 330, h2 + 406, w2 + 330, h2 + 410, platform::Color(90, 70, 160), 1);
  const platform::Color grey(64, 64, 64);
  ui::draw_sprite(c, L, g.sprite(state == 0 ? "spr_pop_dot_on" : "spr_pop_dot_off"), w2 - 30, h2 - 580, 1, 1,
                  state == 0 ? platform::kWhite : grey);
  ui::draw_sprite(c, L, g.sprite(state == 1 ? "spr_pop_dot_on" : "spr_pop_dot_off"), w2 + 30, h2 - 580, 1, 1,
                  state == 1 ? platform::kWhite : grey);
  auto column = [&](const Entry* entries, int n, double cx) {
    for (int i = 0; i < n; ++i) {
      const double cy = h2 - 420 + i * 230;
      const Entry& e = entries[i];
      ui::draw_text(g, c, L, manifests::font::bold_font_32, cx, cy - 62, texts.*(e.name), e.color);
      ui::draw_sprite(c, L, g.sprite(kHandPictures[e.picture]), cx, cy, 0.8 * 1.6);
      ui::draw_text(g, c, L, manifests::font::light_font_20, cx, cy + 72, texts.*(e.line));
    }
  };
  // A page at rest beside the shown one stays out of sight; while swiping, both are seen.
  if (std::fabs(swipe.scroll_x) < 480) column(kPage0, 4, w2 - swipe.scroll_x);
  if (std::fabs(500 - swipe.scroll_x) < 480) column(kPage1, 3, w2 + 500 - swipe.scroll_x);
  ui::draw_sprite(c, L, g.sprite("spr_pop_close"), w2, h2 + 470, x_button.press_scale(0.92));
}

}  // namespace dice
