// The bottom bar's five tabs.
#pragma once

namespace game {

// Left to right on the bar; the numbers are the bar's order, which the state dump writes.
enum class Tab : int { Character = 0, Upgrade = 1, Home = 2, Shop = 3, Explore = 4 };
inline constexpr int kTabCount = 5;

}  // namespace game
