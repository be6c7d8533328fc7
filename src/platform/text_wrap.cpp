// Where lines break: at spaces, between Japanese characters, never before a closing mark.
#include "platform/text_wrap.h"

namespace platform {

namespace {

struct Glyph {
  char32_t cp;
  std::size_t begin, end;  // its bytes
};

// Decodes UTF-8; a cut or broken sequence reads its lead byte as a character of its own.
std::vector<Glyph> glyphs_of(std::string_view s) {
  std::vector<Glyph> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = Utf8Length(lead);
    char32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    std::size_t k = 1;
    for (; k < n && i + k < s.size(); ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) break;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    const std::size_t len = k < n ? 1 : n;
    out.push_back({k < n ? char32_t{lead} : cp, i, i + len});
    i += len;
  }
  return out;
}

}  // namespace

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  if ((lead >> 3) == 30) return 4;
  return 1;
}

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (const Glyph& g : glyphs_of(s)) out.push_back(g.cp);
  return out;
}

std::vector<std::string> WrapText(std::string_view text, double max_width, const MeasureText& width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (max_width <= 0) {
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = i;
        if (para[i] == ' ') {
          j = i + 1;
        } else if (static_cast<unsigned char>(para[i]) >= 0x80 &&
                   (static_cast<unsigned char>(para[i]) & 0xF0) == 0xE0 &&
                   static_cast<unsigned char>(para[i]) >= 0xE3) {
          j = i + Utf8Length(static_cast<unsigned char>(para[i]));
        } else {
          while (j < para.size() && para[j] != ' ' &&
                 !(static_cast<unsigned char>(para[j]) >= 0xE3 &&
                   (static_cast<unsigned char>(para[j]) & 0xF0) == 0xE0))
            j += Utf8Length(static_cast<unsigned char>(para[j]));
        }
        const std::string word(para.substr(i, j - i));
        std::string trial = line + word;
        if (width(trial) > max_width && !line.empty()) {
          while (!line.empty() && line.back() == ' ') line.pop_back();
          lines.push_back(line);
          line = word == " " ? "" : word;
        } else {
          line = trial;
        }
        i = j;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace platform
