// The simulator's command line.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct CliArgs {
  std::string strategy;
  double hours = 0;
  unsigned long long seed = 1;
  std::string save_dir;
  std::string csv;  // empty: standard output
  bool help = false;
};

// False with `error` set when the arguments are not a usable command line.
bool parse_cli(const std::vector<std::string>& args, CliArgs& out, std::string& error);
std::string usage_text();

}  // namespace sim
