// A player record on headless fakes: a temporary save folder, a fake clock, recorders for sound and haptics.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/player_stats.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "support/scratch_folder.h"

namespace testing_support {

class RecordFixture {
 public:
  explicit RecordFixture(double start_time = 0) : clock(start_time), rng(1) {
    files = std::make_unique<platform::posix::FolderFiles>(folder);
    ps.svc.files = files.get();
    ps.svc.clock = &clock;
    ps.svc.audio = &audio;
    ps.svc.haptics = &haptics;
    ps.svc.device = &device;
    ps.svc.log = &log;
    ps.svc.rng = &rng;
    ps.savefile = std::make_unique<core::SaveFile>(*files, log, &clock);
  }
  // Reads the save file back into a fresh record, as the next start of the game would.
  std::unique_ptr<core::SaveFile> reload() {
    auto f = std::make_unique<core::SaveFile>(*files, log, &clock);
    f->read_file("usersave");
    return f;
  }
  bool file_exists() { return files->exists("usersavesave.vault"); }

  ScratchFolder scratch;
  std::string folder = scratch.path;
  platform::headless::FakeClock clock;
  platform::headless::RecordingAudio audio;
  platform::headless::RecordingHaptics haptics;
  platform::headless::FakeDevice device;
  platform::headless::CapturingLog log;
  core::Random rng;
  std::unique_ptr<platform::posix::FolderFiles> files;
  core::PlayerStats ps;
};

}  // namespace testing_support
