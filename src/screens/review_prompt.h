// The review prompt after the first boss: the fight frozen, a question, and the device's review dialog on
// yes.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class RequestReview : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::RequestReview;
  explicit RequestReview(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  // Whatever closes the prompt gives the game its speed back and lets the frozen shots fly on.
  void on_destroy(core::Game& g) override;

  int state = 0;  // 0 the question, 1 the thanks
  double orgin_gamespd = 1.5;
  ui::ReviewTexts texts;
  ui::Button yes_button, no_button, done_button, x_button;
};

}  // namespace screens
