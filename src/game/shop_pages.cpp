// The shop and explore tab panels.
#include "game/shop_pages.h"

#include "dice/player.h"
#include "game/hud.h"
#include "game/tab_pages.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/touch.h"

namespace game {

using namespace ui;

// The shop's items and the explore destinations come with their screens.
void StepShop(core::Game&, dice::Player&) {}
void StepExplore(core::Game&, dice::Player&) {}

void TopGemPressed(core::Game& g, dice::Player& p) {
  if (p.top_gem_button.update_vibe(g, ui::TouchCheck(g, 340, 40 + p.ios_y, 100, 100))) p.shop_state = 2;
}

void DrawShop(core::Game& g, dice::Player& p, platform::Canvas& c) {
  ui::draw_sprite(c, platform::Layer::Screen, g.sprite("spr_shop_back"), g.gui_ww / 2, 0);
  ui::draw_text(g, c, platform::Layer::Screen, platform::Font::bold_font_32, g.gui_ww / 2, 180,
                p.texts.str_shop);
}

void DrawExplore(core::Game& g, dice::Player& p, platform::Canvas& c) {
  game::DrawTabPanelBase(g, c, p.texts.str_explore);
}

}  // namespace game
