// The kill test: a headless game that writes its save on every frame is killed (SIGKILL) at a random
// moment, again and again on one folder, half the time with a second game started on the same folder.
// After every kill the save must load whole, hold at least what the last finished write held, and the
// next game must start from it. Usage: shadowroll_kill_test [RUNS] [SEED]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/save_schema.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"

namespace {

// What a game tells the test through the pipe; each message is written whole (far below PIPE_BUF).
struct Message {
  char who;   // 'a' or 'b'
  char kind;  // 's' started (value: gems loaded), 'w' a write finished (value: gems written), 'r' refused
  double value;
};

void send(int fd, char who, char kind, double value) {
  const Message m{who, kind, value};
  [[maybe_unused]] const ssize_t n = ::write(fd, &m, sizeof m);
}

// A game on the folder, paused from its first frame (a paused game writes its save on every frame) and
// given one gem per frame, so every write holds more than the one before.
[[noreturn]] void play(char who, const std::string& folder, int fd) {
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder;
  o.frames = 1LL << 40;
  o.input_script = "1 pause\n";
  harness::Harness h(o);
  if (!h.start(nullptr)) {
    send(fd, who, 'r', 0);
    ::_exit(h.folder_in_use() ? 3 : 4);
  }
  core::PlayerStats& ps = h.game().ps;
  send(fd, who, 's', ps.gem);
  long long writes = ps.savefile->writes_done();
  for (;;) {
    core::AddGem(ps, 1);
    h.step();
    if (ps.savefile->writes_done() != writes) {
      writes = ps.savefile->writes_done();
      send(fd, who, 'w', ps.gem);
    }
  }
}

pid_t start(char who, const std::string& folder, int fd) {
  const pid_t pid = ::fork();
  if (pid == 0) play(who, folder, fd);
  return pid;
}

void sleep_ms(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&t, &t) != 0) {
  }
}

class Log final : public platform::DebugLog {
 public:
  void line(std::string_view text) override { lines += std::string(text) + "\n"; }
  std::string lines;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 12;
  std::mt19937 rng(seed);
  char tmpl[] = "/tmp/shadowroll-kill-XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return 2;
  const std::string folder = tmpl;
  double kept = 0;  // the gems the save held after the last kill
  int held = 0, with_second = 0, refusals = 0;
  std::vector<std::string> faults;

  for (int run = 0; run < runs; ++run) {
    const bool second = run % 2 == 1;
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t a = start('a', folder, fds[1]);
    pid_t b = -1;
    if (second) {
      sleep_ms(std::uniform_int_distribution<int>(0, 40)(rng));
      b = start('b', folder, fds[1]);
      ++with_second;
    }
    ::close(fds[1]);
    sleep_ms(std::uniform_int_distribution<int>(20, 400)(rng));
    ::kill(a, SIGKILL);
    if (b > 0) ::kill(b, SIGKILL);
    int status = 0;
    ::waitpid(a, &status, 0);
    if (b > 0) ::waitpid(b, &status, 0);

    double last_written = -1, started_from = -1;
    int refused = 0, started = 0;
    Message m{};
    while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
      if (m.kind == 'r') ++refused;
      if (m.kind == 's') {
        ++started;
        started_from = m.value;
      }
      if (m.kind == 'w') last_written = m.value;
    }
    ::close(fds[0]);
    refusals += refused;

    std::string fault;
    auto add = [&](const std::string& f) { fault += (fault.empty() ? "" : "; ") + f; };
    if (started > 1) add("two games ran on one folder at once");
    if (second && started == 1 && refused != 1) add("the second game was neither refused nor running");
    if (started == 1 && started_from != kept)
      add("the game started from " + std::to_string(started_from) + " gems, not the " + std::to_string(kept) +
          " kept");

    platform::posix::FolderFiles files(folder);
    Log log;
    core::SaveFile save(files, log);
    const bool exists = files.exists("usersavesave.vault");
    if (exists || last_written >= 0) {
      save.read_file("usersave");
      const double gems = save.read_number("gem");
      if (save.load_report().outcome != core::SaveLoadReport::Outcome::Loaded)
        add("the save did not load whole: " + log.lines);
      if (gems < last_written)
        add("the save holds " + std::to_string(gems) + " gems, less than the last write's " +
            std::to_string(last_written));
      if (last_written >= 0 && gems > last_written + 1) add("the save holds gems no write reported");
      if (gems < kept) add("the save lost gems kept before");
      kept = gems;
    }
    for (const std::string& n : files.list("usersavesave.vault.damaged"))
      add("a damaged copy appeared: " + n);
    if (fault.empty()) {
      ++held;
    } else {
      faults.push_back("run " + std::to_string(run + 1) + ": " + fault);
    }
  }
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  std::printf(
      "kill test: %d of %d killed runs reloaded whole with nothing lost (%d with a second game, %d refused); "
      "the save ends with %.0f gems\n",
      held, runs, with_second, refusals, kept);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return held == runs ? 0 : 1;
}
