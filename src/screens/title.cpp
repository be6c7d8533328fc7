// Title screen: tap to start, the black cover that fades in, the switch to the play room and the fade out.
#include "screens/title.h"

#include "manifests/fonts.h"
#include "screens/hud.h"
#include "screens/popups.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

using namespace ui;

Title::Title(core::Game& g) : core::Instance(kType) {
  persistent = true;
  set_depth(10000);  // behind every pop-up; the cover itself is drawn on the top layer
  ios_y = 20 + NotchOffset(g);
  refresh_texts(g);
}

void Title::refresh_texts(core::Game& g) {
  if (g.texts == nullptr) return;
  ui::FillTexts(texts, *g.texts, g.ps.lan);
  str_footer = g.texts->get("effects", "str_footer", g.ps.lan);
}

void Title::step(core::Game& g) {
  if (g.room == core::Room::Title) {
    const bool options_open =
        g.reg.exists(core::TypeId::PopupOption) || g.reg.exists(core::TypeId::SaveNotice);
    const bool can_press = !destroy && !options_open;
    if (option_button.update_vibe(g, TouchCheck(g, g.screen_w - 90, 40 + ios_y, 90, 100), can_press)) {
      PlaySound(g.ps, "snd_ui_click");
      screens::OpenOptionPopup(g);
    }
    if (start_button.update_vibe(g, TouchCheck(g, 0, 350, g.screen_w, g.screen_h - 350), can_press)) {
      destroy = true;
      PlaySound(g.ps, "snd_start");
    }
    if (destroy) {
      if (cover_a < 1) {
        cover_a += 0.03;
      } else {
        g.goto_room(core::Room::Play);
      }
    }
    return;
  }
  if (cover_a > 0) {
    cover_a -= 0.02;
  } else {
    g.reg.destroy(g, this);
  }
}

void Title::draw_gui(core::Game& g, platform::Canvas& c) {
  if (g.room != core::Room::Title) return;
  const double W = g.screen_w, H = g.screen_h, w2 = W / 2;
  const platform::Layer L = platform::Layer::Screen;
  c.rect(L, 0, 0, W, H, platform::Color(15, 11, 30), 1);
  // The backdrop (1200 x 1503, wider than any screen) at the screen's height, so the tower's hill always
  // meets the bottom edge.
  draw_sprite(c, L, g.sprite("spr_title_back"), w2, 0, H / 1503, FlashScript(g, 920, 0.1, 0.9));
  draw_sprite(c, L, g.sprite("spr_title_hand"), w2, H * 0.47, FlashScript(g, 1200, 0.02, 0.6) / 0.6);
  draw_sprite(c, L, g.sprite("spr_title_die_1"), w2 - 170, H * 0.42 + FlashScript(g, 800, 25, 0));
  draw_sprite(c, L, g.sprite("spr_title_die_2"), w2 + 170, H * 0.5 + FlashScript(g, 1000, 35, 0));
  draw_sprite(c, L, g.sprite("spr_title_logo"), w2, H * 0.25);
  draw_sprite(c, L, g.sprite("spr_ui_top_option"), W - 50, 90 + ios_y);
  // The start line on a dark plate: the plate holds steady, the words pulse as they always have.
  draw_sprite(c, L, g.sprite("spr_title_start_plate"), w2, H * 0.8, 1, 0.92);
  draw_text(g, c, L, manifests::font::bold_font_32, w2 + 2, H * 0.8 + 3, texts.str_tap_start,
            platform::kBlack, 0.6);
  draw_text(g, c, L, manifests::font::bold_font_32, w2, H * 0.8, texts.str_tap_start,
            platform::Color(255, 244, 200), FlashScript(g, 100, 0.2, 0.8));
  draw_text(g, c, L, manifests::font::medium_font_16, 24, H - 60, str_version, platform::Color(170, 160, 210),
            0.8, platform::HAlign::Left);
  draw_text(g, c, L, manifests::font::medium_font_16, w2, H - 30, str_footer, platform::kWhite, 0.3);
}

void Title::draw_top(core::Game& g, platform::Canvas& c) {
  if (cover_a > 0)
    c.rect(platform::Layer::Top, 0, 0, g.screen_w, g.screen_h, platform::kBlack, cover_a > 1 ? 1 : cover_a);
}

}  // namespace screens
