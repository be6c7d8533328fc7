// Writing the game's state as one JSON object, in a fixed order so that equal runs give equal bytes.
#include "harness/dump.h"

#include <cmath>
#include <variant>

#include "core/save_schema.h"
#include "dice/player.h"
#include "screens/tutorial.h"

namespace harness {

using nlohmann::ordered_json;

namespace {

ordered_json number(double v) {
  if (!std::isfinite(v)) return nullptr;
  return v;
}

ordered_json color(platform::Color c) {
  return ordered_json::array({c.r, c.g, c.b});
}

}  // namespace

ordered_json DumpSave(const core::Game& g) {
  ordered_json out = ordered_json::object();
  if (!g.ps.savefile) return out;
  for (const auto& def : core::save_schema()) {
    const core::SaveValue& v = g.ps.savefile->read_key(def.name);
    if (const auto* s = std::get_if<std::string>(&v)) {
      out[def.name] = *s;
    } else if (const auto* d = std::get_if<double>(&v)) {
      out[def.name] = number(*d);
    } else {
      out[def.name] = std::get<bool>(v);
    }
  }
  return out;
}

ordered_json DumpStats(const core::Game& g) {
  const core::PlayerStats& ps = g.ps;
  ordered_json out = ordered_json::object();
  auto& mps = const_cast<core::PlayerStats&>(ps);
  for (const auto& def : core::save_schema()) {
    const std::string name = std::string(def.name) == "auto" ? "auto_play" : def.name;
    switch (def.type) {
      case core::KeyType::Text:
        out[name] = number(ps.coin);
        break;
      case core::KeyType::Number:
        out[name] = number(*def.number_field(mps));
        break;
      case core::KeyType::Flag:
        out[name] = *def.flag_field(mps);
        break;
    }
  }
#define F(field) out[#field] = number(ps.field)
#define B(field) out[#field] = ps.field
  F(real_stage);
  F(hp);
  F(hp_max);
  F(atk);
  F(def);
  F(hp_regen);
  F(critical_rate);
  F(critical_damage);
  F(price_atk);
  F(price_def);
  F(price_hp);
  F(price_hp_reg);
  F(price_cri_dmg);
  F(price_cri_rate);
  F(bonus_gold);
  F(bonus_joker);
  F(bonus_gold_dice);
  B(boss_extra);
  B(pierce);
  F(skin_atk_bonus);
  F(skin_def_bonus);
  F(skin_hp_bonus);
  F(skin_regen_bonus);
  F(skin_crit_rate_bonus);
  F(skin_crit_dmg_bonus);
  F(gamespd);
  F(dice_cooltime);
  B(death);
  B(pause);
  B(pause_count);
  B(new_offline);
  B(new_daily);
  B(new_weekly);
  B(lan);
  B(snd_hit_delay);
  B(snd_hit_player_delay);
  B(timer_time_stamp);
  B(timer_reset_check);
  B(timer_review);
  B(timer_backup);
#undef F
#undef B
  return out;
}

ordered_json DumpPlayer(const core::Game& g) {
  const dice::Player* p = g.player;
  if (p == nullptr) return nullptr;
  ordered_json out = ordered_json::object();
#define F(field) out[#field] = number(p->field)
#define B(field) out[#field] = p->field
#define BTN(field) out[#field] = p->field.pressed
  F(ui_ww);
  F(ui_hh);
  F(ios_y);
  F(gamespd);
  B(bottom_state);
  for (int i = 0; i < 5; ++i) out["c_bottom_" + std::to_string(i)] = color(p->c_bottom[i]);
  for (int i = 0; i < 5; ++i) out["bottom_button_" + std::to_string(i)] = p->bottom_button[i].pressed;
  F(bottom_button_size);
  F(bottom_x);
  B(ch_state);
  B(ch_select);
  B(upg_state);
  B(shop_state);
  B(exp_state);
  BTN(outside_button);
  BTN(quest_button);
  BTN(attend_button);
  BTN(option_button);
  BTN(top_gem_button);
  B(upg_new);
  B(dice_upg_new);
  B(relic_upg_new);
  F(show_coin);
  F(show_gem);
  F(show_hp);
  F(coin_size);
  F(gem_size);
  F(hp_light);
  for (int n = 1; n <= dice::kPools; ++n) {
    const std::string k = "dice_" + std::to_string(n);
    out[k] = p->dice[n];
    out[k + "_draw"] = p->dice_draw[n];
    out[k + "_sprite"] = p->dice_sprite[n];
    out[k + "_anim"] = number(p->dice_anim[n]);
    out[k + "_a"] = number(p->dice_a[n]);
    out[k + "_cooltime"] = number(p->dice_cooltime[n]);
  }
  out["dice_slot_array"] = p->dice_slot_array;
  B(dice_holding);
  B(holding_sprite);
  B(slot_empty);
  out["current_slot_result"] = p->current_slot_result ? p->current_slot_result->kind : -1;
  F(multiplier);
  B(attack_enable);
  B(str_current_pair);
  out["c_current_pair"] = color(p->c_current_pair);
  B(twice);
  B(attacking);
  F(reroll_default_cost);
  F(reroll_cost);
  B(reroll_possible);
  for (int n = 1; n <= dice::kPools; ++n) out["button_dice_" + std::to_string(n)] = p->button_dice[n].pressed;
  BTN(button_attack);
  BTN(button_discard);
  BTN(button_reroll);
  BTN(button_auto);
  BTN(button_jokbo);
  B(dice_touch);
  F(auto_timer);
  F(auto_delay);
  F(select_dice_a);
  F(line_break_anim);
  F(reroll_size);
  F(slot_anim);
  out["bullet_pool"] = p->bullet_pool.size();
  B(bullet_sound_delay);
  F(enemy_spawn_time);
  F(enemy_spawn_counter);
  F(stage_enemy);
  B(start);
  B(boss);
  F(stage_alpha);
  F(game_volume);
  F(button_hold_counter);
  F(scroll_x);
  F(side_scroll_max);
  B(touch_count);
  B(relic_select);
#undef F
#undef B
#undef BTN
  return out;
}

// The introduction while it runs: its step, whether its box shows, the pool its guided drag points at.
ordered_json DumpTutorial(const core::Game& g) {
  const auto* t = g.reg.first<dice::TutorialBase>();
  if (t == nullptr) return nullptr;
  const auto* tut = static_cast<const screens::Tutorial*>(t);
  return ordered_json{
      {"state", static_cast<int>(tut->state)}, {"show", tut->show}, {"touch_step", tut->touch_step}};
}

ordered_json DumpInstances(const core::Game& g) {
  ordered_json out = ordered_json::object();
  for (int t = 0; t < static_cast<int>(core::TypeId::count); ++t) {
    const auto type = static_cast<core::TypeId>(t);
    const int n = type == core::TypeId::Shot ? g.reg.count_active(type) : g.reg.count(type);
    if (n > 0) out[core::type_name(type)] = n;
  }
  return out;
}

ordered_json DumpState(const core::Game& g, const std::map<std::string, int>& sounds,
                       const std::map<int, int>& vibrations) {
  ordered_json out = ordered_json::object();
  out["frame"] = g.frame;
  out["room"] = g.room == core::Room::Title ? "title" : "play";
  // The screen layer's size, in which input scripts place their touches.
  out["gui"] = ordered_json::array({number(g.screen_w), number(g.screen_h)});
  out["save"] = DumpSave(g);
  out["stats"] = DumpStats(g);
  out["player"] = DumpPlayer(g);
  out["tutorial"] = DumpTutorial(g);
  out["instances"] = DumpInstances(g);
  out["objects"] = DumpObjects(g);
  ordered_json s = ordered_json::object();
  for (const auto& [name, count] : sounds) s[name] = count;
  out["sounds"] = s;
  ordered_json v = ordered_json::object();
  for (const auto& [effect, count] : vibrations) v[std::to_string(effect)] = count;
  out["vibrations"] = v;
  return out;
}

}  // namespace harness
