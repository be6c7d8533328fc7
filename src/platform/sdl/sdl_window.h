// SDL itself and the game's window on it: starting and stopping SDL, the window and its renderer, the frame
// drawn in memory where there is no GPU, canvases on surfaces of memory for screenshots, and SDL's steady
// clock and folders. The app reaches SDL through these alone.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "manifests/art_manifest.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/sdl/sdl_canvas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform::sdl {

class SdlInput;

// Starts SDL's video, events, images and fonts; false (with a line on standard error) when it cannot, or
// when SDL found no display to show a window on and was not asked for its display-less driver by name.
bool StartVideo();
// Stops what StartVideo started; everything made with SDL must be gone before.
void StopVideo();

// The name desktops match the window to its menu entry (and so to its icon) by, and the name SDL gives the
// program; a name the user set in the environment wins.
void NameTheProgram(const char* app_id, const char* name);

// The folder of the running binary, with a trailing slash (empty when SDL cannot tell).
std::string ProgramFolder();
// SDL's per-user folder for the program's files, created if need be, without the trailing slash (empty when
// SDL cannot tell).
std::string PreferenceFolder(const char* organisation, const char* program);

// A steady clock in milliseconds from an arbitrary start, and a sleep of about that long.
double SteadyMs();
void SleepMs(double ms);

// The game's window: its renderer (the GPU's with the display's refresh, else SDL's software one), and for
// the software renderer a frame in memory the canvas draws straight into, handed whole to the window.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window (at the size a surface of surface_w x surface_h is shown at) and its renderer, those of
  // them that are not open; false (with a line on standard error) when there is no renderer.
  bool open(int surface_w, int surface_h);
  bool is_open() const { return renderer_ != nullptr; }
  // A canvas drawing a surface of setup.surface_w x setup.surface_h, which the window scales into itself
  // keeping its proportion. Only one lives at a time: drop_canvas ends it.
  std::unique_ptr<SdlCanvas> make_canvas(const manifests::ArtManifest& art, const CanvasSetup& setup,
                                         DebugLog* log);
  // Frees what make_canvas made for the canvas, which must already be gone.
  void drop_canvas();
  // The window's input, its touches read in units of a gui_w x gui_h screen layer.
  std::unique_ptr<SdlInput> make_input(double gui_w, double gui_h, int surface_w, int surface_h);
  // Shows the frame the canvas drew in memory (the GPU's canvas shows its own at its end_frame).
  void present();
  // Closes the renderer and the window (the canvas and the input must already be gone).
  void close();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Without a GPU the canvas draws the frame straight into this surface, far quicker than through SDL's
  // software renderer, and the window is handed the finished frame through the texture.
  SDL_Surface* frame_surface_ = nullptr;
  SDL_Renderer* frame_renderer_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;
};

// Canvases that draw into surfaces of memory (headless screenshots); each surface lives as long as this.
class MemoryCanvases {
 public:
  MemoryCanvases() = default;
  ~MemoryCanvases();
  MemoryCanvases(const MemoryCanvases&) = delete;
  MemoryCanvases& operator=(const MemoryCanvases&) = delete;
  // A canvas on a new surface of setup.surface_w x setup.surface_h (SDL's video started without a display if
  // it was not running); nullptr when SDL cannot make one. Every canvas must be gone before this is.
  std::unique_ptr<OffscreenCanvas> make(const manifests::ArtManifest& art, const CanvasSetup& setup,
                                        DebugLog* log);

 private:
  std::vector<std::pair<SDL_Surface*, SDL_Renderer*>> surfaces_;
};

}  // namespace platform::sdl
