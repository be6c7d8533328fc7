// The simulator's command line: what it takes and what it turns away.
#include "cli.h"

#include <gtest/gtest.h>

namespace {

TEST(SimCli, ReadsEveryFlag) {
  sim::CliArgs a;
  std::string error;
  ASSERT_TRUE(sim::parse_cli(
      {"--strategy", "greedy", "--hours", "1.5", "--seed", "42", "--save-dir", "/tmp/s", "--csv", "out.csv"},
      a, error))
      << error;
  EXPECT_EQ(a.strategy, "greedy");
  EXPECT_DOUBLE_EQ(a.hours, 1.5);
  EXPECT_EQ(a.seed, 42u);
  EXPECT_EQ(a.save_dir, "/tmp/s");
  EXPECT_EQ(a.csv, "out.csv");
}

TEST(SimCli, TurnsAwayWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--hours", "1"}, "--strategy is needed"},
      {{"--strategy", "idle"}, "--hours is needed"},
      {{"--strategy", "lazy", "--hours", "1"}, "no strategy called \"lazy\""},
      {{"--strategy", "idle", "--hours", "0"}, "--hours wants"},
      {{"--strategy", "idle", "--hours", "-2"}, "--hours wants"},
      {{"--strategy", "idle", "--hours", "2h"}, "--hours wants"},
      {{"--strategy", "idle", "--hours", "nan"}, "--hours wants"},
      {{"--strategy", "idle", "--hours", "100000"}, "--hours wants"},
      {{"--strategy", "idle", "--hours", "1", "--seed", "-3"}, "--seed wants"},
      {{"--strategy", "idle", "--hours", "1", "--seed"}, "--seed wants a value"},
      {{"--strategy", "--hours", "1"}, "--strategy wants a value"},
      {{"--strategy", "idle", "--save-dir", "--hours", "1"}, "--save-dir wants a value"},
      {{"--strategy", "idle", "--hours", "1", "--speed", "2"}, "unknown argument --speed"},
  };
  for (const Case& c : cases) {
    sim::CliArgs a;
    std::string error;
    EXPECT_FALSE(sim::parse_cli(c.args, a, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

}  // namespace
