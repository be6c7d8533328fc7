// --export-save and --import-save: one game's save folder, locked like a running game's, and the text.
#include "app/save_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/save_store.h"
#include "core/save_transfer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "platform/posix/posix_files.h"

namespace app {

namespace {

// Save text is a third larger than the file; anything past this is not save text.
constexpr std::size_t kMaxTextBytes = 2 * platform::posix::kMiB;

class ErrLog final : public platform::DebugLog {
 public:
  void line(std::string_view text) override { std::cerr << "shadowroll: " << text << '\n'; }
};

int fail(const std::string& text, int code = kExitFailed) {
  std::cerr << "shadowroll: " << text << '\n';
  return code;
}

std::string floor_text(const core::SaveSummary& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "floor %.0f-%.0fF, %.0f gems", s.world, s.stage, s.gem);
  return buf;
}

// The folder, checked and locked; an empty `error` means it is ready.
int open_folder(const std::string& dir, platform::posix::FolderFiles& files, bool make) {
  std::string why;
  if (make ? !platform::posix::make_dirs(dir, &why) : !platform::posix::is_dir(dir))
    return fail("the save folder " + dir + " cannot be used" +
                (why.empty() ? ": it is not a folder" : ": " + why));
  bool busy = false;
  if (!files.lock(&why, &busy)) return fail(why, busy ? kExitFolderInUse : kExitFailed);
  return 0;
}

bool read_stdin(std::string& out) {
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.size() > kMaxTextBytes) return false;
  }
}

}  // namespace

bool output_allowed(const std::string& path, const std::string& own_folder, std::string& why) {
  return platform::posix::check_output_file(path, own_folder, platform::posix::FolderFiles::kOwnFilePrefix,
                                            &why);
}

int export_save(const std::string& save_dir, const std::string& file) {
  platform::posix::FolderFiles files(save_dir);
  if (int rc = open_folder(save_dir, files, false)) return rc;
  const std::string name = "usersavesave.vault";
  const platform::Files::Read r = files.read(name, core::SaveStore::kMaxFileBytes);
  if (!r.bytes)
    return fail("no save to export: " + files.describe(name) +
                (r.missing ? " does not exist" : " " + r.error));
  const core::SaveSummary s = core::summarize_save(*r.bytes);
  if (!s.loads)
    return fail("the save " + files.describe(name) + " does not load (" + s.problem +
                "); nothing was exported");
  const std::string text = core::save_to_text(*r.bytes) + "\n";
  if (file == "-") {
    std::cout << text << std::flush;
    if (!std::cout) return fail("cannot write the save text to standard output");
  } else {
    std::string why;
    if (!output_allowed(file, save_dir, why)) return fail("will not write " + file + ": " + why, 2);
    if (!platform::posix::write_file_atomic(file, text, &why))
      return fail("cannot write " + file + ": " + why);
  }
  std::cerr << "shadowroll: exported the save (" << floor_text(s) << ") to "
            << (file == "-" ? "standard output" : file) << '\n';
  return 0;
}

int import_save(const std::string& save_dir, const std::string& file) {
  std::string text;
  if (file == "-") {
    if (!read_stdin(text)) return fail("cannot read save text from standard input");
  } else {
    const platform::posix::ReadResult r = platform::posix::read_file(file, kMaxTextBytes);
    if (!r.bytes) return fail(file + " " + r.error);
    text = *r.bytes;
  }
  std::string why;
  const std::optional<std::string> bytes = core::save_from_text(text, why);
  if (!bytes) return fail(file + " holds no save: " + why);
  const core::SaveSummary s = core::summarize_save(*bytes);
  if (!s.loads) return fail(file + " holds a save that does not load: " + s.problem);

  platform::posix::FolderFiles files(save_dir);
  if (int rc = open_folder(save_dir, files, true)) return rc;
  ErrLog log;
  if (!core::install_save(files, log, *bytes, why)) return fail("the save could not be installed: " + why);
  std::cerr << "shadowroll: installed the save (" << floor_text(s) << ") in " << save_dir << '\n';
  return 0;
}

}  // namespace app
