// Files in one folder of the real file system, written atomically and privately under the folder's lock.
#include "platform/posix/folder_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::posix {

namespace {
// The largest file a rename moves while changes are held back (the game's own files are far smaller).
constexpr std::size_t kMostHeldBytes = 256 * kMiB;
}  // namespace

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder)) {}

FolderFiles::~FolderFiles() {
  write_held(nullptr);
}

bool FolderFiles::set_durable(bool on, std::string* why) {
  durable_ = on;
  return !on || write_held(why);
}

bool FolderFiles::write_held(std::string* why) {
  std::map<std::string, std::optional<std::string>, std::less<>> held;
  held.swap(held_);
  bool ok = true;
  for (const auto& [name, bytes] : held) {
    std::string what;
    if (bytes ? write_file_atomic(path(name), *bytes, &what, true)
              : ::unlink(path(name).c_str()) == 0 || errno == ENOENT)
      continue;
    if (!bytes) what = std::strerror(errno);
    if (ok && why != nullptr) {
      *why = name;
      *why += ": ";
      *why += what;
    }
    ok = false;
  }
  return ok;
}

std::string FolderFiles::path(std::string_view name) const {
  if (folder_.empty()) return std::string(name);
  return folder_ + "/" + std::string(name);
}

Files::Read FolderFiles::read(std::string_view name, std::size_t max_bytes) {
  if (auto it = held_.find(name); it != held_.end()) {
    if (!it->second) return Read{std::nullopt, true, "is missing"};
    if (it->second->size() > max_bytes)
      return Read{std::nullopt, false,
                  "is " + std::to_string(it->second->size()) + " bytes, more than the " +
                      std::to_string(max_bytes) + " a file of the game may have"};
    return Read{*it->second, false, {}};
  }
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
  if (!durable_) {
    held_[std::string(name)] = std::string(bytes);
    return true;
  }
  if (write_file_atomic(path(name), bytes, why, durable_)) return true;
  // The folder may have been removed under the running game: make it again rather than lose every later
  // save.
  if (folder_.empty() || is_dir(folder_)) return false;
  if (!restore_folder(why)) return false;
  return write_file_atomic(path(name), bytes, why, durable_);
}

bool FolderFiles::exists(std::string_view name) {
  if (auto it = held_.find(name); it != held_.end()) return it->second.has_value();
  struct stat st {};
  return ::lstat(path(name).c_str(), &st) == 0;
}

bool FolderFiles::remove(std::string_view name) {
  if (!keep_lock(nullptr)) return false;
  if (durable_) return ::unlink(path(name).c_str()) == 0;
  if (!exists(name)) return false;
  held_[std::string(name)] = std::nullopt;
  return true;
}

bool FolderFiles::rename(std::string_view from, std::string_view to, std::string* why) {
  if (!keep_lock(why)) return false;
  if (!durable_) {
    Read moved = read(from, kMostHeldBytes);
    if (!moved.bytes) {
      if (why != nullptr) *why = moved.missing ? std::strerror(ENOENT) : moved.error;
      return false;
    }
    held_[std::string(to)] = std::move(moved.bytes);
    held_[std::string(from)] = std::nullopt;
    return true;
  }
  if (::rename(path(from).c_str(), path(to).c_str()) == 0) return true;
  if (why != nullptr) *why = std::strerror(errno);
  return false;
}

std::vector<std::string> FolderFiles::list(std::string_view prefix) {
  std::vector<std::string> names = list_dir(folder_, prefix);
  if (held_.empty()) return names;
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (auto it = held_.find(n); it == held_.end() || it->second) out.push_back(n);
  for (const auto& [n, bytes] : held_)
    if (bytes && n.compare(0, prefix.size(), prefix) == 0 &&
        !std::binary_search(names.begin(), names.end(), n))
      out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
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
