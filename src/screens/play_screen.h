// The play screen's controller: the dice table, the top row's figures, the bottom bar and the state of each
// tab and page, and the frame that runs them (play_screen.cpp). The state dump names it "Player".
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "dice/dice_table.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "screens/bottom_bar.h"
#include "screens/cards_page.h"
#include "screens/character_tab.h"
#include "screens/explore_tab.h"
#include "screens/relic_page.h"
#include "screens/shop_pages.h"
#include "screens/upgrade_tab.h"
#include "ui/texts.h"
#include "ui/top_row.h"
#include "ui/touch.h"

namespace screens {

class PlayScreen : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Player;
  explicit PlayScreen(core::Game& g);
  ~PlayScreen() override;

  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  // The screen layer's size when the screen was made or last resized.
  double ui_ww = 0, ui_hh = 0;

  // The pools, slots, hand and attack, and the fight they drive.
  dice::DiceTable table;
  // Gold, gems and health as the top row shows them.
  ui::TopRow top_row;

  // The bottom bar and the tab it has open.
  BottomBar bar;
  // The area above the tab panels (a tap there goes home) and the top row's buttons.
  ui::Button outside_button, quest_button, attend_button, option_button, top_gem_button;

  // The floor label's fade and the fight's volume.
  double stage_alpha = 0, game_volume = 1;
  platform::SoundHandle electric_loop = platform::kNoSound;

  // The upgrade tab (its strip and stats page), and its hand-card and relic pages.
  UpgradeTab upgrade;
  CardsPage cards;
  RelicPage relics;

  // The character tab.
  CharacterTab character;

  // The shop and the explore tab.
  ShopTab shop;
  ExploreTab explore;

  // Texts of the play screen in the language in force.
  ui::HomeTexts texts;
  ui::FightTexts fight_texts;

  void refresh_texts(core::Game& g);
  bool popup_open(const core::Game& g) const;
  // Opens a tab with the bar's highlight (tab icon white, the other four grey-blue); the shop mutes the
  // fight.
  void open_tab(Tab tab);
  void normal_volume(core::Game& g);
  void lowered_volume(core::Game& g);

 private:
  core::Game* game_;
};

}  // namespace screens
