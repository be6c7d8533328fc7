// Opening the pop-ups; the quest, attendance and review pop-ups come with their screens.
#include "game/popups.h"

#include "dice/hand_table.h"
#include "game/options.h"

namespace game {

using namespace ui;

void OpenQuestPopup(core::Game&) {}
void OpenAttendPopup(core::Game&) {}
void OpenOptionPopup(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupOption)) g.reg.create<PopupOption>(g);
}
void OpenHandTable(core::Game& g) {
  dice::OpenHandTable(g);
}
void OpenReviewPrompt(core::Game&) {}

}  // namespace game
