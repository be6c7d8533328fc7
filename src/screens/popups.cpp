// Opening the pop-ups of the play screen.
#include "screens/popups.h"

#include "dice/hand_table.h"
#include "screens/attendance_popup.h"
#include "screens/options_popup.h"
#include "screens/review_prompt.h"
#include "screens/rewards_popup.h"

namespace screens {

using namespace ui;

void OpenQuestPopup(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupQuest)) g.reg.create<PopupQuest>(g);
}
void OpenAttendPopup(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupAttend)) g.reg.create<PopupAttend>(g);
}
void OpenOptionPopup(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupOption)) g.reg.create<PopupOption>(g);
}
void OpenHandTable(core::Game& g) {
  dice::OpenHandTable(g);
}
void OpenReviewPrompt(core::Game& g) {
  if (!g.reg.exists(core::TypeId::RequestReview)) g.reg.create<RequestReview>(g);
}

}  // namespace screens
