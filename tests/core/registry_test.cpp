// The registry: queries by type and category, handles that notice a destroy, frame passes and depth order.
#include "core/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "platform/canvas.h"

namespace {

std::vector<std::string>* g_log = nullptr;

// A test object that records its passes; it borrows the type of an enemy so categories can be tested.
class Probe : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Enemy;
  Probe(std::string name, int depth, std::uint8_t cats = core::kCategoryNone,
        core::TypeId type = core::TypeId::Enemy)
      : core::Instance(type, cats), name_(std::move(name)) {
    set_depth(depth);
  }
  void step(core::Game& g) override {
    g_log->push_back("step " + name_);
    if (spawn_on_step) {
      spawn_on_step = false;
      g.reg.create<Probe>(name_ + "+", 0);
    }
    if (kill != nullptr) {
      g.reg.destroy(g, kill);
      kill = nullptr;
    }
    for (core::Instance* i : wake) g.reg.set_active(i, true);
    for (core::Instance* i : put_to_sleep) g.reg.set_active(i, false);
    wake.clear();
    put_to_sleep.clear();
  }
  void draw(core::Game&, platform::Canvas&) override { g_log->push_back("draw " + name_); }
  void on_destroy(core::Game& g) override {
    g_log->push_back("end " + name_);
    // The dying object is already gone for every query.
    seen_alive_at_end = g.reg.get(g.reg.handle(this)) != nullptr;
  }
  void move_to(int depth) { set_depth(depth); }
  bool spawn_on_step = false;
  core::Instance* kill = nullptr;
  std::vector<core::Instance*> wake, put_to_sleep;  // on its next step
  bool seen_alive_at_end = false;

 private:
  std::string name_;
};

// Destroys itself while being made.
class Doomed : public core::Instance {
 public:
  explicit Doomed(core::Game& g) : core::Instance(core::TypeId::Attacker) { g.reg.destroy(g, this); }
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  core::Game g;
  platform::NullCanvas canvas;
};

TEST_F(RegistryTest, QueriesFollowCreationAndDestruction) {
  auto* a = g.reg.create<Probe>("a", 0, core::kEnemyParent);
  auto* b = g.reg.create<Probe>("b", 0, core::kEnemyParent);
  auto* pop = g.reg.create<Probe>("pop", 0, core::kPopupParent, core::TypeId::RewardsPopup);
  EXPECT_EQ(g.reg.count(core::TypeId::Enemy), 2);
  EXPECT_EQ(g.reg.first<Probe>(), a);
  EXPECT_EQ(g.reg.of_category(core::kEnemyParent).size(), 2u);
  EXPECT_TRUE(g.reg.any(core::kPopupParent));
  const core::Handle ha = g.reg.handle(a);
  EXPECT_EQ(g.reg.get(ha), a);

  g.reg.destroy(g, a);
  EXPECT_EQ(log.back(), "end a");
  EXPECT_FALSE(a->seen_alive_at_end);
  EXPECT_EQ(g.reg.get(ha), nullptr);
  EXPECT_EQ(g.reg.first<Probe>(), b);
  g.reg.destroy(g, a);  // twice is harmless and runs no second end of life
  EXPECT_EQ(std::count(log.begin(), log.end(), "end a"), 1);
  g.reg.reclaim();
  // The freed slot is reused, but the old handle still finds nothing.
  auto* c = g.reg.create<Probe>("c", 0);
  EXPECT_EQ(g.reg.get(ha), nullptr);
  EXPECT_EQ(g.reg.get(g.reg.handle(c)), c);

  g.reg.set_active(b, false);
  EXPECT_EQ(g.reg.count_active(core::TypeId::Enemy), 1);
  g.reg.destroy(g, pop);
  EXPECT_FALSE(g.reg.any(core::kPopupParent));
}

TEST_F(RegistryTest, ObjectsMadeDuringAStepWaitForTheNextFrame) {
  auto* a = g.reg.create<Probe>("a", 0);
  auto* b = g.reg.create<Probe>("b", 0);
  a->spawn_on_step = true;
  a->kill = b;  // b dies before its turn in the same pass
  g.reg.step_all(g);
  EXPECT_EQ(log, (std::vector<std::string>{"step a", "end b"}));
  EXPECT_EQ(g.reg.count(core::TypeId::Enemy), 2);  // a and the new one
  log.clear();
  g.reg.reclaim();
  g.reg.step_all(g);
  EXPECT_EQ(log, (std::vector<std::string>{"step a", "step a+"}));
}

TEST_F(RegistryTest, AnObjectWokenOrPutToSleepDuringAPassTakesOrLosesATurnStillAhead) {
  // Enough objects to span several words of the pass's bookkeeping, nearly all at rest like a pool.
  std::vector<Probe*> p;
  for (int i = 0; i < 150; ++i) {
    p.push_back(g.reg.create<Probe>("p" + std::to_string(i), 0));
    g.reg.set_active(p.back(), false);
  }
  for (int i : {10, 100, 120, 130}) g.reg.set_active(p[i], true);
  p[10]->wake = {p[5], p[11], p[63], p[64], p[70], p[90]};  // p5 is behind: it waits for the next pass
  p[10]->kill = p[3];
  p[100]->put_to_sleep = {p[120], p[70]};  // p70 has had its turn already
  p[100]->kill = p[130];
  g.reg.step_all(g);
  EXPECT_EQ(log, (std::vector<std::string>{"step p10", "end p3", "step p11", "step p63", "step p64",
                                           "step p70", "step p90", "step p100", "end p130"}));
  EXPECT_EQ(g.reg.count_active(core::TypeId::Enemy), 7);  // p5, p10, p11, p63, p64, p90, p100

  // Reclaiming the dead moves the rest up, some across a word; each keeps its own turn.
  g.reg.reclaim();
  g.reg.set_active(p[64], false);
  g.reg.set_active(p[149], true);
  log.clear();
  g.reg.step_all(g);
  EXPECT_EQ(log, (std::vector<std::string>{"step p5", "step p10", "step p11", "step p63", "step p90",
                                           "step p100", "step p149"}));
  EXPECT_EQ(g.reg.count_active(core::TypeId::Enemy), 7);
}

TEST_F(RegistryTest, DrawsByDepthKeepingCreationOrderForEqualDepths) {
  g.reg.create<Probe>("front", -10);
  g.reg.create<Probe>("back", 10);
  g.reg.create<Probe>("mid1", 0);
  g.reg.create<Probe>("mid2", 0);
  g.reg.draw_all(g, canvas);
  EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw mid1", "draw mid2", "draw front"}));
}

TEST_F(RegistryTest, TheDrawingOrderFollowsObjectsThatComeGoAndChangeDepth) {
  auto* a = g.reg.create<Probe>("a", 5);
  auto* b = g.reg.create<Probe>("b", 0);
  auto* c = g.reg.create<Probe>("c", 0);
  g.reg.draw_all(g, canvas);
  log.clear();
  // A newcomer joins the end of its depth; the dead leave; a new depth moves an object among its equals by
  // creation.
  g.reg.create<Probe>("d", 0);
  g.reg.destroy(g, b);
  a->move_to(0);
  c->move_to(-5);
  g.reg.create<Probe>("e", 5);
  g.reg.draw_all(g, canvas);
  EXPECT_EQ(log, (std::vector<std::string>{"end b", "draw e", "draw a", "draw d", "draw c"}));
  log.clear();
  g.reg.reclaim();
  c->move_to(10);
  g.reg.draw_all(g, canvas);
  EXPECT_EQ(log, (std::vector<std::string>{"draw c", "draw e", "draw a", "draw d"}));
}

TEST_F(RegistryTest, AnObjectDestroyedInItsConstructorNeverJoins) {
  auto* keep = g.reg.create<Probe>("keep", 0);
  const core::Handle h = g.reg.handle(keep);
  g.reg.create<Doomed>(g);
  EXPECT_FALSE(g.reg.exists(core::TypeId::Attacker));
  EXPECT_EQ(g.reg.get(h), keep);  // no other object's slot is disturbed
  g.reg.reclaim();
  EXPECT_EQ(g.reg.live_count(), 1);
}

TEST_F(RegistryTest, ARoomChangeKeepsOnlyPersistentObjects) {
  auto* stay = g.reg.create<Probe>("stay", 0);
  stay->persistent = true;
  g.reg.create<Probe>("go", 0);
  g.reg.clear_room();
  EXPECT_EQ(g.reg.live_count(), 1);
  EXPECT_EQ(g.reg.first<Probe>(), stay);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "end go") == log.end());  // no end of life on a room change
}

}  // namespace
