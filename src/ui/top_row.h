// The top row's figures: gold, gems and health eased toward the record's, a counter's swell when a gain
// lands, the health bar's flash when a hit lands, and the notch's offset the row sits under.
#pragma once

namespace ui {

struct TopRow {
  double ios_y = 0;
  double show_coin = 0, show_gem = 0, show_hp = 0;
  double coin_size = 1, gem_size = 1, hp_light = 0;
};

}  // namespace ui
