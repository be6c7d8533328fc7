// The running game: platform services, the player record, the registry, the long-lived controllers and the
// room.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/camera.h"
#include "core/display_manager.h"
#include "core/player_stats.h"
#include "core/registry.h"
#include "manifests/art_manifest.h"
#include "platform/input.h"

namespace ui {
class TextTables;
struct TouchProbe;
struct TopRow;
}  // namespace ui
namespace dice {
struct DiceTable;
}
namespace screens {
class PlayScreen;
}

namespace core {

enum class Room { Title, Play };

struct Game {
  Services svc;
  PlayerStats ps;
  Registry reg;
  DisplayManager dm;
  Camera cam;
  platform::InputFrame input;
  const manifests::ArtManifest* art = nullptr;
  const ui::TextTables* texts = nullptr;

  Room room = Room::Title;
  bool room_change_pending = false;
  Room next_room = Room::Title;
  long long frame = 0;

  // Program-wide screen values: the drawing surface, the screen layer, the developer flag.
  int ideal_width = 1080;
  int ideal_height = 2340;
  // The screen layer's width and height, in the units every screen is laid out in.
  double screen_w = 0;
  double screen_h = 0;
  bool dev_mode = false;

  // While the play room runs: its screen's controller, and the parts of it the dice and the fight work on
  // (the dice table, and the top row's figures that gains and hits move).
  screens::PlayScreen* play_screen = nullptr;
  dice::DiceTable* dice_table = nullptr;
  ui::TopRow* top_row = nullptr;

  bool end_requested = false;
  // The game starts over at the end of the frame (the runner replaces it); with erase_save, the save file is
  // deleted first, so nothing of the old record can write it back.
  bool restart_requested = false;
  bool erase_save = false;

  void goto_room(Room r) {
    room_change_pending = true;
    next_room = r;
  }
  // A sprite's manifest index by name, looked up once per name (pass string literals).
  int sprite(const char* name) {
    auto it = sprite_cache.find(name);
    if (it != sprite_cache.end()) return it->second;
    const int id = art != nullptr ? art->index_of(name) : -1;
    sprite_cache.emplace(name, id);
    return id;
  }
  std::unordered_map<const void*, int> sprite_cache;

  // While set, every control tested in a frame is reported to it (the layout test).
  ui::TouchProbe* touch_probe = nullptr;

  // Frames since the game started, as milliseconds for pulsing art.
  double millis() const { return svc.clock != nullptr ? svc.clock->millis() : 0; }
};

}  // namespace core
