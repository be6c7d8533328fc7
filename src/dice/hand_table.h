// The hand table: the seven hands with a picture, a name and a line each, on two pages swiped sideways.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace dice {

class HandTablePopup : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::HandTablePopup;
  explicit HandTablePopup(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  int state = 0;
  ui::PageSwipe swipe;
  ui::Button x_button;
  ui::HandTableTexts texts;
};

void OpenHandTable(core::Game& g);

}  // namespace dice
