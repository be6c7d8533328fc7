// The XDG base-directory rules for the save folder and the art cache.
#include "platform/posix/user_folders.h"

namespace platform::posix {

namespace {

bool absolute(const char* p) {
  return p != nullptr && p[0] == '/';
}

std::string join(std::string base, std::string_view part) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base.back() != '/') base += '/';
  return base.append(part);
}

}  // namespace

std::string xdg_folder(const char* xdg_value, const char* home, std::string_view home_default,
                       std::string_view sub) {
  if (absolute(xdg_value)) return join(xdg_value, sub);
  if (absolute(home)) return join(join(home, home_default), sub);
  return {};
}

}  // namespace platform::posix
