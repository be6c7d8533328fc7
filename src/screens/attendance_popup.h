// The attendance pop-up: the seven-day board, today's cell, and the claim of today's gems.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

// The claim button's and the close mark's centres, below the screen's middle: the claim inside the board's
// box, the close mark under it.
inline constexpr double kAttendClaimY = 335, kAttendCloseY = 462;

class PopupAttend : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupAttend;
  explicit PopupAttend(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  // The claim button's work: today's gems with their gain shown; 0 when already claimed.
  double claim_today(core::Game& g);

  ui::AttendTexts texts;
  ui::Button close, claim;
  double claim_size = 1;
  double light_angle = 0;
};

// The gold and gem totals along the top of a pop-up, where the play screen shows them.
void DrawPopupTotals(core::Game& g, platform::Canvas& c);

}  // namespace screens
