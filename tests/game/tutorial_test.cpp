// The introduction from a new save, played through touches: declining it, the long way to its end with the
// script's dice, gifts and relics, its guided drag and five-dice attack, the hand table, the back key, and
// its enemies.
#include "screens/tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "engine_run.h"
#include "screens/hud.h"
#include "support/recording_canvas.h"
#include "support/tutorial_walk.h"

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;
using testing_support::RecordingCanvas;
using testing_support::TutorialWalk;
using S = screens::TutorialStep;

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunSetup s;
    s.save = false;  // a new player
    run = std::make_unique<EngineRun>(s);
    ASSERT_TRUE(run->started) << run->error;
    walk = std::make_unique<TutorialWalk>(*run->harness);
    ASSERT_TRUE(walk->start());
  }
  core::Game& g() { return run->g(); }
  screens::PlayScreen& p() { return *g().play_screen; }
  screens::Tutorial& t() { return *walk->tutorial(); }
  bool saved_flag(const char* key) { return std::get<bool>(run->saved(key)); }
  double saved_number(const char* key) { return std::get<double>(run->saved(key)); }
  int gem_labels(const std::string& num) {
    int n = 0;
    for (core::Instance* i : g().reg.of_type(core::TypeId::GemShow))
      n += static_cast<combat::GemShow*>(i)->num == num ? 1 : 0;
    return n;
  }
  void expect_ended_like_declining(double gems_before) {
    EXPECT_EQ(walk->tutorial(), nullptr);
    EXPECT_TRUE(g().ps.tutorial_done);
    EXPECT_EQ(g().ps.gem, gems_before + 3000);
    EXPECT_EQ(g().ps.relic_gold_dice, 1);
    EXPECT_EQ(g().ps.relic_joker_dice, 1);
    EXPECT_TRUE(saved_flag("tutorial"));
    EXPECT_EQ(saved_number("gem"), gems_before + 3000);
    EXPECT_EQ(saved_number("relic_gold_dice"), 1);
    EXPECT_EQ(saved_number("relic_joker_dice"), 1);
    // The next frame starts ordinary play with the floor's notice.
    walk->frames(1);
    EXPECT_TRUE(p().table.start);
    EXPECT_TRUE(g().reg.exists(core::TypeId::StageNotice));
  }
  std::unique_ptr<EngineRun> run;
  std::unique_ptr<TutorialWalk> walk;
};

TEST_F(TutorialTest, DecliningGivesTheGiftsAndTheNextStartPlaysOrdinarily) {
  EXPECT_EQ(t().state, S::Question);
  EXPECT_EQ(t().str_text, t().texts.welcome);
  EXPECT_FALSE(g().ps.tutorial_done);
  walk->tap(screens::TutorialAnswerArea(g(), false));
  EXPECT_EQ(gem_labels("3000"), 1);
  ASSERT_NO_FATAL_FAILURE(expect_ended_like_declining(0));
  EXPECT_EQ(run->audio().count("snd_ui_click"), 1);

  // The next start of the game goes straight into the floor (once this one has ended: a save folder has
  // one game at a time).
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = run->folder;
  walk.reset();
  run->harness.reset();
  harness::Harness again(o);
  ASSERT_TRUE(again.start(nullptr));
  TutorialWalk w(again);
  w.tap(w.g().screen_w / 2, w.g().screen_h * 0.8);
  ASSERT_TRUE(w.until([&] { return w.g().play_screen != nullptr && w.g().play_screen->table.start; }, 300));
  EXPECT_EQ(w.tutorial(), nullptr);
  EXPECT_EQ(w.g().ps.gem, 3000);
}

// The script's dice by the step at which a roll finishes (0 joker, 10 golden joker, 11 to 15 golden faces).
std::set<int> script_values(S state, int pool, std::size_t placed) {
  if (state < S::GuidedDrag || state >= S::FiveDiceAttackFlying) return {3};
  if (state <= S::BackToTheFight) return {pool == 1 ? 1 : pool == 2 ? 4 : 5};
  if (placed == 0) return pool == 1 ? std::set<int>{10, 15} : std::set<int>{0, 5};
  if (placed < 5) return pool == 1 ? std::set<int>{3} : std::set<int>{0, 5};
  return {pool == 1 ? 6 : pool == 2 ? 3 : 2};
}

TEST_F(TutorialTest, TheLongWayEndsAsDecliningDoesWithTheScriptsDiceOnTheWay) {
  core::PlayerStats& ps = g().ps;
  const double stage_enemy = p().table.stage_enemy;
  // Every frame: each finished roll follows the script, and the enemies come one at a time, worth 2 gold,
  // with no floor count, boss or clear, and none new once the line on bosses shows.
  std::set<std::string> rows_seen;
  int last_pools[4] = {-1, -1, -1, -1};
  int enemies = 0;
  walk->on_frame = [&] {
    screens::Tutorial* tut = walk->tutorial();
    if (tut == nullptr) return;
    for (int n = 1; n <= 3; ++n) {
      if (p().table.dice[n] == dice::kPoolReady && last_pools[n] == dice::kPoolRolling) {
        const std::size_t placed = p().table.dice_slot_array.size() - (p().table.dice_holding ? 1 : 0);
        EXPECT_EQ(script_values(tut->state, n, placed).count(p().table.dice_draw[n]), 1u)
            << "pool " << n << " rolled " << p().table.dice_draw[n] << " at step "
            << static_cast<int>(tut->state);
        const char* row = tut->state < S::GuidedDrag              ? "first lines"
                          : tut->state <= S::BackToTheFight       ? "first hands"
                          : tut->state >= S::FiveDiceAttackFlying ? "after"
                          : placed == 0                           ? "empty slots"
                          : placed < 5                            ? "some slots"
                                                                  : "full slots";
        rows_seen.insert(row);
      }
      last_pools[n] = p().table.dice[n];
    }
    for (int n = 4; n <= dice::kPools; ++n) EXPECT_EQ(p().table.dice[n], dice::kPoolEmpty) << n;
    const int now = g().reg.count(core::TypeId::Enemy);
    EXPECT_LE(now, 1);
    if (tut->state >= S::Bosses) {
      EXPECT_LE(now, enemies) << "an enemy came at step " << static_cast<int>(tut->state);
    }
    enemies = now;
    for (core::Instance* i : g().reg.of_type(core::TypeId::Enemy)) {
      const auto* e = static_cast<combat::Enemy*>(i);
      EXPECT_FALSE(e->boss);
      EXPECT_EQ(e->reward, 2);
      EXPECT_GE(e->spd, 2.2);
      EXPECT_LT(e->spd, 2.5);
    }
    EXPECT_EQ(p().table.stage_enemy, stage_enemy);
    EXPECT_FALSE(g().reg.exists(core::TypeId::StageClear) || g().reg.exists(core::TypeId::StageBoss));
  };

  // The question, the first lines, the hand table; then the guided drag fills the slots with three threes.
  ASSERT_TRUE(walk->walk_to(S::GuidedDrag));
  EXPECT_TRUE(p().table.dice_touch);
  EXPECT_FALSE(t().show);
  EXPECT_EQ(t().touch_step, 1);
  EXPECT_TRUE(t().dice_open[1] && !t().dice_open[2] && !t().dice_open[3]);
  ASSERT_TRUE(walk->walk_to(S::FirstAttack));
  EXPECT_EQ(p().table.dice_slot_array, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(p().table.current_slot_result->kind, dice::kTrips);
  EXPECT_FALSE(t().dice_open[1] || t().dice_open[2] || t().dice_open[3]);
  ASSERT_TRUE(walk->walk_to(S::FirstAttackFlying));
  EXPECT_TRUE(p().table.attacking);
  EXPECT_EQ(ps.daily_dice, 1);
  ASSERT_TRUE(walk->walk_to(S::WellDone));
  EXPECT_TRUE(p().table.dice_slot_array.empty());

  // The relic page: 2000 gems, then the two relics' first levels at 1000 each.
  ASSERT_TRUE(walk->walk_to(S::GemGift));
  EXPECT_EQ(p().bar.tab, screens::Tab::Upgrade);
  EXPECT_EQ(p().upgrade.page, screens::UpgradePage::Relics);
  EXPECT_EQ(ps.gem, 2000);
  EXPECT_EQ(gem_labels("2000"), 1);
  EXPECT_TRUE(p().upgrade.relics_badge);
  ASSERT_TRUE(walk->walk_to(S::JokerDiceNext));
  EXPECT_EQ(p().relics.chosen, 1);
  EXPECT_EQ(ps.relic_gold_dice, 1);
  EXPECT_EQ(ps.gem, 1000);
  ASSERT_TRUE(walk->walk_to(S::BackToTheFight));
  EXPECT_EQ(p().relics.chosen, 2);
  EXPECT_EQ(ps.relic_joker_dice, 1);
  EXPECT_EQ(ps.gem, 0);
  EXPECT_FALSE(p().upgrade.relics_badge);
  EXPECT_EQ(run->audio().count("snd_confirm"), 2);
  // Nothing of it is in the file yet.
  EXPECT_FALSE(saved_flag("tutorial"));
  EXPECT_EQ(saved_number("relic_gold_dice"), 0);

  // Back on the dice: the free reroll empties every pool.
  ASSERT_TRUE(walk->walk_to(S::FreeReroll));
  EXPECT_EQ(p().bar.tab, screens::Tab::Home);
  const double coin = ps.coin, cost = p().table.reroll_cost;
  ASSERT_TRUE(walk->walk_to(S::FillAllFive));
  EXPECT_GE(ps.coin, coin);
  EXPECT_DOUBLE_EQ(p().table.reroll_cost, cost * 1.1);
  for (int n = 1; n <= dice::kPools; ++n) EXPECT_EQ(p().table.dice_draw[n], -1) << n;
  EXPECT_EQ(t().str_text, t().texts.fill_all_slots);

  // Five dice in the slots: the second attack, then the pools refill with threes again.
  ASSERT_TRUE(walk->walk_to(S::FiveDiceAttackFlying));
  EXPECT_EQ(ps.daily_dice, 2);
  ASSERT_TRUE(walk->walk_to(S::Bosses));
  EXPECT_TRUE(t().dice_open[1] && t().dice_open[2] && t().dice_open[3]);
  // Lifting a die while a line shows is no tap on the line.
  ASSERT_TRUE(walk->until([&] { return p().table.dice[1] == dice::kPoolReady; }, 300));
  walk->drag_pool(1);
  EXPECT_EQ(t().state, S::Bosses);
  ASSERT_TRUE(walk->until([&] { return p().table.dice[1] == dice::kPoolReady; }, 300));
  // The enemy still alive fights on and no other comes.
  ASSERT_TRUE(walk->until([&] { return !g().reg.exists(core::TypeId::Enemy); }, 3000));
  walk->frames(120);
  EXPECT_FALSE(g().reg.exists(core::TypeId::Enemy));
  EXPECT_GE(ps.daily_monster, 1);

  ASSERT_TRUE(walk->walk_to(S::PartingGift));
  EXPECT_EQ(ps.gem, 3000);
  EXPECT_EQ(gem_labels("3000"), 1);
  EXPECT_FALSE(saved_flag("tutorial"));
  walk->on_frame = nullptr;
  ASSERT_TRUE(walk->walk_to_end());
  ASSERT_NO_FATAL_FAILURE(expect_ended_like_declining(0));
  EXPECT_EQ(rows_seen, (std::set<std::string>{"first lines", "first hands", "empty slots", "some slots",
                                              "full slots", "after"}));
  // Scripted dice play no golden-die sound and flash no pool.
  EXPECT_EQ(run->audio().count("snd_gold_dice"), 0);
  // The end wrote the file in the scrambled form.
  std::ifstream file(run->folder + "/usersavesave.vault", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 64u);
  EXPECT_EQ(bytes[12], 2);
}

TEST_F(TutorialTest, AttackingWithFourDiceAtTheEndAsksForTheFifth) {
  ASSERT_TRUE(walk->walk_to(S::FiveDiceAttack));
  // The hand shows a ready die while the slots have room.
  ASSERT_TRUE(walk->until([&] { return p().table.dice[1] == dice::kPoolReady; }, 300));
  ASSERT_TRUE(screens::TutorialTarget(g(), t()).has_value());
  EXPECT_EQ(screens::TutorialTarget(g(), t())->cx, dice::PoolArea(g(), 1).cx);
  while (p().table.dice_slot_array.size() < 4) ASSERT_NO_FATAL_FAILURE(walk->act());
  ASSERT_TRUE(p().table.attack_enable);
  const double daily = g().ps.daily_dice;
  walk->tap(dice::AttackArea(g()));
  EXPECT_EQ(t().state, S::FillAllFive);
  EXPECT_TRUE(t().show);
  EXPECT_EQ(t().str_text, t().texts.fill_all_slots);
  EXPECT_FALSE(p().table.attacking);
  EXPECT_EQ(g().ps.daily_dice, daily);
  EXPECT_EQ(p().table.dice_slot_array.size(), 4u);
  walk->tap_line();
  EXPECT_EQ(t().state, S::FiveDiceAttack);
  ASSERT_TRUE(walk->walk_to(S::FiveDiceAttackFlying));
  EXPECT_TRUE(p().table.attacking);
  EXPECT_EQ(g().ps.daily_dice, daily + 1);
}

TEST_F(TutorialTest, AWrongDropInTheGuidedDragBringsThePointerBack) {
  ASSERT_TRUE(walk->walk_to(S::GuidedDrag));
  ASSERT_TRUE(walk->until([&] { return p().table.dice[1] == dice::kPoolReady; }, 300));
  // The pointed die dropped back over the pools returns; a closed pool cannot be picked at all.
  const ui::Area pool1 = dice::PoolArea(g(), 1), pool3 = dice::PoolArea(g(), 3);
  walk->down(pool1.cx, pool1.cy);
  EXPECT_TRUE(t().tap);
  EXPECT_FALSE(screens::TutorialTarget(g(), t()).has_value());
  walk->move(pool3.cx, pool3.cy);
  walk->up(pool3.cx, pool3.cy);
  EXPECT_FALSE(t().tap);
  EXPECT_EQ(t().touch_step, 1);
  EXPECT_FALSE(t().dice_open[2]);
  EXPECT_EQ(p().table.dice[1], dice::kPoolReady);
  EXPECT_EQ(p().table.dice_draw[1], 3);
  EXPECT_TRUE(p().table.dice_slot_array.empty());
  ASSERT_TRUE(screens::TutorialTarget(g(), t()).has_value());
  EXPECT_EQ(screens::TutorialTarget(g(), t())->cx, pool1.cx);
  const ui::Area pool2 = dice::PoolArea(g(), 2);
  walk->drag(pool2.cx, pool2.cy, walk->slot(0).cx, walk->slot(0).cy);
  EXPECT_TRUE(p().table.dice_slot_array.empty());
  // The right drop moves the pointer on to pool 2.
  walk->drag_pool(1);
  EXPECT_EQ(t().touch_step, 2);
  EXPECT_TRUE(!t().dice_open[1] && t().dice_open[2]);
  EXPECT_EQ(p().table.dice_slot_array, std::vector<int>{3});
}

TEST_F(TutorialTest, TapsBehindTheOpenHandTableDoNotMoveOn) {
  ASSERT_TRUE(walk->walk_to(S::ShowHandTable));
  EXPECT_EQ(t().str_text, t().texts.tap_hand_table);
  walk->tap_line();
  ASSERT_TRUE(g().reg.exists(core::TypeId::HandTablePopup));
  EXPECT_FALSE(t().show);
  for (int i = 0; i < 3; ++i) walk->tap_line();
  walk->tap(screens::TutorialAnswerArea(g(), true));
  walk->frames(30);
  EXPECT_EQ(t().state, S::ShowHandTable);
  EXPECT_TRUE(g().reg.exists(core::TypeId::HandTablePopup));
  walk->tap(g().screen_w / 2, g().screen_h / 2 + 470);  // its close button
  EXPECT_FALSE(g().reg.exists(core::TypeId::HandTablePopup));
  EXPECT_EQ(t().state, S::TryItYourself);
  EXPECT_TRUE(t().show);
  EXPECT_EQ(t().str_text, t().texts.try_dragging);
}

TEST_F(TutorialTest, TheBackKeyStartsItAgainAndGivesNothingTwice) {
  // Left with three dice in the slots before the first attack, the next run's guided drag still fits.
  ASSERT_TRUE(walk->walk_to(S::FirstAttack));
  run->back();
  ASSERT_NE(walk->tutorial(), nullptr);
  EXPECT_EQ(t().state, S::Question);
  EXPECT_TRUE(p().table.dice_slot_array.empty());
  ASSERT_TRUE(walk->walk_to(S::GemGift));
  EXPECT_EQ(g().ps.gem, 2000);
  // Gone on the relic page: the next run starts at the question on the home tab, the gems kept in memory.
  run->back();
  ASSERT_NE(walk->tutorial(), nullptr);
  EXPECT_EQ(t().state, S::Question);
  EXPECT_TRUE(t().show);
  EXPECT_EQ(t().str_text, t().texts.welcome);
  EXPECT_EQ(p().bar.tab, screens::Tab::Home);
  EXPECT_EQ(p().upgrade.page, screens::UpgradePage::Stats);
  EXPECT_EQ(g().ps.gem, 2000);
  EXPECT_FALSE(g().ps.tutorial_done);
  EXPECT_FALSE(saved_flag("tutorial"));
  // The gift for the relic page was given once for this save: the second run passes it by.
  ASSERT_TRUE(walk->walk_to(S::GemGift));
  EXPECT_EQ(g().ps.gem, 2000);
}

TEST_F(TutorialTest, ItsEnemiesPayTwoGoldAndCountForTheDailyQuests) {
  // The Shadow fights on while the question waits.
  ASSERT_TRUE(walk->until([&] { return g().reg.exists(core::TypeId::Enemy); }, 5));
  auto* e = g().reg.first<combat::Enemy>();
  EXPECT_EQ(e->reward, 2);
  EXPECT_EQ(g().reg.count(core::TypeId::Enemy), 1);
  ASSERT_TRUE(walk->until([&] { return g().ps.coin > 0; }, 3000));
  EXPECT_GE(g().ps.coin, 2 * 0.7);
  EXPECT_LT(g().ps.coin, 2);
  EXPECT_EQ(g().ps.daily_monster, 1);
  EXPECT_EQ(t().state, S::Question);
}

TEST_F(TutorialTest, TheBoxItsAnswersItsNextAndWhatItPointsAt) {
  auto drawn = [&] {
    RecordingCanvas c(g());
    t().draw_gui(g(), c);
    return c;
  };
  const double W = g().screen_w, H = g().screen_h;
  const int box = g().sprite("spr_tut_box"), hand = g().sprite("spr_tut_hand");
  // The hand's fingertip (its picture's origin) rests on the control it points at.
  auto fingertip_on = [&](const RecordingCanvas& c, const ui::Area& a) {
    const auto drawn_hands = c.sprites(hand);
    return drawn_hands.size() == 1 && std::abs(drawn_hands[0]->x - a.cx) <= a.w / 2 &&
           std::abs(drawn_hands[0]->y - a.cy) <= a.h / 2;
  };
  // The question: the answers under the box, no NEXT; the whole screen dimmed.
  RecordingCanvas c = drawn();
  ASSERT_EQ(c.sprites(box).size(), 1u);
  EXPECT_DOUBLE_EQ(c.sprites(box)[0]->y, screens::TutorialBoxY(g(), false));
  EXPECT_EQ(c.first_text(t().texts.str_next), -1);
  ASSERT_NE(c.text_of(t().texts.str_no), nullptr);
  EXPECT_DOUBLE_EQ(c.text_of(t().texts.str_no)->x, screens::TutorialAnswerArea(g(), false).cx);
  EXPECT_DOUBLE_EQ(c.text_of(t().texts.str_yes)->x, screens::TutorialAnswerArea(g(), true).cx);
  EXPECT_DOUBLE_EQ(c.drawn().front().y, 0);
  // Lowered for the Shadow's line: 300 lower, and the field above stays clear.
  ASSERT_TRUE(walk->walk_to(S::ShadowNeedsDice));
  c = drawn();
  EXPECT_DOUBLE_EQ(c.sprites(box)[0]->y, screens::TutorialBoxY(g(), false) + 300);
  EXPECT_DOUBLE_EQ(c.drawn().front().y, H / 3);
  EXPECT_NE(c.first_text(t().texts.str_next), -1);
  EXPECT_NE(c.first_text(t().str_text), -1);
  // The hand table's line: no NEXT, the hand at the table's button.
  ASSERT_TRUE(walk->walk_to(S::ShowHandTable));
  c = drawn();
  EXPECT_EQ(c.first_text(t().texts.str_next), -1);
  ASSERT_EQ(c.sprites(hand).size(), 1u);
  EXPECT_TRUE(fingertip_on(c, dice::HandTableArea(g())));
  // The guided drag: the caption on stronger hands over the dimmed field, the marker on pool 1.
  ASSERT_TRUE(walk->walk_to(S::GuidedDrag));
  c = drawn();
  EXPECT_NE(c.first_text(t().texts.stronger_hands), -1);
  ASSERT_EQ(c.sprites(g().sprite("spr_tut_marker")).size(), 1u);
  EXPECT_DOUBLE_EQ(c.sprites(g().sprite("spr_tut_marker"))[0]->x, dice::PoolArea(g(), 1).cx);
  // The free reroll shows as affordable however little gold there is.
  ASSERT_TRUE(walk->walk_to(S::FreeReroll));
  p().table.reroll_possible = false;
  RecordingCanvas play(g());
  screens::DrawPlayScreen(g(), p(), play);
  ASSERT_EQ(play.sprites(g().sprite("spr_ui_btn_reroll")).size(), 1u);
  EXPECT_EQ(play.sprites(g().sprite("spr_ui_btn_reroll"))[0]->alpha, 1);
  EXPECT_TRUE(fingertip_on(drawn(), dice::RerollArea(g(), true)));
  // The quests and attendance line: their two buttons over the dimming.
  ASSERT_TRUE(walk->walk_to(S::QuestsAndAttendance));
  c = drawn();
  const long quest = c.first(g().sprite("spr_ui_top_quest")),
             attend = c.first(g().sprite("spr_ui_top_attend"));
  ASSERT_GE(quest, 0);
  ASSERT_GE(attend, 0);
  EXPECT_GT(quest, 0);  // after the dimming
  EXPECT_EQ(c.drawn().front().kind, testing_support::Call::Rect);
  EXPECT_DOUBLE_EQ(c.sprites(g().sprite("spr_ui_top_attend"))[0]->x, W - 140);
}

}  // namespace

namespace {

using engine_test::EngineRun;
using engine_test::RunSetup;
using testing_support::TutorialWalk;
using S = screens::TutorialStep;

TEST_F(TutorialTest, EveryWayBackToTheStartEndsAsDecliningDoes) {
  // Left again and again after both relics were raised, then walked to its end: each gift and raise once.
  for (int loop = 0; loop < 3; ++loop) {
    ASSERT_TRUE(walk->walk_to(S::BackToTheFight));
    run->back();
    ASSERT_NE(walk->tutorial(), nullptr);
    ASSERT_EQ(t().state, S::Question);
  }
  EXPECT_EQ(g().ps.gem, 0);
  ASSERT_TRUE(walk->walk_to_end());
  ASSERT_NO_FATAL_FAILURE(expect_ended_like_declining(0));
}

TEST_F(TutorialTest, DecliningAfterAnUnfinishedRunCountsWhatThatRunGave) {
  // The gift for the relic page taken and the golden dice bought, then back to the question: NO.
  ASSERT_TRUE(walk->walk_to(S::JokerDiceNext));
  EXPECT_EQ(g().ps.gem, 1000);
  run->back();
  ASSERT_NE(walk->tutorial(), nullptr);
  const int labels = gem_labels("2000");
  walk->tap(screens::TutorialAnswerArea(g(), false));
  EXPECT_EQ(gem_labels("2000"), labels + 1);
  ASSERT_NO_FATAL_FAILURE(expect_ended_like_declining(0));
}

TEST(TutorialPrices, ARaiseTakesThePriceShownAndNeverPassesTheMaximum) {
  // Saves that reach the introduction with a golden-dice level already set.
  const struct {
    double level;
    double charged;  // what the relic page shows for the next level, or nothing at the maximum
    double after;
  } cases[] = {{0, 1000, 1}, {1, 1650, 2}, {15, 0, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    RunSetup s;
    s.save = true;
    s.keys = {{"tutorial", false}, {"relic_gold_dice", c.level}};
    EngineRun run(s);
    ASSERT_TRUE(run.started) << run.error;
    TutorialWalk walk(*run.harness);
    ASSERT_TRUE(walk.start());
    ASSERT_TRUE(walk.walk_to(S::RaiseGoldenDice));
    const double gems = run.g().ps.gem;
    ASSERT_TRUE(walk.walk_to(S::JokerDiceNext));
    EXPECT_EQ(run.g().ps.gem, gems - c.charged);
    EXPECT_EQ(run.g().ps.relic_gold_dice, c.after);
    ASSERT_TRUE(walk.walk_to_end());
    EXPECT_LE(std::get<double>(run.saved("relic_gold_dice")), 15);
  }
}

}  // namespace
