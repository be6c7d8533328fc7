// The notice a player gets when the save could not be loaded as it was: what happened to it, and where the
// file that failed is kept.
#pragma once

#include <string>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class SaveNotice : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::SaveNotice;
  explicit SaveNotice(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  ui::SaveDataTexts texts;
  ui::Button ok;
};

// Shows the notice when the last load of the record's save has something to tell.
void ShowSaveNotice(core::Game& g);

}  // namespace screens
