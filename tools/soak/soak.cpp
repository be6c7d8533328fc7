// The soak run: auto-play from a prepared save with random touches for many frames, reporting the live
// objects of every type as it goes and stopping at the first broken bound (shots, enemies).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/instance.h"
#include "core/random.h"
#include "core/save_schema.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "screens/play_screen.h"

namespace {

struct Args {
  long long frames = 1000000;
  unsigned long long seed = 1;
  long long report_every = 50000;
  std::string save_dir;  // empty: a temporary folder
  bool save_only = false;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    const bool has_value = i + 1 < argc;
    if (k == "--frames" && has_value) {
      a.frames = std::atoll(argv[++i]);
    } else if (k == "--seed" && has_value) {
      a.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (k == "--report" && has_value) {
      a.report_every = std::max(1LL, std::atoll(argv[++i]));
    } else if (k == "--save-dir" && has_value) {
      a.save_dir = argv[++i];
    } else if (k == "--write-save") {
      a.save_only = true;
    } else {
      return false;
    }
  }
  return a.frames >= 0 && (!a.save_only || !a.save_dir.empty());
}

// The soak's save: the introduction done, auto-play owned and on.
bool write_save(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  platform::posix::FolderFiles files(dir);
  platform::headless::CapturingLog log;
  core::SaveFile save(files, log);
  save.write_key("tutorial", true);
  save.write_key("attend_claimed", true);
  save.write_key("pkg_item_auto", true);
  save.write_key("auto", true);
  save.choose_mode(2);
  return save.write_file("usersave");
}

// Touches of a restless thumb: pauses, taps, holds and drags anywhere on the screen.
class Thumb {
 public:
  explicit Thumb(unsigned long long seed) : rng_(seed) {}
  platform::InputFrame next(double w, double h) {
    platform::InputFrame f;
    f.x = x_;
    f.y = y_;
    if (!down_) {
      if (--wait_ > 0) return f;
      down_ = true;
      hold_ = rng_.irandom_range(1, 45);
      x_ = rng_.random_range(0, w);
      y_ = rng_.random_range(0, h);
      dx_ = rng_.random_range(-12, 12);
      dy_ = rng_.random_range(-12, 12);
      f.pressed = f.held = true;
      f.x = x_;
      f.y = y_;
      return f;
    }
    if (--hold_ > 0) {
      x_ = std::clamp(x_ + dx_, 0.0, w);
      y_ = std::clamp(y_ + dy_, 0.0, h);
      f.held = true;
      f.x = x_;
      f.y = y_;
      return f;
    }
    down_ = false;
    wait_ = rng_.irandom_range(1, 90);
    f.released = true;
    return f;
  }

 private:
  core::Random rng_;
  bool down_ = false;
  int wait_ = 30, hold_ = 0;
  double x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
};

int count_of(const core::Game& g, core::TypeId t) {
  return g.reg.count(t);
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::fprintf(
        stderr,
        "usage: shadowroll_soak [--frames N] [--seed S] [--report N] [--save-dir DIR] [--write-save]\n");
    return 2;
  }
  std::string dir = a.save_dir;
  bool temporary = false;
  if (dir.empty()) {
    char tmpl[] = "/tmp/shadowroll-soak-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (made == nullptr) return 2;
    dir = made;
    temporary = true;
  }
  if (!write_save(dir)) {
    std::fprintf(stderr, "soak: cannot write the save in %s\n", dir.c_str());
    return 2;
  }
  if (a.save_only) {
    std::printf("soak: auto-play save written to %s\n", dir.c_str());
    return 0;
  }

  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = dir;
  o.seed = a.seed;
  o.frames = a.frames;
  int failures = 0;
  {
    harness::Harness h(o);
    std::string error;
    if (!h.start(&error)) {
      std::fprintf(stderr, "soak: %s\n", error.c_str());
      return 2;
    }
    core::Game& g = h.game();
    Thumb thumb(a.seed * 7919 + 17);
    constexpr int kTypes = static_cast<int>(core::TypeId::count);
    int peak[kTypes] = {};
    int most_in_flight = 0, deaths = 0, auto_restored = 0;
    bool was_dead = false;
    double best_floor = 0;
    const auto t0 = std::chrono::steady_clock::now();
    auto last = t0;
    long long last_frame = 0;
    for (long long frame = 1; frame <= a.frames; ++frame) {
      // The first touches start the game from the title; after that the thumb roams freely.
      h.queued_input.push_back(
          thumb.next(g.screen_w > 0 ? g.screen_w : 693, g.screen_h > 0 ? g.screen_h : 1502));
      if (!h.step()) {
        std::printf("soak: the game ended at frame %lld\n", frame);
        ++failures;
        break;
      }
      // Auto-play stays on: a touch on its switch turns it off, and the soak is of auto-play.
      if (g.play_screen != nullptr && !g.ps.auto_play) {
        g.ps.auto_play = true;
        ++auto_restored;
      }
      for (int t = 0; t < kTypes; ++t) peak[t] = std::max(peak[t], count_of(g, static_cast<core::TypeId>(t)));
      const int in_flight = g.reg.count_active(core::TypeId::Shot);
      most_in_flight = std::max(most_in_flight, in_flight);
      const int shots = count_of(g, core::TypeId::Shot);
      const int enemies = count_of(g, core::TypeId::Enemy);
      if (shots > std::max(100, most_in_flight)) {
        std::printf("soak: FAIL frame %lld: %d shot objects, most in flight %d\n", frame, shots,
                    most_in_flight);
        ++failures;
        break;
      }
      if (enemies >= 31) {
        std::printf("soak: FAIL frame %lld: %d enemies\n", frame, enemies);
        ++failures;
        break;
      }
      if (g.ps.death && !was_dead) ++deaths;
      was_dead = g.ps.death;
      best_floor = std::max(best_floor, g.ps.real_stage);
      if (frame % a.report_every == 0 || frame == a.frames) {
        const auto now = std::chrono::steady_clock::now();
        const double span = std::chrono::duration<double>(now - last).count();
        std::printf("frame %lld  floor %.0f (best %.0f)  deaths %d  %.0f frames/s |", frame, g.ps.real_stage,
                    best_floor, deaths, span > 0 ? static_cast<double>(frame - last_frame) / span : 0.0);
        for (int t = 0; t < kTypes; ++t) {
          const int n = count_of(g, static_cast<core::TypeId>(t));
          if (n > 0) std::printf(" %s %d", core::type_name(static_cast<core::TypeId>(t)), n);
        }
        std::printf("\n");
        std::fflush(stdout);
        last = now;
        last_frame = frame;
      }
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "soak: %lld frames in %.1f s (%.0f frames/s), seed %llu, deaths %d, best floor %.0f, "
        "auto-play switched back on %d times\n",
        g.frame, total, total > 0 ? static_cast<double>(g.frame) / total : 0.0, a.seed, deaths, best_floor,
        auto_restored);
    std::printf("soak: peaks |");
    for (int t = 0; t < kTypes; ++t)
      if (peak[t] > 0) std::printf(" %s %d", core::type_name(static_cast<core::TypeId>(t)), peak[t]);
    std::printf("\nsoak: most shots in flight %d, %s\n", most_in_flight,
                failures == 0 ? "no bound broken" : "FAILED");
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return failures == 0 ? 0 : 1;
}
