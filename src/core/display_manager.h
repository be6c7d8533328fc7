// The display manager: screen size, drawing surface, music choice and the play room's background cross-fade.
#pragma once

#include <string>

#include "platform/audio.h"

namespace platform {
class Canvas;
}

namespace core {

struct Game;

struct DisplayManager {
  // The drawing surface in pixels, held upright (the shorter side across).
  int surface_w = 1080;
  int surface_h = 2340;

  // Music.
  int track_index = 0;
  bool is_boss_playing = false;
  int boss_track = 0;  // 0 or 1 while a boss fight runs
  platform::SoundHandle playing = platform::kNoSound;
  std::string playing_name;
  int fade_time = 1000;

  // Background cross-fade.
  int bg_index = -1;
  int last_bg = -1;
  int next_bg = -1;
  double last_alpha = 1;
  double next_alpha = 0;
  double fade_speed = 0.02;
  bool fading = false;
  int bg_sprites[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

  void create(Game& g);
  // The display's size in portrait and the drawing surface made from it (creation step 2 and 3).
  void size_screen(Game& g);
  // `boss` is the play-screen controller's boss flag (false outside the play room).
  void step(Game& g, bool boss);
  void draw(Game& g, platform::Canvas& canvas);
  void stop_music(Game& g);
};

// The wanted background: image floor((real_stage - 1) / 5) mod 8.
int background_for_stage(double real_stage);
// The drawing surface for a display: portrait, height kept, width rounded and made even.
void surface_size(int display_w, int display_h, int& surface_w, int& surface_h, int& ideal_w, int& ideal_h);

inline const char* const kStageTracks[6] = {"mus_stage_1", "mus_stage_2", "mus_stage_3",
                                            "mus_stage_4", "mus_stage_5", "mus_stage_6"};
inline const char* const kBossTracks[2] = {"mus_boss_1", "mus_boss_2"};

}  // namespace core
