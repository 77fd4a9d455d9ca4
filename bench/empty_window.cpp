// The yardstick of the window's start-up time and memory: an empty SDL window
// opened the way the game opens its own (OpenGL ES 3.0 context through
// libepoxy, 1280x720, resizable, vsync), one frame cleared and shown, then
// closed. bench/README.md runs it beside `truckgame --frames 1`:
//
//   /usr/bin/time -v build/release/bench/empty_window
//
// Options: --frames N (frames to show, default 1).

#ifdef TRUCK_HAS_DESKTOP

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/GlWindowSetup.h"

int main(int argc, char** argv) {
  int frames = 1;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 2;
  }
  desktop::RequestGameGlContext();
  SDL_Window* window = SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        desktop::kGameWindowFlags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GL_SetSwapInterval(1);
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

#else
#include <cstdio>
int main() {
  std::puts("empty_window: this build has no desktop runtime (TRUCK_DESKTOP is off)");
  return 0;
}
#endif
