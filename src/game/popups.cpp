// Opening the pop-ups; those still to come with their screens leave their buttons to sound and vibrate only.
#include "game/popups.h"

#include "dice/hand_table.h"

namespace game {

using namespace ui;

void OpenQuestPopup(core::Game&) {}
void OpenAttendPopup(core::Game&) {}
void OpenOptionPopup(core::Game&) {}
void OpenHandTable(core::Game& g) {
  dice::OpenHandTable(g);
}
void OpenReviewPrompt(core::Game&) {}

}  // namespace game
