// Offline gold banking and claiming, on the record's date-times.
#include "rewards/offline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rewards {

double offline_cap_seconds(const core::PlayerStats& ps) {
  return (4 + 2 * ps.relic_offline_time) * 3600;
}

double calculate_gold_by_sec_nobonus(double kill_gold, double seconds) {
  return kill_gold * 0.5 * seconds / 5;
}

void init_offline_reward(core::PlayerStats& ps, double kill_gold) {
  const double now = ps.svc.clock->now();
  if (ps.last_login == 0) {
    // Nothing is banked or written on a first start; the key is set so whatever writes next keeps the moment.
    ps.last_login = now;
    ps.put("last_login");
    return;
  }
  // A clock set back before the last stamp banks nothing, and the bank never shrinks.
  const double span = std::max(0.0, now - ps.last_login);
  const double cap = offline_cap_seconds(ps);
  const double room = std::max(0.0, cap - ps.offline_pending_sec);
  const double earning = std::min(span, room);
  if (earning > 0) ps.offline_pending_gold += calculate_gold_by_sec_nobonus(kill_gold, earning);
  ps.offline_pending_sec = std::max(ps.offline_pending_sec, std::min(ps.offline_pending_sec + span, cap));
  ps.last_login = now;
  ps.put("last_login");
  ps.put("offline_pending_sec");
  ps.put("offline_pending_gold");
  core::FileSave(ps);
}

void save_current_time(core::PlayerStats& ps) {
  ps.last_login = ps.svc.clock->now();
  ps.put("last_login");
  core::FileSave(ps);
}

std::string format_seconds_to_time(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Rounding the whole span first keeps 59.6 s from printing as ":60".
  const double total = std::round(seconds);
  const double hours = std::trunc(total / 3600);
  const double minutes = std::fmod(std::trunc(total / 60), 60);
  const double secs = std::fmod(total, 60);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02.0f:%02.0f:%02.0f", hours, minutes, secs);
  return buf;
}

double offline_claim_amount(const core::PlayerStats& ps) {
  return ps.offline_pending_gold * (1 + ps.relic_offline_gold);
}

bool claim_offline_reward(core::PlayerStats& ps, double captured_amount) {
  if (!(ps.offline_pending_sec > 0)) return false;
  core::AddCoin(ps, captured_amount);
  ps.new_offline = false;
  ps.offline_pending_sec = 0;
  ps.offline_pending_gold = 0;
  ps.put("offline_pending_sec");
  ps.put("offline_pending_gold");
  core::FileSave(ps);
  return true;
}

}  // namespace rewards
