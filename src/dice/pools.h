// The eight dice pools: rolling, cool-downs, the random draw with golden and joker chances, and their
// drawing.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"

namespace dice {

struct DiceTable;

void resolve_dice_sprites(core::Game& g, DiceTable& p);
// The image of a die value: jokers, faces, golden faces; any other value shows face one.
int GetDiceSprite(const DiceTable& p, int value);
void DiceStepLogic(core::Game& g, DiceTable& p);
// One frame of pool n's empty, rolling and ready cycle; a finished roll takes the value `draw` gives.
using PoolDraw = int (*)(core::Game& g, DiceTable& p, int pool);
void AdvancePool(core::Game& g, DiceTable& p, int n, PoolDraw draw);
int DiceRandomDraw(core::Game& g, DiceTable& p, int pool);
// Empties every pool with no cool-down (a reroll, a death): they roll again at once.
void EmptyAllPools(DiceTable& p);
void DrawPools(core::Game& g, const DiceTable& p, platform::Canvas& canvas);
void DrawDiceRoll(core::Game& g, const DiceTable& p, platform::Canvas& canvas);
// Top-left corner of pool n's box in the screen layer.
double pool_box_x(const core::Game& g, int n);
double pool_box_y(const core::Game& g, int n);
inline constexpr double kPoolBoxW = 139;
inline constexpr double kPoolBoxH = 156;

// The golden flash over a pool after a golden die was drawn.
class SlotGoldFlash : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::SlotGoldFlash;
  explicit SlotGoldFlash(int pool) : core::Instance(kType), dice(pool) {}
  // Drawn by the pools (DrawPools), so it sits in the play screen's order rather than above it.
  void step(core::Game& g) override;
  int dice;
  double alpha = 1.2;
};

}  // namespace dice
