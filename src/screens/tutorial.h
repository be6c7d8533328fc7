// The new player's introduction: the guide's lines, the first question, and the steps that lead through the
// dice, the first attack, the first two relics and a five-dice attack.
#pragma once

#include <optional>
#include <string>

#include "core/game.h"
#include "dice/tutorial_dice.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class PlayScreen;

using dice::kTutorialSteps;
using dice::TutorialStep;

class Tutorial : public dice::TutorialBase {
 public:
  explicit Tutorial(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  void attack_launched(core::Game& g) override;
  void attack_short(core::Game& g) override;
  void hand_table_closed(core::Game& g) override;

  std::string str_text;  // the line in the box
  bool show = true;      // the box is shown
  bool down = false;     // the box sits lower and the dimming spares the top third
  ui::Button yes_button, no_button;
  ui::Button control;  // the one control a hidden step waits on
  ui::TutorialTexts texts;

 private:
  void run_step(core::Game& g, PlayScreen& p);
  // Moves to step `next` with `line` in the box, shown or kept hidden for the control that comes next.
  void go(TutorialStep next, const std::string& line, bool shown);
  // A tap anywhere on a dialogue step (press, then release): true on the release.
  bool tapped(core::Game& g, const PlayScreen& p);
  // The control of a hidden step: pressed, held and released on its area.
  bool control_fired(core::Game& g, const ui::Area& area);
  void start_guided_drag(PlayScreen& p);
  void give_gems(core::Game& g, PlayScreen& p, double gems, bool& given);
  void raise_relic(core::Game& g, PlayScreen& p, int relic);
  void finish(core::Game& g);
};

// Starts the introduction for a save whose tutorial flag is false (the play screen calls it).
void CreateTutorial(core::Game& g);
// The gifts of declining the introduction: both dice relics at level 1, 3000 gems, the flag saved; the
// introduction ends.
void SkipTutGive(core::Game& g);

// Where things are, in the screen layer: the speech box's centre (300 lower while `down`), the two answers
// of the first question under it, and what the pointing hand shows in the tutorial's current step.
double TutorialBoxY(const core::Game& g, bool down);
ui::Area TutorialAnswerArea(const core::Game& g, bool yes);
std::optional<ui::Area> TutorialTarget(const core::Game& g, const Tutorial& t);

}  // namespace screens
