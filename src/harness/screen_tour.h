// The tour of every screen of the game: each stop reached from a prepared save by playing the game headless,
// so the layout test can check it and the gallery can picture it at every display shape and in every
// language.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "harness/harness.h"
#include "ui/touch.h"

namespace harness {

class TourDriver;

struct TourStop {
  std::string name;  // short and file-name friendly: "upgrade_stats"
  std::string what;  // one line for the gallery's pages
  // Save keys over a new game's defaults (the introduction done), as JSON of a flat object.
  std::string keys;
  // Plays from the title to the screen; false when the game did not get there.
  bool (*reach)(TourDriver& d) = nullptr;
  // The save file holds bytes no save is made of, so the game starts from a new save and tells why.
  bool damaged = false;
  // The stop is judged the moment a coin and a gem land: the counters at the height of their pop.
  bool counters_landing = false;
};

// Every stop, in the order the gallery shows them.
const std::vector<TourStop>& TourStops();
// Every step of the introduction, each a stop named "tutorial_N" (the gallery shows a few of them among the
// stops above; the layout test checks them all).
const std::vector<TourStop>& IntroductionSteps();

// The display shapes and languages the tour is taken in.
struct TourShape {
  int w, h;
};
const std::vector<TourShape>& TourShapes();
const std::vector<std::string>& TourLanguages();

// One game played headless to one stop.
class TourRun {
 public:
  TourRun(std::string asset_dir, TourShape shape, std::string lan);
  ~TourRun();
  TourRun(const TourRun&) = delete;
  TourRun& operator=(const TourRun&) = delete;

  // Save keys laid over the stop's own, as JSON of a flat object (a notation of numbers, late-game
  // amounts); empty: none.
  std::string extra_keys;
  // Starts the game on the stop's save and plays it there; false with `error` set when it cannot.
  bool reach(const TourStop& stop, std::string* error);
  // One more frame with the finger as the stop left it (off the screen, or holding a die), reporting every
  // control that frame tests to `probe` when given.
  void settle(ui::TouchProbe* probe);
  core::Game& game();

 private:
  std::string asset_dir_, lan_;
  TourShape shape_;
  std::string folder_;
  bool counters_landing_ = false;
  std::unique_ptr<Harness> harness_;
  std::unique_ptr<TourDriver> driver_;
};

// What a stop's reach uses to play: frames, touches, and the game itself.
class TourDriver {
 public:
  explicit TourDriver(Harness& h) : h_(h) {}
  core::Game& g() { return h_.game(); }
  screens::PlayScreen& p() { return *g().play_screen; }
  bool has_player() { return g().play_screen != nullptr; }
  // Runs frames with the finger resting as `rest` says.
  void frames(int n);
  void down(double x, double y);
  void move(double x, double y);
  void up(double x, double y);
  void tap(double x, double y);
  // Plays until `done` holds, at most `limit` frames; whether it came to hold.
  template <typename F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Taps past the title and plays until the floor has begun (its notice shows); with `quiet`, until the
  // notice is gone as well.
  bool to_play(bool quiet = true);
  // The finger during the frames that follow: up and off the screen unless a stop holds it down.
  platform::InputFrame rest;

 private:
  void touch(bool pressed, bool held, bool released, double x, double y);
  Harness& h_;
};

}  // namespace harness
