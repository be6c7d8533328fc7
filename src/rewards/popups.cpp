// The pop-ups come with their screens; until then their buttons only sound and vibrate.
#include "rewards/popups.h"

namespace rewards {

void OpenQuestPopup(core::Game&) {}
void OpenAttendPopup(core::Game&) {}
void OpenOptionPopup(core::Game&) {}
void OpenHandTable(core::Game&) {}
void OpenReviewPrompt(core::Game&) {}

}  // namespace rewards
