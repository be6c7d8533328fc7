// The browser's side of the platform: its clock, the device's facts, vibration, the save folder kept in the
// browser's storage, and the page's back button, visibility and wake lock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/posix/folder_files.h"

namespace platform::web {

// The browser's local time. Date-times stay 64-bit reals of seconds, whatever the width of the C library's
// time_t.
class WebClock : public Clock {
 public:
  double now() const override;
  CalendarParts local(double datetime) const override;
  double from_local(int year, int month, int day, int hour, int minute, double second) const override;
  double millis() const override;
};

class WebHaptics : public Haptics {
 public:
  bool available() override;
  void play_effect(int effect) override;
};

// The page's facts; the display is the game's canvas in device pixels (the page less the home bar's and the
// side notches' insets), measured when the game starts and again when the page changes its shape.
class WebDevice : public Device {
 public:
  WebDevice();
  int display_width() override { return w_; }
  int display_height() override { return h_; }
  // The status bar's or camera notch's inset at the top of the canvas, in device pixels.
  int top_inset() override { return top_inset_; }
  // The first of the browser's preferred languages, as its two-letter code.
  std::string language() override;
  // Browsers have no review dialog: the page offers the game's address to the phone's share sheet instead,
  // so a player who likes it can pass it on.
  void request_review() override;
  // True unless the browser granted the site lasting storage (asked for when the save folder is mounted).
  bool save_may_be_erased() override;
  // Measures the canvas and its insets again; true when the game should take the new shape: the inset
  // changed, or the portrait proportion moved by more than a few percent (a browser's bars sliding in and
  // out do not make the game rasterise its art again).
  bool measure();
  // Keeps the screen awake while the game is in front (browsers release the lock when the page hides).
  void set_power_saving(bool on) override;
  void end_game() override { ended = true; }
  void restart_game() override { restarted = true; }
  // Copies through the page (it must follow a touch, as a control's release does).
  bool set_clipboard(const std::string& text) override;
  // A page cannot read the clipboard at once: it asks the player to paste the text into a prompt of the
  // browser's. Nothing when the player cancels.
  std::optional<std::string> clipboard() override;
  bool ended = false, restarted = false;

 private:
  int w_ = 1080, h_ = 2340, top_inset_ = 0;
  bool awake_ = false;
};

// The save folder as a folder of the browser's storage: every completed write, removal or renaming is copied
// to the storage at once, one copy at a time (a write made while one is under way is copied right after it).
class WebFiles : public posix::FolderFiles {
 public:
  explicit WebFiles(std::string folder) : FolderFiles(std::move(folder)) {}
  bool write_atomic(std::string_view name, std::string_view bytes, std::string* why) override;
  bool remove(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to, std::string* why) override;

 private:
  double last_write_ms_ = 0;
};

// Diagnostic lines go to the page's console as warnings: they report bad input, not a broken page.
class ConsoleLog : public DebugLog {
 public:
  void line(std::string_view text) override;
};

// Mounts `folder` from the browser's storage and loads its files; `ready` runs once they are there (false
// when the storage could not be read: the game then runs with nothing kept).
void MountSaveFolder(const std::string& folder, std::function<void(bool)> ready);
// Whether every completed write has reached the browser's storage.
bool SaveStored();
// Watches the page: `visibility` runs with true when the page is hidden (another tab, a locked phone, the
// page closing) and with false when it is shown again. Also arms the history entry that the back button
// takes.
void WatchPage(std::function<void(bool)> visibility);
// Presses of the browser's back button since the last call.
int TakeBackPresses();
// After a back press the game handled, the history entry is armed again for the next press (at the next
// touch: browsers skip an entry that a page adds without one).
void RearmBack();
// The game has ended: once the save is stored, the page goes back in history, as leaving an app does.
void LeavePage();
// Pauses or resumes the sound output.
void PauseAudio(bool paused);
// The game's language ("en", "ko", "ja") for the page's own words: its hints and the paste prompt.
void SetPageLanguage(const std::string& lan);

// The packs of fonts the page has put in the file system so far (it streams the fonts only some languages
// draw with after the title).
int FontPacksArrived();
// Whether the fonts `lan` draws with are all in; when not, the page fetches them and shows its loading
// screen until they are asked for again and found in.
bool FontsArrivedFor(const std::string& lan);

// What happens to the page's display.
enum class DisplayEvent { ContextLost, ContextRestored, Resized };
// Watches the canvas's drawing context and the page's size; `event` runs at once for a lost context, and for
// a resize once the page has kept its new size for a moment.
void WatchDisplay(std::function<void(DisplayEvent)> event);

}  // namespace platform::web
