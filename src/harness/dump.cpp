// Writing the game's state as one JSON object, in a fixed order so that equal runs give equal bytes.
#include "harness/dump.h"

#include <cmath>
#include <variant>

#include "core/save_schema.h"
#include "screens/play_screen.h"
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

// The play screen's controller under the names its fields had when it was one object: the recorded runs
// compare these names, so they stay as they are wherever the state now lives.
ordered_json DumpPlayer(const core::Game& g) {
  const screens::PlayScreen* p = g.play_screen;
  if (p == nullptr) return nullptr;
  const dice::DiceTable& t = p->table;
  const ui::TopRow& top = p->top_row;
  ordered_json out = ordered_json::object();
  out["ui_ww"] = number(p->ui_ww);
  out["ui_hh"] = number(p->ui_hh);
  out["ios_y"] = number(top.ios_y);
  out["gamespd"] = number(t.gamespd);
  out["bottom_state"] = static_cast<int>(p->bar.tab);
  for (int i = 0; i < 5; ++i) out["c_bottom_" + std::to_string(i)] = color(p->bar.icon_color[i]);
  for (int i = 0; i < 5; ++i) out["bottom_button_" + std::to_string(i)] = p->bar.icon_button[i].pressed;
  out["bottom_button_size"] = number(p->bar.swell);
  out["bottom_x"] = number(p->bar.highlight_x);
  out["ch_state"] = static_cast<int>(p->character.page);
  out["ch_select"] = p->character.shown;
  out["upg_state"] = static_cast<int>(p->upgrade.page);
  out["shop_state"] = static_cast<int>(p->shop.page);
  out["exp_state"] = p->explore.state;
  out["outside_button"] = p->outside_button.pressed;
  out["quest_button"] = p->quest_button.pressed;
  out["attend_button"] = p->attend_button.pressed;
  out["option_button"] = p->option_button.pressed;
  out["top_gem_button"] = p->top_gem_button.pressed;
  out["upg_new"] = p->upgrade.stats_badge;
  out["dice_upg_new"] = p->upgrade.cards_badge;
  out["relic_upg_new"] = p->upgrade.relics_badge;
  out["show_coin"] = number(top.show_coin);
  out["show_gem"] = number(top.show_gem);
  out["show_hp"] = number(top.show_hp);
  out["coin_size"] = number(top.coin_size);
  out["gem_size"] = number(top.gem_size);
  out["hp_light"] = number(top.hp_light);
  for (int n = 1; n <= dice::kPools; ++n) {
    const std::string k = "dice_" + std::to_string(n);
    out[k] = t.dice[n];
    out[k + "_draw"] = t.dice_draw[n];
    out[k + "_sprite"] = t.dice_sprite[n];
    out[k + "_anim"] = number(t.dice_anim[n]);
    out[k + "_a"] = number(t.dice_a[n]);
    out[k + "_cooltime"] = number(t.dice_cooltime[n]);
  }
  out["dice_slot_array"] = t.dice_slot_array;
  out["dice_holding"] = t.dice_holding;
  out["holding_sprite"] = t.holding_sprite;
  out["slot_empty"] = t.slot_empty;
  out["current_slot_result"] = t.current_slot_result ? t.current_slot_result->kind : -1;
  out["multiplier"] = number(t.multiplier);
  out["attack_enable"] = t.attack_enable;
  out["str_current_pair"] = t.str_current_pair;
  out["c_current_pair"] = color(t.c_current_pair);
  out["twice"] = t.twice;
  out["attacking"] = t.attacking;
  out["reroll_default_cost"] = number(t.reroll_default_cost);
  out["reroll_cost"] = number(t.reroll_cost);
  out["reroll_possible"] = t.reroll_possible;
  for (int n = 1; n <= dice::kPools; ++n) out["button_dice_" + std::to_string(n)] = t.button_dice[n].pressed;
  out["button_attack"] = t.button_attack.pressed;
  out["button_discard"] = t.button_discard.pressed;
  out["button_reroll"] = t.button_reroll.pressed;
  out["button_auto"] = t.button_auto.pressed;
  out["button_jokbo"] = t.button_jokbo.pressed;
  out["dice_touch"] = t.dice_touch;
  out["auto_timer"] = number(t.auto_timer);
  out["auto_delay"] = number(t.auto_delay);
  out["select_dice_a"] = number(t.select_dice_a);
  out["line_break_anim"] = number(t.line_break_anim);
  out["reroll_size"] = number(t.reroll_size);
  out["slot_anim"] = number(t.slot_anim);
  out["bullet_pool"] = t.bullet_pool.size();
  out["bullet_sound_delay"] = t.bullet_sound_delay;
  out["enemy_spawn_time"] = number(t.enemy_spawn_time);
  out["enemy_spawn_counter"] = number(t.enemy_spawn_counter);
  out["stage_enemy"] = number(t.stage_enemy);
  out["start"] = t.start;
  out["boss"] = t.boss;
  out["stage_alpha"] = number(p->stage_alpha);
  out["game_volume"] = number(p->game_volume);
  out["button_hold_counter"] = number(p->upgrade.hold_counter);
  out["scroll_x"] = number(p->cards.scroll_x);
  out["side_scroll_max"] = number(p->cards.scroll_max);
  out["touch_count"] = p->cards.hold_countdown;
  out["relic_select"] = p->relics.chosen;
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
