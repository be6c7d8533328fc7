// The game's manual page, written from the same flag table as --help so that the two say the same.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct ManualFacts {
  std::string version;   // "2.1.1"
  std::string date;      // the release date, "2026-12-24"
  std::string data_dir;  // where the installed game keeps its art, sounds, texts and fonts
};

// The page in man(7) markup, section 6.
std::string manual_page(const ManualFacts& facts);

// `text` made safe as running text: backslashes and hyphens escaped, and a leading dot or quote kept from
// being read as a request.
std::string roff_escape(std::string_view text);

}  // namespace app
