// Start-up order of the three long-lived controllers and the rooms' contents.
#include "game/startup.h"

#include <vector>

#include "combat/balance.h"
#include "combat/character.h"
#include "combat/shots.h"
#include "growth/stats.h"
#include "rewards/attendance.h"
#include "rewards/offline.h"
#include "rewards/quests.h"
#include "screens/play_screen.h"
#include "screens/save_notice.h"
#include "screens/title.h"
#include "ui/language.h"
#include "ui/touch.h"

namespace game {

void CreatePlayerStats(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  ps.svc = g.svc;
  // The runtime state no save holds starts plain.
  ps.lan = "en";
  ps.pause = false;
  ps.snd_hit_delay = 0;
  ps.snd_hit_player_delay = 0;
  // The save file, read into the record's fields.
  ps.savefile = std::make_unique<core::SaveFile>(*g.svc.files, *g.svc.log, g.svc.clock);
  // A good load is kept as the newest backup at once; the record's timer keeps them fresh during play.
  if (ps.savefile->read_file("usersave")) ps.savefile->backup("usersave");
  ps.load_fields_from_keys();
  // The floor counted through every world.
  core::RecomputeRealStage(ps);
  // Full health, then every stat and cost from the upgrades, the character and the skins.
  ps.hp = 100;
  ps.hp_max = 100;
  growth::RefreshAllStats(ps);
  // The game's speed, faster once double speed is bought.
  ps.gamespd = ps.spd_x2 ? 2 : 1.5;
  // The time a new die takes to roll, shortened by the dice-speed relic.
  ps.dice_cooltime = 150 - ps.relic_dice_create_spd * 60 * 0.25;
  // The language: the device's until the player picks one in the options.
  if (ps.language == -1) {
    ps.lan = ui::GetLanguage(g.svc.device != nullptr ? g.svc.device->language() : std::string());
  } else {
    ui::GetSavedLanguage(ps.language, ps.lan);
  }
  // The Shadow starts alive.
  ps.death = false;
  // Fonts and textures are loaded by the platform's canvas before the first frame.
  // The gold earned while away, since the last moment of play.
  rewards::init_offline_reward(ps, combat::ReturnEnemyGoldDropNoBonus(ps.real_stage));
  // The time stamp's timer and the wait after a pause start afresh.
  ps.timer_time_stamp = core::kTimeStampFrames;
  ps.pause_count = core::kResumeDelayFrames;
  // The badges: the offline reward's for an hour or more banked; the quests' are lit by their resets.
  ps.new_offline = ps.offline_pending_sec >= rewards::kOfflineBadgeSeconds;
  ps.new_daily = false;
  ps.new_weekly = false;
  // Today's attendance, then the daily and weekly resets.
  rewards::attend_check(ps);
  rewards::run_reset_checks(ps);
  // The other timers: the next reset check, no review prompt armed, the next backup.
  ps.timer_reset_check = core::kResetCheckFrames;
  ps.timer_review = -1;
  ps.timer_backup = core::kBackupFrames;
}

void StartGame(core::Game& g) {
  CreatePlayerStats(g);
  g.dm.create(g);
  g.cam.create(g);
  StartRoom(g, core::Room::Title);
  // A save that could not be loaded as it was is told about on the title, before anything else.
  screens::ShowSaveNotice(g);
}

void RefitScreen(core::Game& g) {
  g.dm.size_screen(g);
  g.cam.create(g);
  g.cam.room_start(g);
  if (g.play_screen != nullptr) {
    g.play_screen->ui_ww = g.screen_w;
    g.play_screen->ui_hh = g.screen_h;
    ui::iOSNotch(g, g.play_screen->top_row.ios_y);
  }
  for (core::Instance* t : g.reg.of_type(core::TypeId::Title))
    static_cast<screens::Title*>(t)->ios_y = 20 + ui::NotchOffset(g);
}

void StartRoom(core::Game& g, core::Room room) {
  g.reg.clear_room();
  g.room = room;
  g.room_change_pending = false;
  g.cam.room_start(g);
  if (room == core::Room::Play) {
    g.reg.create<screens::PlayScreen>(g);
    combat::CreateTrailManager(g);
    combat::CreatePlayerCharacter(g);
  } else {
    // A title still fading out over the play room would start the game again: the title room gets a fresh
    // one.
    for (core::Instance* t : std::vector<core::Instance*>(g.reg.of_type(core::TypeId::Title)))
      g.reg.discard(t);
    g.reg.reclaim();
    g.reg.create<screens::Title>(g);
  }
}

void EndGame(core::Game& g) {
  rewards::save_current_time(g.ps);
}

void RestartGame(std::unique_ptr<core::Game>& g) {
  core::Game& old = *g;
  old.dm.stop_music(old);
  if (old.erase_save && old.ps.savefile && !old.ps.savefile->saving_off()) {
    // The erased game stays the newest backup, and a new game's file takes its place: a missing file beside
    // backups would be taken for a lost one and restored.
    old.ps.savefile->backup("usersave");
    core::SaveFile blank(*old.svc.files, *old.svc.log, old.svc.clock);
    blank.choose_mode(2).write_file("usersave");
  }
  auto fresh = std::make_unique<core::Game>();
  fresh->svc = old.svc;
  fresh->art = old.art;
  fresh->texts = old.texts;
  fresh->frame = old.frame;
  // The developer flag comes from the command line, not from the save: it outlives the restart.
  const bool dev_mode = old.dev_mode;
  g = std::move(fresh);
  StartGame(*g);
  g->dev_mode = dev_mode;
}

}  // namespace game
