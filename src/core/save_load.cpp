// The save file on disk: loading with damaged files kept aside and backups restored, writing with failures
// reported at a bounded rate, the rolling backups and the installing of a whole save.
#include <cmath>
#include <cstdio>

#include "core/save_store.h"

namespace core {

namespace {

// While writes keep failing, one diagnostic line a minute says so, with the count.
constexpr double kFailureReportGap = 60;
// Without a clock, one line per this many failures (a minute of frames).
constexpr long long kFailureReportEvery = 3600;

}  // namespace

std::string SaveStore::backup_name(std::string_view prefix, int n) const {
  return file_name(prefix) + ".bak" + std::to_string(n);
}

void SaveStore::report_failed_write(const std::string& where, const std::string& why) {
  ++failed_unreported_;
  ++failed_total_;
  const double now = clock_ != nullptr ? clock_->now() : 0;
  const bool due =
      failed_total_ == 1 || (clock_ != nullptr ? !(now - last_failure_report_ < kFailureReportGap)
                                               : failed_total_ % kFailureReportEvery == 0);
  if (!due) return;
  std::string line = "save file " + quote_for_log(where) + ": the write failed (" + why +
                     "); the old file is left as it was";
  if (failed_unreported_ > 1)
    line += " (" + std::to_string(failed_unreported_) + " failed writes since the last report)";
  log_.line(line);
  failed_unreported_ = 0;
  last_failure_report_ = now;
}

bool SaveStore::write_file(std::string_view prefix) {
  const std::string name = file_name(prefix);
  const std::string where = files_.describe(name);
  if (saving_off_) {
    report_failed_write(where, saving_off_why_);
    return false;
  }
  std::string bytes = encode(mode_);
  std::string why = "the body could not be made";
  if (bytes.empty() || !files_.write_atomic(name, bytes, &why)) {
    if (files_.writes_stopped() && !saving_off_) {
      // Another game now owns the folder: this one stops writing, and says so once.
      saving_off_ = stopped_mid_run_ = true;
      saving_off_why_ = why;
      log_.line("save file " + quote_for_log(where) + ": " + why);
      return false;
    }
    report_failed_write(where, why);
    return false;
  }
  if (failed_total_ > 0) {
    log_.line("save file " + quote_for_log(where) + ": written again after " + std::to_string(failed_total_) +
              " failed writes");
    failed_total_ = failed_unreported_ = 0;
  }
  last_good_ = std::move(bytes);
  ++writes_done_;
  return true;
}

std::string SaveStore::aside_name(const std::string& file_name) const {
  std::string base = file_name + ".damaged-";
  if (clock_ != nullptr) {
    const platform::CalendarParts t = clock_->local(clock_->now());
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  static_cast<int>(std::floor(t.second)));
    base += stamp;
  }
  // Without a clock the names are numbered from 1; with one, a second file in the same second gets -2, -3,
  // ...
  for (int n = 1; n <= 10000; ++n) {
    std::string name = clock_ == nullptr ? base + std::to_string(n)
                       : n == 1          ? base
                                         : base + "-" + std::to_string(n);
    if (!files_.exists(name)) return name;
  }
  return std::string();
}

bool SaveStore::set_aside(const std::string& file_name, const std::string* bytes) {
  const std::string where = files_.describe(file_name);
  std::string why;
  if (bytes != nullptr) {
    // The same damaged bytes are kept once, however often a killed game meets them again.
    for (const std::string& n : files_.list(file_name + ".damaged-")) {
      const platform::Files::Read old = files_.read(n, kMaxFileBytes);
      if (old.bytes && *old.bytes == *bytes) {
        damaged_copy_ = report_.kept_as = n;
        log_.line("save file " + quote_for_log(where) + ": the same bytes are already kept as " +
                  quote_for_log(files_.describe(n)));
        return true;
      }
    }
    const std::string copy = aside_name(file_name);
    if (!copy.empty() && files_.write_atomic(copy, *bytes, &why)) {
      damaged_copy_ = report_.kept_as = copy;
      log_.line("save file " + quote_for_log(where) + ": kept a copy of the damaged file as " +
                quote_for_log(files_.describe(copy)));
      return true;
    }
    log_.line("save file " + quote_for_log(where) + ": a copy of the damaged file could not be written (" +
              why + "); renaming it aside instead");
  }
  const std::string aside = aside_name(file_name);
  if (!aside.empty() && files_.rename(file_name, aside, &why)) {
    damaged_copy_ = report_.kept_as = aside;
    log_.line("save file " + quote_for_log(where) + ": set aside as " +
              quote_for_log(files_.describe(aside)));
    return true;
  }
  saving_off_ = true;
  saving_off_why_ = "saving is off: the file that failed to load could not be set aside";
  report_.outcome = SaveLoadReport::Outcome::SavingOff;
  report_.kept_as.clear();
  log_.line("save file " + quote_for_log(where) + ": could not be set aside either (" + why +
            "); nothing will be saved this run, and the file is left as it was");
  return false;
}

bool SaveStore::read_file(std::string_view prefix) {
  report_ = SaveLoadReport{};
  damaged_copy_.reset();
  const std::string name = file_name(prefix);
  const std::string where = files_.describe(name);
  const platform::Files::Read r = files_.read(name, kMaxFileBytes);
  if (r.missing) {
    bool any_backup = false;
    for (int n = 1; n <= kBackups; ++n) any_backup |= files_.exists(backup_name(prefix, n));
    if (!any_backup) {
      log_.line("save file " + quote_for_log(where) + ": none yet; every key keeps its default");
      return false;
    }
    // Backups without the file: it was lost (deleted, or never written back after a restore). A new game
    // here would push the backups out one by one, so the newest that loads is restored instead.
    log_.line("save file " + quote_for_log(where) + ": missing, but backups are there");
    report_.problem = "it is missing";
    return restore_backup(prefix);
  }
  if (!r.bytes) {
    log_.line("save file " + quote_for_log(where) + ": " + r.error);
    report_.problem = r.error;
    if (!set_aside(name, nullptr)) return false;
    return restore_backup(prefix);
  }
  switch (decode_bytes(*r.bytes, where)) {
    case Decoded::Clean:
      last_good_ = *r.bytes;
      report_.outcome = SaveLoadReport::Outcome::Loaded;
      return true;
    case Decoded::Partly:
      report_.outcome = SaveLoadReport::Outcome::PartlyLoaded;
      report_.problem = "some of it could not be used";
      set_aside(name, &*r.bytes);
      return false;
    case Decoded::Damaged:
      break;
  }
  report_.problem = "it is damaged";
  reset_values();
  if (!set_aside(name, &*r.bytes)) return false;
  return restore_backup(prefix);
}

bool SaveStore::restore_backup(std::string_view prefix) {
  const std::string name = file_name(prefix);
  for (int n = 1; n <= kBackups; ++n) {
    const std::string backup = backup_name(prefix, n);
    const platform::Files::Read r = files_.read(backup, kMaxFileBytes);
    if (!r.bytes) continue;
    reset_values();
    if (decode_bytes(*r.bytes, files_.describe(backup)) != Decoded::Clean) continue;
    last_good_ = *r.bytes;
    report_.outcome = SaveLoadReport::Outcome::Restored;
    report_.restored_from = backup;
    std::string why;
    // Written back at once, so a game killed before its next write starts from the backup too.
    if (!files_.write_atomic(name, *r.bytes, &why))
      log_.line("save file " + quote_for_log(files_.describe(name)) +
                ": the backup could not be copied back (" + why + "); the next write tries again");
    log_.line("save file " + quote_for_log(files_.describe(name)) + ": restored the backup " +
              quote_for_log(files_.describe(backup)) +
              (report_.kept_as.empty()
                   ? std::string()
                   : "; the failing file is kept as " + quote_for_log(files_.describe(report_.kept_as))));
    return true;
  }
  reset_values();
  report_.outcome = SaveLoadReport::Outcome::Reset;
  log_.line("save file " + quote_for_log(files_.describe(name)) +
            ": no backup loads either; every key keeps its default");
  return false;
}

bool SaveStore::rotate_in(std::string_view prefix, const std::string& bytes, std::string* why) {
  // What the backups hold now, newest first. The new state goes first; after it every other distinct state
  // that loads whole, in its order, until the backups are full. A copy of a state kept elsewhere is dropped;
  // a file that does not load (or is not a file at all) never moves along: it is set aside.
  struct Slot {
    bool present = false;
    bool keep = false;  // a distinct state that loads whole, moving to `to`
    int to = 0;
    std::string bytes;
  };
  Slot slots[kBackups + 1];
  std::vector<const std::string*> states = {&bytes};
  for (int n = 1; n <= kBackups; ++n) {
    Slot& s = slots[n];
    s.present = files_.exists(backup_name(prefix, n));
    if (!s.present) continue;
    const platform::Files::Read r = files_.read(backup_name(prefix, n), kMaxFileBytes);
    if (!r.bytes || !loads_whole(*r.bytes)) continue;
    s.bytes = *r.bytes;
    bool seen = false;
    for (const std::string* other : states) seen |= *other == s.bytes;
    if (seen) continue;
    states.push_back(&s.bytes);
    s.keep = true;
    s.to = static_cast<int>(states.size());  // past kBackups: the oldest, which falls off
  }
  // The new state is written first, under a name of its own: a full disk stops the rotation here, with
  // every backup where it was.
  const std::string incoming = backup_name(prefix, 0);
  if (!files_.write_atomic(incoming, bytes, why)) return false;
  // Files that do not move along: a damaged one is kept aside, a copy of a kept state is removed. A kept
  // state that falls off is replaced by the rename into its place below.
  for (int n = 1; n <= kBackups; ++n) {
    Slot& s = slots[n];
    if (!s.present || s.keep) continue;
    const std::string name = backup_name(prefix, n);
    const platform::Files::Read r = files_.read(name, kMaxFileBytes);
    const bool copy = r.bytes && loads_whole(*r.bytes);
    if (copy ? !files_.remove(name) : !set_aside_backup(name)) {
      if (why != nullptr) *why = "the backup " + files_.describe(name) + " could not be moved out of the way";
      files_.remove(incoming);
      return false;
    }
    s.present = false;
  }
  // States move down one place (from the newest run of filled places) or up into freed ones. The downward
  // moves go oldest first, so each lands on a free place or on the state that falls off; then the upward
  // ones, newest first.
  for (int n = kBackups; n >= 1; --n) {
    const Slot& s = slots[n];
    if (!s.keep || s.to != n + 1 || s.to > kBackups) continue;
    if (!files_.rename(backup_name(prefix, n), backup_name(prefix, s.to), why)) {
      files_.remove(incoming);
      return false;
    }
  }
  for (int n = 1; n <= kBackups; ++n) {
    const Slot& s = slots[n];
    if (!s.keep || s.to >= n) continue;
    if (!files_.rename(backup_name(prefix, n), backup_name(prefix, s.to), why)) {
      files_.remove(incoming);
      return false;
    }
  }
  return files_.rename(incoming, backup_name(prefix, 1), why);
}

bool SaveStore::set_aside_backup(const std::string& name) {
  const std::string aside = aside_name(name);
  std::string why;
  if (aside.empty() || !files_.rename(name, aside, &why)) return false;
  log_.line("save file " + quote_for_log(files_.describe(name)) +
            ": the backup does not load; set aside as " + quote_for_log(files_.describe(aside)));
  return true;
}

bool SaveStore::backup(std::string_view prefix) {
  if (last_good_.empty() || saving_off_) return false;
  const platform::Files::Read newest = files_.read(backup_name(prefix, 1), kMaxFileBytes);
  if (newest.bytes && *newest.bytes == last_good_) return true;
  std::string why;
  if (rotate_in(prefix, last_good_, &why)) return true;
  log_.line("save file " + quote_for_log(files_.describe(backup_name(prefix, 1))) + ": the backup failed (" +
            why + ")");
  return false;
}

bool SaveStore::install(std::string_view prefix, std::string_view bytes, std::string* why) {
  if (saving_off_) {
    if (why != nullptr) *why = saving_off_why_;
    return false;
  }
  const std::string name = file_name(prefix);
  const platform::Files::Read current = files_.read(name, kMaxFileBytes);
  bool rotated = false;
  if (current.bytes && loads_whole(*current.bytes)) {
    const platform::Files::Read newest = files_.read(backup_name(prefix, 1), kMaxFileBytes);
    if (!(newest.bytes && *newest.bytes == *current.bytes) && !rotate_in(prefix, *current.bytes, why))
      return false;
    rotated = true;
  } else if (!current.missing && !set_aside(name, current.bytes ? &*current.bytes : nullptr)) {
    // A file that does not load is kept aside rather than replaced.
    if (why != nullptr) *why = "the current save does not load and could not be set aside";
    return false;
  }
  if (!files_.write_atomic(name, bytes, why)) return false;
  std::string before = "there was no save before it";
  if (rotated)
    before = "the one before is the backup " + quote_for_log(files_.describe(backup_name(prefix, 1)));
  else if (!current.missing)
    before = "the one before did not load and is kept as " + quote_for_log(files_.describe(report_.kept_as));
  log_.line("save file " + quote_for_log(files_.describe(name)) + ": a new save was installed; " + before);
  // What is in memory is the old game's: it must never overwrite the new file.
  saving_off_ = true;
  saving_off_why_ = "a new save was installed; the game starts again to load it";
  return true;
}

}  // namespace core
