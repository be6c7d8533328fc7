// The options pop-up (language, music, sound effects, haptics, reduce motion, battery saver, the notation of
// numbers, credits) and the credits over it.
#pragma once

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class PopupOption : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupOption;
  explicit PopupOption(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  ui::OptionTexts texts;
  ui::SaveDataTexts save_texts;  // the SAVE DATA label
  double size = 1.2;
  ui::Button outside, left, right, bgm, sfx, haptic, credit, motion, save_data, battery, notation;
  ui::Button erase;  // only with the developer flag
};

class Credit : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::Credit;
  explicit Credit(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  ui::EffectTexts texts;
  bool armed = false;
};

// Moves the notation of numbers on to the next one (the language's units, scientific, engineering, and
// round again) and saves it.
void StepNotation(core::Game& g);
// Moves the language one step (+1 right arrow, -1 left), saves it and refreshes the texts on screen.
void StepLanguage(core::Game& g, int direction);

}  // namespace screens
