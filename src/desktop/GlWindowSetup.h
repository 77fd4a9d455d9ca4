#pragma once
// How the game's window asks for its GL context, in one place: the window
// (Window.cpp) and the empty window that its start-up is measured against
// (bench/empty_window.cpp) open alike. SDL only, so that the empty window
// links nothing of the game.

#include <SDL.h>

namespace desktop {

// An OpenGL ES 3.0 context, double-buffered, 8-bit colour, 24-bit depth.
inline void RequestGameGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The window's flags: GL, resizable, at the screen's own pixel density.
inline constexpr Uint32 kGameWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

}  // namespace desktop
