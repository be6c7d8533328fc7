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
    log_.line("save file " + quote_for_log(where) + ": none yet; every key keeps its default");
    return false;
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
  // The oldest falls off; renames need no free space, so only the new copy can fail.
  for (int n = kBackups - 1; n >= 1; --n) {
    const std::string from = backup_name(prefix, n);
    if (files_.exists(from)) files_.rename(from, backup_name(prefix, n + 1), nullptr);
  }
  return files_.write_atomic(backup_name(prefix, 1), bytes, why);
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
  if (current.bytes && !current.bytes->empty()) {
    const platform::Files::Read newest = files_.read(backup_name(prefix, 1), kMaxFileBytes);
    if (!(newest.bytes && *newest.bytes == *current.bytes) && !rotate_in(prefix, *current.bytes, why))
      return false;
  }
  if (!files_.write_atomic(name, bytes, why)) return false;
  log_.line("save file " + quote_for_log(files_.describe(name)) +
            ": a new save was installed; the one before is the backup " +
            quote_for_log(files_.describe(backup_name(prefix, 1))));
  // What is in memory is the old game's: it must never overwrite the new file.
  saving_off_ = true;
  saving_off_why_ = "a new save was installed; the game starts again to load it";
  return true;
}

}  // namespace core
