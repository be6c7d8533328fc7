// The player's homing shots: the pool, their flight and damage, the shrinking remnants, and the trail
// renderer.
#pragma once

#include <array>
#include <vector>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace dice {
struct DiceTable;
}

namespace combat {

class Enemy;

struct TrailPoint {
  float x, y, angle;  // screen position and the sideways angle (heading + 90°, radians)
};

// A path's latest points, newest first, in a fixed ring: a new point moves nothing and allocates nothing,
// and a remnant takes the whole trail by a plain copy.
class TrailPoints {
 public:
  static constexpr int kCapacity = 22;
  // Adds the newest point; beyond `max` points (at most the capacity) the oldest goes.
  void push_front(const TrailPoint& p, int max) {
    head_ = head_ == 0 ? kCapacity - 1 : head_ - 1;
    pts_[head_] = p;
    const int cap = max < kCapacity ? max : kCapacity;
    if (size_ < cap)
      ++size_;
    else
      size_ = cap;
  }
  void drop_oldest(int n) { size_ = n >= size_ ? 0 : size_ - n; }
  void clear() { size_ = 0; }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Point i from the newest (0) to the oldest (size() - 1).
  const TrailPoint& operator[](int i) const {
    const int k = head_ + i;
    return pts_[k < kCapacity ? k : k - kCapacity];
  }

 private:
  std::array<TrailPoint, kCapacity> pts_{};
  int head_ = 0;
  int size_ = 0;
};

// True when a real drawn from [0, 100) is at most `percent`.
bool Chance(core::Game& g, double percent);

class Shot : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Shot;
  Shot(core::Game& g, double x0, double y0, bool made_new);
  void step(core::Game& g) override;
  // Its glowing head (drawn by DrawShots with the trails).
  void draw_head(core::Game& g, platform::Canvas& canvas) const;

  platform::Color c_trail = platform::kWhite;
  TrailPoints trail_points;  // newest first
  int trail_max = 22;
  double trail_width = 10;
  double alpha_mult = 1;
  core::Handle target;
  double target_x = 0, target_y = 0;
  double spd = 45;
  int state = 0;
  double overshoot_x = 0, overshoot_y = 0;
  double direction = 0;
  // The frame of its launch: a shot taken from the pool after its turn to step has come in that frame would
  // otherwise step at once, a frame earlier than a shot launched before its turn.
  long long launched_frame = -1;

 private:
  void end(core::Game& g);
};

// The shot pool of the play screen: 100 shots made once.
void make_bullet_pool(core::Game& g, dice::DiceTable& p);
void BulletPool(core::Game& g, dice::DiceTable& p);
void BulletReset(core::Game& g, Shot& b);
void DamageEnemyBullet(core::Game& g, Enemy& e);
// Removes every shot in flight (the death sequence); those do not return to the pool.
void RemoveActiveShots(core::Game& g);

class ShotRemnant : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::ShotRemnant;
  ShotRemnant(const TrailPoints& points, double width, platform::Color color)
      : core::Instance(kType), trail_points(points), trail_width(width), c_trail(color) {}
  void step(core::Game& g) override;
  TrailPoints trail_points;
  double trail_width;
  platform::Color c_trail;
};

// Draws every trail of the frame through one reused vertex buffer, and in the world the enemies' health bars
// and every floating text.
class TrailRenderer : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::TrailRenderer;
  TrailRenderer();
  void draw(core::Game& g, platform::Canvas& canvas) override;
  void draw_trails(core::Game& g, platform::Canvas& canvas);

 private:
  void add_strip(const TrailPoints& pts, double width, platform::Color c, double alpha);
  std::vector<platform::TrailVertex> vertices_;
  std::vector<int> starts_;
};

void CreateTrailManager(core::Game& g);
// The shots in flight, trails then heads, in the screen layer. The play screen calls it between the dice area
// and the top row, so a shot passes over the dice it left and under the counters, the health bar, the tab
// panels and the bottom bar.
void DrawShots(core::Game& g, platform::Canvas& canvas);

// Degrees, counterclockwise from the right, with y growing down the screen.
double point_direction(double x1, double y1, double x2, double y2);
double angle_difference(double from, double to);

}  // namespace combat
