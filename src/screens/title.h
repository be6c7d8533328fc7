// The title screen: the start area with its fade to the play room, the options button, and the title art.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class Title : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Title;
  explicit Title(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  void draw_top(core::Game& g, platform::Canvas& canvas) override;
  void refresh_texts(core::Game& g);

  std::string str_version = "V.2.1.1";
  std::string str_footer;
  ui::TitleTexts texts;
  double ios_y = 20;
  ui::Button start_button, option_button;
  double cover_a = 0;
  bool destroy = false;
};

}  // namespace screens
