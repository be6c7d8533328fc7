// The art manifest reader: order, fields, and every fault it must report without losing the good sprites.
#include "manifests/art_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingLog : platform::DebugLog {
  std::vector<std::string> lines;
  void line(std::string_view text) override { lines.emplace_back(text); }
  bool mentions(std::string_view a, std::string_view b) const {
    for (const auto& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

const std::string kFixtures = SHADOWROLL_SOURCE_DIR "/tests/fixtures/art/";

std::vector<std::string> names(const manifests::ArtManifest& m) {
  std::vector<std::string> out;
  for (const auto& s : m.all()) out.push_back(s.name);
  return out;
}

TEST(ArtManifest, ReadsGroupsInOrderWithTheirFields) {
  RecordingLog log;
  manifests::ArtManifest m;
  ASSERT_TRUE(m.load(kFixtures + "good", &log));
  EXPECT_TRUE(log.lines.empty());
  // Sorted by group ("alpha" lives in folder zeta), then in the manifest's order.
  EXPECT_EQ(names(m), (std::vector<std::string>{"spr_walk", "spr_rock", "spr_button", "spr_button_world"}));

  const manifests::SpriteDef* walk = m.find("spr_walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->group, "alpha");
  EXPECT_TRUE(walk->world);
  EXPECT_EQ(walk->frames, (std::vector<std::string>{"zeta/walk_0.svg", "zeta/walk_1.svg"}));
  EXPECT_EQ(walk->w, 20);
  EXPECT_EQ(walk->h, 30);
  EXPECT_EQ(walk->ox, 10);
  EXPECT_EQ(walk->oy, 30);
  EXPECT_TRUE(walk->flash);
  EXPECT_EQ(walk->fps, 8);

  const manifests::SpriteDef* button = m.find("spr_button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->world);
  EXPECT_FALSE(button->flash);
  EXPECT_EQ(button->fps, 0);
  EXPECT_EQ(button->subject.x, 4);
  EXPECT_EQ(button->subject.h, 16.5);
  EXPECT_EQ(walk->subject.w, 0);  // none named
  // A sprite may name its own space, overriding its folder's.
  ASSERT_NE(m.find("spr_button_world"), nullptr);
  EXPECT_TRUE(m.find("spr_button_world")->world);
  EXPECT_EQ(m.find("spr_nothing"), nullptr);
  EXPECT_EQ(m.index_of("spr_button"), 2);
  EXPECT_EQ(m.index_of("spr_nothing"), -1);
}

TEST(ArtManifest, ReportsEveryFaultAndKeepsTheRest) {
  RecordingLog log;
  manifests::ArtManifest m;
  EXPECT_FALSE(m.load(kFixtures + "bad", &log));
  EXPECT_TRUE(log.mentions("broken/manifest.json", "JSON"));
  EXPECT_TRUE(log.mentions("spr_missing", "mixed/gone.svg is missing"));
  EXPECT_TRUE(log.mentions("spr_too_big", "10x10, the sprite is 20x20"));
  EXPECT_TRUE(log.mentions("spr_skewed", "viewBox"));
  EXPECT_TRUE(log.mentions("spr_shared", "used twice"));
  EXPECT_TRUE(log.mentions("spr_no_size", "size"));
  EXPECT_TRUE(log.mentions("spr_flat_subject", "subject"));
  EXPECT_EQ(log.lines.size(), 7u);
  // The first group's sprite keeps the shared name; the faulty ones are left out.
  EXPECT_EQ(names(m), (std::vector<std::string>{"spr_shared", "spr_good", "spr_after"}));
  EXPECT_EQ(m.find("spr_shared")->group, "first");
  EXPECT_EQ(m.find("spr_after")->oy, 2);
}

TEST(ArtManifest, ReloadReplacesAndAMissingFolderFails) {
  manifests::ArtManifest m;
  ASSERT_TRUE(m.load(kFixtures + "good", nullptr));
  RecordingLog log;
  EXPECT_FALSE(m.load(kFixtures + "no_such_folder", &log));
  EXPECT_TRUE(m.all().empty());
  EXPECT_EQ(m.find("spr_walk"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ArtManifest, SvgDeclaredSize) {
  struct Case {
    const char* svg;
    bool ok;
    double w, h;
  };
  const Case cases[] = {
      {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="150" height="70" viewBox="0 0 150 70">)",
       true, 150, 70},
      {R"(<svg viewBox='0 0 12.5 8' height='8px' width='12.5px'>)", true, 12.5, 8},
      {R"(<svg width="10" height="10">)", false, 0, 0},
      {R"(<svg width="10" height="10" viewBox="2 0 10 10">)", false, 0, 0},
      {R"(<svg stroke-width="3" width="10" height="10" viewBox="0 0 10 10">)", true, 10, 10},
      {R"(<rect width="10" height="10"/>)", false, 0, 0},
  };
  for (const Case& c : cases) {
    double w = 0, h = 0;
    EXPECT_EQ(manifests::svg_declared_size(c.svg, w, h), c.ok) << c.svg;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.svg;
      EXPECT_EQ(h, c.h) << c.svg;
    }
  }
}

}  // namespace
