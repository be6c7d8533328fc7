// Plain POSIX file helpers shared by the desktop and headless backends: bounded reads of regular files,
// private atomic writes through exclusive temporary files, folders, and the one-writer lock.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// What a bounded read found: the bytes, or why there are none (`missing` when nothing has the name).
struct ReadResult {
  std::optional<std::string> bytes;
  bool missing = false;
  std::string error;
};

// Reads a regular file of at most max_bytes. Links are not followed, and FIFOs, devices and folders are
// refused before a byte is read (the open never blocks).
ReadResult read_file(const std::string& path, std::size_t max_bytes);

// Replaces path as one step, private to the user (mode 0600): a temporary file beside it made exclusively
// under a unique name (never through a link), written, synced, renamed over the target, and the folder
// synced. On failure nothing is left behind and `why` (when given) says what went wrong. Without `durable`
// the two syncs are left out: the replacement stays atomic but may be lost with a power cut.
bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* why = nullptr,
                       bool durable = true);

// Whether a temporary file of write_file_atomic, made for a file whose name begins with owner_prefix, has
// this name (such files outlive only a killed game). Any other name, however alike, is someone else's.
bool is_temporary_name(std::string_view name, std::string_view owner_prefix);

// Whether the game may write a file for the user at path (a dump, a picture, an exported save): nothing is
// there yet, or a regular file that is not read-only. Links, FIFOs, devices, sockets and folders are refused,
// and so is any file the game keeps in own_folder (a name beginning with own_prefix there, its lock file, or
// a second link to one of them). False with `why` saying which.
bool check_output_file(const std::string& path, const std::string& own_folder, std::string_view own_prefix,
                       std::string* why);

// Makes every missing folder of path (the last one private to the user); false when a part of it exists
// and is not a folder, or cannot be made.
bool make_dirs(const std::string& path, std::string* why = nullptr);
bool is_dir(const std::string& path);

// The names in a folder that begin with prefix, sorted; empty when it cannot be listed.
std::vector<std::string> list_dir(const std::string& dir, std::string_view prefix);

// An advisory lock on a folder for as long as the object lives: a lock file inside it under flock. Two
// games on one folder would tear each other's saves, so the second one is refused.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on dir (dropping any earlier one); false with `why` set when another process holds it
  // (then `busy`, when given, is set) or the lock file cannot be made.
  bool acquire(const std::string& dir, std::string* why, bool* busy = nullptr);
  void release();
  bool held() const { return fd_ >= 0; }
  // Whether dir is still the folder the lock was taken on (the same device and inode): a folder moved away
  // and replaced by another of the same name is not.
  bool guards(const std::string& dir) const;

  static constexpr const char* kFileName = "shadowroll.lock";

 private:
  int fd_ = -1;
  unsigned long long device_ = 0, inode_ = 0;
};

}  // namespace platform::posix
