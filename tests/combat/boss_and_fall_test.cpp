// The fight's big moments on screen: the boss in front of its floor with its framed bar, its arrival, and the
// Shadow's fall (the beat of stillness, the red glow, the floor named on the cover, the greyed reroll).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/stages.h"
#include "fight_fixture.h"
#include "game/frame.h"
#include "screens/hud.h"
#include "support/recording_canvas.h"
#include "ui/touch.h"

namespace {

using fight_test::Fight;
using testing_support::Call;
using testing_support::RecordingCanvas;

RecordingCanvas draw(Fight& f) {
  RecordingCanvas log(f.g());
  game::DrawFrame(f.g(), log);
  return log;
}

TEST(Boss, StandsInFrontOfTheRowsWithItsAuraAndRim) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  combat::Enemy* boss = f.place(2500, true);
  // An ordinary enemy on the row nearest the viewer, walking past the boss, created after it.
  combat::Enemy* walker = f.place(2520, false, 2150);
  const RecordingCanvas log = draw(f);
  const long body = log.index_of(Call::Sprite, boss->sprite);
  ASSERT_GE(body, 0);
  EXPECT_GT(body, log.index_of(Call::Sprite, walker->sprite))
      << "the boss is drawn over the enemies passing it";
  EXPECT_LT(log.index_of(Call::Sprite, f.g().sprite("spr_fx_boss_aura")), body) << "the aura is behind it";
  const auto rims = log.of(Call::Silhouette, boss->sprite);
  ASSERT_EQ(rims.size(), 1u) << "a rim of light, and no hit flash while it is unhurt";
  EXPECT_TRUE(rims[0]->color == platform::Color(255, 64, 96));
  EXPECT_GT(rims[0]->scale, log.drawn()[static_cast<size_t>(body)].scale);
  EXPECT_NEAR(log.drawn()[static_cast<size_t>(body)].scale, boss->pulse * combat::kBossDrawScale, 1e-9);
  // Unhurt enemies show no bar; the ordinary one's art is drawn at its breathing scale alone.
  EXPECT_TRUE(log.of(Call::Sprite, f.g().sprite("spr_fx_boss_bar")).empty());
  EXPECT_NEAR(log.of(Call::Sprite, walker->sprite)[0]->scale, walker->pulse, 1e-9);
}

TEST(Boss, ItsFramedBarSitsOverItsCrownAndBelowTheTopRowOnEveryScreen) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{1080, 2340}, Screen{1080, 1920}, Screen{1440, 3200}, Screen{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Fight f({}, 7, s.w, s.h);
    ASSERT_TRUE(f.started);
    f.quiet();
    combat::Enemy* boss = f.place(2500, true);
    boss->hp = boss->hp_max / 4;
    boss->bar_lag = 0.25;
    combat::Enemy* hurt = f.place(2380);
    hurt->hp = hurt->hp_max / 2;
    const RecordingCanvas log = draw(f);
    const auto bars = log.of(Call::Sprite, f.g().sprite("spr_fx_boss_bar"));
    ASSERT_EQ(bars.size(), 1u);
    // Clear of the top row's buttons (down to 140) and the floor label under them.
    const double half = 48 * 0.9 / 2;
    EXPECT_GE(ui::world_to_gui_y(f.g(), bars[0]->y - half), 158 - 1e-6);
    // Over the boss: the first boss's slime stands 151 of its 280 units tall, so at its largest breath its
    // crown is 151 x the boss's scale x 1.05 above its feet.
    EXPECT_LE(bars[0]->y + half, boss->y - 151 * combat::kBossDrawScale * 1.05);
    // The red fill is a quarter of the track (236 units at 0.9); the bar is drawn after the bodies.
    bool quarter = false;
    for (const auto* r : log.of(Call::Rect))
      quarter |= r->layer == platform::Layer::World && r->color == platform::Color(225, 30, 60) &&
                 std::fabs((r->x2 - r->x) - 236 * 0.9 / 4) < 1e-6;
    EXPECT_TRUE(quarter);
    EXPECT_GT(log.index_of(Call::Sprite, f.g().sprite("spr_fx_boss_bar")),
              log.index_of(Call::Sprite, boss->sprite));
  }
}

TEST(Boss, ItsArrivalShakesAndFlashesTheFieldForAMoment) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    Fight f({{"reduce_motion", reduced}});
    ASSERT_TRUE(f.started);
    f.quiet();
    f.place(2900);
    combat::ShowBossBanner(f.g());
    f.frames(1);
    auto flash = [&](const RecordingCanvas& log) {
      for (const auto* r : log.of(Call::Rect))
        if (r->layer == platform::Layer::World && r->color.r == 255 && r->alpha > 0) return true;
      return false;
    };
    RecordingCanvas early = draw(f);
    const bool moved = early.view_x() != f.g().cam.view_x || early.view_y() != f.g().cam.view_y;
    EXPECT_EQ(moved, !reduced) << "the field shakes";
    EXPECT_EQ(flash(early), !reduced) << "and flashes";
    f.frames(40);
    const RecordingCanvas late = draw(f);
    EXPECT_EQ(late.view_x(), f.g().cam.view_x) << "the shake is over";
    EXPECT_FALSE(flash(late));
    EXPECT_TRUE(f.g().reg.exists(core::TypeId::StageBoss)) << "while the banner still shows";
  }
}

TEST(Fall, TheFieldHoldsStillForABeatThenTheEnemiesStandTheirGround) {
  Fight f;
  ASSERT_TRUE(f.started);
  f.quiet();
  f.ps().hp = 1;
  f.place(2370)->atk_power = 1000;
  combat::Enemy* walker = f.place(2800);
  walker->spd = 2.3;
  for (int i = 0; i < 10 && !f.ps().death; ++i) f.frames(1);
  ASSERT_TRUE(f.ps().death);
  combat::BulletPool(f.g(), f.p().table);
  combat::Shot* shot = nullptr;
  for (core::Instance* i : f.g().reg.of_type(core::TypeId::Shot))
    if (i->active()) shot = static_cast<combat::Shot*>(i);
  ASSERT_NE(shot, nullptr);
  const double walker_x = walker->x, shot_y = shot->y, pose = f.fighter().image;
  const auto anim = f.fighter().anim;
  f.frames(combat::kDeathFreezeFrames - 1);
  EXPECT_TRUE(combat::FieldFrozen(f.g()));
  EXPECT_EQ(walker->x, walker_x);
  EXPECT_EQ(shot->y, shot_y);
  EXPECT_EQ(f.fighter().image, pose) << "the Shadow holds the pose it was struck in";
  EXPECT_EQ(f.fighter().anim, anim);
  f.frames(20);
  EXPECT_FALSE(combat::FieldFrozen(f.g()));
  EXPECT_NE(shot->y, shot_y) << "the shots fly on";
  EXPECT_EQ(f.fighter().anim, combat::PlayerCharacter::Anim::Dead) << "then it falls";
  EXPECT_EQ(walker->x, walker_x) << "no enemy walks up to the fallen Shadow";
}

TEST(Fall, TheCoverGlowsRedAndNamesTheFloorItSendsThePlayerTo) {
  struct Case {
    double world, stage;
    const char* lan;
    const char* verdict;
    const char* line;
  };
  const Case cases[] = {
      {1, 5, "en", "DEFEATED", "BACK TO 1-4F"},   {2, 1, "en", "DEFEATED", "BACK TO 1-1000F"},
      {1, 1, "en", "DEFEATED", "TRY 1-1F AGAIN"}, {1, 12, "ko", "패배", "1-11F로 돌아갑니다"},
      {1, 1, "ja", "敗北", "1-1Fに再挑戦"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Fight f({{"world", c.world}, {"stage", c.stage}});
    ASSERT_TRUE(f.started);
    f.ps().lan = c.lan;
    f.ps().death = true;
    combat::CreateDeathCover(f.g());
    f.frames(12);
    const int glow = f.g().sprite("spr_fx_vignette");
    RecordingCanvas log = draw(f);
    ASSERT_FALSE(log.of(Call::Sprite, glow).empty());
    EXPECT_GT(log.of(Call::Sprite, glow)[0]->alpha, 0.5) << "the glow swells in at the strike";
    EXPECT_EQ(log.text_of(c.verdict), nullptr) << "no words before the field darkens";
    f.g().reg.first<combat::DeathCover>()->alpha = 0.9;
    log = draw(f);
    const Call* verdict = log.text_of(c.verdict);
    const Call* line = log.text_of(c.line);
    ASSERT_NE(verdict, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->layer, platform::Layer::World) << "on the cover, under the counters and dice";
    const bool ja_face = verdict->font == manifests::font::bold_font_ja_32;
    EXPECT_EQ(ja_face, std::string(c.lan) == "ja") << "Japanese words in a face that has their glyphs";
    EXPECT_EQ(line->font == manifests::font::bold_font_ja_32, ja_face);
    EXPECT_LT(verdict->y, line->y);
    long cover = -1;
    for (size_t i = 0; i < log.drawn().size() && cover < 0; ++i)
      if (log.drawn()[i].kind == Call::Rect && log.drawn()[i].color == platform::kBlack &&
          log.drawn()[i].alpha == 0.9)
        cover = static_cast<long>(i);
    EXPECT_GE(cover, 0);
    EXPECT_GT(log.index_of(Call::Sprite, glow), cover) << "the glow lies over the black";
  }
}

TEST(Fall, TheRerollLooksDisabledWhileTheCoverIsUp) {
  Fight f({{"coin", std::string("100000")}});
  ASSERT_TRUE(f.started);
  const int reroll = f.g().sprite("spr_ui_btn_reroll");
  auto button = [&] {
    RecordingCanvas log(f.g());
    screens::DrawPlayScreen(f.g(), f.p(), log);
    const auto r = log.of(Call::Sprite, reroll);
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? Call{} : *r[0];
  };
  ASSERT_TRUE(f.p().table.reroll_possible);
  EXPECT_EQ(button().alpha, 1);
  f.ps().death = true;
  combat::CreateDeathCover(f.g());
  const Call greyed = button();
  EXPECT_EQ(greyed.alpha, 0.4);
  EXPECT_FALSE(greyed.color == platform::kWhite);
}

}  // namespace
