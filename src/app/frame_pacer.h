// How many game frames are due at each of the display's frames: the game counts 60 frames a second whatever
// rate the display refreshes at, and however long a frame takes to draw (up to the catch-up limit).
#pragma once

namespace app {

class FramePacer {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  // A display frame may come this much early and still run a game frame, so a 60 Hz display's jitter
  // neither skips nor doubles one.
  static constexpr double kEarlyMs = 4.0;
  // At most this many drawn frames' worth of game frames catch up in one display frame; a longer stall is
  // not made up.
  static constexpr int kMaxSteps = 4;

  // The game frames to run at a display frame shown at `now_ms` (a steady clock in milliseconds); the last
  // of them is drawn. 0: nothing is due yet, nothing is drawn.
  int due(double now_ms);
  // The game frames to run now, at an input that is answered at once rather than at the next display frame
  // (a tap's sound and picture): what is due, or else one drawn frame's worth run ahead, which the next
  // display frames then wait out, so the game keeps its speed.
  int due_now(double now_ms);
  // When the next game frame would be due (the loop sleeps until then rather than spin).
  double next_due_ms() const;
  // Forgets the time that has passed (after the window was hidden, nothing is made up).
  void reset() { started_ = false; }
  // Game frames per drawn frame: 1 draws every one, 2 every second one (the battery saver). The game's
  // speed stays the same, and the catch-up limit grows with it so that as many dropped display frames are
  // made up.
  void set_frames_per_draw(int frames) { frames_per_draw_ = frames < 1 ? 1 : frames; }
  int frames_per_draw() const { return frames_per_draw_; }
  int max_steps() const { return kMaxSteps * frames_per_draw_; }

 private:
  bool started_ = false;
  double last_ = 0;
  double owed_ = 0;  // milliseconds of game time not yet run
  int frames_per_draw_ = 1;
};

}  // namespace app
