// The tour's stops: how each screen is reached from its save, and the runs that play there.
#include "harness/screen_tour.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "combat/gold_rush.h"
#include "combat/stages.h"
#include "core/save_schema.h"
#include "dice/attack.h"
#include "dice/hand_table.h"
#include "dice/pools.h"
#include "dice/slots.h"
#include "screens/character_tab.h"
#include "screens/options_popup.h"
#include "screens/play_screen.h"
#include "screens/popups.h"
#include "screens/review_prompt.h"
#include "screens/rewards_popup.h"
#include "screens/save_data_popup.h"
#include "screens/tutorial.h"

namespace harness {

namespace {

using core::TypeId;
using screens::CharacterPage;
using screens::ShopPage;
using screens::Tab;
using screens::UpgradePage;

// A hand laid straight into the slots, as if dragged there.
void lay_hand(TourDriver& d, std::vector<int> values) {
  screens::PlayScreen& p = d.p();
  p.table.dice_slot_array = std::move(values);
  p.table.slot_empty = false;
  dice::HandRefresh(d.g(), p.table);
}

bool attack_with(TourDriver& d, std::vector<int> values, int frames) {
  lay_hand(d, std::move(values));
  dice::AttackScript(d.g(), d.p().table);
  d.frames(frames);
  return d.g().reg.exists(TypeId::Attacker);
}

bool home(TourDriver& d) {
  if (!d.to_play()) return false;
  d.frames(20);
  return true;
}

// A tab opened on the play screen at rest, on one of its pages.
bool tab(TourDriver& d, Tab tab) {
  if (!d.to_play()) return false;
  d.p().open_tab(tab);
  d.frames(20);
  return true;
}
bool tab(TourDriver& d, CharacterPage page) {
  if (!d.to_play()) return false;
  d.p().open_tab(Tab::Character);
  d.p().character.page = page;
  d.frames(20);
  return true;
}
bool tab(TourDriver& d, UpgradePage page) {
  if (!d.to_play()) return false;
  d.p().open_tab(Tab::Upgrade);
  d.p().upgrade.page = page;
  d.frames(20);
  return true;
}
bool tab(TourDriver& d, ShopPage page) {
  if (!d.to_play()) return false;
  d.p().open_tab(Tab::Shop);
  d.p().shop.page = page;
  d.frames(20);
  return true;
}

template <typename Popup>
Popup* first(TourDriver& d) {
  return d.g().reg.first<Popup>();
}

bool quest_page(TourDriver& d, int page) {
  if (!d.to_play()) return false;
  screens::OpenQuestPopup(d.g());
  d.frames(1);
  auto* q = first<screens::RewardsPopup>(d);
  if (q == nullptr) return false;
  q->swipe.scroll_x = q->swipe.target_snap_x = 500.0 * page;
  d.frames(10);
  return q->state == page;
}

// A pop-up opened over the play screen at rest.
bool opened(TourDriver& d, void (*open)(core::Game&), TypeId type) {
  if (!d.to_play()) return false;
  open(d.g());
  d.frames(20);
  return d.g().reg.exists(type);
}

bool skin_popup(TourDriver& d, int skin) {
  if (!tab(d, CharacterPage::Skins)) return false;
  d.g().reg.create<screens::PopupSkin>(d.g(), skin);
  d.frames(20);
  return true;
}

// The introduction walked as a player walks it, to the step `target`: the guide's question answered YES, a
// tap on each line, a tap on each control the hand points at, the marked dice dragged to the slots, and waits
// where the game sets the pace (rolls, attacks in flight).
bool walk_tutorial(TourDriver& d, screens::TutorialStep target) {
  d.frames(5);
  d.tap(d.g().screen_w / 2, d.g().screen_h * 0.8);
  if (!d.until([&] { return first<screens::Tutorial>(d) != nullptr; }, 600)) return false;
  const core::Game& g = d.g();
  const double slot_x = g.screen_w / 2, slot_y = 2 * g.screen_h / 3 + 80;
  auto drag_to_slots = [&](const ui::Area& from) {
    d.down(from.cx, from.cy);
    for (int i = 1; i <= 6; ++i)
      d.move(from.cx + (slot_x - from.cx) * i / 6, from.cy + (slot_y - from.cy) * i / 6);
    d.up(slot_x, slot_y);
  };
  for (int guard = 0; guard < 3000; ++guard) {
    const screens::Tutorial* t = first<screens::Tutorial>(d);
    if (t == nullptr) return false;
    if (t->state == target) {
      d.frames(20);
      return first<screens::Tutorial>(d) != nullptr && first<screens::Tutorial>(d)->state == target;
    }
    if (d.g().reg.exists(TypeId::HandTablePopup)) {
      d.tap(g.screen_w / 2, g.screen_h / 2 + 470);  // the hand table's close button
    } else if (t->state == screens::TutorialStep::Question) {
      const ui::Area yes = screens::TutorialAnswerArea(g, true);
      d.tap(yes.cx, yes.cy);
    } else if (const std::optional<ui::Area> area = screens::TutorialTarget(g, *t)) {
      const bool pool = (t->state == screens::TutorialStep::GuidedDrag ||
                         t->state == screens::TutorialStep::FiveDiceAttack) &&
                        area->cy < 2 * g.screen_h / 3 - 60;
      if (pool) {
        drag_to_slots(*area);
      } else {
        d.tap(area->cx, area->cy);
      }
    } else if (t->show) {
      d.tap(g.screen_w / 2, screens::TutorialBoxY(g, t->down));
    } else {
      d.frames(1);
      continue;
    }
    d.frames(8);
  }
  return false;
}

bool tutorial_step(TourDriver& d, screens::TutorialStep step) {
  return walk_tutorial(d, step);
}

// The shop is checked while the floor's notice slides in and an attack's shots fly beneath it.
bool shop_page(TourDriver& d, ShopPage page) {
  if (!d.to_play(false)) return false;
  attack_with(d, {4, 4, 4}, 12);
  d.p().open_tab(Tab::Shop);
  d.p().shop.page = page;
  d.frames(8);
  return true;
}

// The longest counter a language shows for a late-game purse: two decimals before the last English unit, four
// digits before the largest Korean one.
double longest_counter(const core::Game& g) {
  return g.ps.lan == "ko" ? 9999e68 : 9.99e93;
}

// A late-game fight: floor 400, a strong Shadow and a full purse, a queue of enemies met by a heavy attack.
constexpr const char* kLateGame =
    R"({"stage": 399, "new_stage": 399, "atk_upg": 2600, "critical_rate_upg": 60, "critical_damage_upg": 200,
        "coin": "987654321098765432", "gem": 987654, "relic_dice_slot": 5})";

const std::vector<TourStop> kStops = {
    {"tutorial_0", "Introduction: the guide's question", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::Question); }},
    {"tutorial_1", "Introduction: the guide's first line", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::ShadowNeedsDice); }},
    {"tutorial_4", "Introduction: pointing at the hand table", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::ShowHandTable); }},
    {"tutorial_6", "Introduction: the guided drag", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::GuidedDrag); }},
    {"tutorial_7", "Introduction: the first attack", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::FirstAttack); }},
    {"tutorial_13", "Introduction: to the upgrade tab", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::ToUpgradeTab); }},
    {"tutorial_18", "Introduction: raising the first relic", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::RaiseGoldenDice); }},
    {"tutorial_25", "Introduction: the free reroll", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::FreeReroll); }},
    {"tutorial_27", "Introduction: five dice for a doubled attack", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::FiveDiceAttack); }},
    {"tutorial_37", "Introduction: the farewell", R"({"tutorial": false})",
     [](TourDriver& d) { return tutorial_step(d, screens::TutorialStep::Farewell); }},
    {"save_notice", "The notice of a save that could not be read", "{}",
     [](TourDriver& d) {
       d.frames(30);
       return d.g().reg.exists(TypeId::SaveNotice);
     },
     true},
    {"title", "The title screen", "{}",
     [](TourDriver& d) {
       d.frames(90);
       return d.g().room == core::Room::Title;
     }},
    {"title_options", "The options over the title", "{}",
     [](TourDriver& d) {
       d.frames(30);
       screens::OpenOptionPopup(d.g());
       d.frames(20);
       return d.g().reg.exists(TypeId::PopupOption);
     }},
    {"home", "The play screen at rest, eight pools open", R"({"relic_dice_slot": 5})", home},
    {"home_notice", "A floor's notice sliding in", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!d.to_play(false)) return false;
       d.frames(30);
       return d.g().reg.exists(TypeId::StageNotice);
     }},
    {"home_pair", "A pair in the slots, the attack offered", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!home(d)) return false;
       lay_hand(d, {3, 3});
       d.frames(5);
       return d.p().table.attack_enable;
     }},
    {"home_big_hand", "Five of a kind with three golden dice: x400", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!home(d)) return false;
       lay_hand(d, {6, 6, 16, 16, 16});
       d.frames(5);
       return d.p().table.multiplier == 400;
     }},
    {"home_golden", "Golden dice in the pools", R"({"relic_dice_slot": 5, "relic_gold_dice": 15})",
     [](TourDriver& d) {
       if (!home(d)) return false;
       screens::PlayScreen& p = d.p();
       const int golden[3] = {13, 15, 11};  // golden three, five and one
       for (int n = 1; n <= 3; ++n) {
         if (p.table.dice[n] != dice::kPoolReady) return false;
         p.table.dice_draw[n] = golden[n - 1];
         p.table.dice_sprite[n] = dice::GetDiceSprite(p.table, golden[n - 1]);
       }
       d.frames(3);
       return true;
     }},
    {"home_held", "A die held over the slots", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!home(d)) return false;
       const core::Game& g = d.g();
       d.down(dice::pool_box_x(g, 1) + 69.5, dice::pool_box_y(g, 1) + 78);
       d.move(g.screen_w / 2, 2 * g.screen_h / 3 + 40);
       d.move(g.screen_w / 2 + 40, 2 * g.screen_h / 3 + 70);
       d.rest.held = true;
       d.rest.x = g.screen_w / 2 + 40;
       d.rest.y = 2 * g.screen_h / 3 + 70;
       d.frames(3);
       return d.p().table.dice_holding;
     }},
    {"home_auto", "Auto-play on", R"({"auto": true, "pkg_item_auto": true, "relic_dice_slot": 2})", home},
    {"attacking", "An attack of trips in flight", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       return home(d) && attack_with(d, {4, 4, 4}, 24);
     }},
    {"attacking_heavy", "A heavy attack, x400, hitting a queue of enemies",
     R"({"relic_dice_slot": 5, "atk_upg": 40})",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       d.frames(420);
       return attack_with(d, {6, 6, 16, 16, 16}, 200);
     }},
    {"attacking_late", "Floor 399 into 400: a heavy attack in the late game", kLateGame,
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       d.frames(420);
       return attack_with(d, {6, 6, 16, 16, 16}, 140);
     }},
    {"counters_longest", "The longest gold and gem counters, as a coin and a gem land", kLateGame,
     [](TourDriver& d) {
       if (!home(d)) return false;
       d.g().ps.coin = d.p().top_row.show_coin = longest_counter(d.g());
       d.g().ps.gem = d.p().top_row.show_gem = longest_counter(d.g());
       d.frames(2);
       return true;
     },
     false, true},
    {"attacking_doubled", "A doubled attack", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!home(d)) return false;
       lay_hand(d, {16, 16, 16, 16, 16});
       dice::AttackScript(d.g(), d.p().table);
       if (!d.p().table.twice) {
         d.p().table.multiplier *= 2;
         d.p().table.twice = true;
       }
       d.frames(30);
       return d.p().table.attacking;
     }},
    {"boss", "A boss floor: the boss walking in", R"({"stage": 5, "relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       d.p().table.stage_enemy = 3;
       d.frames(150);
       return d.p().table.boss;
     }},
    {"dying", "The Shadow falls: the cover and the reload line", R"({"relic_dice_slot": 5})",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       d.g().ps.hp = 1e-9;
       d.g().ps.def = 0;
       if (!d.until([&] { return d.g().reg.exists(TypeId::DeathCover); }, 1500)) return false;
       d.frames(40);
       return true;
     }},
    {"character", "Character tab: the four characters", "{}",
     [](TourDriver& d) { return tab(d, CharacterPage::Characters); }},
    {"character_locked", "Character tab: a locked character shown", "{}",
     [](TourDriver& d) {
       if (!tab(d, CharacterPage::Characters)) return false;
       d.p().character.shown = 4;
       d.frames(5);
       return true;
     }},
    {"character_skins", "Character tab: the skins and their owned effects", R"({"item_skin_2": true})",
     [](TourDriver& d) { return tab(d, CharacterPage::Skins); }},
    {"upgrade_stats", "Upgrade tab: the six stats", R"({"coin": "600"})",
     [](TourDriver& d) { return tab(d, UpgradePage::Stats); }},
    {"upgrade_cards", "Upgrade tab: the hand cards", R"({"gem": 30})",
     [](TourDriver& d) { return tab(d, UpgradePage::Cards); }},
    {"upgrade_cards_mid", "Upgrade tab: the hand cards at mid-game prices",
     R"({"gem": 20000000, "card_1_upg": 52, "card_2_upg": 47, "card_3_upg": 44, "card_4_upg": 41,
         "card_5_upg": 39, "card_6_upg": 37, "card_7_upg": 35})",
     [](TourDriver& d) { return tab(d, UpgradePage::Cards); }},
    {"upgrade_cards_late", "Upgrade tab: the hand cards in the late game",
     R"({"gem": 987654, "card_1_upg": 452, "card_2_upg": 447, "card_3_upg": 444, "card_4_upg": 441,
         "card_5_upg": 439, "card_6_upg": 437, "card_7_upg": 435})",
     [](TourDriver& d) { return tab(d, UpgradePage::Cards); }},
    {"upgrade_relics", "Upgrade tab: the relics", R"({"gem": 30})",
     [](TourDriver& d) { return tab(d, UpgradePage::Relics); }},
    {"shop_packs", "Shop: packs", "{}", [](TourDriver& d) { return shop_page(d, ShopPage::Bundles); }},
    {"shop_unlocks", "Shop: the page of unlocks", "{}",
     [](TourDriver& d) { return shop_page(d, ShopPage::Specials); }},
    {"shop_currency", "Shop: gem bundles", "{}",
     [](TourDriver& d) { return shop_page(d, ShopPage::Currency); }},
    {"shop_owned", "Shop: packs once owned",
     R"({"pkg_all": true, "pkg_item_auto": true, "sp_all_character": true})",
     [](TourDriver& d) { return tab(d, ShopPage::Bundles); }},
    {"shop_owned_late", "Shop: the auto-dice pack owned, with a late-game purse",
     R"({"stage": 400, "new_stage": 400, "pkg_item_auto": true, "coin": "987654321098765432", "gem": 987654})",
     [](TourDriver& d) { return tab(d, ShopPage::Bundles); }},
    {"explore", "Explore tab: the two destinations", "{}",
     [](TourDriver& d) { return tab(d, Tab::Explore); }},
    {"quest_offline", "Rewards pop-up: offline gold",
     R"({"offline_pending_sec": 5400, "offline_pending_gold": 1234})",
     [](TourDriver& d) { return quest_page(d, 0); }},
    {"quest_daily", "Rewards pop-up: daily quests",
     R"({"daily_monster": 1000, "daily_boss": 4, "daily_dice": 120, "quest_last_date": 1798016400})",
     [](TourDriver& d) { return quest_page(d, 1); }},
    {"quest_weekly", "Rewards pop-up: the weekly ladder", R"({"weekly_clear": 37})",
     [](TourDriver& d) { return quest_page(d, 2); }},
    {"attendance", "Attendance: day 3 waiting", R"({"attend_num": 2, "attend_last_date": 1797933600})",
     [](TourDriver& d) {
       return opened(d, screens::OpenAttendPopup, TypeId::PopupAttend) && !d.g().ps.attend_claimed;
     }},
    {"options", "Options", "{}",
     [](TourDriver& d) { return opened(d, screens::OpenOptionPopup, TypeId::PopupOption); }},
    {"save_data", "Save data: copy, paste and the backups", R"({"last_login": 1798009200})",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       screens::OpenOptionPopup(d.g());
       d.frames(5);
       screens::OpenSaveDataPopup(d.g());
       d.frames(20);
       return d.g().reg.exists(TypeId::PopupSaveData);
     }},
    {"credits", "Credits over the options", "{}",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       screens::OpenOptionPopup(d.g());
       d.frames(5);
       d.g().reg.create<screens::Credit>(d.g());
       d.frames(20);
       return d.g().reg.exists(TypeId::Credit);
     }},
    {"hand_table", "Hand table: first page", "{}",
     [](TourDriver& d) { return opened(d, screens::OpenHandTable, TypeId::HandTablePopup); }},
    {"hand_table_2", "Hand table: second page", "{}",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       screens::OpenHandTable(d.g());
       d.frames(1);
       auto* t = first<dice::HandTablePopup>(d);
       if (t == nullptr) return false;
       t->swipe.scroll_x = t->swipe.target_snap_x = 500;
       d.frames(10);
       return t->state == 1;
     }},
    {"gold_rush", "Gold rush", "{}",
     [](TourDriver& d) {
       if (!tab(d, Tab::Explore)) return false;
       combat::OpenGoldRush(d.g());
       d.frames(20);
       return d.g().reg.exists(TypeId::GoldRushPopup);
     }},
    {"buy_character", "Unlocking the axe warrior", "{}",
     [](TourDriver& d) {
       if (!tab(d, CharacterPage::Characters)) return false;
       d.g().reg.create<screens::PopupBuyCharacter>(d.g(), 4);
       d.frames(20);
       return true;
     }},
    {"skin_locked", "Skin pop-up: a skin not yet owned", "{}",
     [](TourDriver& d) { return skin_popup(d, 1); }},
    {"skin_worn", "Skin pop-up: the skin worn", "{}", [](TourDriver& d) { return skin_popup(d, 0); }},
    {"review", "Review prompt: the question", "{}",
     [](TourDriver& d) { return opened(d, screens::OpenReviewPrompt, TypeId::RequestReview); }},
    {"review_thanks", "Review prompt: the thanks", "{}",
     [](TourDriver& d) {
       if (!d.to_play()) return false;
       screens::OpenReviewPrompt(d.g());
       d.frames(1);
       auto* r = first<screens::RequestReview>(d);
       if (r == nullptr) return false;
       r->state = 1;
       d.frames(20);
       return true;
     }},
};

bool write_save(const std::string& folder, const std::string& keys_json, std::string* error) {
  const nlohmann::json keys = nlohmann::json::parse(keys_json, nullptr, false);
  if (keys.is_discarded() || !keys.is_object()) {
    if (error) *error = "the stop's keys are not a JSON object: " + keys_json;
    return false;
  }
  platform::posix::FolderFiles files(folder);
  platform::headless::CapturingLog log;
  core::SaveFile save(files, log);
  save.write_key("tutorial", true);
  save.write_key("attend_claimed", true);
  save.write_key("coin", std::string("1850"));
  save.write_key("gem", 3000.0);
  for (const auto& [name, value] : keys.items()) {
    core::SaveValue v;
    if (value.is_boolean()) {
      v = value.get<bool>();
    } else if (value.is_number()) {
      v = value.get<double>();
    } else if (value.is_string()) {
      v = value.get<std::string>();
    }
    if (!save.write_key(name, v)) {
      if (error) *error = "the save does not take the key " + name;
      return false;
    }
  }
  save.choose_mode(2);
  if (!save.write_file("usersave")) {
    if (error) *error = "cannot write the stop's save in " + folder;
    return false;
  }
  return true;
}

// Step N of the introduction as a stop of its own.
template <int... N>
std::vector<TourStop> introduction_steps(std::integer_sequence<int, N...>) {
  return {TourStop{"tutorial_" + std::to_string(N), "Introduction: step " + std::to_string(N),
                   R"({"tutorial": false})",
                   [](TourDriver& d) { return tutorial_step(d, static_cast<screens::TutorialStep>(N)); }}...};
}

}  // namespace

const std::vector<TourStop>& TourStops() {
  return kStops;
}

const std::vector<TourStop>& IntroductionSteps() {
  static const std::vector<TourStop> steps =
      introduction_steps(std::make_integer_sequence<int, screens::kTutorialSteps>());
  return steps;
}

const std::vector<TourShape>& TourShapes() {
  static const std::vector<TourShape> shapes = {{1080, 2340}, {1080, 1920}, {1440, 3200}, {1536, 2048}};
  return shapes;
}

const std::vector<std::string>& TourLanguages() {
  static const std::vector<std::string> languages = {"en", "ko", "ja"};
  return languages;
}

void TourDriver::frames(int n) {
  for (int i = 0; i < n; ++i) {
    h_.queued_input.push_back(rest);
    h_.step();
  }
}

void TourDriver::touch(bool pressed, bool held, bool released, double x, double y) {
  h_.queued_input.push_back(platform::FingerFrame(pressed, held, released, x, y));
  h_.step();
}

void TourDriver::down(double x, double y) {
  touch(true, true, false, x, y);
}

void TourDriver::move(double x, double y) {
  touch(false, true, false, x, y);
}

void TourDriver::up(double x, double y) {
  touch(false, false, true, x, y);
}

void TourDriver::tap(double x, double y) {
  down(x, y);
  up(x, y);
}

bool TourDriver::to_play(bool quiet) {
  frames(5);
  tap(g().screen_w / 2, g().screen_h * 0.8);
  if (!until([&] { return has_player() && p().table.start; }, 400)) return false;
  if (!quiet) return true;
  // The notice gone and the counters done popping from the coins and gems that landed.
  return until(
      [&] {
        return !g().reg.exists(core::TypeId::StageNotice) && std::fabs(p().top_row.coin_size - 1) < 0.02 &&
               std::fabs(p().top_row.gem_size - 1) < 0.02;
      },
      400);
}

TourRun::TourRun(std::string asset_dir, TourShape shape, std::string lan)
    : asset_dir_(std::move(asset_dir)), lan_(std::move(lan)), shape_(shape) {}

TourRun::~TourRun() {
  driver_.reset();
  harness_.reset();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

bool TourRun::reach(const TourStop& stop, std::string* error) {
  char tmpl[] = "/tmp/shadowroll-tour-XXXXXX";
  const char* made = ::mkdtemp(tmpl);
  if (made == nullptr) {
    if (error) *error = "cannot make a save folder";
    return false;
  }
  folder_ = made;
  counters_landing_ = stop.counters_landing;
  std::string keys = stop.keys;
  if (!extra_keys.empty()) {
    nlohmann::json merged = nlohmann::json::parse(stop.keys, nullptr, false);
    const nlohmann::json extra = nlohmann::json::parse(extra_keys, nullptr, false);
    if (!merged.is_object() || !extra.is_object()) {
      if (error) *error = "the extra keys are not a JSON object: " + extra_keys;
      return false;
    }
    merged.update(extra);
    keys = merged.dump();
  }
  if (!write_save(folder_, keys, error)) return false;
  if (stop.damaged) {
    platform::posix::FolderFiles files(folder_);
    files.write_atomic("usersavesave.vault", "this is no save file", nullptr);
  }
  HarnessOptions o;
  o.asset_dir = asset_dir_;
  o.save_dir = folder_;
  o.locale = lan_;
  o.display_w = shape_.w;
  o.display_h = shape_.h;
  harness_ = std::make_unique<Harness>(o);
  if (!harness_->start(error)) return false;
  driver_ = std::make_unique<TourDriver>(*harness_);
  driver_->rest.x = driver_->rest.y = -10000;
  if (stop.reach == nullptr || !stop.reach(*driver_)) {
    if (error) *error = "the game did not reach " + stop.name;
    return false;
  }
  return true;
}

void TourRun::settle(ui::TouchProbe* probe) {
  core::Game& g = game();
  g.touch_probe = probe;
  driver_->frames(1);
  g.touch_probe = nullptr;
  // A coin or gem landing swells its counter for a moment: the screen is judged with the counters at rest,
  // and with the hand readout's pulse at its largest.
  if (g.play_screen != nullptr) {
    g.play_screen->top_row.coin_size = g.play_screen->top_row.gem_size = counters_landing_ ? 2 : 1;
    g.play_screen->table.select_dice_a = 1;
  }
}

core::Game& TourRun::game() {
  return harness_->game();
}

}  // namespace harness
