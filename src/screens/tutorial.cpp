// The introduction's step chain: the question, the dialogue, the controls it leads to, its gifts and its end.
#include "screens/tutorial.h"

#include <algorithm>

#include "combat/drops.h"
#include "combat/enemies.h"
#include "dice/pools.h"
#include "dice/slots.h"
#include "growth/relics.h"
#include "screens/hud.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "screens/relic_page.h"
#include "screens/tab_pages.h"
#include "screens/upgrade_tab.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

// The last step with an enemy supply: once the line on bosses shows no new enemy comes, and the one still
// alive fights on.
constexpr TutorialStep kLastEnemyStep = TutorialStep::FiveDiceAttackFlying;

void open_pools(dice::TutorialBase& t) {
  t.dice_open[1] = t.dice_open[2] = t.dice_open[3] = true;
}

// No shot of the attack is left in flight and it has ended.
bool attack_over(const core::Game& g, const PlayScreen& p) {
  return p.table.multiplier <= 0 && !p.table.attacking && g.reg.count_active(core::TypeId::Shot) == 0;
}

void recompute_badges(core::Game& g, PlayScreen& p) {
  NewUpgGem(g, p);
  NewUpgRelic(g, p);
}

}  // namespace

Tutorial::Tutorial(core::Game& g) {
  set_depth(core::kDepthPopups);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
  str_text = texts.welcome;
}

void CreateTutorial(core::Game& g) {
  if (g.ps.tutorial_done || g.reg.exists(core::TypeId::Tutorial)) return;
  // After the back key the tutorial starts again at its question, but the play screen still shows where the
  // last run left it. Its steps expect the home tab, the stats page, no relic chosen, empty slots (an attack
  // in flight empties them when it ends) and pools that roll the first lines' threes, or the guided drag
  // could make no hand; what the last run gave or took stays.
  if (PlayScreen* p = g.play_screen) {
    p->open_tab(Tab::Home);
    p->upgrade.page = UpgradePage::Stats;
    p->relics.chosen = 0;
    if (!p->table.attacking) dice::ClearSlots(g, p->table);
    dice::EmptyAllPools(p->table);
  }
  g.reg.create<Tutorial>(g);
}

void SkipTutGive(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  // Both relics at level 1 at least (a level already above it is kept), and 3000 gems more than before the
  // introduction first began: what an earlier, unfinished run of it gave is counted in.
  ps.relic_gold_dice = std::max(ps.relic_gold_dice, 1.0);
  ps.relic_joker_dice = std::max(ps.relic_joker_dice, 1.0);
  ps.tutorial_done = true;
  const double gift = std::max(0.0, 3000 - ps.introduction.net_gems);
  ps.introduction = core::PlayerStats::IntroductionLedger{};
  core::AddGem(ps, gift);
  ps.put("tutorial");
  ps.put("relic_joker_dice");
  ps.put("relic_gold_dice");
  core::FileSave(ps);
  if (gift > 0) g.reg.create<combat::GemShow>(std::to_string(static_cast<long long>(gift)));
  if (core::Instance* t = g.reg.first<dice::TutorialBase>()) g.reg.destroy(g, t);
}

void Tutorial::go(TutorialStep next, const std::string& line, bool shown) {
  state = next;
  str_text = line;
  show = shown;
  control.pressed = false;
}

bool Tutorial::tapped(core::Game& g, const PlayScreen& p) {
  // A press that lifts a die (the pools are open again once the line on bosses shows) is the dice's, not a
  // tap on the line.
  if (g.input.pressed && !p.table.dice_holding) {
    tap = true;
    ui::VibeLight(g.ps);
  }
  if (!g.input.released || !tap) return false;
  tap = false;
  ui::PlaySound(g.ps, "snd_ui_click");
  return true;
}

bool Tutorial::control_fired(core::Game& g, const ui::Area& area) {
  return control.update_vibe(g, ui::TouchCheckArea(g, area));
}

void Tutorial::start_guided_drag(PlayScreen& p) {
  p.table.dice_touch = true;
  show = false;
  touch_step = 1;
  dice_open[1] = true;
}

void Tutorial::give_gems(core::Game& g, PlayScreen& p, double gems, bool& given) {
  // Once per save, however often the introduction starts again.
  if (given) return;
  given = true;
  // Directly on the record: gifts reach the save file only at the end.
  g.ps.gem += gems;
  g.ps.introduction.net_gems += gems;
  g.reg.create<combat::GemShow>(std::to_string(static_cast<long long>(gems)));
  recompute_badges(g, p);
}

void Tutorial::raise_relic(core::Game& g, PlayScreen& p, int relic) {
  const growth::RelicDef* def = growth::relic_def(relic);
  ui::PlaySound(g.ps, "snd_confirm");
  bool& raised = g.ps.introduction.relic_raised[relic];
  // The price the page shows, taken directly like the gifts; once per save, never past the relic's maximum
  // level and never into debt.
  const double price = growth::RelicGetPrice(g.ps, relic);
  if (raised || price < 0 || price > g.ps.gem) return;
  raised = true;
  g.ps.*(def->level) += 1;
  g.ps.gem -= price;
  g.ps.introduction.net_gems -= price;
  p.relics.upgrade_size = 1.2;
  p.relics.square_flash[relic] = 1;
  recompute_badges(g, p);
}

void Tutorial::finish(core::Game& g) {
  core::PlayerStats& ps = g.ps;
  ps.tutorial_done = true;
  ps.introduction = core::PlayerStats::IntroductionLedger{};
  ps.put("gem");
  ps.put("tutorial");
  ps.put("relic_joker_dice");
  ps.put("relic_gold_dice");
  core::FileSave(ps);
  g.reg.destroy(g, this);
}

void Tutorial::attack_launched(core::Game&) {
  if (state == TutorialStep::FirstAttack) {
    state = TutorialStep::FirstAttackFlying;
  } else if (state == TutorialStep::FiveDiceAttack) {
    go(TutorialStep::FiveDiceAttackFlying, texts.full_slots_praise, false);
  }
}

void Tutorial::attack_short(core::Game&) {
  go(TutorialStep::FillAllFive, texts.fill_all_slots, true);
}

void Tutorial::hand_table_closed(core::Game&) {
  if (state == TutorialStep::ShowHandTable && !show)
    go(TutorialStep::TryItYourself, texts.try_dragging, true);
}

void Tutorial::step(core::Game& g) {
  PlayScreen* p = g.play_screen;
  if (p == nullptr) return;
  // The tabs' own input is off under the tutorial, so their animations are kept going here.
  AnimateBottomBar(
      *p, control.pressed && (state == TutorialStep::ToUpgradeTab || state == TutorialStep::ToDiceTab));
  if (p->bar.tab == Tab::Upgrade && p->upgrade.page == UpgradePage::Relics) AnimateRelicPage(*p);
  if (g.reg.exists(core::TypeId::HandTablePopup)) return;  // the steps wait while the hand table is open
  if (state <= kLastEnemyStep) combat::EnemyCreateTutorial(g);
  run_step(g, *p);
}

void Tutorial::run_step(core::Game& g, PlayScreen& p) {
  const ui::TutorialTexts& t = texts;
  // The dialogue steps that simply lead to the next line.
  struct Line {
    TutorialStep step;
    const std::string* next;
  };
  const Line lines[] = {{TutorialStep::DicePools, &t.hands_like_poker},
                        {TutorialStep::HandsLikePoker, &t.tap_hand_table},
                        {TutorialStep::WellDone, &t.attack_any_hand},
                        {TutorialStep::AttackBeforeFull, &t.double_cast},
                        {TutorialStep::DoubleCast, &t.jokers_wild},
                        {TutorialStep::GemGift, &t.golden_dice_first},
                        {TutorialStep::Bosses, &t.boss_gems},
                        {TutorialStep::BossGems, &t.quests_and_attendance},
                        {TutorialStep::QuestsAndAttendance, &t.falling_back},
                        {TutorialStep::PushedBackOnDeath, &t.farm_gold},
                        {TutorialStep::FarmGold, &t.dice_outgrow},
                        {TutorialStep::DiceGrowFaster, &t.ways_to_grow},
                        {TutorialStep::PartingGift, &t.farewell}};
  for (const Line& l : lines) {
    if (state != l.step) continue;
    if (tapped(g, p)) go(dice::NextStep(state), *l.next, true);
    return;
  }
  switch (state) {
    case TutorialStep::Question:
      if (yes_button.update_vibe(g, ui::TouchCheckArea(g, TutorialAnswerArea(g, true)))) {
        ui::PlaySound(g.ps, "snd_ui_click");
        go(TutorialStep::ShadowNeedsDice, t.shadow_needs_dice, true);
        down = true;
      } else if (no_button.update_vibe(g, ui::TouchCheckArea(g, TutorialAnswerArea(g, false)))) {
        ui::PlaySound(g.ps, "snd_ui_click");
        SkipTutGive(g);
      }
      break;
    case TutorialStep::ShadowNeedsDice:
      if (tapped(g, p)) {
        go(TutorialStep::DicePools, t.drag_into_slots, true);
        down = false;
      }
      break;
    case TutorialStep::ShowHandTable:
      if (tapped(g, p)) {
        show = false;
        OpenHandTable(g);
      }
      break;
    case TutorialStep::TryItYourself:
      if (tapped(g, p)) {
        // The line on stronger hands is the drag's caption; the box closes at once.
        go(TutorialStep::GuidedDrag, t.stronger_hands, false);
        start_guided_drag(p);
      }
      break;
    case TutorialStep::FirstAttackFlying:
      if (attack_over(g, p)) go(TutorialStep::WellDone, t.volley_fired, true);
      break;
    case TutorialStep::Jokers:
      if (tapped(g, p)) go(TutorialStep::ToUpgradeTab, t.gems_for_relics, false);
      break;
    case TutorialStep::ToUpgradeTab:
      if (control_fired(g, BottomIconArea(g, Tab::Upgrade))) {
        ui::PlaySound(g.ps, "snd_ui_move");
        p.open_tab(Tab::Upgrade);
      }
      if (p.bar.tab == Tab::Upgrade) go(TutorialStep::ToRelicPage, t.gems_for_relics, false);
      break;
    case TutorialStep::ToRelicPage:
      if (control_fired(g, UpgradeSubTabArea(g, UpgradePage::Relics))) {
        p.upgrade.page = UpgradePage::Relics;
        ui::PlaySound(g.ps, "snd_ui_click");
        give_gems(g, p, 2000, g.ps.introduction.first_gift);
      }
      if (p.upgrade.page == UpgradePage::Relics) go(TutorialStep::GemGift, t.gems_for_relics, true);
      break;
    case TutorialStep::GoldenDiceFirst:
      if (tapped(g, p)) go(TutorialStep::ChooseGoldenDice, t.joker_dice_next, false);
      break;
    case TutorialStep::ChooseGoldenDice:
    case TutorialStep::ChooseJokerDice:
      if (control_fired(g, RelicSquareArea(g, state == TutorialStep::ChooseGoldenDice ? 1 : 2))) {
        p.relics.chosen = state == TutorialStep::ChooseGoldenDice ? 1 : 2;
        ui::PlaySound(g.ps, "snd_ui_click");
        state = dice::NextStep(state);
      }
      break;
    case TutorialStep::RaiseGoldenDice:
    case TutorialStep::RaiseJokerDice:
      if (control_fired(g, RelicUpgradeArea(g))) {
        raise_relic(g, p, state == TutorialStep::RaiseGoldenDice ? 1 : 2);
        go(dice::NextStep(state), state == TutorialStep::RaiseGoldenDice ? t.joker_dice_next : t.relics_awake,
           true);
      }
      break;
    case TutorialStep::JokerDiceNext:
      if (tapped(g, p)) go(TutorialStep::ChooseJokerDice, t.relics_awake, false);
      break;
    case TutorialStep::BackToTheFight:
      if (tapped(g, p)) go(TutorialStep::ToDiceTab, t.free_reroll, false);
      break;
    case TutorialStep::ToDiceTab:
      if (control_fired(g, BottomIconArea(g, Tab::Home))) {
        ui::PlaySound(g.ps, "snd_ui_move");
        p.open_tab(Tab::Home);
      }
      if (p.bar.tab == Tab::Home) go(TutorialStep::RerollLine, t.free_reroll, true);
      break;
    case TutorialStep::RerollLine:
      if (tapped(g, p)) go(TutorialStep::FreeReroll, t.fill_all_slots, false);
      break;
    case TutorialStep::FreeReroll:
      if (control_fired(g, dice::RerollArea(g, true))) {
        ui::PlaySound(g.ps, "snd_reroll");
        dice::RerollTutorial(g, p.table);
        go(TutorialStep::FillAllFive, t.fill_all_slots, true);
      }
      break;
    case TutorialStep::FillAllFive:
      if (tapped(g, p)) {
        go(TutorialStep::FiveDiceAttack, t.full_slots_praise, false);
        open_pools(*this);
      }
      break;
    case TutorialStep::FiveDiceAttackFlying:
      if (!show) {
        if (attack_over(g, p)) show = true;
      } else if (tapped(g, p)) {
        go(TutorialStep::Bosses, t.bosses_every_fifth, true);
        open_pools(*this);
      }
      break;
    case TutorialStep::ShadowGrows:
      if (tapped(g, p)) {
        go(TutorialStep::PartingGift, t.parting_gift, true);
        give_gems(g, p, 3000, g.ps.introduction.last_gift);
      }
      break;
    case TutorialStep::Farewell:
      if (tapped(g, p)) finish(g);
      break;
    default:  // the guided drag and the two attacks wait on the dice (their input runs on the play screen)
      break;
  }
}

}  // namespace screens
