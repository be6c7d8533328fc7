// Files in one folder of the real file system, written atomically and privately under the folder's lock.
#include "platform/posix/folder_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::posix {

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder)) {}

std::string FolderFiles::path(std::string_view name) const {
  if (folder_.empty()) return std::string(name);
  return folder_ + "/" + std::string(name);
}

Files::Read FolderFiles::read(std::string_view name, std::size_t max_bytes) {
  ReadResult r = read_file(path(name), max_bytes);
  return Read{std::move(r.bytes), r.missing, std::move(r.error)};
}

bool FolderFiles::restore_folder(std::string* why) {
  if (folder_.empty() || is_dir(folder_)) return true;
  if (!make_dirs(folder_, why)) return false;
  if (lock_.held() && !lock_.acquire(folder_, why)) return false;
  return true;
}

bool FolderFiles::keep_lock(std::string* why) {
  if (writes_stopped_) {
    if (why != nullptr) *why = stopped_why_;
    return false;
  }
  if (!lock_.held() || folder_.empty() || !is_dir(folder_) || lock_.guards(folder_)) return true;
  // The folder was moved away and another put in its place: the lock goes with the folder written into.
  bool busy = false;
  std::string lock_why;
  if (lock_.acquire(folder_, &lock_why, &busy)) return true;
  writes_stopped_ = true;
  stopped_why_ = "the save folder " + folder_ +
                 " was replaced while the game ran and its lock cannot be taken (" + lock_why +
                 "); nothing more is saved this run";
  if (why != nullptr) *why = stopped_why_;
  return false;
}

bool FolderFiles::write_atomic(std::string_view name, std::string_view bytes, std::string* why) {
  if (!keep_lock(why)) return false;
  if (write_file_atomic(path(name), bytes, why, durable_)) return true;
  // The folder may have been removed under the running game: make it again rather than lose every later
  // save.
  if (folder_.empty() || is_dir(folder_)) return false;
  if (!restore_folder(why)) return false;
  return write_file_atomic(path(name), bytes, why, durable_);
}

bool FolderFiles::exists(std::string_view name) {
  struct stat st {};
  return ::lstat(path(name).c_str(), &st) == 0;
}

bool FolderFiles::remove(std::string_view name) {
  return keep_lock(nullptr) && ::unlink(path(name).c_str()) == 0;
}

bool FolderFiles::rename(std::string_view from, std::string_view to, std::string* why) {
  if (!keep_lock(why)) return false;
  if (::rename(path(from).c_str(), path(to).c_str()) == 0) return true;
  if (why != nullptr) *why = std::strerror(errno);
  return false;
}

std::vector<std::string> FolderFiles::list(std::string_view prefix) {
  return list_dir(folder_, prefix);
}

std::string FolderFiles::describe(std::string_view name) {
  return path(name);
}

bool FolderFiles::lock(std::string* why, bool* busy) {
  if (!lock_.acquire(folder_, why, busy)) return false;
  for (const std::string& n : list(kOwnFilePrefix))
    if (is_temporary_name(n, kOwnFilePrefix)) remove(n);
  return true;
}

}  // namespace platform::posix
