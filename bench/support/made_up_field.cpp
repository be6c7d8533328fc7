// The made-up field of the heaviest benchmarks.
#include "support/made_up_field.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "combat/drops.h"
#include "core/save_schema.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "screens/play_screen.h"
#include "ui/touch.h"

namespace bench {

PlayScreenRun::PlayScreenRun(bool auto_play) {
  char tmpl[] = "/tmp/shadowroll-bench-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  folder = dir != nullptr ? dir : "/tmp";
  {
    platform::posix::FolderFiles files(folder);
    platform::headless::CapturingLog log;
    core::SaveFile save(files, log);
    save.write_key("tutorial", true);
    save.write_key("attend_claimed", true);
    save.write_key("pkg_item_auto", auto_play);
    save.write_key("auto", auto_play);
    save.choose_mode(2);
    save.write_file("usersave");
  }
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder;
  o.frames = 1LL << 60;
  harness = std::make_unique<harness::Harness>(o);
  harness->start(nullptr);
  harness->step();
  harness->step();
  platform::InputFrame f;
  f.x = g().screen_w / 2;
  f.y = g().screen_h * 0.8;
  f.pressed = f.held = true;
  harness->queued_input.push_back(f);
  f.pressed = f.held = false;
  f.released = true;
  harness->queued_input.push_back(f);
  for (int i = 0; i < 400 && !(g().play_screen != nullptr && g().play_screen->table.start); ++i)
    harness->step();
}

PlayScreenRun::~PlayScreenRun() {
  harness.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

MadeUpField::MadeUpField(int shots) : run(false), landing(shots / 16), numbers(shots / 10) {
  core::Game& g = run.g();
  screens::PlayScreen& p = *g.play_screen;
  p.table.stage_enemy = 0;
  const std::vector<core::Instance*> old = g.reg.of_category(core::kEnemyParent);
  for (core::Instance* e : old) g.reg.discard(e);
  core::Random layout(99);
  for (int i = 0; i < 30; ++i) {
    const int row[3] = {-10, 0, 10};
    auto* e = g.reg.create<combat::Enemy>(g, 2620 + i * 9.5, 2140 + row[i % 3], i == 29);
    e->spd = 0;
    e->hp = e->hp_max = 1e300;
    e->alpha = 1;
    e->my_leader = {};
    enemies.push_back(e);
  }
  p.table.c_current_pair = platform::Color(255, 60, 200);
  for (int i = 0; i < shots; ++i) combat::BulletPool(g, p.table);
  int i = 0;
  for (core::Instance* inst : g.reg.of_type(core::TypeId::Shot)) {
    auto* b = static_cast<combat::Shot*>(inst);
    combat::Enemy* e = enemies[static_cast<size_t>(i) % enemies.size()];
    const double tx = ui::world_to_gui_x(g, e->x), ty = ui::world_to_gui_y(g, e->y);
    const double d = i < landing ? 20 : layout.random_range(120, 900);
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
  p.table.bullet_pool.clear();
  restore();
}

void MadeUpField::restore() {
  core::Game& g = run.g();
  g.play_screen->table.bullet_pool.clear();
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
  for (core::TypeId t : {core::TypeId::AtkNumber, core::TypeId::CriticalText, core::TypeId::ShotRemnant,
                         core::TypeId::VfxBoom, core::TypeId::Coin}) {
    const std::vector<core::Instance*> list = g.reg.of_type(t);
    for (core::Instance* x : list) g.reg.discard(x);
  }
  for (int k = 0; k < numbers; ++k)
    g.reg.create<combat::AtkNumber>(2450 + (k % 30) * 15, 1900 + (k / 30) * 32, "1.23K",
                                    platform::Color::hex(0xFFE10B));
  for (combat::Enemy* e : enemies) e->hp = e->hp_max;
  g.reg.reclaim();
}

bool MadeUpField::fights() {
  step();
  const core::Registry& reg = run.g().reg;
  const bool landed =
      reg.count(core::TypeId::ShotRemnant) >= landing / 2 && reg.exists(core::TypeId::VfxBoom);
  restore();
  return landed;
}

}  // namespace bench
