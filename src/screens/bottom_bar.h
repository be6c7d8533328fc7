// The bottom bar: its five tabs, its state, and its input and drawing.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"
#include "ui/touch.h"

namespace screens {

class PlayScreen;

// Left to right on the bar; the numbers are the bar's order, which the state dump writes.
enum class Tab : int { Character = 0, Upgrade = 1, Home = 2, Shop = 3, Explore = 4 };
inline constexpr int kTabCount = 5;

// The colour of a tab's icon while another tab is open.
inline constexpr platform::Color kTabGrey{101, 116, 147};

// The bar's state: the open tab, each icon's colour and button, the icons' swell while pressed and the
// highlight's slide under the open tab. PlayScreen::open_tab opens a tab.
struct BottomBar {
  Tab tab = Tab::Home;
  platform::Color icon_color[kTabCount] = {kTabGrey, kTabGrey, platform::kWhite, kTabGrey, kTabGrey};
  ui::Button icon_button[kTabCount];
  double swell = 1, highlight_x = 0;
};

// The icon of a tab, a 100 x 100 square.
ui::Area BottomIconArea(const core::Game& g, Tab tab);
// The icons' press and release; a released icon opens its tab.
void BottomUILogic(core::Game& g, PlayScreen& p);
// The bar's press swell and the highlight's slide under the open tab, once a frame.
void AnimateBottomBar(PlayScreen& p, bool pressed);
void DrawBottomBar(core::Game& g, PlayScreen& p, platform::Canvas& canvas);

}  // namespace screens
