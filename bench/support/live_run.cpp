// The mid-game fight of the benchmarks: its save, its start and the watch on its progress.
#include "support/live_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/save_schema.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "screens/play_screen.h"

namespace bench {

namespace {

platform::InputFrame touch(bool down, double x, double y) {
  platform::InputFrame f;
  f.pressed = f.held = down;
  f.released = !down;
  f.x = x;
  f.y = y;
  return f;
}

}  // namespace

// Some weeks in: the stats raised, the hand cards and relics on their way, a second character worn, today's
// attendance taken and the quests reset this morning, so no pop-up waits at the start.
void WriteMidgameSave(const std::string& folder, const Midgame& m, double today) {
  platform::posix::FolderFiles files(folder);
  platform::headless::CapturingLog log;
  core::SaveFile save(files, log);
  const std::pair<const char*, core::SaveValue> keys[] = {
      {"coin", std::string("1500000.5")},
      {"gem", 320.0},
      {"world", 1.0},
      {"stage", m.stage},
      {"best_real_stage", m.stage - 1},
      {"new_stage", m.stage},
      {"last_login", today},
      {"quest_last_date", today},
      {"weekly_last_date", today},
      {"attend_last_date", today},
      {"attend_num", 3.0},
      {"attend_claimed", true},
      {"tutorial", true},
      {"pkg_item_auto", true},
      {"auto", m.auto_play},
      {"atk_upg", 60.0},
      {"def_upg", 30.0},
      {"hp_max_upg", 30.0},
      {"hp_reg_upg", 15.0},
      {"critical_rate_upg", 20.0},
      {"critical_damage_upg", 20.0},
      {"card_1_upg", 8.0},
      {"card_2_upg", 7.0},
      {"card_3_upg", 6.0},
      {"card_4_upg", 5.0},
      {"card_5_upg", 5.0},
      {"card_6_upg", 3.0},
      {"card_7_upg", 2.0},
      {"relic_gold_dice", 3.0},
      {"relic_joker_dice", 3.0},
      {"relic_double_cast", 4.0},
      {"relic_dice_create_spd", 4.0},
      {"relic_dice_slot", 3.0},
      {"relic_offline_gold", 2.0},
      {"relic_offline_time", 2.0},
      {"item_character_2", true},
      {"character", 2.0},
  };
  for (const auto& [name, value] : keys) save.write_key(name, value);
  save.choose_mode(2);
  save.write_file("usersave");
}

std::string MakeRunFolder(const char* tag) {
  struct stat st {};
  const bool shm = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0;
  std::string tmpl = std::string(shm ? "/dev/shm" : "/tmp") + "/shadowroll-" + tag + "-XXXXXX";
  const char* dir = ::mkdtemp(tmpl.data());
  return dir != nullptr ? std::string(dir) : std::string();
}

void RemoveRunFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

LiveRun::LiveRun(const Midgame& m, harness::Harness::CanvasFactory screenshots,
                 std::vector<harness::HarnessOptions::Shot> shots)
    : factory_(std::move(screenshots)) {
  folder_ = MakeRunFolder("bench");
  if (folder_.empty()) {
    error_ = "no folder for the save";
    return;
  }
  options_.asset_dir = SHADOWROLL_ASSET_DIR;
  options_.save_dir = folder_;
  options_.seed = m.seed;
  options_.display_w = m.display_w;
  options_.display_h = m.display_h;
  options_.frames = 1LL << 60;
  options_.screenshots = std::move(shots);
  double today = 0;
  harness::parse_clock(options_.clock, today);
  WriteMidgameSave(folder_, m, today);
}

bool LiveRun::start() {
  if (folder_.empty() || harness_) return ok_;
  harness_ = std::make_unique<harness::Harness>(options_, factory_);
  if (!harness_->start(&error_)) return false;
  harness_->step();
  // The title's start, as a finger would press it.
  harness_->queued_input.push_back(touch(true, g().screen_w / 2, g().screen_h * 0.8));
  harness_->queued_input.push_back(touch(false, g().screen_w / 2, g().screen_h * 0.8));
  for (int i = 0; i < 600 && !(g().play_screen != nullptr && g().play_screen->table.start); ++i)
    harness_->step();
  ok_ = g().play_screen != nullptr && g().play_screen->table.start && g().room == core::Room::Play;
  if (!ok_) {
    error_ = "the play screen did not start";
    return false;
  }
  last_stage_ = g().ps.real_stage;
  last_coin_ = g().ps.coin;
  return true;
}

LiveRun::~LiveRun() {
  harness_.reset();
  RemoveRunFolder(folder_);
}

void LiveRun::observe() {
  core::Game& game = g();
  ++seen_.frames;
  if (game.ps.real_stage > last_stage_) seen_.floors_cleared += 1;
  last_stage_ = game.ps.real_stage;
  if (game.ps.coin > last_coin_) seen_.gold_gained += game.ps.coin - last_coin_;
  last_coin_ = game.ps.coin;
  const bool attacking = game.dice_table != nullptr && game.dice_table->attacking;
  if (attacking && !last_attacking_) ++seen_.attacks;
  last_attacking_ = attacking;
  // The prompt that opens after floor 5 freezes the fight until it is answered: answer it as a player would,
  // with "no", pressed and released on the next two frames.
  if (answering_ == 0 && game.reg.exists(core::TypeId::RequestReview)) {
    const double x = game.screen_w / 2 - 130, y = game.screen_h / 2 + 150;
    harness_->queued_input.push_back(touch(true, x, y));
    harness_->queued_input.push_back(touch(false, x, y));
    answering_ = 3;
    ++seen_.review_prompts;
  } else if (answering_ > 0) {
    --answering_;
  }
}

void LiveRun::frame() {
  harness_->step();
  observe();
}

void LiveRun::frames_counting_shots(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    frame();
    const int shots = g().reg.count_active(core::TypeId::Shot);
    if (shots > seen_.most_shots) {
      seen_.most_shots = shots;
      seen_.most_shots_frame = g().frame;
    }
  }
}

std::string LiveRun::frozen() const {
  if (!ok_) return error_;
  if (seen_.floors_cleared == 0 && seen_.attacks == 0) return "no floor cleared and no attack launched";
  if (seen_.floors_cleared == 0) return "no floor cleared";
  if (seen_.attacks == 0) return "no attack launched";
  return {};
}

}  // namespace bench
