// The command line: every flag --help lists is one the parser takes, and malformed values are refused.
#include "app/command_line.h"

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
  if (placeholder == "FILE") return "save.txt";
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
      {"--no-such-flag"},
      {"--seed"},
      {"--seed", "12x"},
      {"--seed", "-1"},  // would wrap around to the largest seed
      {"--seed", "+5"},
      {"--seed", "18446744073709551616"},  // one past the largest
      {"--seed", "99999999999999999999999"},
      {"--seed", " 7"},
      {"--frames", "-3"},
      {"--frames", "18446744073709551616"},  // would have run for ever
      {"--frames", "281474976710657"},
      {"--frames", "10s"},
      {"--frames", ""},
      {"--display", "0x5"},
      {"--display", "1080x2340junk"},
      {"--display", "1080x"},
      {"--display", "x2340"},
      {"--display", "1080x-2340"},
      {"--display", "99999x2340"},
      {"--display", "1080x2340x3"},
      {"--screenshot", "nocolon"},
      {"--screenshot", "0:shot.png"},
      {"--screenshot", "12abc:shot.png"},
      {"--screenshot", "-5:shot.png"},
      {"--screenshot", "12:"},
      {"--clock", "yesterday"},
      {"--clock", "2026-02-31"},
      {"--clock", "2026-02-31T10:00:00"},  // no such day
      {"--clock", "2025-02-29T10:00:00"},  // not a leap year
      {"--clock", "2026-04-31T10:00:00"},
      {"--clock", "2026-13-01T10:00:00"},
      {"--clock", "2026-00-10T10:00:00"},
      {"--clock", "2026-12-23T24:00:00"},
      {"--clock", "2026-12-23T10:60:00"},
      {"--clock", "2026-12-23T10:00:60"},
      {"--clock", "2026-12-23T10:00:00Z"},
      {"--clock", "2026-1-23T10:00:00"},
      {"--clock", "+2026-12-23T10:00:0"},
      {"--export-save", "a.txt", "--import-save", "b.txt"},
      {"--record", "game.txt", "--headless"},  // a headless run is replayed, not recorded
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    app::Options o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLine, TakesTheEdgesOfEachRange) {
  struct Good {
    std::vector<std::string> args;
    bool (*check)(const app::Options&);
  };
  const Good good[] = {
      {{"--seed", "18446744073709551615"}, [](const app::Options& o) { return o.run.seed == ~0ULL; }},
      {{"--seed", "0"}, [](const app::Options& o) { return o.run.seed == 0; }},
      {{"--frames", "0"}, [](const app::Options& o) { return o.frames_given && o.run.frames == 0; }},
      {{"--frames", "281474976710656"},
       [](const app::Options& o) { return o.run.frames == 281474976710656LL; }},
      {{"--display", "16384X1"},
       [](const app::Options& o) { return o.run.display_w == 16384 && o.run.display_h == 1; }},
      {{"--clock", "2024-02-29T23:59:59"}, [](const app::Options& o) { return o.clock_given; }},
      {{"--clock", "2000-02-29T00:00:00"}, [](const app::Options& o) { return o.clock_given; }},
      {{"--screenshot", "1:a:b.png"},
       [](const app::Options& o) {
         return o.run.screenshots.size() == 1 && o.run.screenshots[0].file == "a:b.png";
       }},
      {{"--export-save", "-"}, [](const app::Options& o) { return o.export_path == "-"; }},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.args[0] + " " + g.args[1]);
    app::Options o;
    std::string error;
    ASSERT_TRUE(parse(g.args, o, error)) << error;
    EXPECT_TRUE(g.check(o));
  }
}
