// The game in a window: SDL, the window, renderer, canvas and audio, and the loop one pass at a time, so the
// desktop's loop and the browser's frame callback run the very same frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/canvas_setup.h"
#include "app/command_line.h"
#include "core/game.h"
#include "manifests/art_manifest.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/haptics.h"
#include "platform/headless/headless_platform.h"
#include "platform/log.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "ui/text_table.h"

namespace harness {
class InputRecorder;
}

namespace platform::sdl {
class SdlAudio;
class SdlInput;
}  // namespace platform::sdl

namespace app {

// Where a window makes the play screen's art by default: after its first frame on the desktop; before it in
// the browser, whose art arrives while the page loads.
#ifdef __EMSCRIPTEN__
inline constexpr bool kArtAfterFirstFrame = false;
#else
inline constexpr bool kArtAfterFirstFrame = true;
#endif

class WindowRunner {
 public:
  WindowRunner(const Options& options, std::string assets);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Starts SDL's video, events, images and fonts; false (with a line on standard error) when it cannot.
  bool start_sdl();
  // The device's services, set between start_sdl and open; the runner frees them before SDL itself.
  std::unique_ptr<platform::Files> files;
  std::unique_ptr<platform::Clock> clock;
  std::unique_ptr<platform::Haptics> haptics;
  std::unique_ptr<platform::Device> device;
  std::unique_ptr<platform::DebugLog> log;
  // The sound, when the platform has its own (otherwise SDL's mixer plays it).
  std::unique_ptr<platform::Audio> audio;
  // Where rasterised art is kept between runs (empty: nothing is kept).
  std::string art_cache_dir;
  // Whether art may be made ahead of need in the time a pass leaves (the page holds it back until the art
  // kept from the last visit is back in the cache).
  bool art_ahead = true;
  // Whether the first frame is drawn with only the art it shows, and the play screen's is made after it in
  // the passes' spare time (never left out when drawn sooner); else the title's and the play screen's
  // textures and every font are made before the first frame.
  bool art_after_first_frame = kArtAfterFirstFrame;
  // Whether the art manifest's frames are read and checked at start (not where they arrive later).
  bool check_art_frames = true;
  // The sound device's buffer in sample frames.
  int audio_buffer = 1024;
  // Whether a resized window is brought back to the surface's proportion (a browser page's canvas fills the
  // page instead, and the surface is letterboxed in it).
  bool keep_window_proportion = true;
  // Whether some fonts arrive after the window opens (a browser page streams the other languages' fonts
  // after the title); open_arrived_fonts opens them once they have.
  bool fonts_arrive_later = false;
  bool open_arrived_fonts() { return canvas_ != nullptr && canvas_->open_arrived_fonts(); }
  // Whether every font the canvas draws with is open.
  bool fonts_open() const { return canvas_ != nullptr && canvas_->fonts_ok(); }
  // Starts the game and opens its window; false (with a line on standard error) when there is no renderer.
  bool open();

  // The drawing context was taken (a browser's background tab under memory pressure): the canvas, renderer
  // and window are dropped at once, while freeing what was drawn costs nothing and touches nothing. No frame
  // may be drawn until restore_display.
  void drop_display();
  // The drawing context is back: the window, renderer and canvas are made afresh (the art is rasterised
  // again on use) for the display's shape as it is now.
  bool restore_display();
  bool display_open() const { return canvas_ != nullptr; }
  // The display changed its shape (a resized page, an unfolded phone) or its notch: the game's surface and
  // screen layer follow it, and the canvas is made again where the surface's size changed.
  void refit_display();

  // Reads the events of this pass into `in`; false once the window has been closed.
  bool poll(platform::InputFrame& in);
  // The window is hidden or the app is in the background.
  bool hidden() const;
  // Blocks until an event arrives (while hidden, so no frames run).
  void wait();
  // Tells the game once that it is paused: it stamps the time and writes the save.
  void pause();
  // The game is in front again: the next pause is told again.
  void resumed() { paused_reported_ = false; }
  // Runs `steps` frames with this input (only the first sees the finger go down or up, or the back key)
  // and draws the last (and any a screenshot is asked of); false once the game has ended or the asked number
  // of frames has run.
  bool run(platform::InputFrame in, int steps = 1);
  // Game frames per drawn frame: 2 while the battery saver is on (the game keeps its speed and draws every
  // second frame), else 1.
  int frames_per_draw() const;
  // Starts the game afresh on its title, as a new launch would (the window and art stay).
  void restart();
  // Ends the game (stamping the time unless it ended itself), writes the state dump, frees everything; the
  // exit code (failed when a screenshot or the dump could not be written).
  int close();

  // What --record has recorded so far, as the input script it writes (empty when not recording).
  std::string recording_text() const;

  core::Game& game() { return *g_; }
  // The bytes of the art's textures alive now.
  long long texture_bytes() const { return canvas_ ? canvas_->texture_bytes() : 0; }

 private:
  // One game frame on `in`, recorded when the game is being recorded.
  void run_frame(const platform::InputFrame& in, platform::Canvas* canvas);
  // While recording, the game's clock moves one frame at a time; when the real clock has run more than a
  // second ahead (time in the background, frames the machine could not keep up with), it catches up and
  // the recording says by how much.
  void catch_up_with_real_time();
  // Writes what has been recorded so far, as one step; false (with a line on standard error) when it cannot.
  bool write_recording();

  const Options& o_;
  std::string assets_;
  bool sdl_started_ = false;
  bool paused_reported_ = false;
  std::unique_ptr<platform::Audio> audio_;
  // SDL's mixer, until it is opened after the first frame.
  platform::sdl::SdlAudio* audio_to_open_ = nullptr;
  // The frames drawn so far, and whether art is still being made ahead of need.
  long long drawn_ = 0;
  bool preparing_ = true;
  // Whether the play screen's textures and the fonts' glyphs are still being made ahead of need.
  bool making_ahead_ = false;
  std::unique_ptr<core::Random> rng_;
  std::unique_ptr<core::Random> audio_rng_;
  manifests::ArtManifest art_;
  ui::TextTables texts_;
  std::unique_ptr<core::Game> g_;
  platform::sdl::GameWindow window_;
  std::unique_ptr<platform::sdl::SdlCanvas> canvas_;
  std::unique_ptr<platform::sdl::SdlInput> input_;
  std::vector<std::string> shot_failures_;

  // The window, renderer and canvas (those that are missing) for the game's surface.
  bool open_display();
  // The canvas and input for the game's current surface and layer, on the open renderer.
  void make_canvas();
  // The input for the window as it is now, following on from the one before it.
  void make_input();
  void drop_canvas();
  // With --record: the clock the game sees (the device's clock only tells how much real time has passed)
  // and what has been played.
  std::unique_ptr<platform::headless::FakeClock> played_clock_;
  std::unique_ptr<harness::InputRecorder> recorder_;
};

// The state dump written as one step; false (with a line on standard error) when it cannot be.
bool write_dump(const std::string& path, const std::string& text, const std::string& own_folder);

}  // namespace app
