// The simulated player's routines: the way into play, the review prompt, and its looks at the upgrades and
// the rewards. Spending and claiming run the same work as the controls the player would tap, and only
// where that control would answer (its tab or pop-up open, nothing else over it, the price within reach).
#include "sim_player.h"

#include "dice/hand.h"
#include "dice/player.h"
#include "dice/slots.h"
#include "game/attendance_popup.h"
#include "game/cards_page.h"
#include "game/popups.h"
#include "game/relic_page.h"
#include "game/rewards_popup.h"
#include "game/tutorial.h"
#include "growth/relics.h"
#include "growth/stats.h"
#include "rewards/quests.h"
#include "ui/sound.h"

namespace sim {

namespace {

constexpr int kReadFrames = 60;  // a second to read a screen before answering it
constexpr int kMoveFrames = 20;  // a third of a second to move the thumb to the next control
constexpr int kBackAfter = 150;  // coming back, the player looks at the screen for a moment first
constexpr int kTapHold = 3;      // frames the finger stays down in a tap

// The stats page's rows: each cost field with the upgrade its button runs.
struct StatRow {
  double core::PlayerStats::*price;
  void (*upgrade)(core::PlayerStats&);
};
constexpr StatRow kStatRows[6] = {
    {&core::PlayerStats::price_atk, growth::Upgrade_1},
    {&core::PlayerStats::price_def, growth::Upgrade_2},
    {&core::PlayerStats::price_hp, growth::Upgrade_3},
    {&core::PlayerStats::price_hp_reg, growth::Upgrade_4},
    {&core::PlayerStats::price_cri_dmg, growth::Upgrade_5},
    {&core::PlayerStats::price_cri_rate, growth::Upgrade_6},
};

// The cheapest stat row the gold pays for (0..5), or -1.
int cheapest_stat(const core::PlayerStats& ps) {
  int best = -1;
  for (int i = 0; i < 6; ++i) {
    const double price = ps.*(kStatRows[i].price);
    if (price <= ps.coin && (best < 0 || price < ps.*(kStatRows[best].price))) best = i;
  }
  return best;
}

// The cheapest relic (1..8) the gems pay for, or -1; the lower number between equal prices.
int cheapest_relic(const core::PlayerStats& ps) {
  int best = -1;
  for (int n = 1; n <= growth::kRelicCount; ++n)
    if (growth::relic_affordable(ps, n) &&
        (best < 0 || growth::RelicGetPrice(ps, n) < growth::RelicGetPrice(ps, best)))
      best = n;
  return best;
}

double card_cost(const core::PlayerStats& ps, int n) {
  return dice::get_hand_cost(n, ps.card_upg[n]);
}

// The cheapest hand card (1..7) the gems pay for, or -1.
int cheapest_card(const core::PlayerStats& ps) {
  int best = -1;
  for (int n = 1; n <= 7; ++n)
    if (card_cost(ps, n) <= ps.gem && (best < 0 || card_cost(ps, n) < card_cost(ps, best))) best = n;
  return best;
}

bool popup_open(const core::Game& g) {
  return g.reg.any(core::kPopupParent);
}

template <class T>
T* first_of(core::Game& g) {
  const auto& list = g.reg.of_type(T::kType);
  return list.empty() ? nullptr : static_cast<T*>(list.front());
}

// The bottom bar's upgrade button and the page's sub-tab, as the player's two taps leave them.
void open_upgrade_page(core::Game& g, dice::Player& p, int page) {
  if (p.bottom_state != 1) {
    ui::PlaySound(g.ps, "snd_ui_move");
    p.open_tab(1);
  }
  if (p.upg_state != page) {
    ui::PlaySound(g.ps, "snd_ui_click");
    p.upg_state = page;
  }
}

}  // namespace

void tap(game::Harness& h, double x, double y) {
  h.queued_input.push_back(platform::InputFrame{true, true, false, x, y});
  for (int i = 1; i < kTapHold; ++i) h.queued_input.push_back(platform::InputFrame{false, true, false, x, y});
  h.queued_input.push_back(platform::InputFrame{false, false, true, x, y});
}

void press_back(game::Harness& h) {
  platform::InputFrame f;
  f.back = true;
  h.queued_input.push_back(f);
}

void decline_tutorial(game::Harness& h) {
  core::Game& g = h.game();
  if (!g.reg.exists(core::TypeId::Tutorial)) return;
  const ui::Area no = game::TutorialAnswerArea(g, false);
  tap(h, no.cx, no.cy);
}

SimPlayer::SimPlayer(const Strategy& strategy, Observer& observer) : s_(strategy), obs_(observer) {
  plan_start();
}

void SimPlayer::wait_for(std::function<bool(const core::Game&)> ready, int limit, std::string what) {
  then(0, [this, ready = std::move(ready), limit, what = std::move(what)](game::Harness& h) mutable {
    if (ready(h.game())) return kDone;
    if (--limit <= 0) {
      error_ = what;
      return kDone;
    }
    return 1;
  });
}

void SimPlayer::plan_start() {
  then(30, [](game::Harness& h) {
    tap(h, h.game().gui_ww / 2, h.game().gui_hh * 0.8);
    return kDone;
  });
  wait_for(
      [](const core::Game& g) {
        return g.player != nullptr && (g.player->start || g.reg.exists(core::TypeId::Tutorial));
      },
      1200, "the title's start did not lead to play");
  then(kReadFrames, [this](game::Harness& h) {
    saw_tutorial_ = h.game().reg.exists(core::TypeId::Tutorial);
    decline_tutorial(h);
    return kDone;
  });
  wait_for([](const core::Game& g) { return g.player != nullptr && g.player->start && g.ps.tutorial; }, 600,
           "the introduction did not end on its NO");
  then(0, [this](game::Harness&) {
    declined_tutorial_ = saw_tutorial_;
    return kDone;
  });
  then(kMoveFrames, [](game::Harness& h) {
    core::Game& g = h.game();
    const ui::Area button = dice::AutoSwitchArea(g);
    if (!g.ps.auto_play) tap(h, button.cx, button.cy);
    return kDone;
  });
  wait_for([](const core::Game& g) { return g.ps.auto_play; }, 60,
           "the auto-play switch did not answer a tap");
  then(0, [this](game::Harness&) {
    ready_ = true;
    next_look_ = frames_ + kReadFrames;
    return kDone;
  });
}

void SimPlayer::plan_review() {
  handling_review_ = true;
  then(2 * kReadFrames, [](game::Harness& h) {
    if (h.game().reg.exists(core::TypeId::RequestReview)) press_back(h);
    return kDone;
  });
  wait_for([](const core::Game& g) { return !g.reg.exists(core::TypeId::RequestReview); }, 60,
           "the back key did not close the review prompt");
  then(0, [this](game::Harness&) {
    handling_review_ = false;
    return kDone;
  });
}

void SimPlayer::plan_look(const core::Game& g) {
  next_look_ = frames_ + static_cast<long long>(s_.look_every_seconds * 60);
  if (s_.claim_rewards) {
    if (attendance_due_ || !g.ps.attend_claimed) plan_attendance();
    if (offline_due_ || g.ps.new_daily || g.ps.new_weekly || g.ps.new_offline) plan_rewards();
  }
  if (s_.spend_gold || s_.spend_gems)
    then(0, [this](game::Harness& h) {
      plan_spending(h.game());
      return kDone;
    });
}

void SimPlayer::open_from_top_row(void (*open)(core::Game&), bool& due) {
  then(kMoveFrames, [open, &due](game::Harness& h) {
    core::Game& g = h.game();
    if (popup_open(g)) return kDone;
    ui::PlaySound(g.ps, "snd_ui_click");
    open(g);
    due = false;
    return kDone;
  });
}

void SimPlayer::close_with_back(core::TypeId popup, std::string what) {
  then(kMoveFrames, [popup](game::Harness& h) {
    if (h.game().reg.exists(popup)) press_back(h);
    return kDone;
  });
  wait_for([](const core::Game& g) { return !popup_open(g); }, 60, std::move(what));
}

void SimPlayer::plan_attendance() {
  open_from_top_row(game::OpenAttendPopup, attendance_due_);
  then(kReadFrames, [](game::Harness& h) {
    core::Game& g = h.game();
    if (auto* board = first_of<game::PopupAttend>(g); board != nullptr && !g.ps.attend_claimed)
      board->claim_today(g);
    return kDone;
  });
  close_with_back(core::TypeId::PopupAttend, "the back key did not close the board");
}

void SimPlayer::plan_rewards() {
  open_from_top_row(game::OpenQuestPopup, offline_due_);
  then(kReadFrames, [this](game::Harness& h) {
    core::Game& g = h.game();
    if (auto* q = first_of<game::PopupQuest>(g); q != nullptr && g.ps.offline_pending_sec > 0)
      obs_.claimed_offline(q->claim_offline(g));
    return kDone;
  });
  // A swipe to the daily page, then one claim per finished quest.
  then(kMoveFrames, [this](game::Harness& h) {
    core::Game& g = h.game();
    auto* q = first_of<game::PopupQuest>(g);
    if (q == nullptr) return kDone;
    const rewards::DailyQuest quests[3] = {rewards::DailyQuest::Monster, rewards::DailyQuest::Boss,
                                           rewards::DailyQuest::Dice};
    for (int row = 0; row < 3; ++row) {
      if (!rewards::can_claim_daily(g.ps, quests[row])) continue;
      q->claim_daily(g, row);
      return s_.tap_gap_frames;
    }
    return kDone;
  });
  // A swipe to the weekly page, then the rungs from the bottom.
  then(kMoveFrames, [this](game::Harness& h) {
    core::Game& g = h.game();
    auto* q = first_of<game::PopupQuest>(g);
    if (q == nullptr || !rewards::can_claim_weekly(g.ps, static_cast<int>(g.ps.weekly_claimed) + 1))
      return kDone;
    q->claim_weekly(g);
    return s_.tap_gap_frames;
  });
  close_with_back(core::TypeId::PopupQuest, "the back key did not close the rewards");
}

void SimPlayer::plan_spending(const core::Game& now) {
  const core::PlayerStats& ps = now.ps;
  const bool gold = s_.spend_gold && cheapest_stat(ps) >= 0;
  const bool gems = s_.spend_gems && (cheapest_relic(ps) >= 1 || cheapest_card(ps) >= 1);
  if (!gold && !gems) return;
  if (gold) {
    then(kMoveFrames, [](game::Harness& h) {
      core::Game& g = h.game();
      if (g.player != nullptr && !popup_open(g)) open_upgrade_page(g, *g.player, 0);
      return kDone;
    });
    then(kMoveFrames, [this](game::Harness& h) {
      core::Game& g = h.game();
      const int row = cheapest_stat(g.ps);
      if (g.player == nullptr || popup_open(g) || g.player->bottom_state != 1 || row < 0) return kDone;
      const double before = g.ps.coin;
      kStatRows[row].upgrade(g.ps);
      obs_.spent(before - g.ps.coin, 0);
      return s_.tap_gap_frames;
    });
  }
  if (gems) {
    then(kMoveFrames, [](game::Harness& h) {
      core::Game& g = h.game();
      if (g.player != nullptr && !popup_open(g) && cheapest_relic(g.ps) >= 1)
        open_upgrade_page(g, *g.player, 2);
      return kDone;
    });
    // Each relic is chosen on the grid first, then raised with the control under it.
    then(kMoveFrames, [this](game::Harness& h) {
      core::Game& g = h.game();
      dice::Player* p = g.player;
      const int n = cheapest_relic(g.ps);
      if (p == nullptr || popup_open(g) || p->bottom_state != 1 || p->upg_state != 2 || n < 1) return kDone;
      if (p->relic_select != n) {
        ui::PlaySound(g.ps, "snd_ui_click");
        p->relic_select = n;
        return s_.tap_gap_frames;
      }
      const double before = g.ps.gem;
      game::RaiseRelic(g, *p, n);
      obs_.spent(0, before - g.ps.gem);
      return s_.tap_gap_frames;
    });
    // What no relic can use goes to the cards.
    then(kMoveFrames, [](game::Harness& h) {
      core::Game& g = h.game();
      if (g.player != nullptr && !popup_open(g) && cheapest_relic(g.ps) < 1 && cheapest_card(g.ps) >= 1)
        open_upgrade_page(g, *g.player, 1);
      return kDone;
    });
    then(kMoveFrames, [this](game::Harness& h) {
      core::Game& g = h.game();
      dice::Player* p = g.player;
      const int n = cheapest_card(g.ps);
      if (p == nullptr || popup_open(g) || p->bottom_state != 1 || p->upg_state != 1 || n < 1 ||
          cheapest_relic(g.ps) >= 1)
        return kDone;
      const double before = g.ps.gem;
      game::UpgCard(g, *p, n);
      obs_.spent(0, before - g.ps.gem);
      return s_.tap_gap_frames;
    });
  }
  then(kMoveFrames, [](game::Harness& h) {
    core::Game& g = h.game();
    if (g.player != nullptr && !popup_open(g) && g.player->bottom_state != 2) {
      ui::PlaySound(g.ps, "snd_ui_move");
      g.player->open_tab(2);
    }
    return kDone;
  });
}

void SimPlayer::leave() {
  plan_.clear();
  wait_ = 0;
  handling_review_ = false;
}

void SimPlayer::returned() {
  attendance_due_ = s_.claim_rewards;
  offline_due_ = s_.claim_rewards;
  then(kBackAfter, [this](game::Harness& h) {
    if (popup_open(h.game())) press_back(h);
    next_look_ = frames_;
    return kDone;
  });
}

void SimPlayer::before_frame(game::Harness& h) {
  ++frames_;
  core::Game& g = h.game();
  if (!error_.empty()) return;
  if (ready_ && !handling_review_ && g.reg.exists(core::TypeId::RequestReview)) {
    plan_.clear();
    wait_ = 0;
    plan_review();
  }
  if (!h.queued_input.empty()) return;  // a tap is still on its way
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (plan_.empty() && ready_ && frames_ >= next_look_) plan_look(g);
  while (!plan_.empty() && h.queued_input.empty()) {
    if (plan_.front().delay > 0) {
      wait_ = plan_.front().delay - 1;
      plan_.front().delay = 0;
      return;
    }
    Step step = std::move(plan_.front());
    plan_.pop_front();
    const int again = step.run(h);
    if (!error_.empty()) return;
    if (again != kDone) {
      plan_.push_front(std::move(step));
      wait_ = again > 0 ? again - 1 : 0;
      return;
    }
  }
}

}  // namespace sim
