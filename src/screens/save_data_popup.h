// The save data pop-up, opened from the options: the save copied to the clipboard as text, a save pasted
// from the clipboard after a YES/NO question, and the rolling backups listed by time and floor to go back
// to.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"
#include "core/instance.h"
#include "core/save_store.h"
#include "core/save_transfer.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class PopupSaveData : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupSaveData;
  explicit PopupSaveData(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  void refresh_texts(core::Game& g);

  enum class Page { List, ConfirmPaste, ConfirmRestore };
  const char* page_name() const;
  // The key of the warning under the backups: saving is off, or the device may erase the save on its own
  // ("" for none).
  const char* warning(const core::Game& g) const;

  Page page = Page::List;
  // The key of the text that tells how the last action went ("" for none), e.g. "str_copied".
  std::string message;
  std::vector<core::SaveBackup> backups;
  // What YES would install, and what it holds.
  std::string pending;
  core::SaveSummary pending_summary;
  double size = 1.2;
  ui::SaveDataTexts texts;
  ui::Button close, copy, paste, yes, no, restore[core::SaveStore::kBackups];

 private:
  void list_step(core::Game& g, double w2, double h2);
  void confirm_step(core::Game& g, double w2, double h2);
  void draw_list(core::Game& g, platform::Canvas& c, double w2, double h2);
  void draw_confirm(core::Game& g, platform::Canvas& c, double w2, double h2);
  const std::string& text_of(const std::string& key) const;
};

void OpenSaveDataPopup(core::Game& g);
// The backup's moment as the player's clock shows it, written the language's way ("Dec 23, 2026 10:15",
// "2026년 12월 23일 10:15"), or the text for a moment never known.
std::string backup_time_text(const core::Game& g, const ui::SaveDataTexts& texts, double datetime);

}  // namespace screens
