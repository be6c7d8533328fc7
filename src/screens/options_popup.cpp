// Options: stepping the language, switching music, sound effects, haptics, reduced motion and the battery
// saver, choosing the notation of numbers (each saved at once), credits.
#include "screens/options_popup.h"

#include <cmath>
#include <utility>

#include "manifests/fonts.h"
#include "screens/play_screen.h"
#include "screens/save_data_popup.h"
#include "screens/title.h"
#include "ui/draw.h"
#include "ui/language.h"
#include "ui/motion.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

const platform::Color kPaleViolet(156, 201, 229);
// The panel holds a third row of icons under the first two: it reaches as high as the two rows did and
// 180 lower.
constexpr double kPanelDy = 40, kPanelW = 547, kPanelH = 854;
// The third row: the battery saver and the notation, centred under the grid.
constexpr double kThirdRowDy = 360, kBatteryDx = -85, kNotationDx = 85;
// The number written over the notation button, in each notation: 15K (1.57만 in Korean), 1.57e4, 15.7e3.
constexpr double kNotationSample = 15700;

void save_setting(core::Game& g, const char* key) {
  g.ps.put(key);
  core::FileSave(g.ps);
}

}  // namespace

PopupOption::PopupOption(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
  if (g.texts != nullptr) ui::FillTexts(save_texts, *g.texts, g.ps.lan);
}

void StepLanguage(core::Game& g, int direction) {
  ui::step_language(g.ps.language, g.ps.lan, direction);
  save_setting(g, "language");
  for (core::Instance* i : g.reg.of_type(core::TypeId::PopupOption)) {
    auto* o = static_cast<PopupOption*>(i);
    if (g.texts != nullptr) ui::FillTexts(o->texts, *g.texts, g.ps.lan);
    if (g.texts != nullptr) ui::FillTexts(o->save_texts, *g.texts, g.ps.lan);
  }
  if (g.play_screen != nullptr) g.play_screen->refresh_texts(g);
  if (auto* t = g.reg.first<Title>()) t->refresh_texts(g);
}

void StepNotation(core::Game& g) {
  g.ps.notation = (static_cast<int>(ui::notation_from_saved(g.ps.notation)) + 1) % ui::kNotations;
  save_setting(g, "notation");
}

void PopupOption::step(core::Game& g) {
  size += (1 - size) * 0.35;
  // The credits and the save data take every touch while they show.
  if (g.reg.exists(core::TypeId::Credit) || g.reg.exists(core::TypeId::PopupSaveData)) return;
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const bool in_panel = ui::TouchCheckHalf(g, w2, h2 + kPanelDy, kPanelW, kPanelH);
  // A press that starts outside the panel and ends outside it closes; entering the panel cancels.
  if (outside.update_vibe(g, !in_panel)) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (left.update_vibe(g, ui::TouchCheckHalf(g, w2 - 140, h2 - 200, 100, 100))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    StepLanguage(g, -1);
  }
  if (right.update_vibe(g, ui::TouchCheckHalf(g, w2 + 140, h2 - 200, 100, 100))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    StepLanguage(g, +1);
  }
  if (bgm.update_vibe(g, ui::TouchCheckHalf(g, w2 - 170, h2 - 50, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.ps.music = !g.ps.music;
    save_setting(g, "music");
  }
  if (sfx.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 - 50, 140, 140))) {
    g.ps.sfx = !g.ps.sfx;
    ui::PlaySound(g.ps, "snd_ui_click");  // heard only when it was just switched on
    save_setting(g, "sfx");
  }
  // A device that cannot vibrate (a browser without vibration) has nothing to switch: the icon says so.
  if (haptic.update(g, ui::TouchCheckHalf(g, w2, h2 + 130, 140, 140), ui::CanVibrate(g.ps))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.ps.vibe = !g.ps.vibe;
    save_setting(g, "vibe");
  }
  // Reduce motion sits in the free place of the first row of icons.
  if (motion.update_vibe(g, ui::TouchCheckHalf(g, w2 + 170, h2 - 50, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.ps.reduce_motion = !g.ps.reduce_motion;
    save_setting(g, "reduce_motion");
  }
  if (battery.update_vibe(g, ui::TouchCheckHalf(g, w2 + kBatteryDx, h2 - 50 + kThirdRowDy, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.ps.battery_saver = !g.ps.battery_saver;
    save_setting(g, "battery_saver");
  }
  if (notation.update_vibe(g, ui::TouchCheckHalf(g, w2 + kNotationDx, h2 - 50 + kThirdRowDy, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    StepNotation(g);
  }
  if (credit.update_vibe(g, ui::TouchCheckHalf(g, w2 - 170, h2 + 130, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.create<Credit>(g);
  }
  // The free place of the grid: SAVE DATA, or with the developer flag the developer's erase, a brand-new
  // save, and the game starts over into the introduction.
  if (!g.dev_mode && save_data.update_vibe(g, ui::TouchCheckHalf(g, w2 + 170, h2 + 130, 140, 140))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    OpenSaveDataPopup(g);
  }
  if (erase.update(g, ui::TouchCheckHalf(g, w2 + 170, h2 + 130, 140, 140), g.dev_mode)) {
    g.erase_save = true;
    g.restart_requested = true;
  }
}

void PopupOption::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const platform::Layer L = platform::Layer::Screen;
  c.rect(L, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  // The save data pop-up and the credits opened from here stand in for the options until they close: the
  // options' edge and close mark would show past their panels.
  if (g.reg.exists(core::TypeId::PopupSaveData) || g.reg.exists(core::TypeId::Credit)) return;
  ui::draw_sprite(c, L, g.sprite("spr_opt_panel"), w2, h2 - 50 + (kPanelDy + 50) * size, size);
  auto at = [&](double dx, double dy) {
    return std::pair<double, double>{w2 + dx * size, h2 - 50 + dy * size};
  };
  auto [hx, hy] = at(0, -280);
  ui::draw_text(g, c, L, manifests::font::bold_font_32, hx, hy, texts.str_option, kPaleViolet, 1,
                platform::HAlign::Center, 1.1 * size);
  auto [lx, ly] = at(-140, -150);
  ui::draw_sprite(c, L, g.sprite("spr_pop_arrow_left"), lx, ly, size * left.press_scale(0.9));
  auto [rx, ry] = at(140, -150);
  ui::draw_sprite(c, L, g.sprite("spr_pop_arrow_right"), rx, ry, size * right.press_scale(0.9));
  auto [nx, ny] = at(0, -150);
  ui::draw_text(g, c, L, manifests::font::bold_font_24, nx, ny, texts.str_lan, platform::kWhite, 1,
                platform::HAlign::Center, size);
  struct Icon {
    const char* sprite;
    double dx, dy;
    const std::string* label;
    bool off;
    const ui::Button* button;
  };
  const Icon icons[] = {
      {"spr_opt_bgm", -170, 0, &texts.str_bgm, !g.ps.music, &bgm},
      {"spr_opt_sfx", 0, 0, &texts.str_sfx, !g.ps.sfx, &sfx},
      {"spr_opt_motion", 170, 0, &texts.str_reduce_motion, !g.ps.reduce_motion, &motion},
      {"spr_opt_credit", -170, 180, &texts.str_credit, false, &credit},
      {"spr_opt_haptic", 0, 180, ui::CanVibrate(g.ps) ? &texts.str_haptic : &texts.str_no_haptics,
       !g.ps.vibe || !ui::CanVibrate(g.ps), &haptic},
      {g.dev_mode ? nullptr : "spr_opt_save", 170, 180, &save_texts.str_save_data, false, &save_data},
      {"spr_opt_battery", kBatteryDx, kThirdRowDy, &texts.str_battery_saver, !g.ps.battery_saver, &battery},
      {"spr_opt_notation", kNotationDx, kThirdRowDy, &texts.str_notation, false, &notation},
  };
  if (g.dev_mode) {
    auto [ex, ey] = at(170, 180);
    ui::draw_sprite(c, L, g.sprite("spr_opt_erase"), ex, ey, size * erase.press_scale(0.92));
  }
  for (const Icon& i : icons) {
    if (i.sprite == nullptr) continue;
    auto [ix, iy] = at(i.dx, i.dy);
    const double s = size * i.button->press_scale(0.92);
    ui::draw_sprite(c, L, g.sprite(i.sprite), ix, iy, s);
    if (i.off) ui::draw_sprite(c, L, g.sprite("spr_opt_off"), ix, iy, s);
    ui::draw_text(g, c, L, manifests::font::bold_font_18, ix, iy + 84 * size, *i.label, platform::kWhite, 1,
                  platform::HAlign::Center, size);
  }
  {
    // The notation button shows a number as the chosen notation writes it.
    auto [sx, sy] = at(kNotationDx, kThirdRowDy);
    ui::draw_number(c, L, manifests::font::bold_font_24, sx, sy - 4 * size,
                    ui::ShortNumber(kNotationSample, ui::number_style(g.ps)), platform::kWhite, 1,
                    platform::HAlign::Center, size * notation.press_scale(0.92));
  }
  ui::draw_sprite(c, L, g.sprite("spr_pop_close"), w2, h2 + 530, size);
}

Credit::Credit(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups - 5);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

void Credit::step(core::Game& g) {
  if (g.input.pressed) armed = true;
  if (g.input.released && armed) g.reg.destroy(g, this);
}

void Credit::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  const platform::Layer L = platform::Layer::Screen;
  // The credits are written in English in every language, in the Latin faces.
  c.rect(L, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.7);
  ui::draw_sprite(c, L, g.sprite("spr_credit_panel"), w2, h2);
  ui::draw_number(c, L, manifests::font::bold_font_32, w2, h2 - 370, texts.str_credit_title, kPaleViolet);
  ui::draw_number(c, L, manifests::font::medium_font_20, w2, h2 - 290,
                  texts.str_credit_role + texts.str_credit_role_2);
  ui::draw_number(c, L, manifests::font::bold_font_24, w2, h2 - 245, texts.str_credit_name);
  ui::draw_number(c, L, manifests::font::bold_font_24, w2, h2 - 150, texts.str_special_thanks, kPaleViolet);
  const std::string* cols[3] = {&texts.str_thanks_col_1, &texts.str_thanks_col_2, &texts.str_thanks_col_3};
  for (int i = 0; i < 3; ++i) {
    platform::TextDraw t;
    t.font = manifests::font::medium_font_16;
    t.x = w2 + (i - 1) * 185;
    t.y = h2 - 95;
    t.valign = platform::VAlign::Top;
    t.line_sep = 40;
    c.text(L, t, *cols[i]);
  }
  ui::draw_number(c, L, manifests::font::bold_font_24, w2, h2 + 360, texts.str_tap_exit, platform::kWhite,
                  ui::Pulse(g, 1 - 0.3 * std::sin(g.millis() / 50), 1));
}

}  // namespace screens
