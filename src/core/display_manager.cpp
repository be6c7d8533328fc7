// Screen sizing, background cross-fades and the music that follows the room, the tutorial and bosses.
#include "core/display_manager.h"

#include <cmath>

#include "core/game.h"
#include "core/numbers.h"
#include "platform/canvas.h"

namespace core {

int background_for_stage(double real_stage) {
  const double n = std::floor((real_stage - 1) / 5);
  const double m = std::fmod(n, 8);
  const int i = clamp_to_int(m < 0 ? m + 8 : m, 0, 7);
  return i >= 0 && i < 8 ? i : 0;
}

void surface_size(int display_w, int display_h, int& dis_ww, int& dis_hh, int& ideal_w, int& ideal_h) {
  dis_ww = display_w;
  dis_hh = display_h;
  if (dis_ww > dis_hh) std::swap(dis_ww, dis_hh);
  if (dis_ww <= 0 || dis_hh <= 0) {
    dis_ww = 1080;
    dis_hh = 2340;
  }
  ideal_h = dis_hh;
  ideal_w = static_cast<int>(std::lround(ideal_h * (static_cast<double>(dis_ww) / dis_hh)));
  if (ideal_w % 2 == 1) ideal_w += 1;
}

void DisplayManager::size_screen(Game& g) {
  if (g.svc.device == nullptr) return;
  surface_size(g.svc.device->display_width(), g.svc.device->display_height(), dis_ww, dis_hh, g.ideal_width,
               g.ideal_height);
}

void DisplayManager::create(Game& g) {
  if (g.svc.device != nullptr) g.svc.device->set_power_saving(false);
  size_screen(g);
  g.dev_mode = false;
  track_index = g.svc.rng->irandom_range(0, 5);
  is_boss_playing = false;
  playing = platform::kNoSound;
  playing_name.clear();
  fade_time = 1000;
  if (!g.ps.tutorial_done) track_index = 0;
  bg_index = -1;
  last_alpha = 1;
  next_alpha = 0;
  fade_speed = 0.02;
  if (g.art != nullptr) {
    for (int i = 0; i < 8; ++i) bg_sprites[i] = g.art->index_of("spr_bg_" + std::to_string(i + 1));
  }
  if (g.svc.audio != nullptr) {
    g.svc.audio->set_group_gain(1, 0.15);
    g.svc.audio->set_group_gain(2, 1);
  }
}

void DisplayManager::stop_music(Game& g) {
  if (playing != platform::kNoSound && g.svc.audio != nullptr) g.svc.audio->stop(playing);
  playing = platform::kNoSound;
  playing_name.clear();
}

void DisplayManager::step(Game& g, bool boss) {
  // 1. Background: a new image every five floors, cross-faded over 50 frames.
  const int wanted = background_for_stage(g.ps.real_stage);
  if (!fading && wanted != bg_index) {
    last_bg = bg_index;
    next_bg = wanted;
    last_alpha = 1;
    next_alpha = 0;
    fading = true;
    bg_index = wanted;
  }
  if (fading) {
    last_alpha -= fade_speed;
    next_alpha += fade_speed;
    if (next_alpha >= 1) {
      last_bg = next_bg;
      last_alpha = 1;
      next_alpha = 0;
      next_bg = -1;
      fading = false;
    }
  }

  platform::Audio* audio = g.svc.audio;
  if (audio == nullptr) return;
  // 2. Music off.
  if (!g.ps.music) {
    stop_music(g);
    return;
  }
  // 3. No music while the death sequence runs.
  if (g.ps.death) {
    stop_music(g);
    is_boss_playing = false;
    track_index = g.svc.rng->irandom_range(0, 5);
    return;
  }
  // 4. The wanted track (one of the names above: nothing is made of it unless it changes).
  const char* want = nullptr;
  bool loop = true;
  if (g.room == Room::Title) {
    want = "mus_title";
  } else if (!g.ps.tutorial_done) {
    want = "mus_tutorial";
  } else if (boss) {
    if (!is_boss_playing) {
      is_boss_playing = true;
      boss_track = g.svc.rng->irandom_range(0, 1);
    }
    want = kBossTracks[boss_track];
  } else {
    is_boss_playing = false;
    if (playing != platform::kNoSound && !audio->is_playing(playing)) {
      // A stage track ran to its end: the next one follows.
      track_index = (track_index + 1) % 6;
      playing = platform::kNoSound;
      playing_name.clear();
    }
    want = kStageTracks[track_index];
    loop = false;
  }
  // 5. Switch when the playing track is not the wanted one.
  if (playing_name.compare(want) != 0) {
    stop_music(g);
    playing = audio->play(want, 10, loop);
    playing_name = want;
    if (playing != platform::kNoSound) {
      audio->set_gain(playing, 0, 0);
      audio->set_gain(playing, 1, fade_time);
    }
  }
}

void DisplayManager::draw(Game& g, platform::Canvas& canvas) {
  // The black backdrop under the world is the frame's own clear (Canvas::begin_frame): filling the view
  // again would only paint every pixel twice.
  if (g.room != Room::Play) return;
  auto draw_bg = [&](int index, double alpha) {
    if (index < 0 || index > 7 || bg_sprites[index] < 0 || alpha <= 0) return;
    platform::SpriteDraw d;
    d.sprite = bg_sprites[index];
    d.x = 2500;
    d.y = 1770;
    d.xscale = d.yscale = 0.78;
    d.alpha = alpha > 1 ? 1 : alpha;
    canvas.sprite(platform::Layer::World, d);
  };
  draw_bg(last_bg, fading ? last_alpha : 1);
  if (fading) draw_bg(next_bg, next_alpha);
}

}  // namespace core
