// A fresh folder for a test's files, removed with everything in it when the test is done.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it by the destructor.
// `made` is false (and `path` empty) when the folder could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix = "shadowroll-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    made = ::mkdtemp(pattern.data()) != nullptr;
    if (made) path = pattern;
  }
  ~ScratchFolder() {
    if (!made) return;
    std::error_code ec;
    // A test may take its own rights away to see a write fail; give them back so the folder can go.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path;
  bool made = false;
};

}  // namespace testing_support
