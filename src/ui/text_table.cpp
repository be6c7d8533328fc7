// Reading the string tables: a forgiving CSV reader that reports a translator's slip and keeps the rest.
#include "ui/text_table.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace ui {
namespace {

const std::string kEmpty;

struct Record {
  std::vector<std::string> fields;
  int line = 0;       // physical line on which the record starts
  std::string error;  // empty when the record is well formed
};

// Splits CSV text into records. Quoted fields may hold commas, doubled quotes and line breaks; a record
// with a quoting fault is returned with its error and reading resumes on the line after its start.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // spreadsheet tools like to add a byte-order mark
  }

  std::optional<Record> next() {
    if (pos_ >= text_.size()) return std::nullopt;
    Record rec;
    rec.line = line_;
    const std::size_t start = pos_;
    const int start_line = line_;
    std::string field;
    while (true) {
      if (pos_ < text_.size() && text_[pos_] == '"') {
        ++pos_;
        bool closed = false;
        while (pos_ < text_.size()) {
          const char c = text_[pos_];
          if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
              field += '"';
              pos_ += 2;
              continue;
            }
            ++pos_;
            closed = true;
            break;
          }
          if (c == '\n') ++line_;
          field += c;
          ++pos_;
        }
        if (!closed) {
          rec.error = "a quoted text is never closed";
          resume_after_line(start, start_line);
          return rec;
        }
        if (pos_ < text_.size() && !is_separator(text_[pos_])) {
          rec.error = "text follows a closing quote";
          skip_line();
          return rec;
        }
      } else {
        while (pos_ < text_.size() && !is_separator(text_[pos_])) {
          if (text_[pos_] == '"') {
            rec.error = "a quote inside an unquoted text";
            skip_line();
            return rec;
          }
          field += text_[pos_++];
        }
      }
      rec.fields.push_back(std::move(field));
      field.clear();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      end_line();
      return rec;
    }
  }

 private:
  static bool is_separator(char c) { return c == ',' || c == '\n' || c == '\r'; }

  // Consumes one line ending (CRLF, LF or a lone CR) if the reader stands on one.
  void end_line() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }
  void skip_line() {
    while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    end_line();
  }
  void resume_after_line(std::size_t start, int start_line) {
    pos_ = start;
    line_ = start_line;
    skip_line();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07u;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    const std::uint32_t min_cp = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < min_cp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

// The tables write a line break as the two characters \n (and a backslash itself as \\).
std::string unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void report(platform::DebugLog* log, std::string_view table, int line, std::string_view what) {
  if (!log) return;
  std::string text = "text table ";
  text.append(table);
  if (line > 0) text += " line " + std::to_string(line);
  text += ": ";
  text.append(what);
  log->line(text);
}

int column_of(const std::vector<std::string>& header, std::string_view name) {
  const auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

}  // namespace

bool TextTables::load_text(std::string_view name, std::string_view csv, platform::DebugLog* log) {
  CsvReader reader(csv);
  auto header = reader.next();
  if (!header || !header->error.empty()) {
    report(log, name, 1, header ? header->error : "the file is empty");
    return false;
  }
  const int c_key = column_of(header->fields, "keys");
  const int c_en = column_of(header->fields, "en");
  const int c_ko = column_of(header->fields, "ko");
  const int c_ja = column_of(header->fields, "ja");
  if (c_key < 0 || c_en < 0) {
    report(log, name, 1, "the header names no keys or en column");
    return false;
  }

  TextTable table;
  bool clean = true;
  const auto cell = [](const Record& r, int col) -> std::string_view {
    return col >= 0 && col < static_cast<int>(r.fields.size()) ? std::string_view(r.fields[col]) : "";
  };
  while (auto rec = reader.next()) {
    const auto fail = [&](std::string_view why) {
      report(log, name, rec->line, why);
      clean = false;
    };
    if (!rec->error.empty()) {
      fail(rec->error);
      continue;
    }
    const bool blank =
        std::all_of(rec->fields.begin(), rec->fields.end(), [](const std::string& f) { return f.empty(); });
    if (blank) continue;
    if (rec->fields.size() > header->fields.size() &&
        std::any_of(rec->fields.begin() + static_cast<std::ptrdiff_t>(header->fields.size()),
                    rec->fields.end(), [](const std::string& f) { return !f.empty(); })) {
      fail("more cells than the header (an unquoted comma?)");
      continue;
    }
    const std::string key(cell(*rec, c_key));
    if (key.empty()) {
      fail("a row without a key");
      continue;
    }
    if (!std::all_of(rec->fields.begin(), rec->fields.end(),
                     [](const std::string& f) { return valid_utf8(f); })) {
      fail("a text that is not valid UTF-8");
      continue;
    }
    if (table.rows.count(key)) {
      fail("the key " + key + " appears twice; the first row is kept");
      continue;
    }
    table.rows[key] =
        TextRow{unescape(cell(*rec, c_en)), unescape(cell(*rec, c_ko)), unescape(cell(*rec, c_ja))};
    table.keys.push_back(key);
  }
  tables_[std::string(name)] = std::move(table);
  return clean;
}

bool TextTables::load(const std::string& dir, platform::DebugLog* log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv") files.push_back(it->path());
  }
  if (ec) {
    report(log, dir, 0, "the folder cannot be read");
    return false;
  }
  std::sort(files.begin(), files.end());
  bool clean = true;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      report(log, path.filename().string(), 0, "the file cannot be opened");
      clean = false;
      continue;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    clean &= load_text(path.stem().string(), text, log);
  }
  return clean;
}

const TextTable* TextTables::table(std::string_view name) const {
  const auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

const std::string& TextTables::get(std::string_view table_name, std::string_view key,
                                   std::string_view lan) const {
  const TextTable* t = table(table_name);
  if (!t) return kEmpty;
  const auto it = t->rows.find(key);
  if (it == t->rows.end()) return kEmpty;
  const TextRow& row = it->second;
  if (lan == "ko" && !row.ko.empty()) return row.ko;
  if (lan == "ja" && !row.ja.empty()) return row.ja;
  return row.en;
}

}  // namespace ui
