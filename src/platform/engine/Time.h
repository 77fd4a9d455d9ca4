#pragma once
// The world's clocks.
//
// deltaTime is the real frame time times the time scale; time is the sum of
// scaled frame times, unscaledTime the sum of real ones. Fixed steps advance
// fixedTime by fixedDeltaTime (0.02 s) of scaled time, so physics and fixed
// updates slow down with the time scale like everything else. A pause at time
// scale 0.01 therefore stretches a 2.3 s wait to 230 s of real time.

#include <cmath>
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Fixed steps one frame may run (0.1 s of scaled time). A frame that falls
  // further behind (the device stalled, or a step cost more than its own time)
  // lets the rest go, so that physics slows for a moment instead of taking ever
  // longer frames to catch up.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  float deltaTime() const { return inFixedStep_ ? float(kFixedDeltaTime) : float(deltaTime_); }
  float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
  float timeScale() const { return float(timeScale_); }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // How far the scaled clock has run past the last fixed step, as a share of a
  // step from 0 to 1: where the picture stands between the last two steps
  // (physics/DrawnPlacements.h).
  float stepBlend() const {
    double share = (time_ - fixedTime_) / kFixedDeltaTime;
    return float(share < 0 ? 0 : (share > 1 ? 1 : share));
  }

  // How far past a clock reading a wait may be judged over: a thousandth of the
  // current scaled frame, so that sums of frame times that should land exactly on
  // a wait's end (2.3 s at 60 frames a second) are not off by a rounding error.
  double Tolerance() const { return deltaTime_ * 1e-3 + 1e-12; }
  double UnscaledTolerance() const { return unscaledDeltaTime_ * 1e-3 + 1e-12; }

 private:
  friend class World;

  void BeginFrame(double realDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += deltaTime_;
  }
  // The whole fixed steps still due are let go; the share of a step past the
  // last one stays, so that the picture's blend goes on smoothly.
  void DropFixedBacklog() {
    fixedTime_ += std::floor((time_ - fixedTime_) / kFixedDeltaTime) * kFixedDeltaTime;
  }

  double timeScale_ = 1.0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
