// The shop's three pages with their items and tabs.
#include "screens/shop_pages.h"

#include <algorithm>
#include <string>

#include "combat/drops.h"
#include "manifests/fonts.h"
#include "rewards/shop.h"
#include "screens/attendance_popup.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "screens/tab_pages.h"
#include "ui/draw.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace screens {

using namespace ui;

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;

struct Item {
  const char* sprite;
  ShopPage page;
  double dx, dy;  // centre, from the screen's centre column and the page's top
  double w, h;    // touch size
  ui::Button ShopTab::*button;
  bool (*owned)(const core::PlayerStats&);
  rewards::Offer offer;
};

double show(core::Game& g, double gems) {
  if (gems > 0) {
    if (g.play_screen != nullptr) g.play_screen->top_row.gem_size = 2;
    combat::ShowGemGrant(g, ui::WholeNumber(gems, ui::number_style(g.ps)));
  }
  return gems;
}

bool never(const core::PlayerStats&) {
  return false;
}

const Item kItems[] = {
    {"spr_shop_pkg_auto", ShopPage::Bundles, 0, 0, 600, 260, &ShopTab::auto_pack_button,
     [](const core::PlayerStats& ps) { return ps.pkg_item_auto; }, rewards::Offer::AutoPack},
    {"spr_shop_pkg_all", ShopPage::Bundles, 0, 330, 600, 300, &ShopTab::all_in_one_button,
     [](const core::PlayerStats& ps) { return ps.pkg_all; }, rewards::Offer::AllInOnePack},
    {"spr_shop_all_ch", ShopPage::Specials, 0, 0, 600, 260, &ShopTab::all_characters_button,
     [](const core::PlayerStats& ps) { return ps.sp_all_character; }, rewards::Offer::AllCharacters},
    {"spr_shop_all_skin", ShopPage::Specials, 0, 320, 600, 260, &ShopTab::all_skins_button,
     [](const core::PlayerStats& ps) { return ps.sp_all_skin; }, rewards::Offer::AllSkins},
    {"spr_shop_gem_10k", ShopPage::Currency, -150, 0, 240, 255, &ShopTab::gems_10k_button, never,
     rewards::Offer::Gems10K},
    {"spr_shop_gem_40k", ShopPage::Currency, 150, 0, 240, 255, &ShopTab::gems_40k_button, never,
     rewards::Offer::Gems40K},
    {"spr_shop_gem_100k", ShopPage::Currency, -150, 270, 240, 255, &ShopTab::gems_100k_button, never,
     rewards::Offer::Gems100K},
    {"spr_shop_gem_300k", ShopPage::Currency, 150, 270, 240, 255, &ShopTab::gems_300k_button, never,
     rewards::Offer::Gems300K},
    {"spr_shop_gem_1m", ShopPage::Currency, 0, 540, 240, 255, &ShopTab::gems_1m_button, never,
     rewards::Offer::Gems1M},
};

// The items start under the title, the first item's own title clear of it; the bundles are drawn smaller so
// three rows fit a short screen.
double page_top(const core::Game&) {
  return 368;
}
double item_scale(const Item& it) {
  return it.page == ShopPage::Currency ? 0.85 : 0.95;
}
double tabs_y(const core::Game& g) {
  return g.screen_h - 215;
}

}  // namespace

void StepShop(core::Game& g, PlayScreen& p) {
  const double w2 = g.screen_w / 2;
  for (const Item& it : kItems) {
    ui::Button& b = p.shop.*(it.button);
    const bool live = it.page == p.shop.page && !it.owned(g.ps);
    const double s = item_scale(it);
    if (b.update_vibe(g, ui::TouchCheckHalf(g, w2 + it.dx, page_top(g) + it.dy, it.w * s, it.h * s), live)) {
      ui::PlaySound(g.ps, "snd_ui_click");
      show(g, rewards::Buy(g.ps, it.offer));
      ui::PlaySound(g.ps, "snd_confirm");
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (p.shop.page_button[i].update_vibe(g, ui::TouchCheckHalf(g, w2 + (i - 1) * 220, tabs_y(g), 220, 90))) {
      p.shop.page = static_cast<ShopPage>(i);
      ui::PlaySound(g.ps, "snd_ui_click");
    }
  }
}

void TopGemPressed(core::Game& g, PlayScreen& p) {
  if (p.top_gem_button.update_vibe(g, ui::TouchCheck(g, 340, 40 + p.top_row.ios_y, 100, 100)))
    p.shop.page = ShopPage::Currency;
}

void DrawShop(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  const double w2 = g.screen_w / 2;
  const ui::HomeTexts& t = p.texts;
  ui::draw_sprite(c, kL, g.sprite("spr_shop_back"), w2, 0);
  DrawPopupTotals(g, c);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, 190, t.str_shop, platform::Color(255, 226, 110));
  const platform::Color green(90, 255, 120), cyan(0, 255, 255);
  for (const Item& it : kItems) {
    if (it.page != p.shop.page) continue;
    const bool owned = it.owned(g.ps);
    const double a = owned ? 0.25 : 1;
    const double x = w2 + it.dx, y = page_top(g) + it.dy;
    const double s = item_scale(it) * (p.shop.*(it.button)).press_scale(0.95);
    // An owned card keeps a quarter of its face over a solid back of its own shape, so the shelf does not
    // show through it.
    if (owned) ui::draw_sprite(c, kL, g.sprite(it.sprite), x, y, s, 1, platform::Color(16, 12, 32));
    ui::draw_sprite(c, kL, g.sprite(it.sprite), x, y, s, a);
    std::string title, label;
    platform::Color label_color = green;
    if (it.button == &ShopTab::auto_pack_button) {
      title = t.str_pkg_auto;
      label = g.ps.pkg_all ? t.str_shop_owned : t.str_purchased;
      if (g.ps.pkg_all) label_color = cyan;
    } else if (it.button == &ShopTab::all_in_one_button) {
      title = t.str_allinone;
      label = t.str_purchased;
      // On the card's top right corner, clear of the pack's name and of the logo's last letter.
      ui::draw_sprite(c, kL, g.sprite("spr_shop_hot"), x + 250 * s, y - it.h * s / 2, s, a);
    } else if (it.button == &ShopTab::all_characters_button) {
      title = t.str_all_ch + " " + t.str_unlock;
      label = g.ps.pkg_all ? t.str_shop_owned : t.str_purchased;
      if (g.ps.pkg_all) label_color = cyan;
    } else if (it.button == &ShopTab::all_skins_button) {
      title = t.str_all_skin;
      label = t.str_purchased;
    } else if (it.button == &ShopTab::gems_300k_button) {
      ui::draw_sprite(c, kL, g.sprite("spr_shop_tag_300"), x + 80 * s, y - 110 * s, s);
    } else if (it.button == &ShopTab::gems_1m_button) {
      ui::draw_sprite(c, kL, g.sprite("spr_shop_tag_500"), x + 80 * s, y - 110 * s, s);
    }
    if (!title.empty())
      // Above the card, clear of its rim.
      ui::draw_outlined_text(g, c, kL, manifests::font::bold_font_24, x, y - it.h * s / 2 - 22, title,
                             platform::kWhite, a);
    if (owned) ui::draw_text(g, c, kL, manifests::font::bold_font_32, x, y, label, label_color);
  }
  const std::string* captions[3] = {&t.str_pkg, &t.str_sp, &t.str_gemshop};
  for (int i = 0; i < 3; ++i) {
    const double x = w2 + (i - 1) * 220;
    const bool on = p.shop.page == static_cast<ShopPage>(i);
    ui::draw_sprite(c, kL, g.sprite(on ? "spr_shop_tab_on" : "spr_shop_tab_off"), x, tabs_y(g));
    ui::draw_text(g, c, kL, manifests::font::bold_font_24, x, tabs_y(g), *captions[i],
                  on ? platform::kWhite : platform::Color(150, 150, 170));
  }
}

}  // namespace screens
