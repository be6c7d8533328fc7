// Attendance rules over the local calendar.
#include "rewards/attendance.h"

#include "core/numbers.h"

namespace rewards {

bool attend_check(core::PlayerStats& ps) {
  const platform::Clock& clock = *ps.svc.clock;
  const double now = clock.now();
  const auto a = clock.local(now);
  const auto b = clock.local(ps.attend_last_date);
  if (a.year == b.year && a.month == b.month && a.day == b.day) return false;
  if (ps.attend_num >= 7 || !(ps.attend_num >= 0)) ps.attend_num = 0;
  ps.attend_num += 1;
  ps.attend_last_date = now;
  ps.attend_claimed = false;
  ps.put("attend_num");
  ps.put("attend_claimed");
  ps.put("attend_last_date");
  core::FileSave(ps);
  return true;
}

double attend_claim_reward(core::PlayerStats& ps) {
  if (ps.attend_claimed) return 0;
  const int day = core::clamp_to_int(ps.attend_num, 0, 8);
  if (day < 1 || day > 7) return 0;
  const double reward = core::Nth(kAttendReward, day);
  // Gems and the claimed flag reach the file in one write: a game killed right after keeps both.
  ps.attend_claimed = true;
  ps.put("attend_claimed");
  core::AddGem(ps, reward);
  core::FileSave(ps);
  return reward;
}

bool attend_day_done(const core::PlayerStats& ps, int day) {
  return day < ps.attend_num || (day == ps.attend_num && ps.attend_claimed);
}

}  // namespace rewards
