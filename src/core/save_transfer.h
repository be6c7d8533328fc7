// Carrying a save between devices as one line of text, reading what a save file holds without loading it
// into the game, and the rolling backups as the player sees them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace core {

// The tag that opens every line of save text; the number changes only if the line's own shape does.
inline constexpr std::string_view kSaveTextTag = "shadowroll-save-1";

// TAG:BASE64:CRC, the whole file's bytes in base64 and their CRC-32 in eight hex digits, on one line.
std::string save_to_text(std::string_view file_bytes);
// The file bytes of a line of save text (spaces and line breaks around it are ignored); nothing, with `why`
// set, when the tag, the base64, the size or the checksum is wrong.
std::optional<std::string> save_from_text(std::string_view text, std::string& why);

// What a save file holds, read through a scratch store so nothing of the game changes.
struct SaveSummary {
  bool loads = false;  // the file loads whole, as the game would take it
  double world = 1, stage = 1, gem = 0, coin = 0;
  double last_login = 0;  // the last moment the game that wrote it was known to run; 0 = never
  std::string problem;    // why it does not load
};
SaveSummary summarize_save(std::string_view file_bytes);

// One rolling backup as the save data pop-up lists it.
struct SaveBackup {
  int slot = 0;      // 1 the newest
  std::string name;  // its file name in the save area
  std::string bytes;
  SaveSummary summary;
};
// The backups that exist, newest first.
std::vector<SaveBackup> list_backups(platform::Files& files);

// Installs checked save bytes as the game's save file, keeping the current one as the newest backup.
bool install_save(platform::Files& files, platform::DebugLog& log, std::string_view file_bytes,
                  std::string& why);

}  // namespace core
