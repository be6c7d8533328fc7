// Where lines break: at spaces, between Japanese characters, never before a closing mark.
#include "util/text_wrap.h"

namespace util {

namespace {

struct Glyph {
  char32_t cp;
  std::size_t begin, end;  // its bytes
};

bool is_space(char32_t c) {
  return c == U' ' || c == U'\u3000';
}

// Japanese kana and kanji, and the full-width signs set among them: a line may break on either side.
bool is_cjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that close what comes before them; a line never starts with one.
bool is_closing(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U')':
    case U']':
    case U'}':
    case U'%':
    case U'\u2026':
    case U'\u2025':
    case U'\u3001':
    case U'\u3002':
    case U'\u3009':
    case U'\u300B':
    case U'\u300D':
    case U'\u300F':
    case U'\u3011':
    case U'\u3015':
    case U'\u301C':
    case U'\u3005':
    case U'\u309D':
    case U'\u309E':
    case U'\u30FB':
    case U'\u30FC':
    case U'\u30FD':
    case U'\u30FE':
    case U'\uFF01':
    case U'\uFF09':
    case U'\uFF0C':
    case U'\uFF0E':
    case U'\uFF1A':
    case U'\uFF1B':
    case U'\uFF1F':
    case U'\uFF3D':
    case U'\uFF5D':
    case U'\uFF5E':
      return true;
    default:
      break;
  }
  // The small kana: ぁぃぅぇぉっゃゅょゎ and their katakana.
  switch (c) {
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ゎ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ヮ':
    case U'ヵ':
    case U'ヶ':
      return true;
    default:
      return false;
  }
}

// Brackets that open what follows them; a line never ends with one.
bool is_opening(char32_t c) {
  switch (c) {
    case U'(':
    case U'[':
    case U'{':
    case U'\u3008':
    case U'\u300A':
    case U'\u300C':
    case U'\u300E':
    case U'\u3010':
    case U'\u3014':
    case U'\uFF08':
    case U'\uFF3B':
    case U'\uFF5B':
      return true;
    default:
      return false;
  }
}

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

// May a line break between these two characters (neither a space)?
bool may_break_between(char32_t before, char32_t after) {
  if (is_closing(after) || is_opening(before)) return false;
  return is_cjk(before) || is_cjk(after);
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") s.remove_suffix(3);
  return s;
}

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Splits one unbreakable run that is wider than the box between characters, keeping closing marks on the
// line before them.
void split_long(std::string_view word, double max_width, const MeasureText& width,
                std::vector<std::string>& lines, std::string& rest) {
  const std::vector<Glyph> gs = glyphs_of(word);
  std::size_t start = 0;
  for (std::size_t k = 1; k < gs.size(); ++k) {
    const std::string_view trial = word.substr(gs[start].begin, gs[k].end - gs[start].begin);
    if (width(trial) <= max_width) continue;
    std::size_t cut = k;  // the first character of the next line
    while (cut > start + 1 && (is_closing(gs[cut].cp) || is_opening(gs[cut - 1].cp))) --cut;
    lines.emplace_back(word.substr(gs[start].begin, gs[cut].begin - gs[start].begin));
    start = cut;
  }
  rest.assign(word.substr(gs.empty() ? word.size() : gs[start].begin));
}

void wrap_paragraph(std::string_view para, double max_width, const MeasureText& width,
                    std::vector<std::string>& lines) {
  if (max_width <= 0 || para.empty()) {
    lines.emplace_back(para);
    return;
  }
  // Cut the paragraph into runs that stay together; each run carries the spaces after it.
  const std::vector<Glyph> gs = glyphs_of(para);
  std::vector<std::string_view> runs;
  std::size_t run_begin = 0;
  for (std::size_t k = 1; k < gs.size(); ++k) {
    const char32_t prev = gs[k - 1].cp, cur = gs[k].cp;
    const bool after_spaces = is_space(prev) && !is_space(cur);
    const bool between = !is_space(prev) && !is_space(cur) && may_break_between(prev, cur);
    // A leading run of spaces stays with the word it indents.
    if ((after_spaces && trim_left(para.substr(0, gs[k].begin)).size() > 0) || between) {
      runs.push_back(para.substr(run_begin, gs[k].begin - run_begin));
      run_begin = gs[k].begin;
    }
  }
  runs.push_back(para.substr(run_begin));

  std::string line;
  for (std::string_view run : runs) {
    std::string trial = line;
    trial.append(run);
    if (width(trim_right(trial)) <= max_width || trim_right(line).empty()) {
      line = std::move(trial);
    } else {
      lines.emplace_back(trim_right(line));
      line.assign(run);
    }
    if (width(trim_right(line)) > max_width) {
      std::string rest;
      split_long(trim_right(line), max_width, width, lines, rest);
      const std::string_view spaces = std::string_view(line).substr(trim_right(line).size());
      line = rest;
      line.append(spaces);
    }
  }
  lines.emplace_back(trim_right(line));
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
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    wrap_paragraph(para, max_width, width, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace util
