#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context (through libepoxy),
// 1280x720 by default, resizable, vsync on, fullscreen on F11.

#include <SDL.h>

#include "platform/core/Expected.h"

#include <string>

namespace desktop {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // benchmarks and tests may draw without showing
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window; false, with the reason, when there is no display or no
  // OpenGL ES 3 driver.
  engine::Expected<void> Open(const WindowSettings& settings);
  // Full screen (the desktop's resolution) or back to the window it was.
  void ToggleFullscreen();
  void Swap() { SDL_GL_SwapWindow(window_); }
  void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
  void Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
  SDL_Window* sdl() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // Whether the swap waits for the display (so the loop need not pace itself).
  bool vsynced() const { return vsynced_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsynced_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before it went full screen
};

}  // namespace desktop
