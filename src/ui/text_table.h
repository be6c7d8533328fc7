// The game's string tables: every CSV of the text folder read once, looked up by table, key and language.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace ui {

// One row of a table: the English text and its Korean and Japanese translations (empty when missing).
struct TextRow {
  std::string en;
  std::string ko;
  std::string ja;
};

// One table, named after its file ("home" for home.csv); keys keep the order of the file.
struct TextTable {
  std::vector<std::string> keys;
  std::map<std::string, TextRow, std::less<>> rows;
};

class TextTables {
 public:
  // Reads every .csv file of dir. A malformed line or file is reported and skipped; the rest still loads.
  // Returns false when the folder cannot be read or anything had to be skipped.
  bool load(const std::string& dir, platform::DebugLog* log);
  // Parses one table from CSV text (columns keys,en,ko,ja after a header row), replacing any table of
  // that name. Returns false when anything had to be skipped.
  bool load_text(std::string_view table, std::string_view csv, platform::DebugLog* log);

  // The text in lan ("ko" or "ja"); English for any other code and wherever the language's cell is empty.
  // A key the table does not hold gives an empty text.
  const std::string& get(std::string_view table, std::string_view key, std::string_view lan) const;

  const TextTable* table(std::string_view name) const;
  const std::map<std::string, TextTable, std::less<>>& tables() const { return tables_; }

 private:
  std::map<std::string, TextTable, std::less<>> tables_;
};

}  // namespace ui
