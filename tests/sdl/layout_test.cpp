// The layout test: every screen of the tour, drawn at four display shapes in three languages through the
// recording canvas, must keep the layout rules; and the framed pictures keep their figures in their frames.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/frame.h"
#include "harness/screen_tour.h"
#include "layout_rules.h"
#include "platform/headless/recording_canvas.h"
#include "platform/sdl/ttf_metrics.h"
#include "screens/play_screen.h"
#include "ui/number_format.h"

namespace {

const std::string kAssets = SHADOWROLL_ASSET_DIR;

class Layout : public ::testing::TestWithParam<std::tuple<int, std::string>> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    IMG_Init(IMG_INIT_PNG);
    art_ = new manifests::ArtManifest;
    ASSERT_TRUE(art_->load(kAssets + "/art", nullptr));
    ink_ = new layout::SpriteInk(kAssets + "/art", *art_);
  }
  static void TearDownTestSuite() {
    delete ink_;
    delete art_;
    ink_ = nullptr;
    art_ = nullptr;
  }
  static manifests::ArtManifest* art_;
  static layout::SpriteInk* ink_;
};
manifests::ArtManifest* Layout::art_ = nullptr;
layout::SpriteInk* Layout::ink_ = nullptr;

// The ownership label of the character page belongs to the character's name.
std::vector<std::pair<std::string, std::string>> LabelsOf(const std::string& stop, core::Game& g) {
  if (stop.rfind("character", 0) != 0 || stop == "character_skins" || g.play_screen == nullptr) return {};
  const ui::HomeTexts& t = g.play_screen->texts;
  const std::string* names[5] = {&t.str_knight, &t.str_knight, &t.str_wizard, &t.str_archer, &t.str_axe};
  const int sel = g.play_screen->character.shown >= 1 && g.play_screen->character.shown <= 4
                      ? g.play_screen->character.shown
                      : 1;
  return {{t.str_owned, *names[sel]}, {t.str_locked, *names[sel]}};
}

// Plays to each stop at one shape and language and draws it through the recording canvas; every fault the
// layout rules find is a failure named by its stop.
void CheckStops(const std::vector<harness::TourStop>& stops, const harness::TourShape& shape,
                const std::string& lan, const manifests::ArtManifest& art, layout::SpriteInk& ink,
                const std::string& extra_keys = "", const std::string& label = "") {
  std::unique_ptr<platform::sdl::TtfMetrics> metrics;
  for (const harness::TourStop& stop : stops) {
    harness::TourRun run(kAssets, shape, lan);
    run.extra_keys = extra_keys;
    std::string error;
    if (!run.reach(stop, &error)) {
      ADD_FAILURE() << stop.name << label << ": " << error;
      continue;
    }
    ui::TouchProbe probe;
    run.settle(&probe);
    core::Game& g = run.game();
    if (!metrics) {
      metrics = std::make_unique<platform::sdl::TtfMetrics>(kAssets, g.ideal_width, g.screen_w, nullptr);
      ASSERT_TRUE(metrics->ok());
    }
    platform::headless::RecordingCanvas canvas(art, metrics.get());
    canvas.sprite_ink = [&ink](int sprite, int frame, platform::headless::Box& b) {
      return ink.box(sprite, frame, b);
    };
    canvas.begin_frame();
    game::DrawFrame(g, canvas);
    canvas.end_frame();
    layout::Screen screen;
    screen.stop = stop.name;
    screen.lan = lan;
    screen.W = g.screen_w;
    screen.H = g.screen_h;
    screen.drawn = canvas.drawn();
    screen.controls = probe.live;
    screen.art = &art;
    screen.metrics = metrics.get();
    layout::Faults faults = layout::CheckScreen(screen);
    // SHADOWROLL_LAYOUT_DUMP=STOP lists what that stop drew, to see why a rule speaks.
    if (const char* dump = std::getenv("SHADOWROLL_LAYOUT_DUMP"); dump != nullptr && stop.name == dump)
      std::cout << layout::DumpScreen(screen);
    layout::LabelsBesideWhatTheyLabel(screen, LabelsOf(stop.name, g), faults);
    for (const std::string& f : faults) ADD_FAILURE() << stop.name << label << ": " << f;
  }
}

TEST_P(Layout, EveryScreenKeepsTheRules) {
  CheckStops(harness::TourStops(), harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
             std::get<1>(GetParam()), *art_, *ink_);
}

// Late in the game, with numbers of twenty digits and more on every counter, cost, stat and reward, the
// screens that show them keep the rules in every notation of numbers.
TEST_P(Layout, LateGameNumbersKeepTheRulesInEveryNotation) {
  const std::vector<harness::TourStop> stops = layout::NumberScreenStops();
  ASSERT_EQ(stops.size(), std::size(layout::kNumberScreens));
  for (int notation = 0; notation < ui::kNotations; ++notation) {
    CheckStops(stops, harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
               std::get<1>(GetParam()), *art_, *ink_, layout::LateGameKeys(notation),
               " (notation " + std::to_string(notation) + ")");
  }
}

// Every step of the introduction, each with its own line of the guide, its box and what it points at; the
// steps the screen tour already shows are not checked twice.
TEST_P(Layout, EveryStepOfTheIntroductionKeepsTheRules) {
  std::vector<harness::TourStop> steps;
  for (const harness::TourStop& step : harness::IntroductionSteps()) {
    const auto& tour = harness::TourStops();
    if (std::none_of(tour.begin(), tour.end(),
                     [&](const harness::TourStop& s) { return s.name == step.name; }))
      steps.push_back(step);
  }
  CheckStops(steps, harness::TourShapes()[static_cast<size_t>(std::get<0>(GetParam()))],
             std::get<1>(GetParam()), *art_, *ink_);
}

// How many pixels of a picture (at two pixels a unit) are inked where its frame says none may be.
int InkOutside(SDL_Surface* s, int min_alpha, const std::function<bool(double x, double y)>& allowed) {
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (static_cast<int>(row[x] >> 24) >= min_alpha && !allowed((x + 0.5) / 2, (y + 0.5) / 2)) ++n;
  }
  return n;
}

bool InRoundRect(double x, double y, double l, double t, double w, double h, double r) {
  const double cx = std::clamp(x, l + r, l + w - r), cy = std::clamp(y, t + r, t + h - r);
  return std::hypot(x - cx, y - cy) <= r;
}

// How many pixels of an icon's outermost ring (two pixels, one unit) show something other than its dark
// frame: what lies there has run out past the frame.
int RingNotFrame(SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const bool ring = x < 2 || y < 2 || x >= s->w - 2 || y >= s->h - 2;
      const Uint32 p = row[x];
      if (!ring || (p >> 24) < 128) continue;
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 60 || g > 60 || b > 60) ++n;
    }
  }
  return n;
}

TEST_F(Layout, FramedPicturesKeepTheirFiguresInside) {
  for (const manifests::SpriteDef& def : art_->all()) {
    const std::string& n = def.name;
    const int index = art_->index_of(n);
    std::function<bool(double, double)> allowed;
    int min_alpha = 128;
    if (n.rfind("spr_portrait_", 0) == 0) {
      // Inside the round frame (its rim included) or on the plaque across its foot (its outline included),
      // which reaches the picture's bottom edge; a hat may rise over the rim's top. A body that runs on below
      // the frame beside the plaque is cut straight by the picture's edge.
      allowed = [](double x, double y) {
        return std::hypot(x - 80, y - 80) <= 77 || (y < 60 && x > 40 && x < 120) ||
               (x >= 30.5 && x <= 129.5 && y >= 131.5);
      };
    } else if (n.rfind("spr_icon_", 0) == 0) {
      // Inside the tile's rounded frame, whose outer edge is the picture's.
      allowed = [](double x, double y) { return InRoundRect(x, y, 0, 0, 116, 116, 21); };
    } else if (n.rfind("spr_full_", 0) == 0 || n == "spr_all_characters") {
      // Standing figures: nothing cut off straight at the picture's sides or top.
      allowed = [&def](double x, double y) { return x > 1 && x < def.w - 1 && y > 1; };
    } else if (n == "spr_exp_gold_card" || n == "spr_exp_cave_card") {
      // Light and glow stay inside the card's rounded border.
      min_alpha = 12;
      allowed = [](double x, double y) { return InRoundRect(x, y, 0, 0, 600, 300, 30); };
    } else {
      continue;
    }
    for (int f = 0; f < static_cast<int>(def.frames.size()); ++f) {
      SDL_Surface* s = ink_->pixels(index, f, 2);
      ASSERT_NE(s, nullptr) << n;
      EXPECT_EQ(InkOutside(s, min_alpha, allowed), 0) << n << " frame " << f << " is inked outside its frame";
      if (n.rfind("spr_icon_", 0) == 0) {
        EXPECT_EQ(RingNotFrame(s), 0) << n << " frame " << f << " shows a blade or a body past its frame";
      }
    }
  }
}

std::string ParamName(const ::testing::TestParamInfo<Layout::ParamType>& info) {
  const harness::TourShape s = harness::TourShapes()[static_cast<size_t>(std::get<0>(info.param))];
  return std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, Layout,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(harness::TourShapes().size())),
                                            ::testing::ValuesIn(harness::TourLanguages())),
                         ParamName);

}  // namespace
