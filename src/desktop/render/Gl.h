#pragma once
// OpenGL ES 3.0, as each build has it: in the browser Emscripten's own
// <GLES3/gl3.h> (WebGL 2 under it), natively libepoxy, which finds the
// driver's entry points at run time. Every file that draws includes this one.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
