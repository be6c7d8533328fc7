// The command line: every flag --help lists is one the parser takes, and malformed values are refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool parse(std::vector<std::string> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "shadowroll");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::parse_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

// A value each flag accepts, by the placeholder --help shows for it.
std::string sample_value(const std::string& placeholder) {
  if (placeholder == "N") return "7";
  if (placeholder == "WxH") return "1080x1920";
  if (placeholder == "FRAME:FILE.png") return "10:shot.png";
  if (placeholder == "YYYY-MM-DDTHH:MM:SS") return "2026-12-23T10:00:00";
  if (placeholder == "CODE") return "ko";
  return "some-path";
}

}  // namespace

TEST(CommandLine, EveryListedFlagIsTakenAndDescribed) {
  const std::string help = app::usage();
  for (const app::Flag& f : app::flags()) {
    std::vector<std::string> args = {f.name};
    if (*f.value != '\0') args.push_back(sample_value(f.value));
    app::Options o;
    std::string error;
    EXPECT_TRUE(parse(args, o, error)) << f.name << ": " << error;
    EXPECT_NE(help.find(f.name), std::string::npos) << f.name;
    EXPECT_NE(std::string(f.help), "") << f.name;
  }
}

TEST(CommandLine, RefusesUnknownFlagsMissingAndMalformedValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-flag"},       {"--seed"},           {"--seed", "12x"},
      {"--frames", "-3"},       {"--display", "0x5"}, {"--screenshot", "nocolon"},
      {"--clock", "yesterday"},
  };
  for (const auto& args : bad) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}
