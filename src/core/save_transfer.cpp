// Save text (tag, base64 of the file, CRC-32), summaries of save files, the backups' list and installing.
#include "core/save_transfer.h"

#include <zlib.h>

#include <cstdio>

#include "core/save_schema.h"
#include "core/save_store.h"

namespace core {

namespace {

constexpr const char* kPrefix = "usersave";

std::string crc_text(std::string_view bytes) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
  return buf;
}

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Files and a log that go nowhere: a summary reads bytes it is handed and must not touch the save area.
class NoFiles final : public platform::Files {
 public:
  Read read(std::string_view, std::size_t) override { return Read{std::nullopt, true, "no file"}; }
  bool write_atomic(std::string_view, std::string_view, std::string*) override { return false; }
  bool exists(std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
  bool rename(std::string_view, std::string_view, std::string*) override { return false; }
  std::vector<std::string> list(std::string_view) override { return {}; }
  std::string describe(std::string_view name) override { return std::string(name); }
};

class FirstLine final : public platform::DebugLog {
 public:
  void line(std::string_view text) override {
    if (first.empty()) first = std::string(text);
  }
  std::string first;
};

}  // namespace

std::string save_to_text(std::string_view file_bytes) {
  return std::string(kSaveTextTag) + ":" + base64_encode(file_bytes) + ":" + crc_text(file_bytes);
}

std::optional<std::string> save_from_text(std::string_view text, std::string& why) {
  text = trimmed(text);
  const std::size_t first = text.find(':');
  const std::size_t last = text.rfind(':');
  if (first == std::string_view::npos || first == last || text.substr(0, first) != kSaveTextTag) {
    why = "it is not save text (it must start with " + std::string(kSaveTextTag) + ":)";
    return std::nullopt;
  }
  const std::string_view body = text.substr(first + 1, last - first - 1);
  if (body.size() > SaveStore::kMaxFileBytes / 3 * 4 + 4) {
    why = "it is larger than any save";
    return std::nullopt;
  }
  std::optional<std::string> bytes = base64_decode(body);
  if (!bytes) {
    why = "its base64 is damaged";
    return std::nullopt;
  }
  // The checksum's hex digits in either case: a hand that copies the text may change it.
  std::string crc(text.substr(last + 1));
  for (char& c : crc)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  if (crc_text(*bytes) != crc) {
    why = "its checksum does not match (the text was changed or cut short)";
    return std::nullopt;
  }
  return bytes;
}

SaveSummary summarize_save(std::string_view file_bytes) {
  NoFiles none;
  FirstLine log;
  SaveFile scratch(none, log);
  SaveSummary s;
  s.loads = scratch.decode(file_bytes, "save");
  if (!s.loads) s.problem = log.first.empty() ? "it does not load" : log.first;
  s.world = scratch.read_number("world");
  s.stage = scratch.read_number("stage");
  s.gem = scratch.read_number("gem");
  s.coin = coin_from_text(scratch.read_text("coin"));
  s.last_login = scratch.read_number("last_login");
  return s;
}

std::vector<SaveBackup> list_backups(platform::Files& files) {
  NoFiles none;
  FirstLine log;
  const SaveFile names(none, log);
  std::vector<SaveBackup> out;
  for (int n = 1; n <= SaveStore::kBackups; ++n) {
    SaveBackup b;
    b.slot = n;
    b.name = names.backup_name(kPrefix, n);
    platform::Files::Read r = files.read(b.name, SaveStore::kMaxFileBytes);
    if (!r.bytes) continue;
    b.bytes = std::move(*r.bytes);
    b.summary = summarize_save(b.bytes);
    out.push_back(std::move(b));
  }
  return out;
}

bool install_save(platform::Files& files, platform::DebugLog& log, std::string_view file_bytes,
                  std::string& why) {
  const SaveSummary s = summarize_save(file_bytes);
  if (!s.loads) {
    why = "the save does not load: " + s.problem;
    return false;
  }
  SaveFile store(files, log);
  return store.install(kPrefix, file_bytes, &why);
}

}  // namespace core
