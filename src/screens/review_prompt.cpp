// Review prompt: freezing and unfreezing the fight, its two states and four controls.
#include "screens/review_prompt.h"

#include "manifests/fonts.h"
#include "screens/play_screen.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;

void set_fight_active(core::Game& g, bool active) {
  for (core::TypeId t : {core::TypeId::Attacker, core::TypeId::Shot}) {
    const std::vector<core::Instance*> list = g.reg.of_type(t);
    for (core::Instance* i : list) g.reg.set_active(i, active);
  }
}

}  // namespace

RequestReview::RequestReview(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
  set_fight_active(g, false);
  orgin_gamespd = g.ps.gamespd;
  g.ps.gamespd = 0;
}

void RequestReview::on_destroy(core::Game& g) {
  g.ps.gamespd = orgin_gamespd;
  set_fight_active(g, true);
  // Shots resting in the pool stay asleep: only those that were in flight go on.
  if (g.play_screen != nullptr)
    for (core::Instance* b : g.play_screen->table.bullet_pool) g.reg.set_active(b, false);
}

void RequestReview::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const bool close = x_button.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 330, 110, 110));
  if (state == 0) {
    if (yes_button.update_vibe(g, ui::TouchCheckHalf(g, w2 + 130, h2 + 150, 240, 86))) {
      state = 1;
      if (g.svc.device != nullptr) g.svc.device->request_review();
    }
    if (no_button.update_vibe(g, ui::TouchCheckHalf(g, w2 - 130, h2 + 150, 240, 86))) {
      ui::PlaySound(g.ps, "snd_ui_click");
      g.reg.destroy(g, this);
      return;
    }
  } else if (done_button.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 150, 260, 86))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (close) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
  }
}

void RequestReview::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_notice"), w2, h2);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 - 190, texts.str_game,
                platform::Color(255, 226, 110));
  auto button = [&](const char* sprite, double bx, const std::string& label, const ui::Button& b) {
    const double s = b.press_scale();
    ui::draw_sprite(c, kL, g.sprite(sprite), bx, h2 + 150, s);
    ui::draw_text(g, c, kL, manifests::font::bold_font_32, bx, h2 + 150, label, platform::kWhite, 1,
                  platform::HAlign::Center, s * 0.8);
  };
  platform::TextDraw t;
  t.font = manifests::localized(manifests::font::light_font_20, g.ps.lan == "ja");
  t.x = w2;
  t.y = h2 - 20;
  t.wrap_width = 480;
  t.line_sep = 50;
  if (state == 0) {
    c.text(kL, t, texts.str_fun);
    button("spr_pop_btn_red", w2 - 130, texts.str_no, no_button);
    button("spr_pop_btn_green", w2 + 130, texts.str_yes, yes_button);
  } else {
    t.wrap_width = 580;
    c.text(kL, t, texts.str_thanks);
    button("spr_pop_btn_green", w2, texts.str_resume, done_button);
  }
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + 330, x_button.press_scale(0.92));
}

}  // namespace screens
