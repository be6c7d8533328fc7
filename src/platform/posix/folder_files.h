// The save area of the desktop, the browser and headless runs: files in one folder of the real file system,
// written atomically and privately under the folder's one-writer lock.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/posix/posix_files.h"

namespace platform::posix {

// Files in one folder of the real file system, written atomically and privately. The game that owns the
// folder holds its lock for the whole run; a folder that vanishes while the game runs is made again.
class FolderFiles : public Files {
 public:
  explicit FolderFiles(std::string folder);
  // Whatever is still held back (see set_durable) is written out.
  ~FolderFiles() override;
  FolderFiles(const FolderFiles&) = delete;
  FolderFiles& operator=(const FolderFiles&) = delete;
  Read read(std::string_view name, std::size_t max_bytes) override;
  bool write_atomic(std::string_view name, std::string_view bytes, std::string* why) override;
  bool exists(std::string_view name) override;
  bool remove(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to, std::string* why) override;
  std::vector<std::string> list(std::string_view prefix) override;
  std::string describe(std::string_view name) override;
  const std::string& folder() const { return folder_; }

  // Every file the game writes into its folder begins with this (the save, its backups, kept copies).
  static constexpr const char* kOwnFilePrefix = "usersave";
  // Takes the folder's one-writer lock (false with `why`, and `busy` when another game holds it) and
  // clears the temporary files a killed game may have left: only its own, by their exact pattern.
  bool lock(std::string* why, bool* busy = nullptr);
  bool locked() const { return lock_.held(); }
  // Off: the folder's changes (writes, renames, removals) are held in memory, where the game reads them back,
  // and reach the disk only when it is turned on again, each file written atomically and synced (a
  // simulated player's saves, until its last one). False when a held-back change could not be written.
  bool set_durable(bool on, std::string* why = nullptr);
  bool writes_stopped() const override { return writes_stopped_; }

 private:
  std::string path(std::string_view name) const;
  // Makes the folder again when it has gone, and takes the lock on the new one if this game held one.
  bool restore_folder(std::string* why);
  // Before each change to the folder of a game that holds its lock: the folder is still the locked one, or
  // the lock is taken on the folder now under that name; when another game holds that one, nothing more is
  // written this run.
  bool keep_lock(std::string* why);
  // Writes the changes held back to the folder; false (with `why`) at the first that fails.
  bool write_held(std::string* why);
  std::string folder_;
  FolderLock lock_;
  bool durable_ = true;
  // The changes held back while not durable, by file name: its bytes, or none for a file removed.
  std::map<std::string, std::optional<std::string>, std::less<>> held_;
  bool writes_stopped_ = false;
  std::string stopped_why_;
};

}  // namespace platform::posix
