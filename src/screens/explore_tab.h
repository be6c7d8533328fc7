// The explore tab: its state, input and drawing.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace screens {

class PlayScreen;

// The explore tab's state: the gold rush's enter button. `state` is the tab's page, of which there is one
// (the state dump writes it).
struct ExploreTab {
  int state = 0;
  ui::Button gold_rush_button;
};

void StepExplore(core::Game& g, PlayScreen& p);
void DrawExplore(core::Game& g, PlayScreen& p, platform::Canvas& c);

}  // namespace screens
