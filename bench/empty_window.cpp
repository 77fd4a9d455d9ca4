// The yardstick of the window's start-up time and memory: an empty SDL window
// opened the way the game opens its own (OpenGL ES 3.0 context through
// libepoxy, 1280x720, resizable, vsync), one frame cleared and shown, then
// closed. bench/README.md runs it beside `truckgame --frames 1`:
//
//   /usr/bin/time -v build/release/bench/empty_window
//
// Options: --frames N (frames to show, default 1); --triangle (each frame
// also draws one triangle with the least program there is: what drawing
// anything at all costs on the driver, whose shader compiler an empty window
// never starts).

#ifdef TRUCK_HAS_DESKTOP

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/GlWindowSetup.h"

namespace {

GLuint Shader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// One red triangle over the screen's lower half, from a program of a
// position and a colour.
void DrawTriangle() {
  static GLuint program = 0, vertexArray = 0;
  if (!program) {
    program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, "#version 300 es\n"
                                                     "layout(location = 0) in vec2 aPos;\n"
                                                     "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n"));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, "#version 300 es\n"
                                                       "precision mediump float;\n"
                                                       "out vec4 outColor;\n"
                                                       "void main() { outColor = vec4(1.0, 0.0, 0.0, 1.0); }\n"));
    glLinkProgram(program);
    const float corners[] = {-1, -1, 1, -1, 0, 0};
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  glUseProgram(program);
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 1;
  bool triangle = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    if (!std::strcmp(argv[i], "--triangle")) triangle = true;
  }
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
    if (triangle) DrawTriangle();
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
