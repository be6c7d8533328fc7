// Drawing changes nothing: a headless run that draws every frame ends in the same state, byte for byte, as
// the same run drawing none, over a fight, every tab and sub-page, the pop-ups and auto-play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "support/play_session.h"

namespace {

// Counts what it is asked to draw, and measures texts unlike the null canvas, so that a measurement kept in
// the game's state would show as a difference.
class CountingCanvas : public platform::OffscreenCanvas {
 public:
  explicit CountingCanvas(long long& calls) : calls_(calls) {}
  void set_view(double, double, double, double) override {}
  void set_gui_size(double, double) override {}
  void sprite(platform::Layer, const platform::SpriteDraw&) override { ++calls_; }
  void silhouette(platform::Layer, const platform::SpriteDraw&) override { ++calls_; }
  void text(platform::Layer, const platform::TextDraw&, std::string_view) override { ++calls_; }
  double text_width(platform::Font, std::string_view t) override {
    return static_cast<double>(t.size()) * 9.5;
  }
  void rect(platform::Layer, double, double, double, double, platform::Color, double) override { ++calls_; }
  void trails(platform::Layer, const platform::TrailVertex*, const int*, int, int count) override {
    calls_ += count;
  }
  bool save_png(const std::string&) override { return true; }

 private:
  long long& calls_;
};

// Screen-layer points of a 1080 x 2340 display.
const char* kTour =
    "2 down 346 1200\n3 up\n"
    // the hand table, the quests, the attendance board and the options, each closed by the back key
    "200 down 637 1230\n202 up\n240 back\n280 down 474 90\n282 up\n320 back\n"
    "360 down 554 90\n362 up\n400 back\n440 down 644 90\n442 up\n480 back\n"
    // the tabs and their pages: character and skins, the upgrades (one bought), the shop's pages, explore
    "520 down 107 1423\n522 up\n580 down 520 591\n582 up\n640 down 173 591\n642 up\n"
    "700 down 227 1423\n702 up\n740 down 550 709\n742 up\n780 down 345 591\n782 up\n840 down 576 591\n842 "
    "up\n"
    "900 down 467 1423\n902 up\n960 down 345 1287\n962 up\n1020 down 565 1287\n1022 up\n"
    "1080 down 587 1423\n1082 up\n1140 down 347 1423\n1142 up\n"
    // home: a die dragged to the slots and thrown away, then auto-play for the rest of the run
    "1200 down 118 664\n1204 move 346 1081\n1208 up\n1260 down 612 1226\n1262 up\n"
    "1320 down 96 490\n1321 up\n";

constexpr long long kFrames = 2400;

std::string run(bool draw_every_frame, long long& calls) {
  testing_support::SaveFolder folder({{"stage", 12.0},
                                      {"coin", std::string("250000")},
                                      {"gem", 900.0},
                                      {"atk_upg", 30.0},
                                      {"pkg_item_auto", true}});
  harness::HarnessOptions o;
  o.asset_dir = SHADOWROLL_ASSET_DIR;
  o.save_dir = folder.path;
  o.seed = 5;
  o.frames = kFrames;
  o.input_script = kTour;
  harness::Harness::CanvasFactory factory;
  if (draw_every_frame) {
    for (long long f = 1; f <= kFrames; ++f) o.screenshots.push_back({f, "unused.png"});
    factory = [&calls](core::Game&, int, int) { return std::make_unique<CountingCanvas>(calls); };
  }
  harness::Harness h(o, factory);
  EXPECT_TRUE(h.start(nullptr));
  h.run();
  return h.dump();
}

TEST(HeadlessDraw, TheSameInputsGiveTheSameDumpWhetherEveryFrameIsDrawnOrNone) {
  long long drawn = 0, undrawn = 0;
  const std::string with_pictures = run(true, drawn);
  const std::string without = run(false, undrawn);
  EXPECT_GT(drawn, kFrames * 20) << "the drawing run drew too little to prove anything";
  EXPECT_EQ(undrawn, 0);
  EXPECT_EQ(with_pictures, without);
  // The run went where it was sent: it bought an upgrade and ended on the play screen attacking on auto-play.
  for (const char* seen : {"\"atk_upg\": 31.0", "\"auto\": true", "\"room\": \"play\""})
    EXPECT_NE(without.find(seen), std::string::npos) << seen;
  EXPECT_EQ(without.find("\"daily_dice\": 0.0"), std::string::npos);
}

}  // namespace
