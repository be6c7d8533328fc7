// Rewards that fly to the counters, the gem gain labels, floating hit texts and one-shot effects.
#pragma once

#include <string>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace combat {

// A straight flight at a fixed step toward a point fixed at creation.
class Flyer : public core::Instance {
 public:
  Flyer(core::TypeId type, double x0, double y0, double tx, double ty)
      : core::Instance(type), tx_(tx), ty_(ty) {
    x = x0;
    y = y0;
  }

 protected:
  // Moves one step; true on the frame it lands.
  bool fly(double step);
  double tx_, ty_;
};

class Coin : public Flyer {
 public:
  static constexpr core::TypeId kType = core::TypeId::Coin;
  Coin(core::Game& g, double x0, double y0, double reward);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;
  double reward;
  double image = 0;
};

class ScreenCoin : public Flyer {
 public:
  static constexpr core::TypeId kType = core::TypeId::ScreenCoin;
  ScreenCoin(double x0, double y0) : Flyer(kType, x0, y0, 100, 90) { set_depth(core::kDepthPopups - 10); }
  void step(core::Game& g) override;
  void draw_top(core::Game& g, platform::Canvas& canvas) override;
  double image = 0;
};

class Gem : public Flyer {
 public:
  static constexpr core::TypeId kType = core::TypeId::Gem;
  Gem(core::Game& g, double x0, double y0, int reward);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;
  int reward;
};

// "+" and a number beside the gem counter, green, fully opaque for 80 frames and gone after 120.
class GemGainLabel : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::GemGainLabel;
  explicit GemGainLabel(std::string n, core::TypeId type = kType) : core::Instance(type), num(std::move(n)) {
    set_depth(core::kDepthGainLabels);
  }
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  std::string num;
  double alpha = 3;
  double size = 1.4;

 protected:
  void draw_label(core::Game& g, platform::Canvas& canvas, platform::Layer layer);
};

// The same label on the top layer for grants; a new one replaces every older one.
class GemGrantLabel : public GemGainLabel {
 public:
  static constexpr core::TypeId kType = core::TypeId::GemGrantLabel;
  explicit GemGrantLabel(std::string n) : GemGainLabel(std::move(n), kType) {}
  void draw_gui(core::Game&, platform::Canvas&) override {}
  void draw_top(core::Game& g, platform::Canvas& canvas) override;
};
void ShowGemGrant(core::Game& g, const std::string& num);
// Pops the gold-rush pop-up's gold counter when a screen coin lands (while that pop-up is open).
void PopGoldRushCounter(core::Game& g);

// Floating texts; the trail renderer draws them all.
class FloatingText : public core::Instance {
 public:
  FloatingText(core::TypeId type, double x0, double y0, std::string n, platform::Color c, double rise,
               double fade)
      : core::Instance(type), num(std::move(n)), color(c), rise_(rise), fade_(fade) {
    x = x0;
    y = y0;
  }
  void step(core::Game& g) override;
  std::string num;
  platform::Color color;
  double alpha = 2;

 protected:
  double rise_, fade_;
  double delay_ = 0;
};

class DamageNumber : public FloatingText {
 public:
  static constexpr core::TypeId kType = core::TypeId::DamageNumber;
  DamageNumber(double x0, double y0, std::string n, platform::Color c, double dealt = 0)
      : FloatingText(kType, x0, y0, std::move(n), c, 0.7, 0.12), damage(dealt) {
    delay_ = 20;
  }
  // Another hit's damage added in, once its enemy's column of numbers is full: the sum shows afresh (red once
  // any of the hits was critical) and holds as long as a new number would.
  void merge(double dealt, bool critical, std::string text);
  double damage;
  int row = 0;  // its place in its enemy's column of numbers, 0 the first
};

class CriticalText : public FloatingText {
 public:
  static constexpr core::TypeId kType = core::TypeId::CriticalText;
  CriticalText(core::Game& g, double x0, double y0);
  // Another critical hit on the same enemy while this shows: it shows afresh where it began, one label over
  // the enemy rather than a pile of them.
  void renew(double y0);
};
// The label of a critical hit over an enemy at (x, y): a new one, or the one already showing there renewed.
void ShowCriticalText(core::Game& g, double x, double y);
// A world x brought inside the screen's sides, for a floating text or burst `half_width` screen units wide on
// each side: a hit on an enemy walking in past the edge is shown at the edge.
double FieldX(const core::Game& g, double x, double half_width);

class PierceText : public FloatingText {
 public:
  static constexpr core::TypeId kType = core::TypeId::PierceText;
  PierceText(core::Game& g, double x0, double y0);
};

// The damage numbers and labels, drawn in the screen layer over the shots and their trails. A column of
// numbers is drawn rising from above its enemy's head (the first hit lowest) rather than down over its body,
// each row a little aside from the last, with the critical label over the column; a number that would lie on
// a newer one is left out, so piled hits read as their freshest numbers and the enemy stays in sight.
void DrawFloatingTexts(core::Game& g, platform::Canvas& canvas);

class StrikeStreak : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::StrikeStreak;
  StrikeStreak(core::Game& g, double x0, double y0, int sprite, double xscale, double yscale);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;
  int sprite;
  double xscale, yscale, alpha = 1;
};

class StrikeLine : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::StrikeLine;
  explicit StrikeLine(core::Game& g);
  void step(core::Game& g) override;
  void draw(core::Game& g, platform::Canvas& canvas) override;
  double angle, thickness = 30, blend = -1;
};

// Plays an animation once and removes itself.
class OneShotAnim : public core::Instance {
 public:
  OneShotAnim(core::TypeId type, int sprite, double x0, double y0) : core::Instance(type), sprite_(sprite) {
    x = x0;
    y = y0;
  }
  void step(core::Game& g) override;

 protected:
  void draw_at(core::Game& g, platform::Canvas& canvas, platform::Layer layer);
  void draw_at(platform::Canvas& canvas, platform::Layer layer, double dx, double dy);
  int sprite_;
  double image_ = 0;
};

class Explosion : public OneShotAnim {
 public:
  static constexpr core::TypeId kType = core::TypeId::Explosion;
  Explosion(core::Game& g, double x0, double y0);
  void draw(core::Game& g, platform::Canvas& canvas) override;
};

class ScreenSlash : public OneShotAnim {
 public:
  static constexpr core::TypeId kType = core::TypeId::ScreenSlash;
  ScreenSlash(core::Game& g, double x0, double y0);
  void draw_top(core::Game& g, platform::Canvas& canvas) override {
    draw_at(g, canvas, platform::Layer::Top);
  }
};

}  // namespace combat
