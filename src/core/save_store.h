// A set of named, typed values written all at once into one file: a 64-byte header and a JSON body,
// plain, base64, or zlib-compressed and scrambled; with the file's safety net: damaged files kept aside,
// rolling backups, and failures that say so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
class SaveJsonWriter;
using SaveValue = std::variant<std::string, double, bool>;

// The fixed state the mode-2 key stream starts from, the same for writing and reading.
inline constexpr std::int64_t kSaveScrambleSeed = 0x5EED'D1CE'5A7E'0B0BLL;

// How the last read_file went, for the notice the player sees and for the diagnostic lines.
struct SaveLoadReport {
  enum class Outcome {
    NewGame,       // no file yet
    Loaded,        // the file loaded whole
    PartlyLoaded,  // the file loaded but some of it could not be used; a copy is kept
    Restored,      // the file could not be loaded; a backup was
    Reset,         // the file could not be loaded, nor any backup: every key is at its default
    SavingOff,     // the file could not be loaded nor set aside: nothing is written this run
  };
  Outcome outcome = Outcome::NewGame;
  std::string problem;        // why the file could not be loaded, in the diagnostic's words
  std::string kept_as;        // the name the failing file was kept under
  std::string restored_from;  // the backup that was loaded
};

// What a body decoded to: whole, loaded but with members that could not be used, or nothing usable.
enum class Decoded { Clean, Partly, Damaged };

class SaveStore {
 public:
  // The most a save file may hold; anything larger is not one of ours and is never read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  // Rolling backups NAME.bak1 (newest) to NAME.bak3.
  static constexpr int kBackups = 3;

  struct Key {
    std::string name;
    KeyType type;
    SaveValue default_value;
    std::optional<SaveValue> value;
  };

  SaveStore(std::string set_name, platform::Files& files, platform::DebugLog& log,
            const platform::Clock* clock = nullptr);
  virtual ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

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
  // NAME.bakN, 1 the newest.
  std::string backup_name(std::string_view prefix, int n) const;
  // Writes every key; false (with a diagnostic, at most one a minute while writes keep failing) when the
  // file could not be replaced, which leaves the old file as it was.
  bool write_file(std::string_view prefix);
  // Loads the file into the keys; false when it is missing or could not be loaded whole. A file that fails
  // is never destroyed: it is copied aside byte for byte, or renamed aside when it cannot be read or copied;
  // then the newest backup that loads is restored. If the file cannot even be renamed, saving is off for
  // the run and the file stays as it was.
  bool read_file(std::string_view prefix);
  // Copies the last good file (the last one loaded whole or written) to NAME.bak1, moving the older backups
  // down, unless bak1 already holds it. Only files that load whole move along, each distinct state once; a
  // backup that does not load is set aside. The new copy is written before anything moves, so a failure
  // leaves every backup where it was. False when there is nothing to copy or the copy failed.
  bool backup(std::string_view prefix);
  // Installs the bytes of a whole save file (already checked to load) as the file, keeping the current
  // file as the newest backup. The keys in memory are not those of the new file, so from then on this store
  // writes nothing: the game must start again to load it.
  bool install(std::string_view prefix, std::string_view bytes, std::string* why);

  // The whole file as it would be written in the given mode (empty only if the body could not be made), and
  // the loading of such bytes into the keys; file_name names the file in diagnostic lines.
  std::string encode(int mode) const;
  bool decode(std::string_view bytes, std::string_view file_name) {
    return decode_bytes(bytes, file_name) == Decoded::Clean;
  }
  Decoded decode_bytes(std::string_view bytes, std::string_view file_name);
  // Forgets every loaded or written value: each key reads its default again.
  void reset_values();

  const std::vector<Key>& keys() const { return keys_; }
  const std::string& set_name() const { return name_; }
  // Where the last file that failed to load was kept aside, if one was.
  const std::optional<std::string>& damaged_copy() const { return damaged_copy_; }
  const SaveLoadReport& load_report() const { return report_; }
  // True once nothing may be written this run (the failing file could not be set aside, or a new save was
  // installed).
  bool saving_off() const { return saving_off_; }
  // The bytes of the last file loaded whole or written; empty before either.
  const std::string& last_good_file() const { return last_good_; }
  // True once the save area refused every write for the rest of the run (its lock was lost to another game).
  bool stopped_mid_run() const { return stopped_mid_run_; }
  // True the first time it is asked after the writes stopped, so the player is told once.
  bool take_stop_notice() {
    const bool due = stopped_mid_run_ && !stop_told_;
    stop_told_ |= due;
    return due;
  }
  // Writes that succeeded since the store was made.
  long long writes_done() const { return writes_done_; }

 protected:
  // Runs after the members of a body were taken: the schema holds each key within its meaning.
  virtual void check_loaded_values() {}
  platform::DebugLog& log() const;

 private:
  Key* find(std::string_view name);
  const Key* find(std::string_view name) const;
  bool take(Key& key, const SaveValue& value);
  // Keeps a failing file out of harm's way (a copy when its bytes are known, else a rename); false when
  // even the rename failed, which turns saving off.
  bool set_aside(const std::string& file_name, const std::string* bytes);
  std::string aside_name(const std::string& file_name) const;
  bool restore_backup(std::string_view prefix);
  // Renames a backup that does not load out of the rotation; false when it could not be.
  bool set_aside_backup(const std::string& name);
  bool rotate_in(std::string_view prefix, const std::string& bytes, std::string* why);
  // Whether bytes load whole, leaving the keys as they were and writing no diagnostic line.
  bool loads_whole(std::string_view bytes);
  void report_failed_write(const std::string& where, const std::string& why);

  std::string name_;
  platform::Files& files_;
  platform::DebugLog& log_;
  bool quiet_ = false;  // while bytes are only checked, their diagnostic lines go nowhere
  const platform::Clock* clock_;
  std::vector<Key> keys_;
  std::map<std::string, std::size_t, std::less<>> index_;  // name -> place in keys_
  int mode_ = 0;
  std::optional<std::string> damaged_copy_;
  SaveLoadReport report_;
  bool saving_off_ = false;
  std::string saving_off_why_;
  bool stopped_mid_run_ = false;
  bool stop_told_ = false;
  std::string last_good_;
  long long writes_done_ = 0;
  // Failed writes not yet reported, and when the last report went out.
  long long failed_unreported_ = 0;
  long long failed_total_ = 0;
  double last_failure_report_ = 0;
  // The JSON body of the last write, member by member, and its text, kept for the next write.
  std::unique_ptr<SaveJsonWriter> json_writer_;
  mutable std::string json_;
};

// The game's schema: the store named "save" with its 73 keys.
class SaveFile : public SaveStore {
 public:
  SaveFile(platform::Files& files, platform::DebugLog& log, const platform::Clock* clock = nullptr);

 protected:
  // Every key held within its meaning, with a diagnostic line for each value that was not.
  void check_loaded_values() override;
};

// Text in double quotes, for the save layer's diagnostic lines.
std::string quote_for_log(std::string_view s);

// The scrambler's key stream applied to bytes in place (the same call scrambles and unscrambles).
void save_scramble(std::string& bytes, std::int64_t seed = kSaveScrambleSeed);
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace core
