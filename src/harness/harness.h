// The headless harness: runs the game with fake platform services from a seed, a clock and an input script,
// and produces screenshots and a state dump. The command line and the tests both use it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "harness/input_script.h"
#include "manifests/art_manifest.h"
#include "platform/canvas.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "ui/text_table.h"

namespace harness {

struct HarnessOptions {
  std::string asset_dir;
  std::string save_dir;  // empty: a fresh temporary folder, removed afterwards
  unsigned long long seed = 1;
  std::string clock = "2026-12-23T10:00:00";
  std::string locale;
  int display_w = 1080, display_h = 2340;
  long long frames = 600;
  int zone_minutes = 0;      // the clock's local time east of UTC
  std::string start_save;    // save text installed in the fresh temporary folder before the game starts
  std::string input_script;  // text of the script (not a path)
  bool dev_mode = false;     // the developer flag (the options' erase control)
  struct Shot {
    long long frame;
    std::string file;
  };
  std::vector<Shot> screenshots;
  bool echo_log = false;  // diagnostic lines also go to standard error from the very start
  // True: frames without a screenshot are drawn too, into a canvas that draws nothing (only the even ones
  // while the battery saver is on); else they are not drawn at all.
  bool draw_unshot_frames = false;
};

// Parses "YYYY-MM-DDTHH:MM:SS" (a real calendar day and time) as a date-time of the headless clock; false
// when malformed.
bool parse_clock(const std::string& text, double& out);

// Which settings the command line gave itself (they win over a script's header).
struct GivenSettings {
  bool seed = false, clock = false, display = false, locale = false, frames = false;
};

// Takes how a recorded script's run started into `run`, where the command line did not say otherwise. A
// save the script carries goes only into a fresh temporary folder: false when it was left out because the
// run plays the save of run.save_dir.
bool use_script_start(const ScriptStart& start, const GivenSettings& given, HarnessOptions& run);

class Harness {
 public:
  using CanvasFactory = std::function<std::unique_ptr<platform::OffscreenCanvas>(core::Game&, int w, int h)>;
  explicit Harness(HarnessOptions options, CanvasFactory screenshots = nullptr);
  ~Harness();

  // Loads assets and starts the game; false with `error` set when the options cannot be used or another
  // game holds the save folder (then folder_in_use()).
  bool start(std::string* error);
  bool folder_in_use() const { return folder_in_use_; }
  // Runs one frame (frames are numbered from 1); false once the game has ended.
  bool step();
  // Runs the remaining frames of the options, then ends the game as a player closing it would.
  void run();
  // The game-end step (the time stamp and its write), once; run() calls it after the last frame.
  void finish();
  std::string dump() const;
  // What went wrong that the run cannot show in its dump: screenshots that could not be taken or written.
  const std::vector<std::string>& failures() const { return failures_; }
  // The frames drawn so far (screenshots, and the others with draw_unshot_frames).
  long long drawn_frames() const { return drawn_frames_; }

  core::Game& game() { return *game_; }
  platform::headless::FakeClock& clock() { return clock_; }
  platform::headless::RecordingAudio& audio() { return audio_; }
  platform::headless::RecordingHaptics& haptics() { return haptics_; }
  platform::headless::CapturingLog& log() { return log_; }
  platform::headless::FakeDevice& device() { return device_; }
  platform::posix::FolderFiles& files() { return *files_; }
  // Overrides the next frames' input (tests drive touches directly instead of a script).
  std::vector<platform::InputFrame> queued_input;

 private:
  HarnessOptions opt_;
  CanvasFactory factory_;
  std::string temp_dir_;
  std::unique_ptr<platform::posix::FolderFiles> files_;
  platform::headless::FakeClock clock_;
  platform::headless::RecordingAudio audio_;
  platform::headless::RecordingHaptics haptics_;
  platform::headless::CapturingLog log_;
  platform::headless::FakeDevice device_;
  core::Random rng_;
  core::Random audio_rng_;
  std::unique_ptr<core::Game> game_;
  std::unique_ptr<ScriptedInput> input_;
  platform::NullCanvas null_canvas_;
  std::unique_ptr<platform::OffscreenCanvas> shot_canvas_;
  bool ended_ = false;
  bool folder_in_use_ = false;
  long long drawn_frames_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace harness
