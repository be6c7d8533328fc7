// The browser's loop: the save folder loads from the browser's storage first; then the page's frame callback
// runs one pass of the window runner at the display's rate, stepping the game 60 times a second.
#include "app/web_main.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <sstream>

#include "app/frame_pacer.h"
#include "app/window_runner.h"
#include "dice/slots.h"
#include "harness/dump.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_platform.h"
#include "rewards/offline.h"
#include "screens/play_screen.h"
#include "ui/touch.h"

// clang-format off
// The page is told when the first frame has shown (it may stream in the rest), and whether every font was
// open for it.
EM_JS(void, first_frame_shown, (int all_fonts), {
  Module.shadowrollFirstFrameAt = performance.now();
  if (performance.mark) performance.mark("shadowroll:first frame");
  Module.shadowrollFirstFrameFonts = all_fonts ? "all" : "some";
  if (Module.shadowrollFirstFrameShown) Module.shadowrollFirstFrameShown();
});
// A touch or a click on the page is answered at once: once the game's own handlers have taken it (they
// listen on the canvas, so this listener on the document hears it after them), a pass of the game runs.
EM_JS(void, answer_touches_at_once, (), {
  var answer = function(e) {
    // For the page's measurements: when the touch was made, and when the game answered it.
    Module.shadowrollLastTouch = {type: e.type, made: e.timeStamp, answered: performance.now()};
    Module.shadowrollTouching = true;
    try {
      _shadowroll_web_touched();
    } finally {
      Module.shadowrollTouching = false;
    }
  };
  ["touchstart", "touchend", "mousedown", "mouseup"].forEach(function(type) {
    document.addEventListener(type, answer, {passive: true});
  });
});
// A mark of the start's steps, for the page's measurements.
EM_JS(void, mark_start_step, (const char* name), {
  if (performance.mark) performance.mark("shadowroll:" + UTF8ToString(name));
});
// clang-format on

namespace app {

namespace {

constexpr const char* kSaveFolder = "/save";
// Rasterised art, kept between visits by the page in the browser's storage.
constexpr const char* kArtCacheFolder = "/art-cache";

struct Page {
  Options options;
  std::string assets;
  std::unique_ptr<WindowRunner> runner;
  FramePacer pacer;
  platform::web::WebDevice* device = nullptr;  // owned by the runner
  bool hidden = false;
  bool running = false;
  // The drawing context is gone until the browser gives it back; the page changed its size.
  bool display_lost = false, display_back = false, resized = false;
  std::string page_language;
  // The language whose fonts are open, and how many packs of fonts the canvas has seen arrive.
  std::string fonts_language;
  int font_packs_seen = 0;
  // What the frame callback costs, for the page's measurements.
  long long passes = 0;
  double work_ms = 0, worst_ms = 0;
};

Page* page = nullptr;

// The display's news, taken between frames: a context given back brings the window and its art back (for
// the page's shape as it is now); a page that changed its shape re-fits the game to it.
bool follow_display(WindowRunner& w) {
  if (page->display_lost) {
    if (!page->display_back) return false;
    page->display_back = false;
    page->device->measure();
    if (!w.restore_display()) return false;
    page->display_lost = false;
    page->resized = false;
    page->pacer.reset();
  }
  if (page->resized) {
    page->resized = false;
    if (page->device->measure()) w.refit_display();
  }
  return true;
}

// The fonts that arrived since the last frame are opened, and no frame is drawn in a language whose fonts
// have not all arrived (the page fetches them meanwhile and shows its loading screen over the game).
bool fonts_ready(WindowRunner& w) {
  const int packs = platform::web::FontPacksArrived();
  if (packs != page->font_packs_seen) {
    page->font_packs_seen = packs;
    w.open_arrived_fonts();
  }
  const std::string& lan = w.game().ps.lan;
  if (lan == page->fonts_language) return true;
  if (!platform::web::FontsArrivedFor(lan)) return false;
  page->fonts_language = lan;
  return true;
}

// One pass of the game: at the display's frame, or `at_once` at a touch (its sound and picture are not kept
// waiting for the next display frame, which may be a long way off while frames are slow).
void pass(bool at_once) {
  if (page->hidden || !page->running) return;
  WindowRunner& w = *page->runner;
  if (!follow_display(w)) return;
  if (!fonts_ready(w)) {
    page->pacer.reset();
    return;
  }
  if (w.game().ps.lan != page->page_language) {
    page->page_language = w.game().ps.lan;
    platform::web::SetPageLanguage(page->page_language);
  }
  // With the battery saver a frame is drawn only once two game frames are due.
  page->pacer.set_frames_per_draw(w.frames_per_draw());
  const double now = emscripten_get_now();
  const int steps = at_once ? page->pacer.due_now(now) : page->pacer.due(now);
  if (steps == 0) return;
  const double began = emscripten_get_now();
  if (page->passes == 0) mark_start_step("first pass begins");
  // Art is made ahead of need once the page has put back what the last visit kept.
  if (!w.art_ahead && EM_ASM_INT({ return Module.shadowrollArtRestored ? 1 : 0; }) != 0) w.art_ahead = true;
  platform::InputFrame in;
  w.poll(in);
  const bool history_back = platform::web::TakeBackPresses() > 0;
  if (history_back) in.back = true;
  w.run(in, steps);
  // A frame that changed the language to one whose fonts are still on their way is covered at once.
  fonts_ready(w);
  const double spent = emscripten_get_now() - began;
  // The first frame has shown: the page may stream in the rest.
  if (page->passes++ == 0) first_frame_shown(w.fonts_open() ? 1 : 0);
  page->work_ms += spent;
  if (spent > page->worst_ms) page->worst_ms = spent;
  if (w.game().end_requested) {
    // The game has stamped the time; the page goes back as leaving an app does. Where there is nothing to
    // go back to, the game starts again on its title.
    platform::web::LeavePage();
    w.restart();
  } else if (history_back) {
    platform::web::RearmBack();
  }
}

void frame() {
  pass(false);
}

void visibility(bool hidden) {
  if (!page->running || hidden == page->hidden) return;
  page->hidden = hidden;
  WindowRunner& w = *page->runner;
  if (hidden) {
    // The frame callback stops with the page: the pause is told now, and the save written and stored.
    w.pause();
    // A hidden page may be closed without another word: what the paused frame itself changed after its
    // write (a coin reaching the counter) is written too, so the stored save is the game as it stands.
    rewards::save_current_time(w.game().ps);
    platform::web::PauseAudio(true);
  } else {
    w.resumed();
    page->pacer.reset();
    platform::web::PauseAudio(false);
    w.game().svc.device->set_power_saving(false);
  }
}

void display_event(platform::web::DisplayEvent event) {
  if (!page->running) return;
  switch (event) {
    case platform::web::DisplayEvent::ContextLost:
      page->runner->drop_display();
      page->display_lost = true;
      page->display_back = false;
      break;
    case platform::web::DisplayEvent::ContextRestored:
      page->display_back = true;
      break;
    case platform::web::DisplayEvent::Resized:
      page->resized = true;
      break;
  }
}

// The page's loading screen says the game cannot run here (no WebGL, no way to start SDL).
void cannot_start() {
  EM_ASM({
    if (Module.shadowrollFailed) Module.shadowrollFailed();
  });
}

void start(bool stored) {
  mark_start_step("save read");
  if (!stored) platform::web::ConsoleLog().line("progress will not be kept in this browser");
  auto runner = std::make_unique<WindowRunner>(page->options, page->assets);
  if (!runner->start_sdl()) return cannot_start();
  runner->files = std::make_unique<platform::web::WebFiles>(kSaveFolder);
  runner->clock = std::make_unique<platform::web::WebClock>();
  runner->log = std::make_unique<platform::web::ConsoleLog>();
  runner->haptics = std::make_unique<platform::web::WebHaptics>();
  auto device = std::make_unique<platform::web::WebDevice>();
  page->device = device.get();
  runner->device = std::move(device);
  runner->art_cache_dir = kArtCacheFolder;
  runner->art_ahead = false;
  runner->check_art_frames = false;
  runner->audio = std::make_unique<platform::web::WebAudio>(page->assets + "/audio/manifest.json", "audio/",
                                                            runner->log.get());
  runner->keep_window_proportion = false;
  runner->fonts_arrive_later = true;
  if (!runner->open()) return cannot_start();
  mark_start_step("game open");
  page->runner = std::move(runner);
  page->running = true;
  platform::web::WatchPage(visibility);
  platform::web::WatchDisplay(display_event);
  answer_touches_at_once();
  EM_ASM({
    if (Module.shadowrollStarted) Module.shadowrollStarted();
  });
  emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

int run_web(const Options& options, const std::string& assets) {
  page = new Page();
  page->options = options;
  page->assets = assets;
  mark_start_step("game main");
  platform::web::MountSaveFolder(kSaveFolder, start);
  return 0;
}

}  // namespace app

extern "C" {

// Called by the page at a touch, once the game's input has taken it.
EMSCRIPTEN_KEEPALIVE void shadowroll_web_touched() {
  if (app::page != nullptr) app::pass(true);
}
}

// For the page's tests and measurements.
extern "C" {

// The game's state: the same JSON as --dump-state writes.
EMSCRIPTEN_KEEPALIVE const char* shadowroll_state() {
  static std::string text;
  if (app::page == nullptr || !app::page->running) return "{}";
  text = harness::DumpState(app::page->runner->game(), {}, {}).dump(2) + "\n";
  return text.c_str();
}

// With ?record (--record): the game recorded so far, the input script the page offers as a download.
EMSCRIPTEN_KEEPALIVE const char* shadowroll_recording() {
  static std::string text;
  if (app::page == nullptr || !app::page->running) return "";
  text = app::page->runner->recording_text();
  return text.c_str();
}

// The frame callback's cost since the last reset, and the heap's high-water mark.
EMSCRIPTEN_KEEPALIVE const char* shadowroll_frame_stats(int reset) {
  static std::string text;
  if (app::page == nullptr) return "{}";
  std::ostringstream out;
  out << "{\"passes\": " << app::page->passes << ", \"work_ms\": " << app::page->work_ms
      << ", \"worst_ms\": " << app::page->worst_ms
      << ", \"heap_top\": " << reinterpret_cast<std::uintptr_t>(sbrk(0))
      << ", \"texture_bytes\": " << (app::page->running ? app::page->runner->texture_bytes() : 0)
      << ", \"fonts_open\": " << (app::page->running && app::page->runner->fonts_open() ? "true" : "false")
      << "}";
  text = out.str();
  if (reset != 0) {
    app::page->passes = 0;
    app::page->work_ms = app::page->worst_ms = 0;
  }
  return text.c_str();
}

// One frame of the game with nothing touched, and the areas of the controls that could be pressed in it, in
// screen-layer units: {"layer": [w, h], "areas": [[x, y, w, h], ...]}, so the page's test can see that none
// lies under the system's bars.
EMSCRIPTEN_KEEPALIVE const char* shadowroll_control_areas() {
  static std::string text;
  if (app::page == nullptr || !app::page->running || !app::page->runner->display_open()) return "{}";
  ui::TouchProbe probe;
  app::page->runner->game().touch_probe = &probe;
  app::page->runner->run(platform::InputFrame{}, 1);
  // The frame may have started the game afresh: the probe is taken from the game as it is now.
  core::Game& g = app::page->runner->game();
  g.touch_probe = nullptr;
  std::ostringstream out;
  out << "{\"layer\": [" << g.screen_w << ", " << g.screen_h << "], \"areas\": [";
  for (std::size_t i = 0; i < probe.live.size(); ++i) {
    const ui::TouchProbe::Area& a = probe.live[i];
    out << (i > 0 ? ", " : "") << "[" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "]";
  }
  out << "]}";
  text = out.str();
  return text.c_str();
}

// Moves the play to floor `stage` of the first world, as climbing there would show it (its background and
// enemies), so a measurement can see each background drawn for the first time. False off the play screen.
EMSCRIPTEN_KEEPALIVE int shadowroll_measure_floor(int stage) {
  if (app::page == nullptr || !app::page->running || stage < 1 || stage > 1000) return 0;
  core::Game& g = app::page->runner->game();
  if (g.play_screen == nullptr) return 0;
  g.ps.stage = stage;
  g.ps.world = 1;
  g.ps.real_stage = stage;
  return 1;
}

// Puts these die values (0 joker, 1..6, 10..16 golden) in the slots, as dragging them there would, so a
// measurement can launch an attack of a known number of shots with the real button. False off the play
// screen.
EMSCRIPTEN_KEEPALIVE int shadowroll_measure_slots(const int* faces, int count) {
  if (app::page == nullptr || !app::page->running) return 0;
  core::Game& g = app::page->runner->game();
  if (g.play_screen == nullptr || count < 1 || count > 5) return 0;
  g.play_screen->table.dice_slot_array.assign(faces, faces + count);
  g.play_screen->table.slot_empty = false;
  dice::HandRefresh(g, g.play_screen->table);
  return g.play_screen->table.attack_enable ? 1 : 0;
}
}
