// Recording a game as the window does and playing the recording headless: the same state, byte for byte,
// and every part of the recording is needed for it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/input_recorder.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "support/play_session.h"
#include "util/calendar.h"

namespace {

platform::InputFrame finger(bool pressed, bool held, bool released, double x, double y) {
  return platform::FingerFrame(pressed, held, released, x, y);
}

// The frames of a short game as the window reads them: a tap on the title, drags of dice, a tap inside one
// frame, up and down again inside one, a release at the corner, a pointer moving with no finger down, a
// frame in the background, the back key.
std::vector<platform::InputFrame> played_frames(double title_y) {
  std::vector<platform::InputFrame> frames(600);
  double x = 0, y = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    platform::InputFrame& f = frames[i];
    f.x = x;
    f.y = y;
    if (n == 20) f = finger(true, true, false, 346.25, title_y);
    if (n == 21) f = finger(false, true, false, 346.25, title_y);
    if (n == 22) f = finger(false, false, true, 346.25, title_y);
    if (n >= 200 && n <= 208)
      f = finger(n == 200, n < 208, n == 208, 118 + (n - 200) * 28.5, 664 + (n - 200) * 52.1);
    if (n == 250) f = finger(true, true, true, 267, 664);
    if (n == 260) f = finger(true, true, false, 10, 10);
    if (n == 261) f = finger(true, true, true, 20, 20);  // up and down again inside one frame
    if (n == 262) f = finger(false, false, true, 0, 0);
    if (n >= 300 && n < 306) f = finger(false, false, false, 100.0 / 3.0 * static_cast<double>(n - 299), 900);
    if (n == 400) f.paused = true;
    if (n == 500 || n == 530) f.back = true;  // a pop-up asks whether to leave, then the game ends
    if (n >= 450 && n <= 456) f = finger(n == 450, n < 456, n == 456, 267, 664 + (n - 450) * 70.0);
    x = f.x;
    y = f.y;
  }
  return frames;
}

constexpr long long kBackgroundEnds = 401;
constexpr double kSecondsInBackground = 3600.25;

class PlayRecording : public ::testing::Test {
 protected:
  // Plays the frames on a prepared save as the window does with --record: the same recorder, the same
  // start, the clock moving a frame at a time and jumping over the time in the background.
  void SetUp() override {
    harness::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.save_dir = folder.path;
    o.seed = 77;
    o.clock = "2027-01-02T23:59:00";  // midnight comes during the time in the background
    o.zone_minutes = 9 * 60;
    o.display_w = 1080;
    o.display_h = 1920;
    o.locale = "ko";
    platform::posix::FolderFiles files(folder.path);
    harness::Harness played(o);
    std::string error;
    ASSERT_TRUE(played.start(&error)) << error;
    harness::InputRecorder recorder(harness::describe_start(o.seed, played.clock().now(), o.zone_minutes,
                                                            o.display_w, o.display_h, o.locale, files));
    // The start is described before the game touches its save.
    ASSERT_EQ(played.game().frame, 0);
    const std::vector<platform::InputFrame> frames = played_frames(played.game().screen_h * 0.8);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const long long n = static_cast<long long>(i) + 1;
      if (n == kBackgroundEnds) {
        played.clock().advance(kSecondsInBackground);
        recorder.clock_ahead(n, kSecondsInBackground);
      }
      played.queued_input = {frames[i]};
      const bool goes_on = played.step();
      recorder.record(n, frames[i]);
      played_input.push_back(frames[i]);
      if (!goes_on) break;
    }
    played.finish();
    played_dump = played.dump();
    recording = recorder.text();
  }

  static std::string replay(const std::string& script) {
    harness::InputScript parsed;
    std::string error;
    EXPECT_TRUE(parsed.parse(script, &error)) << error;
    harness::HarnessOptions o;
    o.asset_dir = SHADOWROLL_ASSET_DIR;
    o.input_script = script;
    EXPECT_TRUE(harness::use_script_start(parsed.start, {}, o));
    harness::Harness h(o);
    EXPECT_TRUE(h.start(&error)) << error;
    h.run();
    return h.dump();
  }

  testing_support::SaveFolder folder{{}};
  std::string played_dump, recording;
  std::vector<platform::InputFrame> played_input;
};

TEST_F(PlayRecording, ReplaysToTheSameStateByteForByte) {
  EXPECT_EQ(replay(recording), played_dump) << recording;
}

TEST_F(PlayRecording, GivesBackEveryFrameOfInput) {
  harness::InputScript parsed;
  ASSERT_TRUE(parsed.parse(recording, nullptr));
  harness::ScriptedInput replayed(parsed);
  for (std::size_t i = 0; i < played_input.size(); ++i) {
    const long long n = static_cast<long long>(i) + 1;
    const platform::InputFrame got = replayed.next(n), &want = played_input[i];
    EXPECT_EQ(got.pressed, want.pressed) << "frame " << n;
    EXPECT_EQ(got.held, want.held) << "frame " << n;
    EXPECT_EQ(got.released, want.released) << "frame " << n;
    EXPECT_EQ(got.paused, want.paused) << "frame " << n;
    EXPECT_EQ(got.back, want.back) << "frame " << n;
    EXPECT_EQ(got.x, want.x) << "frame " << n;  // exactly: the text reads back as the same number
    EXPECT_EQ(got.y, want.y) << "frame " << n;
    EXPECT_EQ(replayed.clock_ahead(), n == kBackgroundEnds ? kSecondsInBackground : 0) << "frame " << n;
  }
}

TEST_F(PlayRecording, EveryPartOfTheRecordingIsNeeded) {
  for (const char* part : {"seed ", "clock 2", "zone ", "display ", "locale ", "save ", " clock +"}) {
    std::istringstream lines(recording);
    std::string line, without;
    while (std::getline(lines, line))
      if (line.find(part) == std::string::npos) without += line + "\n";
    ASSERT_NE(without, recording) << part;
    EXPECT_NE(replay(without), played_dump) << "the replay needs no " << part;
  }
}

// A recording's clock keeps the player's local time: the day and hour the game sees, and the text the
// header says, are those of the zone.
TEST(RecordedClock, KeepsTheLocalTimeOfItsZone) {
  const double utc = util::utc_from_calendar(2027, 1, 2, 14, 59, 0);
  struct Case {
    int zone;
    const char* zone_text;
    const char* local_text;
    int day, hour, minute;
  } const cases[] = {
      {0, "+00:00", "2027-01-02T14:59:00", 2, 14, 59},
      {9 * 60, "+09:00", "2027-01-02T23:59:00", 2, 23, 59},
      {10 * 60, "+10:00", "2027-01-03T00:59:00", 3, 0, 59},
      {-(3 * 60 + 30), "-03:30", "2027-01-02T11:29:00", 2, 11, 29},
  };
  for (const Case& c : cases) {
    platform::headless::FakeClock clock;
    clock.zone_minutes = c.zone;
    clock.set(utc);
    const platform::CalendarParts local = clock.local(clock.now());
    EXPECT_EQ(local.day, c.day) << c.zone_text;
    EXPECT_EQ(local.hour, c.hour) << c.zone_text;
    EXPECT_EQ(local.minute, c.minute) << c.zone_text;
    EXPECT_EQ(clock.from_local(2027, 1, local.day, local.hour, local.minute, 0), utc) << c.zone_text;
    EXPECT_EQ(harness::local_clock_text(utc, c.zone), c.local_text);
    EXPECT_EQ(harness::zone_text(c.zone), c.zone_text);
    int read = 12345;
    EXPECT_TRUE(harness::parse_zone(c.zone_text, read));
    EXPECT_EQ(read, c.zone);
  }
}

}  // namespace
