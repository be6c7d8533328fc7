// The play-screen controller's creation and its frame: input, volumes, regeneration, easing, pools, flow.
#include "screens/play_screen.h"

#include "combat/balance.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "combat/stages.h"
#include "core/numbers.h"
#include "dice/attack.h"
#include "dice/auto_play.h"
#include "dice/pools.h"
#include "dice/reroll_cost.h"
#include "dice/slots.h"
#include "dice/tutorial_dice.h"
#include "screens/explore_tab.h"
#include "screens/hud.h"
#include "screens/shop_pages.h"
#include "screens/tab_pages.h"
#include "screens/tutorial.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

PlayScreen::PlayScreen(core::Game& g) : core::Instance(kType), game_(&g) {
  x = 2500;
  y = 2500;
  ui_ww = g.screen_w;
  ui_hh = g.screen_h;
  ui::iOSNotch(g, top_row.ios_y);
  table.gamespd = g.ps.gamespd;
  table.texts = &texts;
  character.shown = core::clamp_to_int(g.ps.character, 1, 4);
  top_row.show_coin = g.ps.coin;
  top_row.show_gem = g.ps.gem;
  top_row.show_hp = g.ps.hp;
  for (int n = 1; n <= dice::kPools; ++n) {
    table.dice[n] = dice::kPoolEmpty;
    table.dice_draw[n] = -1;
    table.dice_anim[n] = 0;
    table.dice_a[n] = 1;
    table.dice_cooltime[n] = 0;
  }
  dice::resolve_dice_sprites(g, table);
  for (int n = 1; n <= dice::kPools; ++n) table.dice_sprite[n] = table.spr.roll;
  refresh_texts(g);  // the current hand starts as one pair, so its label reads the one-pair name
  table.reroll_default_cost = dice::get_reroll_cost(g.ps.real_stage);
  table.reroll_cost = table.reroll_default_cost;
  // The random generator is seeded by the game's start (the clock or --seed), not here, so runs replay.
  if (g.svc.audio != nullptr) g.svc.audio->set_group_gain(1, 0.15);
  table.stage_enemy = combat::EnemySpawnBalance(g.ps.real_stage);
  g.play_screen = this;
  g.dice_table = &table;
  g.top_row = &top_row;
  combat::make_bullet_pool(g, table);
  table.launch_shot = &combat::BulletPool;
  NewUpg(g, *this);
  NewUpgGem(g, *this);
  NewUpgRelic(g, *this);
  g.ps.on_gold_changed = [&g, this] { NewUpg(g, *this); };
  g.ps.on_gems_changed = [&g, this] {
    NewUpgGem(g, *this);
    NewUpgRelic(g, *this);
  };
}

PlayScreen::~PlayScreen() {
  // The record's hooks and the game's pointers point at this controller: they go with it.
  game_->ps.on_gold_changed = nullptr;
  game_->ps.on_gems_changed = nullptr;
  if (game_->play_screen == this) {
    game_->play_screen = nullptr;
    game_->dice_table = nullptr;
    game_->top_row = nullptr;
  }
}

void PlayScreen::refresh_texts(core::Game& g) {
  if (g.texts != nullptr) {
    ui::FillTexts(texts, *g.texts, g.ps.lan);
    ui::FillTexts(fight_texts, *g.texts, g.ps.lan);
  }
  // The hand shown is named again in the new language.
  table.str_current_pair = dice::hand_name(table, table.current_pair_kind);
}

bool PlayScreen::popup_open(const core::Game& g) const {
  return g.reg.any(core::kPopupParent);
}

void PlayScreen::open_tab(Tab tab) {
  bar.tab = tab;
  table.fight_muted = tab == Tab::Shop;
  for (int i = 0; i < kTabCount; ++i)
    bar.icon_color[i] = i == static_cast<int>(tab) ? platform::kWhite : kTabGrey;
}

void PlayScreen::normal_volume(core::Game& g) {
  if (game_volume != 1) {
    game_volume = 1;
    if (g.svc.audio != nullptr) {
      g.svc.audio->set_group_gain(1, 0.15);
      g.svc.audio->set_group_gain(2, 1);
    }
  }
}

void PlayScreen::lowered_volume(core::Game& g) {
  if (game_volume != 0.2) {
    game_volume = 0.2;
    if (g.svc.audio != nullptr) {
      g.svc.audio->set_group_gain(1, 0.05);
      g.svc.audio->set_group_gain(2, 0.2);
    }
  }
}

namespace {

void dispatch_tabs(core::Game& g, PlayScreen& p) {
  switch (p.bar.tab) {
    case Tab::Character:
      StepCharacterTab(g, p);
      OutsideTouch(g, p);
      break;
    case Tab::Upgrade:
      if (p.upgrade.page == UpgradePage::Stats) {
        StepBottom1(g, p);
      } else if (p.upgrade.page == UpgradePage::Cards) {
        StepBottom1_1(g, p);
      } else {
        StepBottom1_2(g, p);
      }
      OutsideTouch(g, p);
      break;
    case Tab::Home:
      AutoSwitchTouch(g, p);
      if (!g.ps.auto_play) dice::DiceStepTouch(g, p.table);
      break;
    case Tab::Shop:
      StepShop(g, p);
      TopGemPressed(g, p);
      break;
    case Tab::Explore:
      StepExplore(g, p);
      OutsideTouch(g, p);
      break;
  }
  if (p.bar.tab != Tab::Shop) {
    OptionAttendPress(g, p);
    if (!p.table.dice_holding) p.normal_volume(g);
  } else {
    p.lowered_volume(g);
  }
  BottomUILogic(g, p);
}

void held_die_sound(core::Game& g, PlayScreen& p) {
  platform::Audio* audio = g.svc.audio;
  if (audio == nullptr) return;
  if (p.table.dice_holding) {
    if (g.ps.sfx && p.table.dice_slot_array.size() <= 5 && !audio->is_sound_playing("snd_electric_loop") &&
        !audio->is_sound_playing("snd_pickup")) {
      p.electric_loop = audio->play("snd_electric_loop", ui::kHeldDieLoopPriority, true);
      if (p.electric_loop != platform::kNoSound) audio->set_pitch(p.electric_loop, 0.9);
      audio->set_group_gain(1, 0.05);
      p.game_volume = 0.2;
    }
  } else if (audio->is_sound_playing("snd_electric_loop")) {
    audio->stop_sound("snd_electric_loop");
    p.electric_loop = platform::kNoSound;
    audio->set_group_gain(1, 0.15);
    p.game_volume = 1;
  }
}

void animate(PlayScreen& p) {
  const double spd = p.table.gamespd;
  if (p.table.select_dice_up) {
    p.table.select_dice_a += 0.01 * spd;
    if (p.table.select_dice_a >= 1) {
      p.table.select_dice_a = 1;
      p.table.select_dice_up = false;
    }
  } else {
    p.table.select_dice_a -= 0.01 * spd;
    if (p.table.select_dice_a <= 0.6) {
      p.table.select_dice_a = 0.6;
      p.table.select_dice_up = true;
    }
  }
  if (p.table.dice_holding) {
    if (p.table.line_break_anim < 5) {
      p.table.line_break_anim += 0.25 * spd;
    } else {
      p.table.line_break_anim = 0;
    }
  }
  p.table.reroll_size = ui::Ease(p.table.reroll_size, 1, 0.25 * spd);
  if (p.table.slot_anim < 8) {
    p.table.slot_anim += 0.2 * spd;
  } else {
    p.table.slot_anim = 0;
  }
  if (p.top_row.hp_light > 0) p.top_row.hp_light -= 0.03 * spd;
  p.top_row.coin_size = ui::Ease(p.top_row.coin_size, 1, 0.1 * spd);
  p.top_row.gem_size = ui::Ease(p.top_row.gem_size, 1, 0.08 * spd);
}

}  // namespace

void PlayScreen::step(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  // A tab's panel and the shop's page cover the play screen: they are drawn over the fight's banners, shots
  // and trails, which the home tab shows over the play screen.
  g.reg.set_depth(this, bar.tab == Tab::Home ? 0 : core::kDepthTabPages);
  for (int n = 1; n <= dice::kPools; ++n)
    table.dice_settled[n] = table.dice[n] == dice::kPoolEmpty && !table.dice_holding;
  // Speed and the shot-sound gap.
  if (table.gamespd != ps.gamespd) table.gamespd = ps.gamespd;
  if (table.bullet_sound_delay > 0) --table.bullet_sound_delay;

  // Input and volume, by the pop-up rule.
  const bool popup = popup_open(g);
  if (!popup) {
    dispatch_tabs(g, *this);
  } else if (g.reg.exists(core::TypeId::Tutorial)) {
    if (table.dice_touch) dice::DiceStepTouch_Tutorial(g, table);
    if (!table.dice_holding) {
      if (g.reg.exists(core::TypeId::HandTablePopup)) {
        lowered_volume(g);
      } else {
        normal_volume(g);
      }
    }
  } else {
    lowered_volume(g);
  }

  // Health regeneration: per second, not scaled by the game speed; a health of 0 stays at 0.
  if (!g.reg.exists(core::TypeId::DeathCover)) {
    if (ps.hp < ps.hp_max && ps.hp > 0) {
      ps.hp += ps.hp_regen / 60;
      if (ps.hp > ps.hp_max) ps.hp = ps.hp_max;
    }
    if (ps.hp > ps.hp_max) ps.hp = ps.hp_max;
  }

  // Auto-play.
  if (ps.auto_play && !g.reg.exists(core::TypeId::Attacker)) dice::AutoPlay(g, table);

  // The electric hum while a die is held.
  held_die_sound(g, *this);

  // Eased counters.
  const double rate = 0.25 * table.gamespd;
  top_row.show_hp = ui::ApproachNumber(top_row.show_hp, ps.hp, rate);
  top_row.show_coin = ui::ApproachNumber(top_row.show_coin, ps.coin, rate);
  top_row.show_gem = ui::ApproachNumber(top_row.show_gem, ps.gem, rate);

  // Animation counters.
  animate(*this);

  // Dice pools.
  if (!ps.death) {
    if (ps.tutorial_done) {
      dice::DiceStepLogic(g, table);
    } else {
      dice::DiceStepLogic_Tutorial(g, table);
    }
  }

  // The reroll button lights when the gold covers it.
  table.reroll_possible = ps.coin >= table.reroll_cost;

  // Play flow.
  if (!ps.death) {
    if (table.start) {
      combat::EnemyCreate(g, table);
    } else if (!g.reg.exists(core::TypeId::Title)) {
      if (ps.tutorial_done) {
        table.start = true;
        combat::ShowStageNotice(g);
      } else if (!g.reg.exists(core::TypeId::Tutorial)) {
        CreateTutorial(g);
      }
    }
  }

  // Floor label.
  const bool notice = g.reg.exists(core::TypeId::StageNotice) || g.reg.exists(core::TypeId::StageClear) ||
                      g.reg.exists(core::TypeId::DeathCover);
  if (stage_alpha < 0.8) {
    if (notice) {
      stage_alpha = 0;
    } else {
      stage_alpha += 0.05;
    }
  } else if (notice) {
    stage_alpha = 0;
  }
}

void PlayScreen::draw_gui(core::Game& g, platform::Canvas& canvas) {
  DrawPlayScreen(g, *this, canvas);
  DrawTabPanel(g, *this, canvas);
  DrawBottomBar(g, *this, canvas);
}

}  // namespace screens
