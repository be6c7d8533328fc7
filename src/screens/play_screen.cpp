// The play-screen controller's creation and its frame: input, volumes, regeneration, easing, pools, flow.
#include "dice/player.h"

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
#include "screens/hud.h"
#include "screens/shop_pages.h"
#include "screens/tab_pages.h"
#include "screens/tutorial.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace dice {

Player::Player(core::Game& g) : core::Instance(kType), game_(&g) {
  x = 2500;
  y = 2500;
  ui_ww = g.screen_w;
  ui_hh = g.screen_h;
  ui::iOSNotch(g, ios_y);
  gamespd = g.ps.gamespd;
  ch_select = core::clamp_to_int(g.ps.character, 1, 4);
  show_coin = g.ps.coin;
  show_gem = g.ps.gem;
  show_hp = g.ps.hp;
  for (int n = 1; n <= kPools; ++n) {
    dice[n] = kPoolEmpty;
    dice_draw[n] = -1;
    dice_anim[n] = 0;
    dice_a[n] = 1;
    dice_cooltime[n] = 0;
  }
  resolve_dice_sprites(g, *this);
  for (int n = 1; n <= kPools; ++n) dice_sprite[n] = spr.roll;
  refresh_texts(g);  // the current hand starts as one pair, so its label reads the one-pair name
  reroll_default_cost = get_reroll_cost(g.ps.real_stage);
  reroll_cost = reroll_default_cost;
  // The random generator is seeded by the game's start (the clock or --seed), not here, so runs replay.
  if (g.svc.audio != nullptr) g.svc.audio->set_group_gain(1, 0.15);
  stage_enemy = combat::EnemySpawnBalance(g.ps.real_stage);
  g.player = this;
  combat::make_bullet_pool(g, *this);
  launch_shot = &combat::BulletPool;
  screens::NewUpg(g, *this);
  screens::NewUpgGem(g, *this);
  screens::NewUpgRelic(g, *this);
  g.ps.on_gold_changed = [&g, this] { screens::NewUpg(g, *this); };
  g.ps.on_gems_changed = [&g, this] {
    screens::NewUpgGem(g, *this);
    screens::NewUpgRelic(g, *this);
  };
}

Player::~Player() {
  // The record's hooks point at this controller: they go with it.
  game_->ps.on_gold_changed = nullptr;
  game_->ps.on_gems_changed = nullptr;
  if (game_->player == this) game_->player = nullptr;
}

void Player::refresh_texts(core::Game& g) {
  if (g.texts != nullptr) {
    ui::FillTexts(texts, *g.texts, g.ps.lan);
    ui::FillTexts(fight_texts, *g.texts, g.ps.lan);
  }
  // The hand shown is named again in the new language.
  str_current_pair = hand_name(*this, current_pair_kind);
}

bool Player::popup_open(const core::Game& g) const {
  return g.reg.any(core::kPopupParent);
}

bool Player::pool_open(const core::Game& g, int n) const {
  return n >= 1 && n <= kPools && (n <= 3 || g.ps.relic_dice_slot >= n - 3);
}

void Player::open_tab(int tab) {
  bottom_state = tab;
  for (int i = 0; i < 5; ++i) c_bottom[i] = i == tab ? platform::kWhite : kTabGrey;
}

void Player::normal_volume(core::Game& g) {
  if (game_volume != 1) {
    game_volume = 1;
    if (g.svc.audio != nullptr) {
      g.svc.audio->set_group_gain(1, 0.15);
      g.svc.audio->set_group_gain(2, 1);
    }
  }
}

void Player::lowered_volume(core::Game& g) {
  if (game_volume != 0.2) {
    game_volume = 0.2;
    if (g.svc.audio != nullptr) {
      g.svc.audio->set_group_gain(1, 0.05);
      g.svc.audio->set_group_gain(2, 0.2);
    }
  }
}

namespace {

void dispatch_tabs(core::Game& g, Player& p) {
  switch (p.bottom_state) {
    case 0:
      screens::StepCharacterTab(g, p);
      screens::OutsideTouch(g, p);
      break;
    case 1:
      if (p.upg_state == 0) {
        screens::StepBottom1(g, p);
      } else if (p.upg_state == 1) {
        screens::StepBottom1_1(g, p);
      } else {
        screens::StepBottom1_2(g, p);
      }
      screens::OutsideTouch(g, p);
      break;
    case 2:
      StepTouch(g, p);
      if (!g.ps.auto_play) DiceStepTouch(g, p);
      break;
    case 3:
      screens::StepShop(g, p);
      screens::TopGemPressed(g, p);
      break;
    default:
      screens::StepExplore(g, p);
      screens::OutsideTouch(g, p);
      break;
  }
  if (p.bottom_state != 3) {
    screens::OptionAttendPress(g, p);
    if (!p.dice_holding) p.normal_volume(g);
  } else {
    p.lowered_volume(g);
  }
  screens::BottomUILogic(g, p);
}

void held_die_sound(core::Game& g, Player& p) {
  platform::Audio* audio = g.svc.audio;
  if (audio == nullptr) return;
  if (p.dice_holding) {
    if (g.ps.sfx && p.dice_slot_array.size() <= 5 && !audio->is_sound_playing("snd_electric_loop") &&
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

void animate(Player& p) {
  const double spd = p.gamespd;
  if (p.select_dice_up) {
    p.select_dice_a += 0.01 * spd;
    if (p.select_dice_a >= 1) {
      p.select_dice_a = 1;
      p.select_dice_up = false;
    }
  } else {
    p.select_dice_a -= 0.01 * spd;
    if (p.select_dice_a <= 0.6) {
      p.select_dice_a = 0.6;
      p.select_dice_up = true;
    }
  }
  if (p.dice_holding) {
    if (p.line_break_anim < 5) {
      p.line_break_anim += 0.25 * spd;
    } else {
      p.line_break_anim = 0;
    }
  }
  p.reroll_size = ui::Ease(p.reroll_size, 1, 0.25 * spd);
  if (p.slot_anim < 8) {
    p.slot_anim += 0.2 * spd;
  } else {
    p.slot_anim = 0;
  }
  if (p.hp_light > 0) p.hp_light -= 0.03 * spd;
  p.coin_size = ui::Ease(p.coin_size, 1, 0.1 * spd);
  p.gem_size = ui::Ease(p.gem_size, 1, 0.08 * spd);
}

}  // namespace

void Player::step(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  // A tab's panel and the shop's page cover the play screen: they are drawn over the fight's banners, shots
  // and trails, which the home tab shows over the play screen.
  g.reg.set_depth(this, bottom_state == 2 ? 0 : core::kDepthTabPages);
  for (int n = 1; n <= kPools; ++n) dice_settled[n] = dice[n] == kPoolEmpty && !dice_holding;
  // 1. Speed and the shot-sound gap.
  if (gamespd != ps.gamespd) gamespd = ps.gamespd;
  if (bullet_sound_delay > 0) --bullet_sound_delay;

  // 2. Input and volume, by the pop-up rule.
  const bool popup = popup_open(g);
  if (!popup) {
    dispatch_tabs(g, *this);
  } else if (g.reg.exists(core::TypeId::Tutorial)) {
    if (dice_touch) DiceStepTouch_Tutorial(g, *this);
    if (!dice_holding) {
      if (g.reg.exists(core::TypeId::HandTablePopup)) {
        lowered_volume(g);
      } else {
        normal_volume(g);
      }
    }
  } else {
    lowered_volume(g);
  }

  // 3. Health regeneration: per second, not scaled by the game speed; a health of 0 stays at 0.
  if (!g.reg.exists(core::TypeId::DeathCover)) {
    if (ps.hp < ps.hp_max && ps.hp > 0) {
      ps.hp += ps.hp_regen / 60;
      if (ps.hp > ps.hp_max) ps.hp = ps.hp_max;
    }
    if (ps.hp > ps.hp_max) ps.hp = ps.hp_max;
  }

  // 4. Auto-play.
  if (ps.auto_play && !g.reg.exists(core::TypeId::Attacker)) AutoPlay(g, *this);

  // 5. The electric hum while a die is held.
  held_die_sound(g, *this);

  // 6. Eased counters.
  const double rate = 0.25 * gamespd;
  show_hp = ui::ApproachNumber(show_hp, ps.hp, rate);
  show_coin = ui::ApproachNumber(show_coin, ps.coin, rate);
  show_gem = ui::ApproachNumber(show_gem, ps.gem, rate);

  // 7. Animation counters.
  animate(*this);

  // 8. Dice pools.
  if (!ps.death) {
    if (ps.tutorial_done) {
      DiceStepLogic(g, *this);
    } else {
      DiceStepLogic_Tutorial(g, *this);
    }
  }

  // 9.
  reroll_possible = ps.coin >= reroll_cost;

  // 10. Play flow.
  if (!ps.death) {
    if (start) {
      combat::EnemyCreate(g, *this);
    } else if (!g.reg.exists(core::TypeId::Title)) {
      if (ps.tutorial_done) {
        start = true;
        combat::ShowStageNotice(g);
      } else if (!g.reg.exists(core::TypeId::Tutorial)) {
        screens::CreateTutorial(g);
      }
    }
  }

  // 11. Floor label.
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

void Player::draw_gui(core::Game& g, platform::Canvas& canvas) {
  screens::DrawPlayScreen(g, *this, canvas);
  screens::DrawTabPanel(g, *this, canvas);
  screens::DrawBottomBar(g, *this, canvas);
}

}  // namespace dice
