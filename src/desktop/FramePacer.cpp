#include "desktop/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

double FramePacer::Delta() {
  Clock::time_point now = Clock::now();
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  frameStart_ = now;
  return std::clamp(seconds, 0.0, kLongestFrame);
}

void FramePacer::Wait() {
  double used = std::chrono::duration<double>(Clock::now() - frameStart_).count();
  double left = kFrameSeconds - used;
  // SDL_Delay sleeps whole milliseconds and may oversleep a little: stop short.
  if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
}

}  // namespace desktop
