// Bounded reads, private atomic replacement, folders and the folder lock on POSIX systems. The browser's
// file system has no links, no flock and no folder sync: those steps are left out there, never failed.
#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::posix {

namespace {

#if defined(__EMSCRIPTEN__) || !defined(O_NOFOLLOW)
constexpr int kNoFollow = 0;
#else
constexpr int kNoFollow = O_NOFOLLOW;
#endif

std::string error_text(int err) {
  return std::strerror(err);
}

void set(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
}

// The browser syncs no folders: its build never calls this.
[[maybe_unused]] std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

bool write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other writer can be using: the process, a counter and the clock's nanoseconds.
std::string temporary_name(const std::string& path) {
  static unsigned counter = 0;
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  char tail[64];
  std::snprintf(tail, sizeof tail, ".tmp-%ld-%u-%08lx", static_cast<long>(::getpid()), ++counter,
                static_cast<unsigned long>(ts.tv_nsec) & 0xffffffffUL);
  return path + tail;
}

}  // namespace

ReadResult read_file(const std::string& path, std::size_t max_bytes) {
  ReadResult r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | kNoFollow);
  if (fd < 0) {
    const int err = errno;
    r.missing = err == ENOENT;
    struct stat st {};
    if (err == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
      r.error = "is a symbolic link, which the game does not follow";
    else
      r.error = "cannot be opened (" + error_text(err) + ")";
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = "cannot be read (" + error_text(errno) + ")";
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = std::string("is ") + kind_of(st.st_mode) + ", not a file the game can read";
    ::close(fd);
    return r;
  }
  const auto too_large = [&](unsigned long long size) {
    r.error = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
              " bytes the game reads";
  };
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    too_large(static_cast<unsigned long long>(st.st_size));
    ::close(fd);
    return r;
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = "cannot be read (" + error_text(errno) + ")";
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    // A file that grows while it is read is held to the same limit.
    if (data.size() > max_bytes) {
      too_large(data.size());
      ::close(fd);
      return r;
    }
  }
  ::close(fd);
  r.bytes = std::move(data);
  return r;
}

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* why, bool durable) {
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = temporary_name(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | kNoFollow, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    set(why, "cannot make a temporary file beside it: " + error_text(errno));
    return false;
  }
  const bool written = write_all(fd, bytes);
  const int write_err = errno;
  const bool synced = written && (!durable || ::fsync(fd) == 0);
  const int sync_err = errno;
  if (::close(fd) != 0 || !written || !synced) {
    set(why, std::string("cannot write the temporary file: ") + error_text(!written ? write_err : sync_err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    set(why, "cannot rename the temporary file over it: " + error_text(errno));
    ::unlink(tmp.c_str());
    return false;
  }
#ifndef __EMSCRIPTEN__
  // The rename itself lives in the folder: sync it so the new name survives a power cut.
  const int dfd = durable ? ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#endif
  return true;
}

bool is_temporary_name(std::string_view name, std::string_view owner_prefix) {
  // OWNER... .tmp-PID-COUNTER-HEX8, exactly as temporary_name makes it: decimal PID and counter, eight
  // lowercase hex digits.
  if (owner_prefix.empty() || name.substr(0, owner_prefix.size()) != owner_prefix) return false;
  const auto at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at < owner_prefix.size()) return false;
  std::string_view tail = name.substr(at + 5);
  auto decimal = [&](std::string_view& t) {
    std::size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    if (n == 0 || n > 20 || n == t.size() || t[n] != '-') return false;
    t.remove_prefix(n + 1);
    return true;
  };
  if (!decimal(tail) || !decimal(tail) || tail.size() != 8) return false;
  for (char c : tail)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool check_output_file(const std::string& path, const std::string& own_folder, std::string_view own_prefix,
                       std::string* why) {
  if (path.empty()) {
    set(why, "no file is named");
    return false;
  }
  struct stat target {};
  const bool exists = ::lstat(path.c_str(), &target) == 0;
  if (!exists && errno != ENOENT) {
    set(why, path + " cannot be looked at (" + error_text(errno) + ")");
    return false;
  }
  if (exists && !S_ISREG(target.st_mode)) {
    set(why, path + " is " + kind_of(target.st_mode) + ", not a regular file the game may replace");
    return false;
  }
  if (exists && (target.st_mode & 0222) == 0) {
    set(why, path + " is read-only");
    return false;
  }
  // Never one of the files the game keeps in its own folder, by name or by a second link to it.
  struct stat own {};
  if (own_folder.empty() || ::stat(own_folder.c_str(), &own) != 0 || !S_ISDIR(own.st_mode)) return true;
  struct stat parent {};
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const bool own_name = base.compare(0, own_prefix.size(), own_prefix) == 0 || base == FolderLock::kFileName;
  const bool in_own_folder = ::stat(folder_of(path).c_str(), &parent) == 0 && parent.st_dev == own.st_dev &&
                             parent.st_ino == own.st_ino;
  bool linked = false;
  if (exists) {
    std::vector<std::string> names = list_dir(own_folder, own_prefix);
    names.emplace_back(FolderLock::kFileName);
    for (const std::string& n : names) {
      struct stat st {};
      std::string own_path = own_folder;
      own_path += '/';
      own_path += n;
      if (::lstat(own_path.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
        linked = true;
    }
  }
  if ((in_own_folder && own_name) || linked) {
    set(why, path + " is one of the game's own save files in " + own_folder);
    return false;
  }
  return true;
}

bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_dirs(const std::string& path, std::string* why) {
  if (path.empty()) return true;
  std::string cur;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if ((i == path.size() || path[i] == '/') && !cur.empty() && cur != "/") {
      if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) {
        set(why, "cannot make the folder " + cur + ": " + error_text(errno));
        return false;
      }
      if (!is_dir(cur)) {
        set(why, cur + " is not a folder");
        return false;
      }
    }
    if (i < path.size()) cur.push_back(path[i]);
  }
  return true;
}

std::vector<std::string> list_dir(const std::string& dir, std::string_view prefix) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    if (n.substr(0, prefix.size()) == prefix) names.emplace_back(n);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

FolderLock::~FolderLock() {
  release();
}

void FolderLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the flock
  fd_ = -1;
}

bool FolderLock::acquire(const std::string& dir, std::string* why, bool* busy) {
  release();
  if (busy != nullptr) *busy = false;
  const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | kNoFollow, 0600);
  if (fd < 0) {
    set(why, "cannot open the lock file " + path + ": " + error_text(errno));
    return false;
  }
#ifndef __EMSCRIPTEN__
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    std::string holder;
    char buf[32] = {};
    // The holder's process number, and nothing else the file may hold: it is printed to a terminal.
    if (::pread(fd, buf, sizeof buf - 1, 0) > 0)
      for (const char* c = buf; *c >= '0' && *c <= '9'; ++c) holder += *c;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      if (busy != nullptr) *busy = true;
      set(why, "another Shadowroll" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                   " is already using the save folder " + (dir.empty() ? "." : dir));
    } else {
      set(why, "cannot lock " + path + ": " + error_text(err));
    }
    return false;
  }
  // Who holds it, for the message the next instance gives.
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
#endif
  struct stat folder {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &folder) == 0) {
    device_ = static_cast<unsigned long long>(folder.st_dev);
    inode_ = static_cast<unsigned long long>(folder.st_ino);
  }
  fd_ = fd;
  return true;
}

bool FolderLock::guards(const std::string& dir) const {
  struct stat folder {};
  return fd_ >= 0 && ::stat(dir.empty() ? "." : dir.c_str(), &folder) == 0 &&
         static_cast<unsigned long long>(folder.st_dev) == device_ &&
         static_cast<unsigned long long>(folder.st_ino) == inode_;
}

}  // namespace platform::posix
