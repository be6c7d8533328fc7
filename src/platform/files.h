// The save area: reading, atomic writing and removing the game's few files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file, or nothing when it does not exist or cannot be read.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  // Replaces the file as one step: a temporary file in the same folder, flushed, synced and renamed
  // over the old one. A failure at any moment leaves the old file or the new one, never a mix.
  virtual bool write_atomic(std::string_view name, std::string_view bytes) = 0;
  virtual bool exists(std::string_view name) = 0;
  virtual bool remove(std::string_view name) = 0;
  // Where the named file lives, for diagnostic lines.
  virtual std::string describe(std::string_view name) = 0;
};

}  // namespace platform
