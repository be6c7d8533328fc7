// The live objects of a run for the state dump: every instance by type, in creation order, with the fields
// a test asserts on (each enemy's health, attack, gold, place and state, each flying shot's target and
// speed, each pop-up's page and state, ...).
#include <cmath>
#include <map>

#include "combat/character.h"
#include "combat/drops.h"
#include "combat/enemies.h"
#include "combat/gold_rush.h"
#include "combat/shots.h"
#include "combat/stages.h"
#include "dice/attack.h"
#include "dice/hand_table.h"
#include "harness/dump.h"
#include "screens/attendance_popup.h"
#include "screens/character_tab.h"
#include "screens/options_popup.h"
#include "screens/review_prompt.h"
#include "screens/rewards_popup.h"
#include "screens/save_data_popup.h"
#include "screens/title.h"
#include "screens/tutorial.h"

namespace harness {

using core::TypeId;
using nlohmann::ordered_json;

namespace {

ordered_json number(double v) {
  if (!std::isfinite(v)) return nullptr;
  return v;
}

template <class T>
const T& as(const core::Instance& i) {
  return static_cast<const T&>(i);
}

void banner(const combat::Banner& b, ordered_json& o) {
  o["state"] = b.state;
  o["count"] = number(b.count);
  o["alpha"] = number(b.alpha);
  o["move_x"] = number(b.move_x);
}

// The fields of one object beyond its place; `enemies` numbers the live enemies for the shots' targets.
void fields(const core::Game& g, const core::Instance& i, const std::map<const core::Instance*, int>& enemies,
            ordered_json& o) {
  switch (i.type()) {
    case TypeId::Enemy: {
      const auto& e = as<combat::Enemy>(i);
      o["hp"] = number(e.hp);
      o["hp_max"] = number(e.hp_max);
      o["atk_power"] = number(e.atk_power);
      o["gold"] = number(e.reward);
      o["boss"] = e.boss;
      o["state"] = e.state;
      o["spd"] = number(e.spd);
      o["alpha"] = number(e.alpha);
      break;
    }
    case TypeId::Shot: {
      const auto& b = as<combat::Shot>(i);
      const core::Instance* t = g.reg.get(b.target);
      const auto at = enemies.find(t);
      o["target"] = at == enemies.end() ? ordered_json(nullptr) : ordered_json(at->second);
      o["target_x"] = number(b.target_x);
      o["target_y"] = number(b.target_y);
      o["spd"] = number(b.spd);
      o["state"] = b.state;
      o["direction"] = number(b.direction);
      break;
    }
    case TypeId::StageNotice:
      banner(as<combat::Banner>(i), o);
      o["world"] = number(as<combat::StageNotice>(i).world);
      o["stage"] = number(as<combat::StageNotice>(i).stage);
      break;
    case TypeId::StageBoss:
    case TypeId::StageClear:
      banner(as<combat::Banner>(i), o);
      break;
    case TypeId::DeathCover: {
      const auto& d = as<combat::DeathCover>(i);
      o["state"] = d.state;
      o["alpha"] = number(d.alpha);
      o["timer"] = d.timer;
      break;
    }
    case TypeId::Coin:
      o["gold"] = number(as<combat::Coin>(i).reward);
      break;
    case TypeId::Gem:
      o["gems"] = as<combat::Gem>(i).reward;
      break;
    case TypeId::GemShow:
    case TypeId::GemShowEnd:
      o["text"] = as<combat::GemShow>(i).num;
      break;
    case TypeId::AtkNumber:
    case TypeId::CriticalText:
    case TypeId::PierceText:
      o["text"] = as<combat::FloatingText>(i).num;
      o["alpha"] = number(as<combat::FloatingText>(i).alpha);
      break;
    case TypeId::PlayerCharacter: {
      const auto& c = as<combat::PlayerCharacter>(i);
      o["anim"] = c.anim == combat::PlayerCharacter::Anim::Idle     ? "idle"
                  : c.anim == combat::PlayerCharacter::Anim::Attack ? "attack"
                                                                    : "dead";
      o["attack"] = c.attack;
      o["hurt_flash"] = number(c.hurt_flash);
      break;
    }
    case TypeId::Attacker:
      o["counter"] = number(as<dice::Attacker>(i).counter);
      break;
    case TypeId::Title:
      o["cover_a"] = number(as<screens::Title>(i).cover_a);
      o["destroy"] = as<screens::Title>(i).destroy;
      break;
    case TypeId::PopupQuest:
      o["page"] = as<screens::PopupQuest>(i).swipe.page();
      o["state"] = as<screens::PopupQuest>(i).state;
      break;
    case TypeId::HandTablePopup:
      o["page"] = as<dice::HandTablePopup>(i).swipe.page();
      o["state"] = as<dice::HandTablePopup>(i).state;
      break;
    case TypeId::PopupAttend:
      o["claim_size"] = number(as<screens::PopupAttend>(i).claim_size);
      break;
    case TypeId::PopupOption:
      o["size"] = number(as<screens::PopupOption>(i).size);
      break;
    case TypeId::Credit:
      o["armed"] = as<screens::Credit>(i).armed;
      break;
    case TypeId::PopupGold: {
      const auto& p = as<combat::PopupGold>(i);
      o["collecting"] = p.collecting;
      o["combo"] = p.combo;
      o["hit"] = p.hit;
      o["reward_coin"] = number(p.reward_coin);
      break;
    }
    case TypeId::PopupBuyCharacter:
      o["character"] = as<screens::PopupBuyCharacter>(i).character;
      break;
    case TypeId::PopupSkin:
      o["skin"] = as<screens::PopupSkin>(i).skin;
      break;
    case TypeId::RequestReview:
      o["state"] = as<screens::RequestReview>(i).state;
      break;
    case TypeId::Tutorial: {
      const auto& t = as<screens::Tutorial>(i);
      o["step"] = static_cast<int>(t.state);
      o["show"] = t.show;
      o["touch_step"] = t.touch_step;
      break;
    }
    case TypeId::PopupSaveData:
      o["page"] = as<screens::PopupSaveData>(i).page_name();
      o["message"] = as<screens::PopupSaveData>(i).message;
      o["warning"] = as<screens::PopupSaveData>(i).warning(g);
      break;
    default:
      break;
  }
}

}  // namespace

ordered_json DumpObjects(const core::Game& g) {
  std::map<const core::Instance*, int> enemies;
  for (const core::Instance* e : g.reg.of_type(TypeId::Enemy))
    enemies.emplace(e, static_cast<int>(enemies.size()));
  ordered_json out = ordered_json::object();
  for (int t = 0; t < static_cast<int>(TypeId::count); ++t) {
    const auto type = static_cast<TypeId>(t);
    // The play-screen controller has its own part of the dump.
    if (type == TypeId::Player) continue;
    ordered_json list = ordered_json::array();
    for (const core::Instance* i : g.reg.of_type(type)) {
      // Shots resting in the pool are not in play.
      if (type == TypeId::Shot && !i->active()) continue;
      ordered_json o = ordered_json::object();
      o["x"] = number(i->x);
      o["y"] = number(i->y);
      if (!i->active()) o["active"] = false;
      fields(g, *i, enemies, o);
      list.push_back(std::move(o));
    }
    if (!list.empty()) out[core::type_name(type)] = std::move(list);
  }
  return out;
}

}  // namespace harness
