// The simulated player's routines: the way into play, the review prompt, and its looks at the upgrades and
// the rewards. Spending and claiming run the same work as the controls the player would tap, and only
// where that control would answer (its tab or pop-up open, nothing else over it, the price within reach).
#include "sim_player.h"

#include <algorithm>
#include <cmath>

#include "combat/gold_rush.h"
#include "dice/hand.h"
#include "dice/slots.h"
#include "growth/looks.h"
#include "growth/relics.h"
#include "growth/stats.h"
#include "rewards/quests.h"
#include "screens/attendance_popup.h"
#include "screens/cards_page.h"
#include "screens/character_tab.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "screens/relic_page.h"
#include "screens/rewards_popup.h"
#include "screens/tutorial.h"
#include "ui/sound.h"

namespace sim {

namespace {

constexpr int kReadFrames = 60;  // a second to read a screen before answering it
constexpr int kMoveFrames = 20;  // a third of a second to move the thumb to the next control
constexpr int kBackAfter = 150;  // coming back, the player looks at the screen for a moment first
constexpr int kTapHold = 3;      // frames the finger stays down in a tap

// The stats page's rows, numbered from 0, are the upgradable stats in their order.
growth::UpgradeStat stat_at(int row) {
  return static_cast<growth::UpgradeStat>(row);
}

// The cheapest stat row the gold pays for (0..5), or -1.
int cheapest_stat(const core::PlayerStats& ps) {
  int best = -1;
  for (int i = 0; i < growth::kUpgradeStatCount; ++i) {
    const double price = growth::UpgradeCost(ps, stat_at(i));
    if (price <= ps.coin && (best < 0 || price < growth::UpgradeCost(ps, stat_at(best)))) best = i;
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
void open_upgrade_page(core::Game& g, screens::PlayScreen& p, screens::UpgradePage page) {
  if (p.bar.tab != screens::Tab::Upgrade) {
    ui::PlaySound(g.ps, "snd_ui_move");
    p.open_tab(screens::Tab::Upgrade);
  }
  if (p.upgrade.page != page) {
    ui::PlaySound(g.ps, "snd_ui_click");
    p.upgrade.page = page;
  }
}

// The bottom bar's character button and the character page's header, as the player's taps leave them.
void open_character_page(core::Game& g, screens::PlayScreen& p) {
  if (p.bar.tab != screens::Tab::Character) {
    ui::PlaySound(g.ps, "snd_ui_move");
    p.open_tab(screens::Tab::Character);
  }
  if (p.character.page != screens::CharacterPage::Characters) {
    ui::PlaySound(g.ps, "snd_ui_click");
    p.character.page = screens::CharacterPage::Characters;
  }
}

}  // namespace

void tap(harness::Harness& h, double x, double y) {
  h.queued_input.push_back(platform::InputFrame{true, true, false, x, y});
  for (int i = 1; i < kTapHold; ++i) h.queued_input.push_back(platform::InputFrame{false, true, false, x, y});
  h.queued_input.push_back(platform::InputFrame{false, false, true, x, y});
}

void press_back(harness::Harness& h) {
  platform::InputFrame f;
  f.back = true;
  h.queued_input.push_back(f);
}

void decline_tutorial(harness::Harness& h) {
  core::Game& g = h.game();
  if (!g.reg.exists(core::TypeId::Tutorial)) return;
  const ui::Area no = screens::TutorialAnswerArea(g, false);
  tap(h, no.cx, no.cy);
}

SimPlayer::SimPlayer(const Strategy& strategy, Observer& observer, unsigned long long seed)
    : s_(strategy), obs_(observer), timing_(seed ^ 0x7133D0A11ULL) {
  plan_start();
}

void SimPlayer::wait_for(std::function<bool(const core::Game&)> ready, int limit, std::string what) {
  then(0, [this, ready = std::move(ready), limit, what = std::move(what)](harness::Harness& h) mutable {
    if (ready(h.game())) return kDone;
    if (--limit <= 0) {
      error_ = what;
      return kDone;
    }
    return 1;
  });
}

void SimPlayer::plan_start() {
  then(30, [](harness::Harness& h) {
    tap(h, h.game().screen_w / 2, h.game().screen_h * 0.8);
    return kDone;
  });
  wait_for(
      [](const core::Game& g) {
        return g.play_screen != nullptr &&
               (g.play_screen->table.start || g.reg.exists(core::TypeId::Tutorial));
      },
      1200, "the title's start did not lead to play");
  then(kReadFrames, [this](harness::Harness& h) {
    saw_tutorial_ = h.game().reg.exists(core::TypeId::Tutorial);
    decline_tutorial(h);
    return kDone;
  });
  wait_for(
      [](const core::Game& g) {
        return g.play_screen != nullptr && g.play_screen->table.start && g.ps.tutorial_done;
      },
      600, "the introduction did not end on its NO");
  then(0, [this](harness::Harness&) {
    declined_tutorial_ = saw_tutorial_;
    return kDone;
  });
  then(kMoveFrames, [](harness::Harness& h) {
    core::Game& g = h.game();
    const ui::Area button = dice::AutoSwitchArea(g);
    if (!g.ps.auto_play) tap(h, button.cx, button.cy);
    return kDone;
  });
  wait_for([](const core::Game& g) { return g.ps.auto_play; }, 60,
           "the auto-play switch did not answer a tap");
  then(0, [this](harness::Harness&) {
    ready_ = true;
    next_look_ = frames_ + kReadFrames;
    return kDone;
  });
}

void SimPlayer::plan_review() {
  handling_review_ = true;
  then(2 * kReadFrames, [](harness::Harness& h) {
    if (h.game().reg.exists(core::TypeId::RequestReview)) press_back(h);
    return kDone;
  });
  wait_for([](const core::Game& g) { return !g.reg.exists(core::TypeId::RequestReview); }, 60,
           "the back key did not close the review prompt");
  then(0, [this](harness::Harness&) {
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
  if (s_.rush_strikes > 0) plan_gold_rush();
  if (s_.gold != GoldPlan::Keep || s_.gems != GemPlan::Keep)
    then(0, [this](harness::Harness& h) {
      plan_spending(h.game());
      return kDone;
    });
  // Back to the fight from the explore tab when nothing was bought.
  if (s_.rush_strikes > 0)
    then(0, [this](harness::Harness&) {
      plan_home();
      return kDone;
    });
}

void SimPlayer::open_from_top_row(void (*open)(core::Game&), bool& due) {
  then(kMoveFrames, [open, &due](harness::Harness& h) {
    core::Game& g = h.game();
    if (popup_open(g)) return kDone;
    ui::PlaySound(g.ps, "snd_ui_click");
    open(g);
    due = false;
    return kDone;
  });
}

void SimPlayer::close_with_back(core::TypeId popup, std::string what) {
  then(kMoveFrames, [popup](harness::Harness& h) {
    if (h.game().reg.exists(popup)) press_back(h);
    return kDone;
  });
  wait_for([popup](const core::Game& g) { return !g.reg.exists(popup); }, 60, std::move(what));
}

void SimPlayer::plan_attendance() {
  open_from_top_row(screens::OpenAttendPopup, attendance_due_);
  then(kReadFrames, [](harness::Harness& h) {
    core::Game& g = h.game();
    if (auto* board = first_of<screens::PopupAttend>(g); board != nullptr && !g.ps.attend_claimed)
      board->claim_today(g);
    return kDone;
  });
  close_with_back(core::TypeId::PopupAttend, "the back key did not close the board");
}

void SimPlayer::plan_rewards() {
  open_from_top_row(screens::OpenQuestPopup, offline_due_);
  then(kReadFrames, [this](harness::Harness& h) {
    core::Game& g = h.game();
    if (auto* q = first_of<screens::PopupQuest>(g); q != nullptr && g.ps.offline_pending_sec > 0)
      obs_.claimed_offline(q->claim_offline(g));
    return kDone;
  });
  // A swipe to the daily page, then one claim per finished quest.
  then(kMoveFrames, [this](harness::Harness& h) {
    core::Game& g = h.game();
    auto* q = first_of<screens::PopupQuest>(g);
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
  then(kMoveFrames, [this](harness::Harness& h) {
    core::Game& g = h.game();
    auto* q = first_of<screens::PopupQuest>(g);
    if (q == nullptr || !rewards::can_claim_weekly(g.ps, static_cast<int>(g.ps.weekly_claimed) + 1))
      return kDone;
    q->claim_weekly(g);
    return s_.tap_gap_frames;
  });
  close_with_back(core::TypeId::PopupQuest, "the back key did not close the rewards");
}

void SimPlayer::plan_spending(const core::Game& now) {
  const core::PlayerStats& ps = now.ps;
  if (s_.gold == GoldPlan::ByValue) plan_gold_by_value();
  if (s_.gems == GemPlan::ByValue || s_.gems == GemPlan::OfflineFirst)
    plan_gems_by_value(s_.gems == GemPlan::OfflineFirst);
  if (s_.gems == GemPlan::ByValue) plan_character_choice();
  const bool gold = s_.gold == GoldPlan::Cheapest && cheapest_stat(ps) >= 0;
  const bool gems = s_.gems == GemPlan::Cheapest && (cheapest_relic(ps) >= 1 || cheapest_card(ps) >= 1);
  if (!gold && !gems) {
    if (s_.gold == GoldPlan::ByValue || s_.gems == GemPlan::ByValue || s_.gems == GemPlan::OfflineFirst)
      plan_home();
    return;
  }
  if (gold) {
    then(kMoveFrames, [](harness::Harness& h) {
      core::Game& g = h.game();
      if (g.play_screen != nullptr && !popup_open(g))
        open_upgrade_page(g, *g.play_screen, screens::UpgradePage::Stats);
      return kDone;
    });
    then(kMoveFrames, [this](harness::Harness& h) {
      core::Game& g = h.game();
      const int row = cheapest_stat(g.ps);
      if (g.play_screen == nullptr || popup_open(g) || g.play_screen->bar.tab != screens::Tab::Upgrade ||
          row < 0)
        return kDone;
      const double before = g.ps.coin;
      growth::Upgrade(g.ps, stat_at(row));
      obs_.spent(before - g.ps.coin, 0);
      return s_.tap_gap_frames;
    });
  }
  if (gems) {
    then(kMoveFrames, [](harness::Harness& h) {
      core::Game& g = h.game();
      if (g.play_screen != nullptr && !popup_open(g) && cheapest_relic(g.ps) >= 1)
        open_upgrade_page(g, *g.play_screen, screens::UpgradePage::Relics);
      return kDone;
    });
    // Each relic is chosen on the grid first, then raised with the control under it.
    then(kMoveFrames, [this](harness::Harness& h) {
      core::Game& g = h.game();
      screens::PlayScreen* p = g.play_screen;
      const int n = cheapest_relic(g.ps);
      if (p == nullptr || popup_open(g) || p->bar.tab != screens::Tab::Upgrade ||
          p->upgrade.page != screens::UpgradePage::Relics || n < 1)
        return kDone;
      if (p->relics.chosen != n) {
        ui::PlaySound(g.ps, "snd_ui_click");
        p->relics.chosen = n;
        return s_.tap_gap_frames;
      }
      const double before = g.ps.gem;
      screens::RaiseRelic(g, *p, n);
      obs_.spent(0, before - g.ps.gem);
      return s_.tap_gap_frames;
    });
    // What no relic can use goes to the cards.
    then(kMoveFrames, [](harness::Harness& h) {
      core::Game& g = h.game();
      if (g.play_screen != nullptr && !popup_open(g) && cheapest_relic(g.ps) < 1 && cheapest_card(g.ps) >= 1)
        open_upgrade_page(g, *g.play_screen, screens::UpgradePage::Cards);
      return kDone;
    });
    then(kMoveFrames, [this](harness::Harness& h) {
      core::Game& g = h.game();
      screens::PlayScreen* p = g.play_screen;
      const int n = cheapest_card(g.ps);
      if (p == nullptr || popup_open(g) || p->bar.tab != screens::Tab::Upgrade ||
          p->upgrade.page != screens::UpgradePage::Cards || n < 1 || cheapest_relic(g.ps) >= 1)
        return kDone;
      const double before = g.ps.gem;
      screens::UpgCard(g, *p, n);
      obs_.spent(0, before - g.ps.gem);
      return s_.tap_gap_frames;
    });
  }
  plan_home();
}

void SimPlayer::plan_home() {
  then(kMoveFrames, [](harness::Harness& h) {
    core::Game& g = h.game();
    if (g.play_screen != nullptr && !popup_open(g) && g.play_screen->bar.tab != screens::Tab::Home) {
      ui::PlaySound(g.ps, "snd_ui_move");
      g.play_screen->open_tab(screens::Tab::Home);
    }
    return kDone;
  });
}

PlayContext SimPlayer::context(const core::Game& g) const {
  PlayContext c;
  for (int kind = 1; kind <= 7; ++kind) c.shot_share[kind] = obs_.shot_share(kind);
  c.offline_share = obs_.offline_share(g);
  if (s_.visits_per_day > 0) {
    const double gap = s_.visit_gap_hours - s_.session_hours;
    for (int i = 0; i + 1 < s_.visits_per_day && c.aways < 6; ++i) c.away_hours[c.aways++] = gap;
    const double night = 24 - (s_.visits_per_day - 1) * s_.visit_gap_hours - s_.session_hours;
    if (night > 0 && c.aways < 6) c.away_hours[c.aways++] = night;
  } else if (s_.away_hours > 0) {
    // The same stretch away every cycle; in a day's worth of cycles, in proportion.
    c.away_hours[c.aways++] = s_.away_hours;
  }
  return c;
}

void SimPlayer::plan_gold_by_value() {
  then(0, [this](harness::Harness& h) {
    // A death since the last look: the margin grows by half of what the player could take when it fell.
    const core::PlayerStats& ps = h.game().ps;
    if (obs_.deaths() > deaths_seen_)
      safe_strikes_ = std::max(safe_strikes_, 1.5 * strikes_to_fall(ps, ps.hp_max, ps.def, ps.hp_regen));
    deaths_seen_ = obs_.deaths();
    return kDone;
  });
  then(kMoveFrames, [this](harness::Harness& h) {
    core::Game& g = h.game();
    const int row = stat_row_by_value(g.ps, safe_strikes_);
    screens::PlayScreen* p = g.play_screen;
    if (p == nullptr || popup_open(g) || row < 0 || growth::UpgradeCost(g.ps, stat_at(row)) > g.ps.coin)
      return kDone;
    if (p->bar.tab != screens::Tab::Upgrade || p->upgrade.page != screens::UpgradePage::Stats) {
      open_upgrade_page(g, *p, screens::UpgradePage::Stats);
      return kMoveFrames;
    }
    const double before = g.ps.coin;
    growth::Upgrade(g.ps, stat_at(row));
    obs_.spent(before - g.ps.coin, 0);
    return s_.tap_gap_frames;
  });
}

void SimPlayer::plan_gems_by_value(bool offline_only) {
  then(kMoveFrames, [this, offline_only](harness::Harness& h) {
    core::Game& g = h.game();
    screens::PlayScreen* p = g.play_screen;
    if (p == nullptr || popup_open(g)) return kDone;
    const PlayContext seen = context(g);
    const GemBuy buy = offline_only ? offline_relic_by_value(g.ps, seen) : gem_buy_by_value(g.ps, seen);
    if (buy.kind == GemBuy::None || buy.price > g.ps.gem) return kDone;  // saving for it
    const double before = g.ps.gem;
    if (buy.kind == GemBuy::Relic) {
      if (p->bar.tab != screens::Tab::Upgrade || p->upgrade.page != screens::UpgradePage::Relics) {
        open_upgrade_page(g, *p, screens::UpgradePage::Relics);
        return kMoveFrames;
      }
      if (p->relics.chosen != buy.number) {
        ui::PlaySound(g.ps, "snd_ui_click");
        p->relics.chosen = buy.number;
        return s_.tap_gap_frames;
      }
      screens::RaiseRelic(g, *p, buy.number);
    } else if (buy.kind == GemBuy::Card) {
      if (p->bar.tab != screens::Tab::Upgrade || p->upgrade.page != screens::UpgradePage::Cards) {
        open_upgrade_page(g, *p, screens::UpgradePage::Cards);
        return kMoveFrames;
      }
      screens::UpgCard(g, *p, buy.number);
    } else {
      if (p->bar.tab != screens::Tab::Character || p->character.page != screens::CharacterPage::Characters) {
        open_character_page(g, *p);
        return kMoveFrames;
      }
      if (p->character.shown != buy.number) {
        ui::PlaySound(g.ps, "snd_ui_click");
        p->character.shown = buy.number;
        return s_.tap_gap_frames;
      }
      screens::UnlockCharacterWithGems(g, *p, buy.number);
    }
    obs_.spent(0, before - g.ps.gem);
    return s_.tap_gap_frames;
  });
}

void SimPlayer::plan_character_choice() {
  then(kMoveFrames, [this](harness::Harness& h) {
    core::Game& g = h.game();
    screens::PlayScreen* p = g.play_screen;
    if (p == nullptr || popup_open(g)) return kDone;
    int best = 0;
    double best_gain = 1.000001;
    for (int n = 1; n <= 4; ++n) {
      const double gain = growth::character_owned(g.ps, n) ? character_gain(g.ps, n) : 0;
      if (gain > best_gain) {
        best = n;
        best_gain = gain;
      }
    }
    if (best == 0) return kDone;
    if (p->bar.tab != screens::Tab::Character || p->character.page != screens::CharacterPage::Characters) {
      open_character_page(g, *p);
      return kMoveFrames;
    }
    if (p->character.shown != best) {
      ui::PlaySound(g.ps, "snd_ui_click");
      p->character.shown = best;
      return s_.tap_gap_frames;
    }
    screens::ChooseCharacter(g, best);
    return kDone;
  });
}

void SimPlayer::plan_gold_rush() {
  then(kMoveFrames, [](harness::Harness& h) {
    core::Game& g = h.game();
    if (g.play_screen != nullptr && !popup_open(g) && g.play_screen->bar.tab != screens::Tab::Explore) {
      ui::PlaySound(g.ps, "snd_ui_move");
      g.play_screen->open_tab(screens::Tab::Explore);
    }
    return kDone;
  });
  // The enter button's work, which gives no sound.
  then(kMoveFrames, [](harness::Harness& h) {
    core::Game& g = h.game();
    if (g.play_screen != nullptr && !popup_open(g) && g.play_screen->bar.tab == screens::Tab::Explore)
      combat::OpenGoldRush(g);
    return kDone;
  });
  for (int i = 0; i < s_.rush_strikes; ++i)
    then(0, [this, stage = 0](harness::Harness& h) mutable { return rush_strike(h, stage); });
  then(kReadFrames, [](harness::Harness&) { return kDone; });
  close_with_back(core::TypeId::PopupGold, "the back key did not close the gold rush");
}

int SimPlayer::rush_strike(harness::Harness& h, int& stage) {
  core::Game& g = h.game();
  auto* rush = first_of<combat::PopupGold>(g);
  if (rush == nullptr) return kDone;
  if (stage == 0) {  // the new target shows; the player takes it in
    if (!rush->active) return 1;
    stage = 1;
    return std::max(1, static_cast<int>(std::lround(s_.rush_react_ms * 60 / 1000)));
  }
  if (stage == 1) {
    if (!rush->active) return 1;
    // The pointer's path from here, as the player sees it sweep: after j more frames it stands at path[j].
    // A tap pressed at this frame is released kTapHold frames later and read against path[kTapHold].
    constexpr int kAhead = 120;
    double path[kAhead + 1];
    double x = rush->pointer_x;
    bool back = rush->pointer_back;
    path[0] = x;
    for (int j = 1; j <= kAhead; ++j) {
      x += back ? -rush->pointer_spd : rush->pointer_spd;
      if (!back && x >= 480) {
        x = 480;
        back = true;
      } else if (back && x <= 0) {
        x = 0;
        back = false;
      }
      path[j] = x;
    }
    const int error_frames = static_cast<int>(kTapHold + std::lround(s_.rush_error_ms * 60 / 1000));
    // The first frame the pointer comes nearest the target, far enough ahead for the error either way.
    int aim = -1;
    double nearest = 1e9;
    for (int j = error_frames + 1; j <= kAhead; ++j) {
      const double d = std::fabs(path[j] - rush->target_point_x);
      if (d < nearest) {
        nearest = d;
        aim = j;
      } else if (aim >= 0 && nearest <= rush->pointer_spd / 2 + 1) {
        break;
      }
    }
    const double error_ms = timing_.random_range(-s_.rush_error_ms, s_.rush_error_ms);
    const int release = std::max(kTapHold + 1, aim + static_cast<int>(std::lround(error_ms * 60 / 1000)));
    stage = 2;
    return release - kTapHold;
  }
  if (stage == 2) {
    const ui::Area button = combat::GoldRushAttackArea(g);
    tap(h, button.cx, button.cy);
    stage = 3;
    return 1;
  }
  return rush->active && h.queued_input.empty() ? 1 : kDone;
}

void SimPlayer::leave() {
  plan_.clear();
  wait_ = 0;
  handling_review_ = false;
}

void SimPlayer::returned() {
  attendance_due_ = s_.claim_rewards;
  offline_due_ = s_.claim_rewards;
  then(kBackAfter, [this](harness::Harness& h) {
    if (popup_open(h.game())) press_back(h);
    next_look_ = frames_;
    return kDone;
  });
}

void SimPlayer::before_frame(harness::Harness& h) {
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
