// The game's upkeep each frame, on the player record: pause and resume, the back key, the periodic timers.
#include "game/upkeep.h"

#include "combat/balance.h"
#include "game/startup.h"
#include "rewards/offline.h"
#include "rewards/quests.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "screens/save_notice.h"
#include "ui/sound.h"

namespace game {

void CloseAllPopups(core::Game& g) {
  // Copy first: destroying changes the category list.
  const std::vector<core::Instance*> open = g.reg.of_category(core::kPopupParent);
  for (core::Instance* p : open) g.reg.destroy(g, p);
}

namespace {

void resume_work(core::PlayerStats& ps) {
  ps.pause = false;
  rewards::init_offline_reward(ps, combat::ReturnEnemyGoldDropNoBonus(ps.real_stage));
  ps.pause_count = core::kResumeDelayFrames;
  ps.new_offline = ps.offline_pending_sec >= rewards::kOfflineBadgeSeconds;
  rewards::run_reset_checks(ps);
}

void back_key(core::Game& g) {
  ui::PlaySound(g.ps, "snd_ui_click");
  ui::VibeLight(g.ps);
  if (g.reg.any(core::kPopupParent)) {
    CloseAllPopups(g);
    return;
  }
  if (g.room == core::Room::Play) {
    screens::PlayScreen* p = g.play_screen;
    if (p != nullptr && p->bar.tab != screens::Tab::Home) {
      ui::PlaySound(g.ps, "snd_ui_move");
      p->open_tab(screens::Tab::Home);
    } else {
      g.goto_room(core::Room::Title);
    }
  } else {
    EndGame(g);
    g.end_requested = true;
  }
}

}  // namespace

void StepUpkeep(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  ui::TickHitSoundThrottles(ps);

  if (g.input.paused) {
    ps.pause = true;
    rewards::save_current_time(ps);
    ps.pause_count = core::kResumeDelayFrames;
  } else if (ps.pause) {
    if (ps.pause_count > 0) {
      --ps.pause_count;
    } else {
      resume_work(ps);
    }
  }

  if (g.input.back) back_key(g);
  // Saving stopped during play (another game took the save folder): the player is told at once.
  if (ps.savefile && ps.savefile->take_stop_notice()) screens::ShowSaveNotice(g);

  if (--ps.timer_time_stamp <= 0) {
    rewards::save_current_time(ps);
    ps.timer_time_stamp = core::kTimeStampFrames;
  }
  if (--ps.timer_reset_check <= 0) {
    rewards::run_reset_checks(ps);
    ps.timer_reset_check = core::kResetCheckFrames;
  }
  if (--ps.timer_backup <= 0) {
    if (ps.savefile) ps.savefile->backup("usersave");
    ps.timer_backup = core::kBackupFrames;
  }
  if (ps.timer_review > 0 && --ps.timer_review == 0) {
    ps.timer_review = -1;
    screens::OpenReviewPrompt(g);
  }
}

}  // namespace game
