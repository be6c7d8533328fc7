// Opening the pop-ups of the play screen's top row and home tab.
#pragma once

#include "core/game.h"

namespace screens {

void OpenQuestPopup(core::Game& g);
void OpenAttendPopup(core::Game& g);
void OpenOptionPopup(core::Game& g);
void OpenHandTable(core::Game& g);
void OpenReviewPrompt(core::Game& g);

}  // namespace screens
