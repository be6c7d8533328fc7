// The save as text on the command line: --export-save writes it, --import-save installs it.
#pragma once

#include <string>

namespace app {

// Exit codes of the game beyond 0 (done) and 2 (a bad command line).
inline constexpr int kExitFailed = 1;
inline constexpr int kExitFolderInUse = 3;

// Writes the save of save_dir as one line of text to `file` ("-" for standard output).
int export_save(const std::string& save_dir, const std::string& file);
// Checks the save text of `file` ("-" for standard input) and installs it in save_dir, keeping the current
// save as the newest backup.
int import_save(const std::string& save_dir, const std::string& file);

}  // namespace app
