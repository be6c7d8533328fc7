// One pass of the window's loop at a time: input, the game's frames, drawing; the set-up and tear-down
// around them.
#include "app/window_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/save_commands.h"
#include "game/frame.h"
#include "game/startup.h"
#include "harness/dump.h"
#include "harness/input_recorder.h"
#include "manifests/fonts.h"
#include "platform/posix/posix_files.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace app {

bool write_dump(const std::string& path, const std::string& text, const std::string& own_folder) {
  std::string why;
  if (!output_allowed(path, own_folder, why)) {
    std::cerr << "shadowroll: will not write the state dump " << path << ": " << why << '\n';
    return false;
  }
  if (platform::posix::write_file_atomic(path, text, &why)) return true;
  std::cerr << "shadowroll: cannot write the state dump " << path << ": " << why << '\n';
  return false;
}

WindowRunner::WindowRunner(const Options& options, std::string assets)
    : art_cache_dir(platform::sdl::DefaultArtCacheFolder()), o_(options), assets_(std::move(assets)) {}

namespace {

// The local time's offset from UTC at `datetime`, in minutes east.
int local_zone_minutes(double datetime) {
  const auto t = static_cast<std::time_t>(datetime);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return static_cast<int>(tm.tm_gmtoff / 60);
}

constexpr double kFrameSeconds = 1.0 / 60.0;
// How often a recording is written while the game is in front, besides every pause and the end.
constexpr long long kRecordingWriteFrames = 60LL * 60;

}  // namespace

WindowRunner::~WindowRunner() {
  if (sdl_started_) close();
}

bool WindowRunner::start_sdl() {
  sdl_started_ = platform::sdl::StartVideo();
  return sdl_started_;
}

bool WindowRunner::open() {
  // Everything that holds SDL resources goes before SDL itself does (see close).
  if (audio) {
    audio_ = std::move(audio);
  } else {
#ifndef __EMSCRIPTEN__
    // The sound device is opened once the first frame is on the screen (see run): the title's track waits
    // for it.
    auto own = std::make_unique<platform::sdl::SdlAudio>(assets_ + "/audio", log.get(), audio_buffer, true);
    audio_to_open_ = own.get();
    audio_ = std::move(own);
#endif
  }
  const unsigned long long seed =
      o_.seed_given ? o_.run.seed : static_cast<unsigned long long>(std::time(nullptr));
  rng_ = std::make_unique<core::Random>(seed);
  audio_rng_ = std::make_unique<core::Random>(seed ^ 0x50D5EEDULL);
  art_.load(assets_ + "/art", log.get(), check_art_frames);
  texts_.load(assets_ + "/text", log.get());
  g_ = std::make_unique<core::Game>();
  g_->svc = {files.get(),  clock.get(), audio_.get(), haptics.get(),
             device.get(), log.get(),   rng_.get(),   audio_rng_.get()};
  if (!o_.record_path.empty()) {
    // A replay needs what this run depends on: the seed, the local time it starts at, the display, the
    // language and the save as it is now (a replay from another save would go its own way).
    const double now = std::floor(clock->now());
    const int zone = local_zone_minutes(now);
    harness::ScriptStart start = harness::describe_start(
        seed, now, zone, device->display_width(), device->display_height(), device->language(), *files);
    played_clock_ = std::make_unique<platform::headless::FakeClock>(now);
    played_clock_->zone_minutes = zone;
    g_->svc.clock = played_clock_.get();
    recorder_ = std::make_unique<harness::InputRecorder>(std::move(start), SHADOWROLL_VERSION);
  }
  g_->art = &art_;
  g_->texts = &texts_;
  game::StartGame(*g_);
  g_->dev_mode = o_.run.dev_mode;

  return open_display();
}

bool WindowRunner::open_display() {
  if (!window_.open(g_->ideal_width, g_->ideal_height)) return false;
  make_canvas();
  // The title screen is ready at once; the rest is made on first use (the art cache keeps that quick).
  if (!art_after_first_frame) canvas_->preload({"title", "ui"});
  return true;
}

void WindowRunner::make_canvas() {
  platform::sdl::CanvasSetup setup = canvas_setup(assets_, *g_, g_->ideal_width, g_->ideal_height);
  setup.art_cache_dir = art_cache_dir;
  setup.fonts_arrive_later = fonts_arrive_later;
  if (art_after_first_frame) {
    setup.whole_groups = art_right_after_title();
    // The first frame opens only the fonts the title writes in; the rest open as they are warmed after it.
    setup.fonts_on_first_use = true;
  }
  canvas_ = window_.make_canvas(art_, setup, log.get());
  // The first frame makes the art it draws (the title's) and opens the fonts it writes in; the play screen's
  // textures and the glyphs are made ahead of need in the passes after it, and the rest of the art is
  // rasterised into the cache after those (see run).
  if (art_after_first_frame) {
    making_ahead_ = true;
  } else {
    canvas_->preload({"title"});
  }
  input_ = window_.make_input(g_->screen_w, g_->screen_h, g_->ideal_width, g_->ideal_height);
  input_->set_keep_proportion(keep_window_proportion);
}

void WindowRunner::drop_canvas() {
  canvas_.reset();
  window_.drop_canvas();
}

void WindowRunner::drop_display() {
  if (!display_open()) return;
  input_.reset();
  drop_canvas();
  window_.close();
}

bool WindowRunner::restore_display() {
  if (display_open()) return true;
  // The window is made again too: in the browser its events belong to the drawing context that went.
  game::RefitScreen(*g_);
  return open_display();
}

void WindowRunner::refit_display() {
  if (!display_open()) return;
  const int w = g_->ideal_width, h = g_->ideal_height;
  game::RefitScreen(*g_);
  if (w == g_->ideal_width && h == g_->ideal_height) {
    input_ = window_.make_input(g_->screen_w, g_->screen_h, g_->ideal_width, g_->ideal_height);
    input_->set_keep_proportion(keep_window_proportion);
    return;
  }
  drop_canvas();
  make_canvas();
}

bool WindowRunner::poll(platform::InputFrame& in) {
  in = input_ != nullptr ? input_->poll() : platform::InputFrame{};
  return !in.quit;
}

bool WindowRunner::hidden() const {
  return input_ == nullptr || input_->hidden();
}

void WindowRunner::wait() {
  if (input_ != nullptr) input_->wait();
}

void WindowRunner::run_frame(const platform::InputFrame& in, platform::Canvas* canvas) {
  const long long number = g_->frame + 1;
  game::RunFrame(*g_, in, canvas);
  if (recorder_) recorder_->record(number, in);
}

void WindowRunner::catch_up_with_real_time() {
  if (!recorder_) return;
  const double behind = clock->now() - played_clock_->now();
  if (behind <= 1.0) return;
  // Whole milliseconds, written and read back exactly.
  const double seconds = std::round(behind * 1000.0) / 1000.0;
  played_clock_->advance(seconds);
  recorder_->clock_ahead(g_->frame + 1, seconds);
}

std::string WindowRunner::recording_text() const {
  return recorder_ ? recorder_->text() : std::string();
}

bool WindowRunner::write_recording() {
  if (!recorder_) return true;
  std::string why;
  if (!output_allowed(o_.record_path, o_.save_dir, why)) {
    std::cerr << "shadowroll: will not write the recording " << o_.record_path << ": " << why << '\n';
    return false;
  }
  if (platform::posix::write_file_atomic(o_.record_path, recorder_->text(), &why)) return true;
  std::cerr << "shadowroll: cannot write the recording " << o_.record_path << ": " << why << '\n';
  return false;
}

void WindowRunner::pause() {
  if (paused_reported_) return;
  platform::InputFrame in;
  in.paused = true;
  catch_up_with_real_time();
  run_frame(in, nullptr);
  if (played_clock_) played_clock_->advance(kFrameSeconds);
  paused_reported_ = true;
  // The game may never come back from the background: what was played so far is kept.
  write_recording();
}

namespace {

// What the art is made ahead in: the play screen's own first, then the tabs and pop-ups.
const std::vector<std::string> kArtAhead = {"ui",      "dice",        "characters", "enemies",
                                            "effects", "backgrounds", "tutorial",   "popups",
                                            "upgrade", "portraits",   "shop",       "explore"};
// The textures made ahead after the first frame: the play screen's own panels and buttons.
const std::vector<std::string> kTexturesAhead = {"ui"};
// The text fonts of the language shown (and the Latin faces the numbers keep), warmed ahead after them.
std::vector<platform::Font> fonts_ahead(bool japanese) {
  std::vector<platform::Font> out;
  for (int i = 0; i <= static_cast<int>(manifests::font::light_font_20); ++i)
    out.push_back(manifests::localized(static_cast<platform::Font>(i), japanese));
  return out;
}
// A pass of the loop: the game's own work and the art made ahead of need stay within kPassMs together, with
// at least kAheadMs for the art while the pass is not already slow; art first drawn gets kFirstUseMs.
constexpr double kPassMs = 8;
constexpr double kAheadMs = 4;
constexpr double kSlowPassMs = 40;
constexpr double kFirstUseMs = 6;

double ms_since(double began) {
  return platform::sdl::SteadyMs() - began;
}

}  // namespace

bool WindowRunner::run(platform::InputFrame in, int steps) {
  catch_up_with_real_time();
  const double began = platform::sdl::SteadyMs();
  for (int i = 0; i < steps; ++i) {
    // The last frame of the pass is drawn, and any frame a screenshot is asked of; without a display (its
    // drawing context taken) the game plays on undrawn.
    bool drawn = i + 1 == steps;
    for (const auto& s : o_.run.screenshots) drawn = drawn || s.frame == g_->frame + 1;
    drawn = drawn && canvas_ != nullptr;
    if (drawn) canvas_->begin_frame();
    run_frame(in, drawn ? canvas_.get() : nullptr);
    if (drawn) {
      for (const auto& s : o_.run.screenshots)
        if (s.frame == g_->frame && !canvas_->save_png(s.file)) shot_failures_.push_back(s.file);
      canvas_->end_frame();
      window_.present();
      // The first frame shows everything it draws; later ones make new art within their share, and a
      // screenshot shows its frame whole.
      if (++drawn_ == 1 && o_.run.screenshots.empty()) canvas_->set_load_budget_ms(kFirstUseMs);
    }
    in.pressed = in.released = in.back = false;
    // A new save was installed or the developer erased the save: the game starts again in the same window.
    if (g_->restart_requested && !g_->end_requested) game::RestartGame(g_);
    if (played_clock_) {
      played_clock_->advance(kFrameSeconds);
      if (g_->frame % kRecordingWriteFrames == 0) write_recording();
    }
    if (g_->end_requested) return false;
    if (o_.frames_given && g_->frame >= o_.run.frames) return false;
  }
#ifndef __EMSCRIPTEN__
  // The first frame is on the screen and the game goes on: now the sound device may take its time. (The
  // browser's sound is the page's own: the mixer stays out of the wasm.)
  if (audio_to_open_ != nullptr && drawn_ > 0) {
    audio_to_open_->open();
    audio_to_open_ = nullptr;
    return true;
  }
#endif
  const double spent = ms_since(began);
  if (drawn_ == 0 || spent >= kSlowPassMs) return true;
  const double spare = std::max(kAheadMs, kPassMs - spent);
  if (making_ahead_) {
    making_ahead_ = canvas_->make_ahead(kTexturesAhead, fonts_ahead(g_->ps.lan == "ja"), spare);
  } else if (art_ahead && preparing_ && drawn_ > 1) {
    preparing_ = canvas_->prepare_ahead(kArtAhead, spare);
  }
  return true;
}

int WindowRunner::frames_per_draw() const {
  return g_ && g_->ps.battery_saver ? 2 : 1;
}

void WindowRunner::restart() {
  game::RestartGame(g_);
  paused_reported_ = false;
}

int WindowRunner::close() {
  if (!sdl_started_) return 0;
  if (g_ && !g_->end_requested) game::EndGame(*g_);
  int rc = 0;
  if (!write_recording()) rc = kExitFailed;
  for (const std::string& f : shot_failures_) {
    std::cerr << "shadowroll: cannot write the screenshot " << f << '\n';
    rc = kExitFailed;
  }
  if (g_ && !o_.dump_path.empty() &&
      !write_dump(o_.dump_path, harness::DumpState(*g_, {}, {}).dump(2) + "\n", o_.save_dir))
    rc = kExitFailed;
  g_.reset();
  input_.reset();
  drop_canvas();
  audio_to_open_ = nullptr;
  audio_.reset();
  haptics.reset();
  window_.close();
  platform::sdl::StopVideo();
  sdl_started_ = false;
  return rc;
}

}  // namespace app
