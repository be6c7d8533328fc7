// Where a desktop keeps a program's per-user files, by the XDG base-directory rules.
#pragma once

#include <string>
#include <string_view>

namespace platform::posix {

// `xdg_value`/`sub` when the XDG variable (XDG_DATA_HOME, XDG_CACHE_HOME, ...) holds an absolute path, else
// `home`/`home_default`/`sub`; "" when `home` is not an absolute path either. Relative and empty values are
// ignored, as the rules ask: a relative folder would move with the directory the game was started from.
std::string xdg_folder(const char* xdg_value, const char* home, std::string_view home_default,
                       std::string_view sub);

}  // namespace platform::posix
