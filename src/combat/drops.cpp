// Coins and gems that pay on arrival, gem labels, floating texts and one-shot effects.
#include "combat/drops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/stages.h"
#include "manifests/fonts.h"
#include "ui/number_format.h"
#include "ui/sound.h"
#include "ui/text_table.h"
#include "ui/top_row.h"
#include "ui/touch.h"

namespace combat {

bool Flyer::fly(double step) {
  const double dx = tx_ - x, dy = ty_ - y;
  const double d = std::hypot(dx, dy);
  if (d <= step) {
    x = tx_;
    y = ty_;
    return true;
  }
  x += dx / d * step;
  y += dy / d * step;
  return false;
}

Coin::Coin(core::Game& g, double x0, double y0, double r)
    : Flyer(kType, x0, y0, ui::gui_to_world_x(g, 100), ui::gui_to_world_y(g, 90)), reward(r) {
  set_depth(-9000);
}

void Coin::step(core::Game& g) {
  image += 14.0 / 60 * g.ps.gamespd;
  if (!fly(25 * g.ps.gamespd)) return;
  g.ps.coin += reward;
  core::SaveCoin(g.ps);
  if (g.top_row != nullptr) g.top_row->coin_size = 2;
  ui::PlaySoundPitch(g.ps, "snd_coin");
  g.reg.destroy(g, this);
}

void Coin::draw(core::Game& g, platform::Canvas& canvas) {
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_fx_coin");
  d.frame = static_cast<int>(image) % 6;
  d.x = x;
  d.y = y;
  d.xscale = d.yscale = 0.9;
  canvas.sprite(platform::Layer::World, d);
}

void CoinUi::step(core::Game& g) {
  image += 14.0 / 60 * g.ps.gamespd;
  if (!fly(25 * g.ps.gamespd)) return;
  if (g.top_row != nullptr) g.top_row->coin_size = 2;
  PopGoldRushCounter(g);
  ui::PlaySoundPitch(g.ps, "snd_coin");
  g.reg.destroy(g, this);
}

void CoinUi::draw_top(core::Game& g, platform::Canvas& canvas) {
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_ui_coin");
  d.x = x;
  d.y = y;
  d.xscale = d.yscale = 0.9 * std::fabs(std::cos(image));
  canvas.sprite(platform::Layer::Top, d);
}

Gem::Gem(core::Game& g, double x0, double y0, int r)
    : Flyer(kType, x0, y0, ui::gui_to_world_x(g, 300), ui::gui_to_world_y(g, 90)), reward(r) {
  set_depth(-9000);
}

void Gem::step(core::Game& g) {
  if (!fly(10 * g.ps.gamespd)) return;
  core::AddGem(g.ps, reward);
  core::FileSave(g.ps);
  if (g.top_row != nullptr) g.top_row->gem_size = 2;
  g.reg.create<GemShow>(ui::ShortNumber(reward, ui::number_style(g.ps)));
  g.reg.destroy(g, this);
}

void Gem::draw(core::Game& g, platform::Canvas& canvas) {
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_fx_gem");
  d.frame = static_cast<int>(g.millis() / 125) % 4;
  d.x = x;
  d.y = y;
  d.xscale = d.yscale = 0.9;
  canvas.sprite(platform::Layer::World, d);
}

void GemShow::step(core::Game& g) {
  alpha -= 0.025;
  size += (1 - size) * 0.2;
  if (alpha <= 0) g.reg.destroy(g, this);
}

void GemShow::draw_label(core::Game& g, platform::Canvas& canvas, platform::Layer layer) {
  platform::TextDraw t;
  t.font = manifests::font::medium_font_20;
  t.x = 340;
  t.y = 90 + (g.top_row != nullptr ? g.top_row->ios_y : 0);
  t.color = platform::Color::hex(0x00FF00);
  t.alpha = alpha > 1 ? 1 : alpha;
  t.scale = size;
  canvas.text(layer, t, "+" + num);
}

void GemShow::draw_gui(core::Game& g, platform::Canvas& canvas) {
  draw_label(g, canvas, platform::Layer::Screen);
}
void GemShowEnd::draw_top(core::Game& g, platform::Canvas& canvas) {
  draw_label(g, canvas, platform::Layer::Top);
}

void ShowGemGrant(core::Game& g, const std::string& num) {
  const std::vector<core::Instance*> old = g.reg.of_type(core::TypeId::GemShowEnd);
  for (core::Instance* i : old) g.reg.destroy(g, i);
  g.reg.create<GemShowEnd>(num);
}

void FloatingText::step(core::Game& g) {
  if (FieldFrozen(g)) return;  // the beat after the fatal strike
  const double gs = g.ps.gamespd;
  y -= rise_ * gs;
  if (delay_ > 0) {
    delay_ -= gs;
  } else {
    alpha -= fade_ * gs;
  }
  if (alpha <= 0) g.reg.destroy(g, this);
}

namespace {
std::string effect_text(core::Game& g, const char* key, const char* fallback) {
  return g.texts != nullptr ? g.texts->get("effects", key, g.ps.lan) : fallback;
}
}  // namespace

CriticalText::CriticalText(core::Game& g, double x0, double y0)
    : FloatingText(kType, x0, y0, effect_text(g, "str_critical_hit", "CRITICAL!"),
                   platform::Color::hex(0xFF0000), 0.5, 0.02) {}

void CriticalText::renew(double y0) {
  y = y0;
  alpha = 2;
}

double FieldX(const core::Game& g, double x, double half_width) {
  const double k = g.screen_w > 0 ? g.cam.view_w / g.screen_w : 1;
  const double lo = g.cam.view_x + (6 + half_width) * k,
               hi = g.cam.view_x + g.cam.view_w - (6 + half_width) * k;
  return lo <= hi ? std::clamp(x, lo, hi) : g.cam.view_x + g.cam.view_w / 2;
}

void ShowCriticalText(core::Game& g, double x, double y) {
  x = FieldX(g, x, 50);
  for (core::Instance* i : g.reg.of_type(core::TypeId::CriticalText)) {
    // One over this enemy, or over one beside it, that has not risen far: a second would lie on it.
    if (std::fabs(i->x - x) < 60 && std::fabs(y - i->y) < 40) {
      static_cast<CriticalText*>(i)->renew(y);
      return;
    }
  }
  g.reg.create<CriticalText>(g, x, y);
}

void AtkNumber::merge(double dealt, bool critical, std::string text) {
  damage += dealt;
  num = std::move(text);
  if (critical) color = platform::Color::hex(0xFF0000);
  alpha = 2;
  delay_ = 20;
}

PierceText::PierceText(core::Game& g, double x0, double y0)
    : FloatingText(kType, x0, y0, effect_text(g, "str_pierce_hit", "PIERCE!"), platform::Color::hex(0xB7FF1A),
                   0.5, 0.02) {}

void DrawFloatingTexts(core::Game& g, platform::Canvas& canvas) {
  const bool ja = g.ps.lan == "ja";
  const core::Camera& cam = g.cam;
  if (cam.view_w <= 0 || cam.view_h <= 0) return;
  // Screen units per world unit: the texts keep the size they have in the world.
  const double kx = g.screen_w / cam.view_w, ky = g.screen_h / cam.view_h;
  // The field the texts stay in: inside the screen's sides and below the top row.
  constexpr double kMargin = 6, kTop = 160;
  // The fall's cover hides the field: the texts fade under it as the field does.
  double veil = 1;
  if (const auto* cover = g.reg.first<DeathCover>()) veil = std::clamp(1 - cover->alpha, 0.0, 1.0);
  if (veil <= 0) return;
  struct Placed {
    double x, y, half, half_h;
  };
  std::vector<Placed> placed;
  const platform::Layer L = platform::Layer::Screen;
  // `size`: the font's height in world units; `lift`: how far above its own point a text is drawn, in world
  // units. Newest first, so where texts would pile the freshest ones show.
  // `least_scale`: the smallest scale the text is drawn at, whatever the world's zoom (so the short words
  // keep a phone's size on a tablet's wider field).
  auto draw_all = [&](core::TypeId type, platform::Font font, double size, double least_scale) {
    const double scale = std::max(kx, least_scale);
    const std::vector<core::Instance*> list = g.reg.of_type(type);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const auto* f = static_cast<const FloatingText*>(*it);
      const double a = std::min(1.0, f->alpha) * veil;
      if (a <= 0) continue;
      double wx = f->x, wy = f->y;
      if (type == core::TypeId::AtkNumber) {
        // Its place in the column, mirrored upward, and every other row a little to the right.
        const int row = static_cast<const AtkNumber*>(f)->row;
        wy -= 64.0 * row;
        wx += row % 2 == 1 ? 18 : 0;
      } else if (type == core::TypeId::CriticalText) {
        wy -= 150;  // over the column of numbers
      }
      const double half = canvas.text_width(font, f->num) * scale / 2;  // screen units
      const double half_h = size * scale / 2;
      double x = (wx - cam.view_x) * kx, y = (wy - cam.view_y) * ky;
      const double lo = kMargin + half, hi = g.screen_w - kMargin - half;
      x = lo <= hi ? std::clamp(x, lo, hi) : g.screen_w / 2;
      y = std::max(y, kTop + half_h);
      const bool covered = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
        return std::fabs(p.x - x) < p.half + half && std::fabs(p.y - y) < p.half_h + half_h;
      });
      if (covered) continue;
      placed.push_back({x, y, half, half_h});
      platform::TextDraw t;
      t.font = font;
      t.scale = scale;
      // The shadow 4 world units right and down, then a thin dark rim so the figure reads over trails and
      // bright floors alike, then the figure.
      t.x = x + 4 * kx;
      t.y = y + 4 * ky;
      t.color = platform::kBlack;
      t.alpha = 0.8 * a;
      canvas.text(L, t, f->num);
      // The rim is at least three pixels wide whatever the display's density, all the way round.
      const double rim = std::max(1.5, 3.0 * g.screen_w / std::max(1, g.ideal_width));
      constexpr double kAround[8][2] = {{-1, 0},      {1, 0},      {0, -1},     {0, 1},
                                        {-0.7, -0.7}, {0.7, -0.7}, {-0.7, 0.7}, {0.7, 0.7}};
      // The rim fades later than the figure, so a fading figure still stands on dark.
      t.color = platform::kBlack;
      t.alpha = std::min(1.0, 1.6 * a);
      for (const auto& o : kAround) {
        t.x = x + o[0] * rim;
        t.y = y + o[1] * rim;
        canvas.text(L, t, f->num);
      }
      t.x = x;
      t.y = y;
      t.color = f->color;
      t.alpha = a;
      canvas.text(L, t, f->num);
    }
  };
  // The screen layer of a 1080-wide phone is 1080 units wide; a wider one shows more field, not bigger type.
  // The short words keep at least a tenth more than a phone's size there, so they read at a glance.
  const double phone_scale = 1.1 * g.screen_w / 1080.0;
  draw_all(core::TypeId::CriticalText, manifests::font::bold_font_24, 24, phone_scale);
  draw_all(core::TypeId::PierceText, ja ? manifests::font::bold_font_ja_24 : manifests::font::bold_font_24,
           24, phone_scale);
  draw_all(core::TypeId::AtkNumber, manifests::font::bold_font_32, 32, 0);
}

ChParticle::ChParticle(core::Game&, double x0, double y0, int spr, double xs, double ys)
    : core::Instance(kType), sprite(spr), xscale(xs), yscale(ys) {
  x = x0;
  y = y0;
  set_depth(-9500);
}

void ChParticle::step(core::Game& g) {
  if (FieldFrozen(g)) return;  // the beat after the fatal strike
  yscale -= 0.07 * g.ps.gamespd;
  alpha -= 0.05;
  if (yscale <= 0) g.reg.destroy(g, this);
}

void ChParticle::draw(core::Game&, platform::Canvas& canvas) {
  platform::SpriteDraw d;
  d.sprite = sprite;
  d.x = x;
  d.y = y;
  d.xscale = xscale;
  d.yscale = yscale;
  d.alpha = alpha < 0 ? 0 : alpha;
  canvas.sprite(platform::Layer::World, d);
}

LineVfx::LineVfx(core::Game& g) : core::Instance(kType) {
  x = 2500;
  y = 2080;
  angle = 10 - g.svc.rng->irandom_range(0, 10);
  set_depth(-9500);
}

void LineVfx::step(core::Game& g) {
  if (FieldFrozen(g)) return;  // the beat after the fatal strike
  thickness -= 2 * g.ps.gamespd;
  if (blend < 1) blend = std::min(1.0, blend + 0.1 * g.ps.gamespd);
  if (thickness <= 0) g.reg.destroy(g, this);
}

void LineVfx::draw(core::Game& g, platform::Canvas& canvas) {
  // Below 0 the blend holds the pure green.
  const double t = blend < 0 ? 0 : blend;
  platform::SpriteDraw d;
  d.sprite = g.sprite("spr_fx_line");
  d.x = x;
  d.y = y;
  d.xscale = 2000.0 / 100;
  d.yscale = thickness / 10;
  d.angle = angle;
  d.tint = platform::Color(static_cast<std::uint8_t>(0x5A * (1 - t)), 255,
                           static_cast<std::uint8_t>(0x24 + (255 - 0x24) * t));
  canvas.sprite(platform::Layer::World, d);
}

void OneShotAnim::step(core::Game& g) {
  if (type() == core::TypeId::VfxBoom && FieldFrozen(g)) return;  // the beat after the fatal strike
  if (sprite_ < 0 || g.art == nullptr) {
    g.reg.destroy(g, this);
    return;
  }
  const manifests::SpriteDef& def = g.art->all()[sprite_];
  image_ += (def.fps > 0 ? def.fps : 24) / 60;
  if (image_ >= static_cast<double>(def.frames.size())) g.reg.destroy(g, this);
}

void OneShotAnim::draw_at(core::Game&, platform::Canvas& canvas, platform::Layer layer) {
  draw_at(canvas, layer, x, y);
}

void OneShotAnim::draw_at(platform::Canvas& canvas, platform::Layer layer, double dx, double dy) {
  platform::SpriteDraw d;
  d.sprite = sprite_;
  d.frame = static_cast<int>(image_);
  d.x = dx;
  d.y = dy;
  canvas.sprite(layer, d);
}

void VfxBoom::draw(core::Game& g, platform::Canvas& canvas) {
  // An impact on an enemy at the screen's edge bursts whole inside the screen.
  double half = 60;
  if (g.art != nullptr && sprite_ >= 0) half = g.art->all()[sprite_].w / 2;
  const double lo = g.cam.view_x + half, hi = g.cam.view_x + g.cam.view_w - half;
  draw_at(canvas, platform::Layer::World, lo <= hi ? std::clamp(x, lo, hi) : x, y);
}

VfxBoom::VfxBoom(core::Game& g, double x0, double y0) : OneShotAnim(kType, g.sprite("spr_fx_boom"), x0, y0) {
  set_depth(-9600);
}

SlashUi::SlashUi(core::Game& g, double x0, double y0) : OneShotAnim(kType, g.sprite("spr_fx_slash"), x0, y0) {
  set_depth(core::kDepthPopups - 20);
}

}  // namespace combat
