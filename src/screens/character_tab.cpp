// Character tab: the character and skin pages, choosing and unlocking, and the skin and unlock pop-ups.
#include "screens/character_tab.h"

#include <cmath>

#include "combat/character.h"
#include "core/numbers.h"
#include "growth/looks.h"
#include "growth/stats.h"
#include "manifests/fonts.h"
#include "rewards/shop.h"
#include "screens/play_screen.h"
#include "screens/relic_page.h"
#include "ui/draw.h"
#include "ui/motion.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
const platform::Color kGreen(90, 255, 120), kCyan(0, 255, 255), kRed(255, 70, 70), kGreyText(64, 64, 64);
const char* const kCharacters[5] = {"", "knight", "wizard", "archer", "axe"};

double top(const core::Game& g) {
  return g.screen_h - 950;
}
double portrait_x(const core::Game& g, int n) {
  return g.screen_w / 2 + (n - 2.5) * 165;
}
double action_y(const core::Game& g) {
  return top(g) + 720;
}
double icon_x(const core::Game& g, int i) {
  return g.screen_w / 2 + (i % 5 - 2) * 128;
}
double icon_y(const core::Game& g, int i) {
  return top(g) + (i < 5 ? 520 : 670);
}

int chosen_character(const core::PlayerStats& ps) {
  const int n = core::clamp_to_int(ps.character, 0, 5);
  return n >= 1 && n <= 4 ? n : 1;
}

struct EffectLine {
  std::string ui::HomeTexts::*label;
  const char* value;
};
const EffectLine kCharacterLines[5][2] = {
    {},
    {{&ui::HomeTexts::str_critical_chance, "+5%"}, {&ui::HomeTexts::str_critical_damage, "+30%"}},
    {{&ui::HomeTexts::str_hp_reg, "+25%"}, {&ui::HomeTexts::str_atk, "+10%"}},
    {{&ui::HomeTexts::str_atk, "+15%"}, {&ui::HomeTexts::str_critical_damage, "+100%"}},
    {{&ui::HomeTexts::str_atk, "+20%"}, {&ui::HomeTexts::str_critical_chance, "+10%"}},
};
const EffectLine kOwnedEffects[10] = {
    {},
    {&ui::HomeTexts::str_skin_atk, "+20%"},
    {&ui::HomeTexts::str_skin_hp_max, "+50%"},
    {&ui::HomeTexts::str_skin_def, "+30%"},
    {&ui::HomeTexts::str_skin_hp_reg, "+20%"},
    {&ui::HomeTexts::str_skin_joker, "+5%"},
    {&ui::HomeTexts::str_skin_atk, "+20%"},
    {&ui::HomeTexts::str_gold, "+20%"},
    {&ui::HomeTexts::str_g_dice, "+5%"},
    {&ui::HomeTexts::str_crit_dmg, "+50%"},
};
// The owned and worn effects as the skin pop-up words them; a worn effect may have a second part.
struct PopupEffects {
  EffectLine owned, worn, worn_too;
};
using H = ui::HomeTexts;
const PopupEffects kPopupEffects[10] = {
    {},
    {{&H::str_skin_atk, "+20%"}, {&H::str_skin_atk, "+25%"}, {&H::str_boss, "+25%"}},
    {{&H::str_skin_hp_max, "+50%"}, {&H::str_pierce, " 30%"}, {}},
    {{&H::str_skin_def, "+30%"}, {&H::str_skin_atk, "+25%"}, {&H::str_boss, "+25%"}},
    {{&H::str_skin_hp_reg, "+20%"}, {&H::str_golden_dice, "+10%"}, {}},
    {{&H::str_skin_joker, "+5%"}, {&H::str_crit_dmg, "+50%"}, {&H::str_skin_joker, "+5%"}},
    {{&H::str_skin_atk, "+20%"}, {&H::str_golden_dice, "+10%"}, {}},
    {{&H::str_gold, "+20%"}, {&H::str_gold, "+30%"}, {}},
    {{&H::str_golden_dice, "+5%"}, {&H::str_fast_atk, ""}, {}},
    {{&H::str_crit_dmg, "+50%"}, {&H::str_skin_joker, "+10%"}, {}},
};
const platform::Color kEffectColours[10] = {{},
                                            {255, 120, 120},
                                            {255, 140, 200},
                                            {140, 200, 255},
                                            {140, 255, 170},
                                            {200, 150, 255},
                                            {255, 120, 120},
                                            {255, 226, 110},
                                            {255, 200, 80},
                                            {255, 110, 180}};

const std::string& character_name(const ui::HomeTexts& t, int n) {
  const std::string* names[5] = {&t.str_knight, &t.str_knight, &t.str_wizard, &t.str_archer, &t.str_axe};
  return *names[n];
}

void button(core::Game& g, platform::Canvas& c, const char* sprite, double x, double y,
            const std::string& label, platform::Color color, const ui::Button& b, double scale = 1,
            double alpha = 1) {
  const double s = scale * b.press_scale();
  ui::draw_sprite(c, kL, g.sprite(sprite), x, y, s, alpha);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, x, y, label, color, 1, platform::HAlign::Center, s);
}

}  // namespace

std::string look_prefix(const core::PlayerStats& ps, int skin) {
  if (skin >= 1 && skin <= 9) return "skin" + std::to_string(skin);
  return kCharacters[chosen_character(ps)];
}

void ChooseCharacter(core::Game& g, int character) {
  core::PlayerStats& ps = g.ps;
  ui::PlaySound(ps, "snd_equip");
  ps.character = character;
  ps.skin = 0;
  ps.put("character");
  ps.put("skin");
  core::FileSave(ps);
  if (auto* ch = g.reg.first<combat::PlayerCharacter>()) {
    combat::ResetCharacter(g, *ch);
  } else {
    growth::RefreshAllStats(ps);
  }
}

void SetSkin(core::Game& g, int skin) {
  core::PlayerStats& ps = g.ps;
  ui::PlaySound(ps, "snd_equip");
  ps.skin = skin;
  ps.put("skin");
  core::FileSave(ps);
  if (auto* ch = g.reg.first<combat::PlayerCharacter>()) {
    combat::ResetSkin(g, *ch);
  } else {
    growth::RefreshAllStats(ps);
  }
}

void UnlockCharacterWithGems(core::Game& g, PlayScreen& p, int character) {
  core::PlayerStats& ps = g.ps;
  if (ps.gem < 50000) {
    GotoShopCoin(g, p);
    return;
  }
  ui::PlaySound(ps, "snd_confirm");
  core::AddGem(ps, -50000);
  ps.item_character[character] = true;
  ps.put("item_character_2");
  ps.put("item_character_3");
  ps.put("item_character_4");
  core::FileSave(ps);
}

void StepCharacterPage(core::Game& g, PlayScreen& p) {
  core::PlayerStats& ps = g.ps;
  const double w2 = g.screen_w / 2, t = top(g);
  for (int half = 0; half < 2; ++half) {
    if (p.character.header_button[half].update_vibe(g, ui::TouchCheck(g, half * w2, t, w2, 80))) {
      p.character.page = static_cast<CharacterPage>(half);
      ui::PlaySound(ps, "snd_ui_click");
    }
  }
  p.character.skin_tap_alpha += p.character.skin_tap_brightening ? 0.01 : -0.01;
  if (p.character.skin_tap_alpha >= 1) p.character.skin_tap_brightening = false;
  if (p.character.skin_tap_alpha <= 0.6) p.character.skin_tap_brightening = true;
  if (p.character.page == CharacterPage::Characters) {
    for (int n = 1; n <= 4; ++n) {
      if (p.character.portrait_button[n].update_vibe(
              g, ui::TouchCheckHalf(g, portrait_x(g, n), t + 200, 160, 160))) {
        p.character.shown = n;
        ui::PlaySound(ps, "snd_ui_click");
      }
    }
    const int sel = p.character.shown >= 1 && p.character.shown <= 4 ? p.character.shown : 1;
    const bool owned = growth::character_owned(ps, sel);
    const bool chosen = sel == chosen_character(ps);
    if (owned && !chosen &&
        p.character.choose_button.update_vibe(g, ui::TouchCheckHalf(g, w2, action_y(g), 300, 90))) {
      ChooseCharacter(g, sel);
    }
    if (!owned) {
      if (p.character.gem_unlock_button.update_vibe(g, ui::TouchCheckHalf(g, w2 - 150, action_y(g), 260, 90)))
        UnlockCharacterWithGems(g, p, sel);
      if (p.character.buy_button.update_vibe(g, ui::TouchCheckHalf(g, w2 + 150, action_y(g), 260, 90))) {
        ui::PlaySound(ps, "snd_ui_click");
        g.reg.create<PopupBuyCharacter>(g, sel);
      }
    }
    return;
  }
  for (int i = 0; i < 10; ++i) {
    if (p.character.skin_button[i].update_vibe(g,
                                               ui::TouchCheckHalf(g, icon_x(g, i), icon_y(g, i), 116, 116))) {
      ui::PlaySound(ps, "snd_ui_click");
      g.reg.create<PopupSkin>(g, i);
    }
  }
}

void DrawCharacterPage(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const core::PlayerStats& ps = g.ps;
  const ui::HomeTexts& t = p.texts;
  const double w2 = g.screen_w / 2, tp = top(g);
  ui::draw_sprite(c, kL, g.sprite("spr_ui_panel"), w2, tp);
  for (int half = 0; half < 2; ++half) {
    const bool on = p.character.page == static_cast<CharacterPage>(half);
    platform::SpriteDraw d;
    d.sprite = g.sprite(on ? "spr_up_subtab_on" : "spr_up_subtab_off");
    d.x = half * w2 + w2 / 2;
    d.y = tp + 40;
    d.xscale = w2 / 232;
    c.sprite(kL, d);
    ui::draw_text(g, c, kL, manifests::font::bold_font_24, d.x, d.y, half == 0 ? t.str_character : t.str_skin,
                  on ? platform::Color(170, 255, 120) : platform::Color(140, 140, 160));
  }
  if (p.character.page == CharacterPage::Characters) {
    const int sel = p.character.shown >= 1 && p.character.shown <= 4 ? p.character.shown : 1;
    for (int n = 1; n <= 4; ++n) {
      const std::string portrait = std::string("spr_portrait_") + kCharacters[n];
      const double x = portrait_x(g, n), y = tp + 200;
      // One not shown is dimmed; one not owned is also greyed and locked, whether shown or not.
      const bool locked = !growth::character_owned(ps, n);
      ui::draw_sprite(c, kL, g.art != nullptr ? g.art->index_of(portrait) : -1, x, y, n == sel ? 1.05 : 0.95,
                      n == sel ? 1 : 0.45, locked ? ui::kDisabledTint : platform::kWhite);
      if (locked) ui::draw_sprite(c, kL, g.sprite("spr_exp_lock"), x + 48, y + 40, 0.45);
      if (n == sel) ui::draw_sprite(c, kL, g.sprite("spr_ui_bottom_check"), x, y - 100);
      if (n == chosen_character(ps))
        ui::draw_text(g, c, kL, manifests::font::bold_font_18, x, y + 95, t.str_equipped, kGreen);
    }
    const bool owned = growth::character_owned(ps, sel);
    // The name with whether it is owned right under it, so the label reads as the name's.
    ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, tp + 345, character_name(t, sel),
                  platform::Color(255, 226, 110));
    ui::draw_text(g, c, kL, manifests::font::bold_font_18, w2, tp + 385, owned ? t.str_owned : t.str_locked,
                  owned ? kCyan : kRed);
    for (int i = 0; i < 2; ++i) {
      const EffectLine& e = kCharacterLines[sel][i];
      const double y = tp + 450 + i * 60;
      ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2 - 20, y, t.*(e.label), platform::kWhite, 1,
                    platform::HAlign::Right);
      ui::draw_number(c, kL, manifests::font::bold_font_24, w2 + 20, y, e.value, kGreen, 1,
                      platform::HAlign::Left);
    }
    if (sel == chosen_character(ps)) {
      button(g, c, "spr_pop_btn_dark", w2, action_y(g), t.str_equipped, platform::Color(205, 205, 220),
             p.character.choose_button, 1.15);
    } else if (owned) {
      button(g, c, "spr_pop_btn_green", w2, action_y(g), t.str_equip, platform::kWhite,
             p.character.choose_button, 1.15);
    } else {
      // While the gems fall short of the price, the button is dimmed and the price written in red.
      const bool affordable = ps.gem >= 50000;
      // Short of gems, the button goes dark, so the red price reads on it.
      button(g, c, affordable ? "spr_pop_btn_blue" : "spr_pop_btn_dark", w2 - 150, action_y(g), "",
             platform::kWhite, p.character.gem_unlock_button);
      ui::Price price;
      price.icon_size = 34;
      price.color = ui::PriceColor(affordable, platform::kWhite);
      price.alpha = 1;
      price.scale = p.character.gem_unlock_button.press_scale();
      price.max_width = 200;
      price.outlined = true;
      ui::draw_price(g, c, kL, w2 - 150, action_y(g), "50K", price);
      button(g, c, "spr_pop_btn_green", w2 + 150, action_y(g), t.str_unlock, platform::kWhite,
             p.character.buy_button);
    }
    return;
  }
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, tp + 120, t.str_owned_fxs,
                platform::Color(255, 226, 110));
  for (int k = 1; k <= 9; ++k) {
    const int column = (k - 1) % 3, row = (k - 1) / 3;
    const double x = w2 + (column - 1) * 200, y = tp + 180 + row * 60;
    const bool owned = growth::skin_owned(ps, k);
    const std::string effect = t.*(kOwnedEffects[k].label) + kOwnedEffects[k].value;
    if (owned) {
      ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_18, x, y, effect, kEffectColours[k], 1,
                             platform::HAlign::Center, 1, 1.5);
    } else {
      // The grey of an effect not yet owned, set off from the dark panel by a pale rim.
      ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_18, x, y, effect, kGreyText, 1,
                             platform::HAlign::Center, 1, 2.5, platform::Color(190, 190, 210));
    }
  }
  for (int i = 0; i < 10; ++i) {
    const std::string icon = "spr_icon_" + look_prefix(ps, i);
    const double s = p.character.skin_button[i].press_scale();
    ui::draw_sprite(c, kL, g.art != nullptr ? g.art->index_of(icon) : -1, icon_x(g, i), icon_y(g, i), s,
                    growth::skin_owned(ps, i) ? 1 : 0.55);
    if (i == core::clamp_to_int(ps.skin, -1, 10))
      ui::draw_text(g, c, kL, manifests::font::bold_font_18, icon_x(g, i), icon_y(g, i) + 70, t.str_equipped,
                    kGreen);
  }
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2, tp + 410, t.str_tap_info, platform::kWhite,
                ui::Pulse(g, p.character.skin_tap_alpha, 1));
}

PopupSkin::PopupSkin(core::Game& g, int s) : core::Instance(kType, core::kPopupParent), skin(s) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) {
    ui::FillTexts(texts, *g.texts, g.ps.lan);
    ui::FillTexts(home, *g.texts, g.ps.lan);
  }
  GetName(g);
}

void PopupSkin::GetName(core::Game& g) {
  const std::string_view key = growth::look_name_key(g.ps, skin);
  str_name = g.texts != nullptr ? g.texts->get("home", key, g.ps.lan) : std::string(key);
  img_size = growth::look_preview_scale(g.ps, skin);
}

void PopupSkin::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  size += (1 - size) * 0.35;
  anim += skin == 0 || skin == 4 || skin == 6 || skin == 9 ? 0.2 : 0.1;
  auto turn = [&](int step) {
    skin = (skin + step + 10) % 10;
    GetName(g);
    size = 1.2;
    ui::PlaySound(g.ps, "snd_ui_click");
  };
  if (left.update_vibe(g, ui::TouchCheckHalf(g, w2 - 250, h2 - 120, 90, 90))) turn(-1);
  if (right.update_vibe(g, ui::TouchCheckHalf(g, w2 + 250, h2 - 120, 90, 90))) turn(+1);
  const bool worn = skin == core::clamp_to_int(g.ps.skin, -1, 10);
  if (main.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 260, 260, 86), !worn)) {
    if (growth::skin_owned(g.ps, skin)) {
      SetSkin(g, skin);
    } else {
      rewards::UnlockSkin(g.ps, skin);
      ui::PlaySound(g.ps, "snd_confirm");
    }
  }
  if (close.update(g, ui::TouchCheck(g, 0, h2 + 325, g.screen_w, g.screen_h - h2 - 325))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
  }
}

void PopupSkin::draw_gui(core::Game& g, platform::Canvas& c) {
  const core::PlayerStats& ps = g.ps;
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  platform::SpriteDraw box;
  box.sprite = g.sprite("spr_pop_box");
  box.x = w2;
  box.y = h2 - 40;
  box.xscale = box.yscale = size * 0.95;
  c.sprite(kL, box);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 - 360 * size, str_name,
                platform::Color(255, 226, 110));
  // The preview: the look's idle animation, and skin 8's aura behind it.
  const std::string prefix = look_prefix(ps, skin);
  if (skin == 8)
    ui::draw_sprite(c, kL, g.sprite("spr_ch_aura"), w2, h2 - 40, size * img_size * 1.2, 1, platform::kWhite,
                    static_cast<int>(anim * 2) % 4);
  const int idle = g.art != nullptr ? g.art->index_of("spr_ch_" + prefix + "_idle") : -1;
  ui::draw_sprite(c, kL, idle, w2, h2 - 40, size * img_size * 1.25, 1, platform::kWhite,
                  static_cast<int>(anim));
  ui::draw_sprite(c, kL, g.sprite("spr_pop_arrow_left"), w2 - 250, h2 - 120, left.press_scale(0.9));
  ui::draw_sprite(c, kL, g.sprite("spr_pop_arrow_right"), w2 + 250, h2 - 120, right.press_scale(0.9));
  if (skin == 8 || skin == 9)
    ui::draw_text(g, c, kL, manifests::font::bold_font_18, w2, h2 + 20,
                  skin == 8 ? texts.str_skin_8_caption : texts.str_skin_9_caption,
                  platform::Color(175, 138, 255));
  const bool owned = growth::skin_owned(ps, skin);
  std::string owned_fx = "N/A", worn_fx = "N/A";
  if (skin >= 1 && skin <= 9) {
    const PopupEffects& e = kPopupEffects[skin];
    owned_fx = home.*(e.owned.label) + e.owned.value;
    worn_fx = home.*(e.worn.label) + e.worn.value;
    if (e.worn_too.label != nullptr) {
      worn_fx += " + ";
      worn_fx += home.*(e.worn_too.label);
      worn_fx += e.worn_too.value;
    }
  }
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2 - 240, h2 + 70, home.str_owned_fx,
                platform::Color(170, 170, 200), 1, platform::HAlign::Left);
  ui::draw_text(g, c, kL, manifests::font::bold_font_18, w2 + 240, h2 + 70,
                owned ? home.str_owned : home.str_locked, owned ? kGreen : kRed, 1, platform::HAlign::Right);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 + 105, owned_fx, kGreen);
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2 - 240, h2 + 150, home.str_equip_fx,
                platform::Color(170, 170, 200), 1, platform::HAlign::Left);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 + 185, worn_fx, kCyan);
  if (skin == core::clamp_to_int(ps.skin, -1, 10)) {
    button(g, c, "spr_pop_btn_dark", w2, h2 + 260, home.str_equipped, kCyan, main);
  } else if (owned) {
    button(g, c, "spr_pop_btn_green", w2, h2 + 260, home.str_equip, platform::kWhite, main);
  } else {
    button(g, c, "spr_pop_btn_blue", w2, h2 + 260, home.str_unlock, platform::kWhite, main);
  }
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + 400, close.press_scale(0.9));
}

PopupBuyCharacter::PopupBuyCharacter(core::Game& g, int ch)
    : core::Instance(kType, core::kPopupParent), character(ch) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

void PopupBuyCharacter::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  size += (1 - size) * 0.35;
  const bool in_box = ui::TouchCheckHalf(g, w2, h2 - 40, 570, 720);
  if (upper.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 - 230, 520, 290))) {
    rewards::UnlockCharacter(g.ps, character);
    ui::PlaySound(g.ps, "snd_confirm");
    g.reg.destroy(g, this);
    return;
  }
  if (lower.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 95, 520, 300))) {
    rewards::Buy(g.ps, rewards::Offer::AllCharacters);
    ui::PlaySound(g.ps, "snd_confirm");
    g.reg.destroy(g, this);
    return;
  }
  // A touch that begins outside the box closes the pop-up, unless it wanders into the box first.
  if (outside.update(g, !in_box)) {
    ui::VibeLight(g.ps);
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (outside.just_pressed) ui::VibeLight(g.ps);
}

void PopupBuyCharacter::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_box"), w2, h2 - 40, size * 0.95);
  const std::string* names[5] = {&texts.str_wizard, &texts.str_wizard, &texts.str_wizard, &texts.str_archer,
                                 &texts.str_axe};
  const int ch = character >= 2 && character <= 4 ? character : 2;
  const std::string title = g.ps.lan == "ja" ? *names[ch] : *names[ch] + " " + texts.str_unlock;
  // Each option's title above its picture: the character standing on h2 - 150, the four together below.
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 - 352 * size, title,
                platform::Color(255, 226, 110));
  const std::string full = std::string("spr_full_") + kCharacters[ch];
  ui::draw_sprite(c, kL, g.art != nullptr ? g.art->index_of(full) : -1, w2, h2 - 150,
                  size * 0.75 * upper.press_scale(0.95));
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 - 100, texts.str_or,
                platform::Color(170, 170, 200));
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 - 45 * size,
                texts.str_all_ch + " " + texts.str_unlock, platform::Color(255, 226, 110));
  ui::draw_sprite(c, kL, g.sprite("spr_all_characters"), w2, h2 + 115, size * lower.press_scale(0.95));
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + 400);
}

}  // namespace screens
