// A set of named, typed values written all at once into one file: a 64-byte header and a JSON body,
// plain, base64, or zlib-compressed and scrambled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"

namespace core {

enum class KeyType { Text, Number, Flag };
using SaveValue = std::variant<std::string, double, bool>;

// The fixed state the mode-2 key stream starts from, the same for writing and reading.
inline constexpr std::int64_t kSaveScrambleSeed = 0x5EED'D1CE'5A7E'0B0BLL;

class SaveStore {
 public:
  struct Key {
    std::string name;
    KeyType type;
    SaveValue default_value;
    std::optional<SaveValue> value;
  };

  SaveStore(std::string set_name, platform::Files& files, platform::DebugLog& log,
            const platform::Clock* clock = nullptr);

  // Used only while a schema is built; a default of the wrong type is a programming error.
  void register_key(std::string name, KeyType type, SaveValue default_value);
  // The current value, or the default while the key has none. An unknown name is a programming error.
  const SaveValue& read_key(std::string_view name) const;
  double read_number(std::string_view name) const;
  bool read_flag(std::string_view name) const;
  std::string read_text(std::string_view name) const;
  // Takes the value under the key's type rules; false (with a diagnostic line) when it was not taken.
  bool write_key(std::string_view name, const SaveValue& value);
  SaveStore& choose_mode(int mode);
  int mode() const { return mode_; }

  // prefix + set name + ".vault"
  std::string file_name(std::string_view prefix) const;
  bool write_file(std::string_view prefix);
  bool read_file(std::string_view prefix);

  // The whole file as it would be written in the given mode (empty only if the body could not be made), and
  // the loading of such bytes into the keys; file_name names the file in diagnostic lines.
  std::string encode(int mode) const;
  bool decode(std::string_view bytes, std::string_view file_name);

  const std::vector<Key>& keys() const { return keys_; }
  const std::string& set_name() const { return name_; }
  // Where the last file that failed to load was kept aside, if one was.
  const std::optional<std::string>& damaged_copy() const { return damaged_copy_; }

 private:
  Key* find(std::string_view name);
  const Key* find(std::string_view name) const;
  bool take(Key& key, const SaveValue& value);
  void keep_damaged(std::string_view file_name, std::string_view bytes);

  std::string name_;
  platform::Files& files_;
  platform::DebugLog& log_;
  const platform::Clock* clock_;
  std::vector<Key> keys_;
  std::map<std::string, std::size_t, std::less<>> index_;  // name -> place in keys_
  int mode_ = 0;
  std::optional<std::string> damaged_copy_;
};

// The game's schema: the store named "save" with its 71 keys.
class SaveFile : public SaveStore {
 public:
  SaveFile(platform::Files& files, platform::DebugLog& log, const platform::Clock* clock = nullptr);
};

// The scrambler's key stream applied to bytes in place (the same call scrambles and unscrambles).
void save_scramble(std::string& bytes, std::int64_t seed = kSaveScrambleSeed);
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace core
