// Drawing the progress bar.
#include "progress.h"

#include <unistd.h>

#include <algorithm>

namespace sim {

namespace {

constexpr int kBarWidth = 24;

std::string real_text(double seconds) {
  const long long s = static_cast<long long>(seconds);
  char buf[32];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%lldh %02lldm", s / 3600, s / 60 % 60);
  } else if (s >= 60) {
    std::snprintf(buf, sizeof buf, "%lldm %02llds", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%.1fs", seconds);
  }
  return buf;
}

}  // namespace

std::string span_text(long long frames) {
  const long long seconds = frames / 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lldd %02lld:%02lld:%02lld", seconds / 86400, seconds / 3600 % 24,
                seconds / 60 % 60, seconds % 60);
  return buf;
}

ProgressBar::ProgressBar(std::FILE* out, std::string label)
    : out_(out),
      label_(std::move(label)),
      terminal_(::isatty(::fileno(out)) == 1),
      start_(std::chrono::steady_clock::now()),
      last_draw_(start_) {}

std::string ProgressBar::line(long long done, long long total, long long played, const core::Game& g) const {
  const double share =
      total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) : 1;
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const int filled = static_cast<int>(share * kBarWidth);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s [%s] %3d%%  %s of %s simulated  %s real  %.0fk frames/s  floor %d-%d",
                label_.c_str(), bar.c_str(), static_cast<int>(share * 100), span_text(done).c_str(),
                span_text(total).c_str(), real_text(real).c_str(),
                real > 0 ? static_cast<double>(played) / real / 1000 : 0.0, static_cast<int>(g.ps.world),
                static_cast<int>(g.ps.stage));
  return buf;
}

void ProgressBar::update(long long done, long long total, long long played, const core::Game& g) {
  const auto now = std::chrono::steady_clock::now();
  if (terminal_) {
    if (drawn_ && done < total && now - last_draw_ < std::chrono::milliseconds(250)) return;
    std::fprintf(out_, "\r%s\x1b[K", line(done, total, played, g).c_str());
    std::fflush(out_);
    drawn_ = true;
    last_draw_ = now;
    return;
  }
  const int tenth = total > 0 ? static_cast<int>(done * 10 / total) : 10;
  if (tenth == last_tenth_) return;
  last_tenth_ = tenth;
  std::fprintf(out_, "%s\n", line(done, total, played, g).c_str());
}

void ProgressBar::finish() {
  if (terminal_ && drawn_) std::fprintf(out_, "\n");
  drawn_ = false;
}

}  // namespace sim
