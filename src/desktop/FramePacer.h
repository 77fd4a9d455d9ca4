#pragma once
// Keeps a window loop at 60 frames a second: where the swap does not wait for
// the display (no vsync, or a virtual display), the loop sleeps out the rest of
// each frame instead of spinning. Frame times are clamped so that a stall (a
// dragged window) is not turned into one giant physics step.

#include <chrono>

namespace desktop {

class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr double kLongestFrame = 0.1;

  // Real seconds since the last call (clamped), for the next frame.
  double Delta();
  // Sleeps until the frame's 1/60 s is used up.
  void Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
  Clock::time_point frameStart_ = Clock::now();
};

}  // namespace desktop
