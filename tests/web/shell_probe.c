// A stand-in game for the browser tests of the page shell: what the shell
// expects of a game, and nothing more. It opens a WebGL 2 context on the
// page's canvas, draws frames in the browser's main loop (a clear colour
// that the tests can read back), and tells the page when its first frame is
// on screen.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>
#include <stdio.h>

static int frames = 0;

static void Frame(void) {
  int width = 0, height = 0;
  emscripten_get_canvas_element_size("#game", &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(0.95f, 0.65f, 0.09f, 1.0f);  // the game's orange
  glClear(GL_COLOR_BUFFER_BIT);
  if (++frames == 1) EM_ASM(if (Module.firstFrame) Module.firstFrame(););
}

int main(void) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.preserveDrawingBuffer = 1;  // so that the tests can read the pixels back
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#game", &attributes);
  if (context <= 0) {
    fprintf(stderr, "shell probe: no WebGL 2 context (%d)\n", (int)context);
    return 1;
  }
  emscripten_webgl_make_context_current(context);
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
