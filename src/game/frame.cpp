// The frame order of the game loop.
#include "game/frame.h"

#include "game/startup.h"
#include "game/upkeep.h"
#include "screens/play_screen.h"

namespace game {

void RunFrame(core::Game& g, const platform::InputFrame& input, platform::Canvas* canvas) {
  g.input = input;
  StepUpkeep(g);
  g.dm.step(g, g.play_screen != nullptr && g.play_screen->table.boss);
  g.reg.step_all(g);
  g.reg.end_step_all(g);
  g.cam.end_step(g);
  if (canvas != nullptr) DrawFrame(g, *canvas);
  g.reg.reclaim();
  if (g.room_change_pending) StartRoom(g, g.next_room);
  ++g.frame;
}

void DrawFrame(core::Game& g, platform::Canvas& canvas) {
  // A shake moves only the drawn field; with reduced motion the field stays put.
  double dx = 0, dy = 0;
  if (!g.ps.reduce_motion) g.cam.shake_offset(g.frame, dx, dy);
  canvas.set_view(g.cam.view_x + dx, g.cam.view_y + dy, g.cam.view_w, g.cam.view_h);
  canvas.set_gui_size(g.screen_w, g.screen_h);
  g.dm.draw(g, canvas);
  g.reg.draw_all(g, canvas);
}

}  // namespace game
