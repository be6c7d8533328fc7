// The game's entry point: a portrait window on the desktop, or the same game headless for tests and tools.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/desktop_loop.h"
#include "app/window_runner.h"
#ifdef __EMSCRIPTEN__
#include "app/web_main.h"
#endif
#include "app/save_commands.h"
#include "core/game.h"
#include "game/frame.h"
#include "game/startup.h"
#include "harness/dump.h"
#include "harness/harness.h"
#include "manifests/art_manifest.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/user_folders.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "ui/text_table.h"

#if !defined(SHADOWROLL_VERSION) || !defined(SHADOWROLL_APP_ID) || !defined(SHADOWROLL_DATA_FROM_BIN)
#error "the build (cmake/package.cmake) defines the game's version, application id and data path"
#endif

namespace {

bool is_dir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The assets next to the binary in the build tree, else where the install put them: the same path from the
// binary's folder as from bin/ to share/shadowroll/ at build time, so a prefix moved as a whole still works.
std::string find_assets() {
  const std::string base = platform::sdl::ProgramFolder();
  for (const std::string& c : {base + "assets", base + SHADOWROLL_DATA_FROM_BIN, std::string("assets")})
    if (is_dir(c + "/art")) return c;
  return base + "assets";
}

// An input script is text of at most this many bytes; a FIFO or a device is refused rather than read for
// ever.
constexpr std::size_t kMaxScriptBytes = 64 * platform::posix::kMiB;

// The folder of the save file: the desktop's per-user data folder (where SDL puts it too), found without
// creating it so that --help can name it.
std::string default_save_folder() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/')
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  std::string folder = platform::posix::xdg_folder(std::getenv("XDG_DATA_HOME"), home, ".local/share",
                                                   "shadowroll/shadowroll");
  if (!folder.empty()) return folder;
#endif
  return platform::sdl::PreferenceFolder("shadowroll", "shadowroll");
}

// The save folder of a window or of a save command: --save-dir, or the desktop's per-user folder.
std::string window_save_dir(const app::Options& o) {
  std::string dir = o.save_dir.empty() ? default_save_folder() : o.save_dir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

int run_headless(const app::Options& o, const std::string& assets) {
  harness::HarnessOptions run = o.run;
  run.asset_dir = assets;
  if (!o.frames_given) run.frames = 600;  // or the recorded run's length, below
  run.echo_log = true;  // the load's diagnostic lines are the first thing a headless run has to say
  if (!o.input_path.empty()) {
    const platform::posix::ReadResult script = platform::posix::read_file(o.input_path, kMaxScriptBytes);
    if (!script.bytes) {
      std::cerr << "shadowroll: cannot read the input script " << o.input_path << ": it " << script.error
                << '\n';
      return 2;
    }
    run.input_script = *script.bytes;
    // A recorded game says how it started; the command line's own settings win.
    harness::InputScript recorded;
    recorded.parse(run.input_script, nullptr);  // its errors are told when the run starts
    const harness::GivenSettings given{o.seed_given, o.clock_given, o.display_given, !o.run.locale.empty(),
                                       o.frames_given};
    if (!harness::use_script_start(recorded.start, given, run))
      std::cerr << "shadowroll: the input script carries the save it started from, but --save-dir plays the "
                   "save of "
                << o.save_dir << "; leave --save-dir out to replay it as it was\n";
  }
  platform::sdl::MemoryCanvases surfaces;  // outlives the harness and its canvases
  auto factory = [&](core::Game& g, int w, int h) {
    return surfaces.make(*g.art, app::canvas_setup(assets, g, w, h), g.svc.log);
  };
  std::unique_ptr<harness::Harness> harness;
  if (run.screenshots.empty()) {
    harness = std::make_unique<harness::Harness>(run);
  } else {
    harness = std::make_unique<harness::Harness>(run, factory);
  }
  std::string error;
  if (!harness->start(&error)) {
    std::cerr << "shadowroll: " << error << '\n';
    return harness->folder_in_use() ? app::kExitFolderInUse : 2;
  }
  harness->run();
  int rc = 0;
  for (const std::string& f : harness->failures()) {
    std::cerr << "shadowroll: " << f << '\n';
    rc = app::kExitFailed;
  }
  if (!o.dump_path.empty() && !app::write_dump(o.dump_path, harness->dump(), o.save_dir))
    rc = app::kExitFailed;
  harness.reset();
  return rc;
}

// The desktop loop's window: the window runner.
class WindowLoop : public app::LoopWindow {
 public:
  explicit WindowLoop(app::WindowRunner& w) : w_(w) {}
  bool poll(platform::InputFrame& in) override { return w_.poll(in); }
  bool hidden() const override { return w_.hidden(); }
  void pause_and_wait() override {
    w_.pause();
    w_.wait();
  }
  void resumed() override { w_.resumed(); }
  bool run(const platform::InputFrame& in, int steps) override { return w_.run(in, steps); }
  int frames_per_draw() const override { return w_.frames_per_draw(); }

 private:
  app::WindowRunner& w_;
};

// The desktop loop's clock: SDL's steady counter.
class SteadyLoopClock : public app::LoopClock {
 public:
  double now_ms() override { return platform::sdl::SteadyMs(); }
  void sleep_ms(double ms) override { platform::sdl::SleepMs(ms); }
};

// The desktop's loop: passes of the window runner, each running the game frames that are due.
int run_window(const app::Options& o, const std::string& assets) {
  // The save folder first: a second game on it is turned away before a window opens.
  const std::string save_dir = window_save_dir(o);
  std::string why;
  if (!platform::posix::make_dirs(save_dir, &why)) {
    std::cerr << "shadowroll: the save folder " << save_dir << " cannot be used: " << why << '\n';
    return 2;
  }
  auto files = std::make_unique<platform::posix::FolderFiles>(save_dir);
  // One game per save folder, for the whole run: a second one would tear the first one's saves.
  bool busy = false;
  if (!files->lock(&why, &busy)) {
    std::cerr << "shadowroll: " << why << '\n';
    return busy ? app::kExitFolderInUse : app::kExitFailed;
  }
  app::WindowRunner w(o, assets);
  w.files = std::move(files);
  if (!w.start_sdl()) return 1;
  w.clock = std::make_unique<platform::sdl::LocalClock>();
  w.log = std::make_unique<platform::sdl::StderrLog>();
  w.haptics = std::make_unique<platform::sdl::SdlHaptics>();
  w.device = std::make_unique<platform::sdl::SdlDevice>(o.run.display_w, o.run.display_h, o.run.locale);
  if (!w.open()) return 1;

  WindowLoop window(w);
  SteadyLoopClock clock;
  app::RunDesktopLoop(window, clock, o.fast);
  return w.close();
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures of a megabyte and more come and go as the screens change. Each one kept in a mapping of its own
  // is given back to the system when it is freed; left to the allocator's own rule, the heap would keep it.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::Options o;
  std::string error;
  if (!app::parse_options(argc, argv, o, error)) {
    std::cerr << "shadowroll: " << error << '\n' << app::usage();
    return 2;
  }
  if (o.help) {
    std::cout << app::usage() << "\nThe save file on this system is " << default_save_folder()
              << "/usersavesave.vault;\n--save-dir keeps it elsewhere, and a headless run without it uses a "
                 "fresh temporary folder.\n";
    return 0;
  }
  if (o.version) {
    std::cout << "shadowroll " << SHADOWROLL_VERSION << '\n';
    return 0;
  }
  {
    // Every file the command line writes is checked before anything runs: a new file or a regular one, never
    // a device, a link or the game's own save.
    const std::string own_folder = o.headless && o.save_dir.empty() ? std::string() : window_save_dir(o);
    std::vector<std::string> outputs;
    if (!o.export_path.empty() && o.export_path != "-") outputs.push_back(o.export_path);
    if (!o.dump_path.empty()) outputs.push_back(o.dump_path);
    if (!o.record_path.empty()) outputs.push_back(o.record_path);
    for (const auto& shot : o.run.screenshots) outputs.push_back(shot.file);
    for (const std::string& path : outputs) {
      std::string why;
      if (!app::output_allowed(path, own_folder, why)) {
        std::cerr << "shadowroll: will not write " << path << ": " << why << '\n';
        return 2;
      }
    }
  }
  if (!o.export_path.empty()) return app::export_save(window_save_dir(o), o.export_path);
  if (!o.import_path.empty()) return app::import_save(window_save_dir(o), o.import_path);
  if (!o.headless) {
    // Desktops match the window to its menu entry (and so to its icon) by this name; the user's own wins.
    platform::sdl::NameTheProgram(SHADOWROLL_APP_ID, "Shadowroll");
  }
  const std::string assets = find_assets();
#ifdef __EMSCRIPTEN__
  // In a browser page the frame loop runs from the page's frame callback once the save has loaded.
  if (!o.headless) return app::run_web(o, assets);
#endif
  return o.headless ? run_headless(o, assets) : run_window(o, assets);
}
