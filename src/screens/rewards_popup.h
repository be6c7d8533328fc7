// The rewards pop-up: offline gold, the daily quests and the weekly ladder on three swiped pages.
#pragma once

#include <string>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

class PopupQuest : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupQuest;
  explicit PopupQuest(core::Game& g);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  // The claim controls' work. The offline claim credits the amount captured at opening and returns it (0,
  // with nothing changed, while the bank is empty); a daily row (0 monsters, 1 boss, 2 dice) or the next
  // weekly rung returns its gems, 0 when it cannot be claimed.
  double claim_offline(core::Game& g);
  double claim_daily(core::Game& g, int row);
  double claim_weekly(core::Game& g);

  int state = 0;
  ui::PageSwipe swipe;
  // Captured when the pop-up opens.
  double offline_time = 0, offline_max_time = 0, time_percent = 0, reward_coin = 0, real_reward_coin = 0;
  std::string offline_time_string;
  bool offline_collecting = false;
  int off_anim_count = 10;
  double off_b_size = 1, off_coin_size = 1;
  ui::RewardTexts texts;
  ui::Button close, offline_claim, daily_claim[3], weekly_claim[4];

 private:
  void claims(core::Game& g);
  void draw_offline(core::Game& g, platform::Canvas& c, double px);
  void draw_daily(core::Game& g, platform::Canvas& c, double px);
  void draw_weekly(core::Game& g, platform::Canvas& c, double px);
};

}  // namespace screens
