#pragma once
// Whether this build can start threads of its own. A browser page runs
// threads only with a pool set up ahead and cross-origin isolation headers
// from its server, which would also keep the game out of other pages; the web
// build has none, and what runs on a thread elsewhere runs on the main
// thread there, at the points where the main thread would wait for it.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
