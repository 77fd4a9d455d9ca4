// The window's libraries (Mesa's GL and its LLVM compiler, X11, SDL, D-Bus,
// the audio stack) keep allocations of their own until the process ends. In
// sanitizer builds the leak checker is told so, and still reports every leak
// of ours, in the game and in the tests that open windows.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n"
         "leak:libxcb\n"
         "leak:libSDL2\n"
         "leak:libdbus\n"
         "leak:libasound\n"
         "leak:libpulse\n"
         "leak:libwayland\n"
         "leak:libglapi\n";
}
