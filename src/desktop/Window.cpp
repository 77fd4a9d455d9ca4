#include "desktop/Window.h"

#include "desktop/render/Gl.h"

#include <algorithm>
#include <string_view>

#include "desktop/GlWindowSetup.h"

namespace desktop {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

engine::Expected<void> Window::Open(const WindowSettings& settings) {
  auto fail = [](const std::string& what) { return engine::Unexpected(what + ": " + SDL_GetError()); };
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
  // Without a display SDL falls back to drivers that draw nowhere; a player
  // would see nothing, so that counts as no display unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy" || name == "evdev") && !SDL_getenv("SDL_VIDEODRIVER"))
    return engine::Unexpected("no display (no X11 or Wayland session)");
  RequestGameGlContext();
  Uint32 flags = kGameWindowFlags;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("Truck Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, 320, 180);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("no OpenGL ES 3.0 context");
#ifndef __EMSCRIPTEN__
  // (A browser's context is WebGL 2, which is OpenGL ES 3.0, or none at all.)
  if (epoxy_gl_version() < 30) return engine::Unexpected("the OpenGL ES driver is older than 3.0");
#endif
  vsynced_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  return {};
}

void Window::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // The window takes the whole screen itself before it asks to be full
    // screen: a window manager carries the request out, but without one
    // nobody would resize the window, and the picture, drawn for the screen's
    // size, would show only its corner in the small window.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Back to the window it was, likewise with or without a window manager.
    if (windowed_.w > 0 && windowed_.h > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
}

}  // namespace desktop
