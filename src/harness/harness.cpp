// Headless runs: fake services, scripted input, screenshots on asked frames and the state dump.
#include "harness/harness.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "core/save_transfer.h"
#include "game/frame.h"
#include "game/startup.h"
#include "harness/dump.h"
#include "harness/input_recorder.h"
#include "platform/posix/posix_files.h"
#include "util/calendar.h"

namespace harness {

namespace {

// What every headless game of one process reads alike from an assets folder. Nothing in the game changes
// them, so they are read once and shared: tests start hundreds of games.
struct ReadOnlyAssets {
  manifests::ArtManifest art;
  ui::TextTables texts;
  platform::headless::RecordingAudio sound_lengths;
  std::vector<std::string> load_lines;  // what reading them said, told again to every game's log
};

const ReadOnlyAssets& read_only_assets(const std::string& dir) {
  static std::map<std::string, std::unique_ptr<ReadOnlyAssets>> loaded;
  std::unique_ptr<ReadOnlyAssets>& slot = loaded[dir];
  if (!slot) {
    slot = std::make_unique<ReadOnlyAssets>();
    platform::headless::CapturingLog log;
    slot->sound_lengths.load_durations(dir + "/audio");
    slot->art.load(dir + "/art", &log);
    slot->texts.load(dir + "/text", &log);
    slot->load_lines = std::move(log.lines);
  }
  return *slot;
}

}  // namespace

bool parse_clock(const std::string& text, double& out) {
  // Exactly YYYY-MM-DDTHH:MM:SS: digits where digits belong, nothing before or after.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != sizeof kShape - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return false;
  if (d < 1 || d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
  out = util::utc_from_calendar(y, mo, d, h, mi, s);
  return out > 0;
}

bool use_script_start(const ScriptStart& start, const GivenSettings& given, HarnessOptions& run) {
  if (start.seed && !given.seed) run.seed = *start.seed;
  if (start.clock && !given.clock) {
    run.clock = *start.clock;
    run.zone_minutes = start.zone_minutes.value_or(0);
  }
  if (start.display_w && start.display_h && !given.display) {
    run.display_w = *start.display_w;
    run.display_h = *start.display_h;
  }
  if (start.locale && !given.locale) run.locale = *start.locale;
  if (start.frames && !given.frames) run.frames = *start.frames;
  if (!start.save) return true;
  if (!run.save_dir.empty()) return false;
  run.start_save = *start.save;
  return true;
}

Harness::Harness(HarnessOptions options, CanvasFactory screenshots)
    : opt_(std::move(options)),
      factory_(std::move(screenshots)),
      rng_(opt_.seed),
      audio_rng_(opt_.seed ^ 0x50D5EEDULL) {}

Harness::~Harness() {
  game_.reset();
  if (!temp_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
  }
}

bool Harness::start(std::string* error) {
  double start_time = 0;
  if (!parse_clock(opt_.clock, start_time)) {
    if (error) *error = "--clock wants YYYY-MM-DDTHH:MM:SS, got " + opt_.clock;
    return false;
  }
  clock_.zone_minutes = opt_.zone_minutes;
  clock_.set(start_time - opt_.zone_minutes * 60.0);
  log_.echo = opt_.echo_log;
  std::string dir = opt_.save_dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/shadowroll-run-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (made == nullptr) {
      if (error) *error = "cannot make a temporary save folder";
      return false;
    }
    dir = temp_dir_ = made;
  } else {
    std::string why;
    if (!platform::posix::make_dirs(dir, &why)) {
      if (error) *error = "the save folder " + dir + " cannot be used: " + why;
      return false;
    }
  }
  files_ = std::make_unique<platform::posix::FolderFiles>(dir);
  // One game per save folder: a second one would tear the first one's saves.
  std::string why;
  if (!files_->lock(&why, &folder_in_use_)) {
    if (error) *error = why;
    return false;
  }
  if (!opt_.start_save.empty()) {
    // Only into a fresh folder: a player's own save is never overwritten by a replay.
    std::optional<std::string> bytes = core::save_from_text(opt_.start_save, why);
    if (temp_dir_.empty()) {
      why = "a save to start from is only put in a fresh temporary folder";
      bytes.reset();
    }
    if (!bytes || !files_->write_atomic(kSaveFileName, *bytes, &why)) {
      if (error) *error = "the script's save cannot be used: " + why;
      return false;
    }
  }
  device_.width = opt_.display_w;
  device_.height = opt_.display_h;
  device_.lang = opt_.locale;
  const ReadOnlyAssets& assets = read_only_assets(opt_.asset_dir);
  audio_.copy_durations(assets.sound_lengths);
  for (const std::string& line : assets.load_lines) log_.line(line);

  InputScript script;
  std::string script_error;
  if (!opt_.input_script.empty() && !script.parse(opt_.input_script, &script_error)) {
    if (error) *error = "input script: " + script_error;
    return false;
  }
  input_ = std::make_unique<ScriptedInput>(std::move(script));

  game_ = std::make_unique<core::Game>();
  core::Game& g = *game_;
  g.svc.files = files_.get();
  g.svc.clock = &clock_;
  g.svc.audio = &audio_;
  g.svc.haptics = &haptics_;
  g.svc.device = &device_;
  g.svc.log = &log_;
  g.svc.rng = &rng_;
  g.svc.audio_rng = &audio_rng_;
  g.art = &assets.art;
  g.texts = &assets.texts;
  game::StartGame(g);
  g.dev_mode = opt_.dev_mode;
  return true;
}

bool Harness::step() {
  if (ended_ || !game_) return false;
  core::Game& g = *game_;
  const long long number = g.frame + 1;
  platform::InputFrame in = input_->next(number);
  if (input_->clock_ahead() > 0) clock_.advance(input_->clock_ahead());
  if (!queued_input.empty()) {
    in = queued_input.front();
    queued_input.erase(queued_input.begin());
  }
  const HarnessOptions::Screenshot* shot = nullptr;
  for (const auto& s : opt_.screenshots)
    if (s.frame == number) shot = &s;
  // Only a frame that is saved as a picture is drawn unless asked: drawing changes no state, so the others
  // skip it.
  platform::Canvas* canvas = opt_.draw_unshot_frames ? &null_canvas_ : nullptr;
  // The battery saver draws every second frame, as the window does.
  if (g.ps.battery_saver && number % 2 != 0) canvas = nullptr;
  if (shot != nullptr && factory_) {
    if (!shot_canvas_) shot_canvas_ = factory_(g, g.ideal_width, g.ideal_height);
    if (shot_canvas_) canvas = shot_canvas_.get();
  }
  if (canvas != nullptr) {
    canvas->begin_frame();
    ++drawn_frames_;
  }
  game::RunFrame(g, in, canvas);
  if (canvas != nullptr) canvas->end_frame();
  if (shot != nullptr) {
    if (canvas == nullptr || canvas != shot_canvas_.get())
      failures_.push_back("no picture could be drawn for the screenshot of frame " + std::to_string(number));
    else if (!shot_canvas_->save_png(shot->file))
      failures_.push_back("cannot write the screenshot " + shot->file);
  }
  if (g.restart_requested && !g.end_requested) game::RestartGame(game_);  // `g` is gone from here on
  clock_.advance(1.0 / 60.0);
  audio_.advance(1.0 / 60.0);
  if (game_->end_requested) ended_ = true;
  return !ended_;
}

void Harness::run() {
  while (game_ && game_->frame < opt_.frames && step()) {
  }
  for (const auto& s : opt_.screenshots)
    if (game_ && s.frame > game_->frame)
      failures_.push_back("the screenshot of frame " + std::to_string(s.frame) +
                          " was never taken: the run ended at frame " + std::to_string(game_->frame));
  finish();
}

void Harness::finish() {
  // The back key on the title ends the game through its own game-end step.
  if (ended_ || !game_) return;
  game::EndGame(*game_);
  ended_ = true;
}

std::string Harness::dump() const {
  if (!game_) return "{}";
  return DumpState(*game_, audio_.started(), haptics_.counts).dump(2) + "\n";
}

}  // namespace harness
