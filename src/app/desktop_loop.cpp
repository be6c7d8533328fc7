// The desktop's frame loop, paced by the same frame pacer as the browser's.
#include "app/desktop_loop.h"

namespace app {

void RunDesktopLoop(LoopWindow& window, LoopClock& clock, bool unpaced) {
  FramePacer pacer;
  platform::InputFrame in;
  for (;;) {
    int steps = 1;
    if (!unpaced) {
      pacer.set_frames_per_draw(window.frames_per_draw());
      // Sleep rather than spin until a frame is due; the events wait in the window's queue meanwhile.
      while ((steps = pacer.due(clock.now_ms())) == 0) {
        const double wait = pacer.next_due_ms() - clock.now_ms();
        clock.sleep_ms(wait > 1 ? wait : 1);
      }
    }
    if (!window.poll(in)) return;
    if (window.hidden()) {
      // One frame tells the game it is paused (it stamps the time); then no frames run until it returns,
      // and the time away is not made up.
      window.pause_and_wait();
      pacer.reset();
      continue;
    }
    window.resumed();
    if (!window.run(in, steps)) return;
  }
}

}  // namespace app
