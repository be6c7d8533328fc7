// The rules a drawn screen must keep: texts on the screen and inside their panels and buttons, every glyph in
// its face, lines broken where their language breaks, controls clear of each other, nothing cut into or drawn
// over a page, every part of the screen drawn.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/screen_tour.h"
#include "manifests/art_manifest.h"
#include "platform/headless/recording_canvas.h"
#include "platform/text_metrics.h"
#include "ui/touch.h"

namespace layout {

// The screens that show the game's large numbers (counters, costs, stats, rewards), and save keys that fill
// them with late-game values of twenty digits and more: the layout and legibility tests read them in every
// notation of numbers.
inline constexpr const char* kNumberScreens[] = {"home",          "attacking_heavy", "upgrade_stats",
                                                 "upgrade_cards", "upgrade_relics",  "quest_offline",
                                                 "gold_rush"};
inline constexpr const char* kLateGameValues =
    R"("coin": "157134123456789012345678", "gem": 157134123456789, "world": 9, "stage": 999,
       "new_stage": 8999, "best_real_stage": 8995, "atk_upg": 9000, "def_upg": 9000, "hp_max_upg": 9000,
       "hp_reg_upg": 9000, "critical_rate_upg": 9000, "critical_damage_upg": 9000, "card_1_upg": 180,
       "card_2_upg": 180, "card_3_upg": 180, "card_4_upg": 180, "card_5_upg": 180, "card_6_upg": 180,
       "card_7_upg": 180, "relic_gold_dice": 9, "relic_joker_dice": 9, "relic_double_cast": 9,
       "relic_double_drop": 9, "relic_offline_gold": 8, "relic_offline_time": 9,
       "offline_pending_sec": 80000, "offline_pending_gold": 1.571341234e30)";
// The tour's stops of those screens, in the tour's order.
std::vector<harness::TourStop> NumberScreenStops();
// The late-game values with the notation of numbers (0 to 2) laid over each stop's save.
std::string LateGameKeys(int notation);

using platform::headless::Box;
using platform::headless::Drawn;

// What a sprite is to the screen it is drawn on, by its name.
enum class Role {
  Backdrop,  // a picture behind a whole screen or area; things may sit across its edges
  Panel,     // a frame that holds texts and controls
  Plate,     // a button's or badge's plate that holds its caption
  Item,      // an icon, a die, a figure, a button drawn whole
  Decor,     // light, glow, flash, selection frame: over or behind things by design
};
Role RoleOf(const std::string& sprite_name);
// The play screen's own controls, which a pop-up must not land on.
bool IsPlayControl(const std::string& sprite_name);

// The ink of every sprite frame: rasterised once from its SVG, kept as an alpha mask at one pixel per unit.
class SpriteInk {
 public:
  SpriteInk(const std::string& art_dir, const manifests::ArtManifest& art) : dir_(art_dir), art_(art) {}
  ~SpriteInk();
  SpriteInk(const SpriteInk&) = delete;
  SpriteInk& operator=(const SpriteInk&) = delete;
  // The box of the pixels at least half opaque, in the sprite's units; false when it cannot be read.
  bool box(int sprite, int frame, Box& out);
  // The frame at `scale` pixels per unit (kept, freed with this object); nullptr when it cannot be read.
  SDL_Surface* pixels(int sprite, int frame, int scale);

 private:
  std::string dir_;
  const manifests::ArtManifest& art_;
  std::map<std::pair<int, int>, Box> boxes_;
  std::map<std::tuple<int, int, int>, SDL_Surface*> surfaces_;
};

// One screen as the layout test sees it.
struct Screen {
  std::string stop, lan;
  double W = 0, H = 0;  // the screen layer
  std::vector<Drawn> drawn;
  std::vector<ui::TouchProbe::Area> controls;  // the live controls of the frame
  const manifests::ArtManifest* art = nullptr;
  platform::TextMetrics* metrics = nullptr;
  std::string sprite_name(const Drawn& d) const;
  std::string owner_name(const Drawn& d) const;
  // Which picture each drawn thing belongs to (see detail::level), and whether something opaque drawn later
  // hides it whole; set by prepare().
  std::vector<int> levels;
  std::vector<char> hidden;
  void prepare();
};

using Faults = std::vector<std::string>;

// Shared by the rules.
namespace detail {
bool starts_with(const std::string& s, const char* prefix);
std::string fmt_box(const Box& b);
// Whether the two boxes share more than a sliver.
bool meets(const Box& a, const Box& b, double min_side = 0.5);
// How far apart two boxes are (0 when they touch or meet).
double gap(const Box& a, const Box& b);
bool is_popup_owner(const std::string& owner);
// Things of one level are parts of one picture: the world, the play screen, each pop-up, and whatever is
// drawn over a veil (a held die over the dimmed screen) are pictures of their own.
int level(const Screen& s, const Drawn& d);
bool is_sprite(const Drawn& d);
bool is_hidden(const Screen& s, const Drawn& d);
// Whether the thing hides what lies beneath it: an opaque sprite that is not light or glow.
bool is_coverer(const Screen& s, const Drawn& d);
std::string describe(const Screen& s, const Drawn& d);
}  // namespace detail

// Each rule adds one line per fault it finds.
void TextsOnScreen(const Screen& s, Faults& out);
void TextsInTheirFrames(const Screen& s, Faults& out);
void GlyphsInTheirFaces(const Screen& s, Faults& out);
void LinesBreakWhereTheirLanguageBreaks(const Screen& s, Faults& out);
void TextsApart(const Screen& s, Faults& out);
void ControlsApart(const Screen& s, Faults& out);
void NothingCutInto(const Screen& s, Faults& out);
void PagesCoverTheFight(const Screen& s, Faults& out);
void PopupsInsideTheirPanels(const Screen& s, Faults& out);
void PopupsBeneathHiddenByTheTopOne(const Screen& s, Faults& out);
void PopupsClearOfTheControlsBeneath(const Screen& s, Faults& out);
void SubjectsUncovered(const Screen& s, Faults& out);
void LabelsBesideWhatTheyLabel(const Screen& s, const std::vector<std::pair<std::string, std::string>>& pairs,
                               Faults& out);
void EveryPartDrawn(const Screen& s, Faults& out);
void PagesReachTheEdges(const Screen& s, Faults& out);

// One line per drawn thing: its level, owner, what it is, its box, and whether it is hidden.
std::string DumpScreen(const Screen& s);

// Every rule above but the labels'; prepares the screen first.
Faults CheckScreen(Screen& s);

}  // namespace layout
