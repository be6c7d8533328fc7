// The save area: bounded reading, atomic private writing, renaming, listing and removing the game's files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files {
 public:
  struct Read {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    bool missing = false;              // nothing has the name
    std::string error;                 // why there are no bytes
  };

  virtual ~Files() = default;
  // A regular file of at most max_bytes; anything else (missing, a link, a FIFO, a device, too large,
  // unreadable) gives no bytes and says why.
  virtual Read read(std::string_view name, std::size_t max_bytes) = 0;
  // Replaces the file as one step, readable by the user alone: a temporary file in the same folder made
  // under a unique name, flushed, synced and renamed over the old one. A failure at any moment leaves the
  // old file or the new one, never a mix; `why` (may be null) says what failed.
  virtual bool write_atomic(std::string_view name, std::string_view bytes, std::string* why) = 0;
  // Whether anything has the name (a link or a folder counts).
  virtual bool exists(std::string_view name) = 0;
  virtual bool remove(std::string_view name) = 0;
  // Renames `from` to `to`, replacing `to`; needs neither read access to the file nor free space.
  virtual bool rename(std::string_view from, std::string_view to, std::string* why) = 0;
  // The names of the area that begin with prefix, sorted.
  virtual std::vector<std::string> list(std::string_view prefix) = 0;
  // Where the named file lives, for diagnostic lines.
  virtual std::string describe(std::string_view name) = 0;
  // True once the area refuses every change for the rest of the run (its one-writer lock was lost).
  virtual bool writes_stopped() const { return false; }
};

}  // namespace platform
