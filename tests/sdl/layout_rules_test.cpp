// The layout rules on small made-up screens: each speaks on the fault it is for and keeps quiet on the layout
// that is meant, so a quiet layout test means good screens and not a deaf rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout_rules.h"

namespace {

using layout::Drawn;
using layout::Faults;
using layout::Screen;

class LayoutRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    art_ = new manifests::ArtManifest;
    ASSERT_TRUE(art_->load(SHADOWROLL_ASSET_DIR "/art", nullptr));
  }
  static void TearDownTestSuite() {
    delete art_;
    art_ = nullptr;
  }
  Screen screen() {
    Screen s;
    s.W = 700;
    s.H = 1500;
    s.art = art_;
    return s;
  }
  static Drawn sprite(const char* name, layout::Box box, int owner = 0) {
    Drawn d;
    d.kind = Drawn::Kind::Sprite;
    d.sprite = art_->index_of(name);
    d.box = d.frame_box = box;
    d.owner = owner;
    return d;
  }
  static Drawn text(const char* t, layout::Box box, int owner = 0) {
    Drawn d;
    d.kind = Drawn::Kind::Text;
    d.text = t;
    d.lines = {t};
    d.line_boxes = {box};
    d.box = box;
    d.owner = owner;
    return d;
  }
  static manifests::ArtManifest* art_;
};
manifests::ArtManifest* LayoutRules::art_ = nullptr;

TEST_F(LayoutRules, EachSpeaksOnItsFaultAndOnlyThere) {
  using Rule = std::function<void(Screen&, Faults&)>;
  const Rule controls = [](Screen& s, Faults& f) { layout::ControlsApart(s, f); };
  const Rule frames = [](Screen& s, Faults& f) {
    s.prepare();
    layout::TextsInTheirFrames(s, f);
  };
  const Rule cuts = [](Screen& s, Faults& f) {
    s.prepare();
    layout::NothingCutInto(s, f);
  };
  const Rule coverage = [](Screen& s, Faults& f) { layout::EveryPartDrawn(s, f); };
  struct Case {
    const char* what;
    Rule rule;
    std::vector<Drawn> drawn;
    std::vector<ui::TouchProbe::Area> controls;
    bool fault;
  };
  const Case cases[] = {
      {"two buttons overlapping", controls, {}, {{100, 100, 80, 80}, {150, 150, 80, 80}}, true},
      {"two buttons side by side", controls, {}, {{100, 100, 80, 80}, {180, 100, 80, 80}}, false},
      {"the gem counter and the quest button, both where the rules put them",
       controls,
       {},
       {{340, 40, 100, 100}, {700 - 260, 40, 75, 100}},
       false},
      {"a caption wider than its plate",
       frames,
       {sprite("spr_pop_btn_green", {200, 200, 460, 286}), text("CLAIM", {180, 230, 480, 250})},
       {},
       true},
      {"a caption inside its plate",
       frames,
       {sprite("spr_pop_btn_green", {200, 200, 460, 286}), text("CLAIM", {280, 230, 380, 250})},
       {},
       false},
      {"a picture drawn across a title",
       cuts,
       {text("AXE WARRIOR UNLOCK", {200, 400, 500, 420}), sprite("spr_full_axe", {300, 390, 440, 570})},
       {},
       true},
      {"an icon on its plate",
       cuts,
       {sprite("spr_pop_btn_blue", {200, 200, 460, 286}), sprite("spr_ui_gem", {210, 220, 250, 260})},
       {},
       false},
      {"bands beside a backdrop", coverage, {sprite("spr_title_back", {100, 0, 600, 1500})}, {}, true},
      {"a backdrop over the whole screen",
       coverage,
       {sprite("spr_title_back", {-50, 0, 750, 1500})},
       {},
       false},
  };
  for (const Case& c : cases) {
    Screen s = screen();
    s.drawn = c.drawn;
    s.controls = c.controls;
    Faults f;
    c.rule(s, f);
    EXPECT_EQ(!f.empty(), c.fault) << c.what << (f.empty() ? std::string() : ": " + f.front());
  }
}

}  // namespace
