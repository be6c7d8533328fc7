// The hand table: the seven hands with a picture, a name and a line each, on two pages swiped sideways.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace dice {

class PopupJokbo : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupJokbo;
  explicit PopupJokbo(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  int state = 0;
  double scroll_x = 0, target_snap_x = 0, start_drag_x = 0, touch_x = 0;
  bool side_drag = false;
  ui::Button x_button;
  ui::JokboTexts texts;
};

void OpenHandTable(core::Game& g);
// Where a swipe that started at `start` and reached `now` settles: a page boundary, 0 or 500.
double hand_table_snap(double start, double now);

}  // namespace dice
