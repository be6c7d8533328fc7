// The save as text on the command line: --export-save writes it, --import-save installs it.
#pragma once

#include <string>

namespace app {

// Exit codes of the game beyond 0 (done) and 2 (a bad command line).
inline constexpr int kExitFailed = 1;
inline constexpr int kExitFolderInUse = 3;

// Whether the command line may write a file at path: nothing there yet or a regular file, and none of the
// game's own files in own_folder (empty: none to protect). False with `why` saying what is there.
bool output_allowed(const std::string& path, const std::string& own_folder, std::string& why);

// Writes the save of save_dir as one line of text to `file` ("-" for standard output).
int export_save(const std::string& save_dir, const std::string& file);
// Checks the save text of `file` ("-" for standard input) and installs it in save_dir, keeping the current
// save as the newest backup.
int import_save(const std::string& save_dir, const std::string& file);

}  // namespace app
