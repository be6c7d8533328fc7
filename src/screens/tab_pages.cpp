// Badges of the upgrade tab, and the character and upgrade tab panels.
#include "screens/tab_pages.h"

#include "dice/hand.h"
#include "growth/relics.h"
#include "manifests/fonts.h"
#include "screens/cards_page.h"
#include "screens/character_tab.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "screens/relic_page.h"
#include "screens/upgrade_tab.h"
#include "ui/draw.h"

namespace screens {

using namespace growth;
using namespace ui;

void NewUpg(core::Game& g, PlayScreen& p) {
  const core::PlayerStats& ps = g.ps;
  p.upgrade.stats_badge = ps.coin >= ps.price_atk || ps.coin >= ps.price_def || ps.coin >= ps.price_hp ||
                          ps.coin >= ps.price_hp_reg || ps.coin >= ps.price_cri_dmg ||
                          ps.coin >= ps.price_cri_rate;
}

void NewUpgGem(core::Game& g, PlayScreen& p) {
  bool any = false;
  for (int n = 1; n <= 7; ++n) {
    const bool affordable = g.ps.gem >= dice::get_hand_cost(n, g.ps.card_upg[n]);
    p.cards.card_alpha[n] = affordable ? 1 : 0.3;
    any |= affordable;
  }
  p.upgrade.cards_badge = any;
}

void NewUpgRelic(core::Game& g, PlayScreen& p) {
  p.upgrade.relics_badge = any_relic_affordable(g.ps);
}

void DrawTabPanelBase(core::Game& g, platform::Canvas& c, std::string_view title) {
  ui::draw_sprite(c, platform::Layer::Screen, g.sprite("spr_ui_panel"), g.screen_w / 2, g.screen_h - 950);
  ui::draw_text(g, c, platform::Layer::Screen, manifests::font::bold_font_32, g.screen_w / 2,
                g.screen_h - 905, title);
}

void StepCharacterTab(core::Game& g, PlayScreen& p) {
  StepCharacterPage(g, p);
}
void StepBottom1(core::Game& g, PlayScreen& p) {
  StepStatsPage(g, p);
}
void StepBottom1_1(core::Game& g, PlayScreen& p) {
  StepCardsPage(g, p);
}
void StepBottom1_2(core::Game& g, PlayScreen& p) {
  StepRelicPage(g, p);
}

void DrawCharacterTab(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  DrawCharacterPage(g, p, c);
}

void DrawUpgradeTab(core::Game& g, PlayScreen& p, platform::Canvas& c) {
  ui::draw_sprite(c, platform::Layer::Screen, g.sprite("spr_ui_panel"), g.screen_w / 2, g.screen_h - 950);
  DrawUpgradeStrip(g, p, c);
  if (p.upgrade.page == UpgradePage::Stats) DrawStatsPage(g, p, c);
  if (p.upgrade.page == UpgradePage::Cards) DrawCardsPage(g, p, c);
  if (p.upgrade.page == UpgradePage::Relics) DrawRelicPage(g, p, c);
}

}  // namespace screens
