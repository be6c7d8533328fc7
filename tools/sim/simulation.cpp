// The simulation's loop: frames while the game is open, clock jumps while it is away, a row every minute.
#include "simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/save_schema.h"
#include "game/startup.h"
#include "harness/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"
#include "sim_player.h"
#include "util/calendar.h"

namespace sim {

namespace {

constexpr const char* kNewSaveClock = "2026-12-23T10:00:00";

// The folder's save seen without touching it: a damaged file is the game's to keep aside, not ours.
class ReadOnlyFiles : public platform::Files {
 public:
  explicit ReadOnlyFiles(const std::string& folder) : inner_(folder) {}
  Read read(std::string_view name, std::size_t max_bytes) override { return inner_.read(name, max_bytes); }
  bool write_atomic(std::string_view, std::string_view, std::string*) override { return false; }
  bool exists(std::string_view name) override { return inner_.exists(name); }
  bool remove(std::string_view) override { return false; }
  bool rename(std::string_view, std::string_view, std::string*) override { return false; }
  std::vector<std::string> list(std::string_view prefix) override { return inner_.list(prefix); }
  std::string describe(std::string_view name) override { return inner_.describe(name); }

 private:
  platform::posix::FolderFiles inner_;
};

// The clock of a run that goes on from the folder's save: its last time stamp, rounded up to the second so
// that no time runs backwards.
std::string start_clock(const std::string& save_dir) {
  if (save_dir.empty()) return kNewSaveClock;
  ReadOnlyFiles files(save_dir);
  platform::headless::CapturingLog log;
  core::SaveFile save(files, log);
  if (!files.exists("usersavesave.vault") || !save.read_file("usersave")) return kNewSaveClock;
  const double stamp = save.read_number("last_login");
  if (!(stamp > 0)) return kNewSaveClock;
  const platform::CalendarParts t = util::calendar_from_utc(std::ceil(stamp));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                static_cast<int>(t.second));
  return text;
}

// When the simulated player has the game open: sessions and time away in a fixed cycle from the start, or
// visits by the local clock (the first one at the start of the run).
class Schedule {
 public:
  Schedule(const Strategy& s, double start_second_of_day)
      : s_(s),
        start_(start_second_of_day),
        session_(std::llround(s.session_hours * kFramesPerHour)),
        cycle_(session_ + std::llround(s.away_hours * kFramesPerHour)) {}

  bool online(long long elapsed) const {
    if (s_.visits_per_day > 0) return elapsed < session_ || frames_to_next_visit(elapsed) < 0;
    return cycle_ <= session_ || elapsed % cycle_ < session_;
  }
  // Frames from `elapsed` until the game is open again; 0 when it is open.
  long long frames_away(long long elapsed) const {
    if (online(elapsed)) return 0;
    if (s_.visits_per_day > 0) return frames_to_next_visit(elapsed);
    return cycle_ - elapsed % cycle_;
  }

 private:
  // Frames until the next visit starts, or -1 while a visit runs.
  long long frames_to_next_visit(long long elapsed) const {
    const long long day = 24 * kFramesPerHour;
    const long long now = (std::llround(start_ * 60) + elapsed) % day;  // frames since local midnight
    long long next = day * 2;
    for (int v = 0; v < s_.visits_per_day; ++v) {
      const long long begin =
          std::llround((s_.first_visit_hour + v * s_.visit_gap_hours) * kFramesPerHour) % day;
      for (long long b : {begin - day, begin, begin + day}) {
        if (now >= b && now < b + session_) return -1;
        if (b > now) next = std::min(next, b - now);
      }
    }
    return next;
  }

  const Strategy& s_;
  double start_;
  long long session_, cycle_;
};

}  // namespace

bool RunSimulation(const SimOptions& o, std::ostream* csv, SimSummary& out, std::string* error,
                   const ProgressFn& progress) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const Strategy* s = o.custom != nullptr ? o.custom : find_strategy(o.strategy);
  if (s == nullptr)
    return fail("no strategy called \"" + o.strategy + "\" (there are " + strategy_names() + ")");
  if (!(o.hours > 0) || o.hours > kMostHours) return fail("--hours wants a span above 0 and at most a year");

  harness::HarnessOptions ho;
  ho.asset_dir = o.asset_dir;
  ho.save_dir = o.save_dir;
  ho.seed = o.seed;
  ho.draw_unshot_frames = false;
  ho.clock = o.clock.empty() ? start_clock(o.save_dir) : o.clock;
  harness::Harness h(ho);
  if (!h.start(error)) return false;
  // A simulated player's saves need not reach the disk one by one: they are held in memory, and what they
  // come to reaches the disk, synced, at the end.
  h.files().set_durable(false);
  core::Game& g = h.game();
  // Every simulated player owns the auto dice pack; its 30000 gems are a purchase, not play, so they are left
  // out and only the unlock is given.
  if (!g.ps.pkg_item_auto) {
    g.ps.pkg_item_auto = true;
    g.ps.put("pkg_item_auto");
  }

  Observer obs;
  obs.start(g);
  SimPlayer player(*s, obs, o.seed);
  const long long total = std::llround(o.hours * kFramesPerHour);
  const platform::CalendarParts at_start = h.clock().local(h.clock().now());
  const Schedule schedule(*s, at_start.hour * 3600.0 + at_start.minute * 60.0 + at_start.second);
  // Often enough that a progress line in a log never skips a tenth of the run.
  const long long progress_every = std::clamp<long long>(total / 1000, 1, 4096);
  long long elapsed = 0;
  bool online = true;
  const auto t0 = std::chrono::steady_clock::now();

  if (csv != nullptr) *csv << csv_header();
  auto emit = [&]() {
    out.samples.push_back(obs.sample(g, elapsed, online, out.frames_played));
    if (csv != nullptr) *csv << csv_row(out.samples.back());
  };
  auto run_frame = [&]() {
    obs.before_frame(g);
    const bool running = h.step();
    obs.after_frame(g);
    ++elapsed;
    ++out.frames_played;
    if (elapsed % kFramesPerMinute == 0) {
      emit();
      // The recording fakes keep every vibration and log line; a long run keeps only the counts.
      h.haptics().effects.clear();
      h.log().lines.clear();
    }
    if (progress && elapsed % progress_every == 0) progress(elapsed, total, out.frames_played, g);
    return running;
  };

  emit();
  while (elapsed < total) {
    if (!schedule.online(elapsed) && player.can_leave(h)) {
      // The phone goes down: one frame in the background stamps the time, then the clock moves on alone.
      player.leave();
      platform::InputFrame paused;
      paused.paused = true;
      h.queued_input.push_back(paused);
      if (!run_frame()) return fail("the game ended while going to the background");
      long long away = std::min(schedule.frames_away(elapsed), total - elapsed);
      online = away == 0;  // the paused frame may have ended the span
      while (away > 0) {
        const long long jump = std::min(away, kFramesPerMinute - elapsed % kFramesPerMinute);
        h.clock().advance(static_cast<double>(jump) / 60.0);
        h.audio().advance(static_cast<double>(jump) / 60.0);
        elapsed += jump;
        away -= jump;
        if (elapsed % kFramesPerMinute == 0) {
          emit();
          if (progress) progress(elapsed, total, out.frames_played, g);
        }
      }
      online = true;
      if (progress) progress(elapsed, total, out.frames_played, g);
      if (elapsed >= total) {
        online = false;
        break;
      }
      player.returned();
      continue;
    }
    player.before_frame(h);
    if (!player.error().empty()) return fail(player.error());
    if (!run_frame()) return fail("the game ended at frame " + std::to_string(g.frame));
  }
  // A run that stops within a minute keeps its last moments.
  if (elapsed % kFramesPerMinute != 0) emit();
  std::string unwritten;
  if (!h.files().set_durable(true, &unwritten)) return fail("the save could not be written: " + unwritten);
  game::EndGame(g);

  out.frames_simulated = elapsed;
  out.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  out.deaths = obs.deaths();
  out.attacks = obs.attacks();
  out.lowest_gold = obs.lowest_gold();
  out.lowest_gems = obs.lowest_gems();
  out.all_finite = obs.all_finite();
  out.floors_in_range = obs.floors_in_range();
  out.tutorial_done = g.ps.tutorial_done;
  out.tutorial_declined = player.declined_tutorial();
  if (progress) progress(elapsed, total, out.frames_played, g);
  return true;
}

}  // namespace sim
