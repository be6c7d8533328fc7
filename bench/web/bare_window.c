/* A bare SDL window in the browser, for the battery saver's benchmark: the page's frame callback clears
   the canvas and presents it at every display frame (?every=1) or every second one (?every=2), and nothing
   else, so the page and GPU costs of presenting alone stand beside the game's. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int every = 1;
static int frames, presents;

static void frame(void) {
  if (++frames % every != 0) return;
  SDL_SetRenderDrawColor(renderer, 15, 11, 30, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  ++presents;
}

EMSCRIPTEN_KEEPALIVE int bare_presents(void) {
  return presents;
}

int main(void) {
  every = EM_ASM_INT({ return Number(new URLSearchParams(location.search).get('every')) || 1; });
  const int w = EM_ASM_INT({ return Math.round(innerWidth * devicePixelRatio); });
  const int h = EM_ASM_INT({ return Math.round(innerHeight * devicePixelRatio); });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, 0);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  EM_ASM({
    Module.canvas.style.width = innerWidth + 'px';
    Module.canvas.style.height = innerHeight + 'px';
  });
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
