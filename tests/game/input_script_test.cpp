// Input scripts: reading them (comments, bad lines with their numbers) and replaying them frame by frame.
#include <gtest/gtest.h>

#include "harness/input_script.h"

namespace {

TEST(InputScript, ReadsEventsSkipsCommentsAndSortsByFrame) {
  harness::InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.parse("# a tap on the title\n"
              "\n"
              "   \n"
              "12 up   # release\n"
              "10 down 300.5 1200\n"
              "11 move 310 1190\n"
              "40 back\n"
              "50 pause\n"
              "60 resume\n"
              "10 move 301 1201\n",
              &error))
      << error;
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(s.events.size(), 7u);
  const long long frames[] = {10, 10, 11, 12, 40, 50, 60};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(s.events[i].frame, frames[i]) << i;
  EXPECT_EQ(s.events[0].kind, harness::ScriptEvent::Down);
  EXPECT_DOUBLE_EQ(s.events[0].x, 300.5);
  EXPECT_EQ(s.events[1].kind, harness::ScriptEvent::Move);  // same frame: file order kept
  EXPECT_DOUBLE_EQ(s.events[1].x, 301);
}

TEST(InputScript, ReportsEveryBadLineByNumberAndKeepsTheGoodOnes) {
  harness::InputScript s;
  std::string error;
  EXPECT_FALSE(
      s.parse("5 down 10 10\n"   // 1 fine
              "down 10 10\n"     // 2 no frame
              "6\n"              // 3 no event
              "7 jump 1 2\n"     // 4 unknown event
              "8 down 10\n"      // 5 no y
              "0 up\n"           // 6 frames start at 1
              "9 move x y\n"     // 7 not numbers
              "10 up # done\n",  // 8 fine
              &error));
  EXPECT_EQ(s.events.size(), 2u);
  for (const char* line : {"line 2:", "line 3:", "line 4:", "line 5:", "line 6:", "line 7:"})
    EXPECT_NE(error.find(line), std::string::npos) << line << " in\n" << error;
  EXPECT_EQ(error.find("line 1:"), std::string::npos);
  EXPECT_EQ(error.find("line 8:"), std::string::npos);
  EXPECT_NE(error.find("jump"), std::string::npos);
}

TEST(InputScript, ReadsHowARecordedRunStartedAndItsClock) {
  harness::InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.parse("# recorded\n"
              "seed 18446744073709551615\nclock 2027-01-02T23:59:00\nzone -03:30\ndisplay 1440x3200\n"
              "locale\nframes 900\nsave shadowroll-save-1:QUJD:00000000\n"
              "10 down 1 2\n400 clock +3600.25 # in the background\n",
              &error))
      << error;
  EXPECT_EQ(s.start.seed, 18446744073709551615ULL);
  EXPECT_EQ(s.start.clock, "2027-01-02T23:59:00");
  EXPECT_EQ(s.start.zone_minutes, -210);
  EXPECT_EQ(s.start.display_w, 1440);
  EXPECT_EQ(s.start.display_h, 3200);
  EXPECT_EQ(s.start.locale, "");  // the device told no language
  EXPECT_EQ(s.start.frames, 900);
  EXPECT_EQ(s.start.save, "shadowroll-save-1:QUJD:00000000");
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[1].kind, harness::ScriptEvent::Clock);
  EXPECT_EQ(s.events[1].seconds, 3600.25);
  harness::ScriptedInput in(s);
  for (long long f = 1; f <= 401; ++f) {
    in.next(f);
    EXPECT_EQ(in.clock_ahead(), f == 400 ? 3600.25 : 0) << f;
  }

  // A script without a header starts as the command line says.
  ASSERT_TRUE(s.parse("5 down 1 2\n", nullptr));
  EXPECT_FALSE(s.start.seed || s.start.clock || s.start.zone_minutes || s.start.display_w || s.start.locale ||
               s.start.frames || s.start.save);
}

TEST(InputScript, ReportsBadHeaderAndClockLines) {
  const char* const bad[] = {
      "seed -1",        "seed 18446744073709551616",
      "seed 1\nseed 2", "zone +9",
      "zone +15:00",    "zone 09:00",
      "display 1080",   "display 0x10",
      "locale Ko",      "frames x",
      "save",           "seed 1 2",
      "sed 1",          "5 clock 10",
      "5 clock +",      "5 clock +-1",
      "5 clock +1e400", "5 clock +1s",
  };
  for (const char* text : bad) {
    harness::InputScript s;
    std::string error;
    EXPECT_FALSE(s.parse(text, &error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

TEST(ScriptedInput, ReplaysTouchesBackAndPauseFrameByFrame) {
  harness::InputScript s;
  ASSERT_TRUE(
      s.parse("2 down 100 200\n3 move 110 210\n5 up\n"
              "7 down 50 60\n7 up\n"  // a tap inside one frame
              "8 back\n9 pause\n11 resume\n",
              nullptr));
  harness::ScriptedInput in(s);
  struct Want {
    bool pressed, held, released, back, paused;
    double x, y;
  };
  const Want want[] = {
      {false, false, false, false, false, 0, 0},      // 1
      {true, true, false, false, false, 100, 200},    // 2
      {false, true, false, false, false, 110, 210},   // 3
      {false, true, false, false, false, 110, 210},   // 4
      {false, false, true, false, false, 110, 210},   // 5 released where it last was
      {false, false, false, false, false, 110, 210},  // 6
      {true, true, true, false, false, 50, 60},       // 7
      {false, false, false, true, false, 50, 60},     // 8
      {false, false, false, false, true, 50, 60},     // 9
      {false, false, false, false, true, 50, 60},     // 10 still paused
      {false, false, false, false, false, 50, 60},    // 11
  };
  for (int f = 1; f <= 11; ++f) {
    const platform::InputFrame got = in.next(f);
    const Want& w = want[f - 1];
    EXPECT_EQ(got.pressed, w.pressed) << "frame " << f;
    EXPECT_EQ(got.held, w.held) << "frame " << f;
    EXPECT_EQ(got.released, w.released) << "frame " << f;
    EXPECT_EQ(got.back, w.back) << "frame " << f;
    EXPECT_EQ(got.paused, w.paused) << "frame " << f;
    EXPECT_DOUBLE_EQ(got.x, w.x) << "frame " << f;
    EXPECT_DOUBLE_EQ(got.y, w.y) << "frame " << f;
  }
}

}  // namespace
