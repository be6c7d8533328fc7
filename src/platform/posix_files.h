// Plain POSIX file helpers shared by the desktop and headless backends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

std::optional<std::string> read_file(const std::string& path);
// Temporary file beside the target, written, fsync'ed, renamed over it, and the folder synced.
bool write_file_atomic(const std::string& path, std::string_view bytes);
bool make_dirs(const std::string& path);

}  // namespace platform::posix
