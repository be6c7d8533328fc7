// Cost of the fight: a made-up worst field (3200 shots in flight with full trails, 30 enemies, 300 floating
// texts) updated and drawn into the null canvas and its trails drawn by SDL's software renderer at
// 1080 x 2340; and the frames per second of a live mid-game auto-play fight, headless.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "core/save_file.h"
#include "dice/player.h"
#include "game/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "support/live_run.h"
#include "support/software_frame.h"
#include "ui/touch.h"

namespace {

// A game past its title on the play screen, from a save with the introduction done.
class Run {
 public:
  explicit Run(bool auto_play) {
    char tmpl[] = "/tmp/shadowroll-bench-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    folder = dir != nullptr ? dir : "/tmp";
    {
      platform::headless::FolderFiles files(folder);
      platform::headless::CapturingLog log;
      core::SaveFile save(files, log);
      save.write_key("tutorial", true);
      save.write_key("attend_claimed", true);
      save.write_key("pkg_item_auto", auto_play);
      save.write_key("auto", auto_play);
      save.choose_mode(2);
      save.write_file("usersave");
    }
    game::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder;
    o.frames = 1LL << 60;
    harness = std::make_unique<game::Harness>(o);
    harness->start(nullptr);
    harness->step();
    harness->step();
    platform::InputFrame f;
    f.x = g().gui_ww / 2;
    f.y = g().gui_hh * 0.8;
    f.pressed = f.held = true;
    harness->queued_input.push_back(f);
    f.pressed = f.held = false;
    f.released = true;
    harness->queued_input.push_back(f);
    for (int i = 0; i < 400 && !(g().player != nullptr && g().player->start); ++i) harness->step();
  }
  ~Run() {
    harness.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  core::Game& g() { return harness->game(); }

  std::string folder;
  std::unique_ptr<game::Harness> harness;
};

struct ShotState {
  combat::PBulletGui* shot;
  double x, y, direction, spd;
  int state;
  core::Handle target;
  combat::TrailPoints trail;
};

// The worst field: 30 enemies that never fall, 3200 shots homing in from all over the screen with full
// trails (200 of them a step from their targets, so they land every frame), 300 numbers in the air.
class WorstFrame {
 public:
  WorstFrame() : run(false) {
    core::Game& g = run.g();
    dice::Player& p = *g.player;
    p.stage_enemy = 0;
    const std::vector<core::Instance*> old = g.reg.of_category(core::kEnemyParent);
    for (core::Instance* e : old) g.reg.discard(e);
    core::Random layout(99);
    for (int i = 0; i < 30; ++i) {
      const int row[3] = {-10, 0, 10};
      auto* e = g.reg.create<combat::EnemyNormal>(g, 2620 + i * 9.5, 2140 + row[i % 3], i == 29);
      e->spd = 0;
      e->hp = e->hp_max = 1e300;
      e->alpha = 1;
      e->my_leader = {};
      enemies.push_back(e);
    }
    p.c_current_pair = platform::Color(255, 60, 200);
    for (int i = 0; i < 3200; ++i) combat::BulletPool(g, p);
    int i = 0;
    for (core::Instance* inst : g.reg.of_type(core::TypeId::PBulletGui)) {
      auto* b = static_cast<combat::PBulletGui*>(inst);
      combat::EnemyNormal* e = enemies[static_cast<size_t>(i) % enemies.size()];
      const double tx = ui::world_to_gui_x(g, e->x), ty = ui::world_to_gui_y(g, e->y);
      const double d = i < 200 ? 20 : layout.random_range(120, 900);
      const double a = layout.random_range(0, 2 * 3.14159265358979);
      b->x = tx + std::cos(a) * d;
      b->y = ty - std::sin(a) * d;
      b->state = 2;
      b->spd = 40;
      b->target = g.reg.handle(e);
      b->direction = combat::point_direction(b->x, b->y, tx, ty);
      b->launched_frame = -1;
      b->trail_points.clear();
      const double back = (b->direction + 180) * 3.14159265358979 / 180;
      for (int k = 21; k >= 0; --k)
        b->trail_points.push_front({static_cast<float>(b->x + std::cos(back) * 40 * k),
                                    static_cast<float>(b->y - std::sin(back) * 40 * k),
                                    static_cast<float>((b->direction + 90) * 3.14159265358979 / 180)},
                                   22);
      saved.push_back({b, b->x, b->y, b->direction, b->spd, b->state, b->target, b->trail_points});
      ++i;
    }
    p.bullet_pool.clear();
    restore();
  }

  // Back to the prepared field: every shot in flight where it was, the numbers and remnants as before.
  void restore() {
    core::Game& g = run.g();
    g.player->bullet_pool.clear();
    for (const ShotState& s : saved) {
      g.reg.set_active(s.shot, true);
      s.shot->x = s.x;
      s.shot->y = s.y;
      s.shot->direction = s.direction;
      s.shot->spd = s.spd;
      s.shot->state = s.state;
      s.shot->target = s.target;
      s.shot->trail_points = s.trail;
    }
    for (core::TypeId t : {core::TypeId::AtkNumber, core::TypeId::CriticalText,
                           core::TypeId::PBulletDestroyedGui, core::TypeId::VfxBoom, core::TypeId::Coin}) {
      const std::vector<core::Instance*> list = g.reg.of_type(t);
      for (core::Instance* x : list) g.reg.discard(x);
    }
    for (int k = 0; k < 300; ++k)
      g.reg.create<combat::AtkNumber>(2450 + (k % 30) * 15, 1900 + (k / 30) * 32, "1.23K",
                                      platform::Color::hex(0xFFE10B));
    for (combat::EnemyNormal* e : enemies) e->hp = e->hp_max;
    g.reg.reclaim();
  }

  Run run;
  std::vector<combat::EnemyNormal*> enemies;
  std::vector<ShotState> saved;
};

// True when the prepared field fights: one frame from it lands shots, each leaving its remnant and its burst.
bool field_fights(WorstFrame& w) {
  w.run.harness->step();
  const core::Registry& reg = w.run.g().reg;
  const bool landed = reg.count(core::TypeId::PBulletDestroyedGui) >= 100 && reg.exists(core::TypeId::VfxBoom);
  w.restore();
  return landed;
}

void BM_WorstFrameUpdateAndNullDraw(benchmark::State& state) {
  WorstFrame w;
  if (!field_fights(w)) {
    state.SkipWithError("the prepared field lands no shot");
    return;
  }
  for (auto _ : state) {
    w.run.harness->step();
    state.PauseTiming();
    w.restore();
    state.ResumeTiming();
  }
  state.counters["shots"] = static_cast<double>(w.saved.size());
}
BENCHMARK(BM_WorstFrameUpdateAndNullDraw)->Unit(benchmark::kMillisecond);

// A live fight: a mid-game save on floor 40 with auto-play on, the review prompt answered whenever it opens.
// It fails unless floors were cleared and attacks launched while it was timed; a fixed count of frames (about
// five hours of play) keeps every timed run long enough to show both.
void BM_AutoPlayFrames(benchmark::State& state) {
  bench::LiveRun run;
  if (!bench::StartFor(state, run)) return;
  const double first_floor = run.g().ps.real_stage;
  run.watch();
  for (auto _ : state) run.frame();
  const std::string frozen = run.frozen();
  if (!frozen.empty()) {
    state.SkipWithError(("the fight froze: " + frozen).c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["first_floor"] = first_floor;
  state.counters["floor"] = run.g().ps.real_stage;
  state.counters["floors_cleared"] = static_cast<double>(run.seen().floors_cleared);
  state.counters["attacks"] = static_cast<double>(run.seen().attacks);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoPlayFrames)->Unit(benchmark::kMicrosecond)->Iterations(1000000);

// The trail renderer's ribbons alone, whichever pass of it draws them.
template <typename Trails>
void draw_trails(Trails& t, core::Game& g, platform::Canvas& c) {
  if constexpr (requires { t.draw_trails(g, c); })
    t.draw_trails(g, c);
  else
    t.draw_gui(g, c);
}

void BM_WorstFrameTrailsSdlSoftware(benchmark::State& state) {
  bench::SoftwareTarget target(1080, 2340);
  if (!target.ok()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  WorstFrame w;
  core::Game& g = w.run.g();
  platform::headless::CapturingLog log;
  {
    auto canvas = bench::MakeCanvas(g, target, log);
    canvas->set_view(g.cam.view_x, g.cam.view_y, g.cam.view_w, g.cam.view_h);
    canvas->set_gui_size(g.gui_ww, g.gui_hh);
    auto* trails = g.reg.first<combat::TrailManagerGuiAtkNum>();
    for (auto _ : state) {
      draw_trails(*trails, g, *canvas);
      SDL_RenderFlush(target.renderer());
    }
    if (std::getenv("SHADOWROLL_BENCH_PNG") != nullptr) canvas->save_png(std::getenv("SHADOWROLL_BENCH_PNG"));
  }
  if (target.lit_share() < 0.05) state.SkipWithError("the trails drew almost nothing");
}
BENCHMARK(BM_WorstFrameTrailsSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
