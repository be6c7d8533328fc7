// shadowroll-sim: plays the real game headless as a simulated player and writes the time series of the run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "progress.h"
#include "simulation.h"

namespace {

// The assets beside the binary (the build tree puts them there), else where this build put them.
std::string find_assets() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside / "art", ec)) return beside.string();
  }
  return SHADOWROLL_ASSET_DIR;
}

std::string amount(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v < 1e6 ? "%.0f" : "%.3g", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  sim::CliArgs args;
  std::string error;
  if (!sim::parse_cli(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "shadowroll-sim: %s\n\n%s", error.c_str(), sim::usage_text().c_str());
    return 2;
  }
  if (args.help) {
    std::fputs(sim::usage_text().c_str(), stdout);
    return 0;
  }
  std::ofstream file;
  if (!args.csv.empty()) {
    file.open(args.csv, std::ios::binary | std::ios::trunc);
    if (!file) {
      std::fprintf(stderr, "shadowroll-sim: cannot write %s\n", args.csv.c_str());
      return 2;
    }
  }
  std::ostream& csv = args.csv.empty() ? std::cout : file;

  // As the game's own --save-dir does, a folder that is not there yet is made; the line says so.
  std::error_code ec;
  if (!args.save_dir.empty() && !std::filesystem::exists(args.save_dir, ec))
    std::fprintf(stderr, "shadowroll-sim: %s does not exist; making it for the save\n",
                 args.save_dir.c_str());

  sim::SimOptions o;
  o.strategy = args.strategy;
  o.hours = args.hours;
  o.seed = args.seed;
  o.save_dir = args.save_dir;
  o.asset_dir = find_assets();
  sim::ProgressBar bar(stderr, args.strategy);
  sim::SimSummary summary;
  const bool ok = sim::RunSimulation(o, &csv, summary, &error,
                                     [&bar](long long done, long long total, long long played,
                                            const core::Game& g) { bar.update(done, total, played, g); });
  bar.finish();
  csv.flush();
  if (!ok) {
    std::fprintf(stderr, "shadowroll-sim: %s\n", error.c_str());
    return 1;
  }
  if (!csv) {
    std::fprintf(stderr, "shadowroll-sim: writing the CSV failed\n");
    return 1;
  }
  // Every figure of the last line is from the run's last moment.
  const sim::Sample& last = summary.samples.back();
  std::fprintf(
      stderr,
      "shadowroll-sim: %s, %s simulated (%s played) in %.1f s, %.0fk frames/s: floor %d-%d (best %lld), "
      "%lld deaths, %lld attacks, %s gold, %s gems\n",
      args.strategy.c_str(), sim::span_text(summary.frames_simulated).c_str(),
      sim::span_text(summary.frames_played).c_str(), summary.real_seconds,
      summary.real_seconds > 0 ? static_cast<double>(summary.frames_played) / summary.real_seconds / 1000
                               : 0.0,
      last.world, last.stage, last.best_floor, last.deaths, last.attacks, amount(last.gold).c_str(),
      amount(last.gems).c_str());
  return 0;
}
