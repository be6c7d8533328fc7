// Reduce motion: the flashes and the decorative pulsing are held still, and the game plays exactly the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "combat/fight_fixture.h"
#include "game/frame.h"
#include "screens/hud.h"
#include "support/game_run.h"
#include "support/recording_canvas.h"
#include "ui/touch.h"

namespace {

using fight_test::Fight;
using testing_support::Call;
using testing_support::RecordingCanvas;

// A floor-5 fight from the title: two dice dragged into the slots, the boss's arrival, the Shadow's fall and
// its return a floor lower.
nlohmann::ordered_json play(bool reduced) {
  testing_support::RunSetup setup;
  setup.keys = {{"stage", 5.0}, {"reduce_motion", reduced}};
  setup.seed = 3;
  setup.frames = 1300;
  setup.script =
      "2 down 346 1200\n3 up\n"
      "200 down 118 664\n204 move 346 1081\n208 up\n"
      "230 down 267 664\n234 move 346 1081\n238 up\n";
  testing_support::GameRun run(setup);
  EXPECT_TRUE(run.started) << run.error;
  harness::Harness& h = *run.harness;
  h.run();
  auto dump = nlohmann::ordered_json::parse(h.dump());
  EXPECT_EQ(dump["save"]["reduce_motion"], reduced);
  dump["save"].erase("reduce_motion");
  dump["stats"].erase("reduce_motion");
  return dump;
}

TEST(ReduceMotion, ChangesNoTimingAndNoRule) {
  const nlohmann::ordered_json moving = play(false);
  // The run holds the moments the setting calms: the boss's arrival and a fall back to floor 4.
  EXPECT_GE(moving["sounds"].value("snd_death", 0), 1);
  EXPECT_EQ(moving["save"]["stage"], 4);
  EXPECT_EQ(play(true).dump(), moving.dump());
}

TEST(ReduceMotion, HoldsTheFlashesAndThePulsesStill) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    Fight f({{"reduce_motion", reduced}});
    ASSERT_TRUE(f.started);
    f.quiet();
    combat::Enemy* e = f.place(2600);
    e->pulse = 1.04;
    e->flash_timer = 0.8;
    f.fighter().hurt_flash = 0.6;
    f.p().top_row.hp_light = 1;
    f.p().table.select_dice_a = 0.7;
    f.slots({4, 4});
    RecordingCanvas log(f.g());
    game::DrawFrame(f.g(), log);
    // Hit flashes on the enemy, on the Shadow and on the health bar.
    EXPECT_EQ(log.of(Call::Silhouette, e->sprite).empty(), reduced);
    EXPECT_EQ(log.of(Call::Silhouette, f.fighter().current_sprite()).empty(), reduced);
    EXPECT_EQ(log.of(Call::Silhouette, f.g().sprite("spr_ui_hp_fill")).empty(), reduced);
    // The breathing enemy and the pulsing hand name rest at full size and full light.
    EXPECT_DOUBLE_EQ(log.of(Call::Sprite, e->sprite)[0]->scale, reduced ? 1 : 1.04);
    ASSERT_NE(log.text_of(f.p().texts.one_pair), nullptr);
    EXPECT_DOUBLE_EQ(log.text_of(f.p().texts.one_pair)->alpha, reduced ? 1 : 0.7);
    // Pulsing and bobbing art of every screen rests at its base value.
    if (reduced) {
      EXPECT_EQ(ui::FlashScript(f.g(), 100, 0.2, 0.8), 0.8);
    }
  }
}

}  // namespace
