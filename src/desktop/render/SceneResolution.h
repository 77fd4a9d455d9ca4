#pragma once
// Keeps the frame rate up where the GPU is slow (Mesa's software rasteriser):
// the 3D view is drawn at a fraction of the window's pixels into an offscreen
// target and stretched onto the screen, while the UI stays sharp at full
// resolution. The fraction follows the time frames take to draw: down by steps
// while they are slower than a 60 Hz frame allows, back up when there is room.
// At full size it draws straight to the screen and costs nothing.
//
// A budget in device pixels bounds it on both sides, so that a phone's dense
// screen (844x390 CSS pixels at three device pixels each: 2532x1170, four
// times the pixels of the game's 1280x720) does not pay for every pixel of
// its 3D view: at most kMostPixels (the 1280x720 canvas's own count), at the
// least kFewestPixels (a quarter of it) where frames are still slow; a
// fraction of at least kSmallest of the window's side wherever that is
// fewer pixels. The UI stays at the screen's full density either way.

#include "desktop/render/Gl.h"

#include <algorithm>

#include "desktop/Letterbox.h"

namespace desktop {

class SceneResolution {
 public:
  static constexpr float kSmallest = 0.5f;
  static constexpr double kMostPixels = 1280.0 * 720.0, kFewestPixels = kMostPixels / 4;
  static constexpr float kStepDown = 0.1f, kStepUp = 0.05f;
  // The largest size below full: one step up short of it.
  static constexpr float kLargestReduced = 1.0f - kStepUp;
#ifdef __EMSCRIPTEN__
  // In the browser GL calls return before the drawing is done, and glFinish
  // does not wait for it either: what tells is the time between the frames
  // the browser hands out. Longer than 1/50 s is frames missed at 60 Hz; under
  // 1/57 s the frames come at the display's rate, with room to grow perhaps.
  static constexpr double kBudgetSeconds = 0.020;
  static constexpr double kRoomSeconds = 0.0175;
#else
  static constexpr double kBudgetSeconds = 0.0135;  // drawing time that leaves a 60 Hz frame room
  static constexpr double kRoomSeconds = kBudgetSeconds * 0.55;
#endif

  ~SceneResolution();

  // Off: always full size (scripted runs, whose pictures are compared).
  void SetAdaptive(bool adaptive) {
    adaptive_ = adaptive;
    scale_ = adaptive ? std::clamp(scale_, smallest_, largest_) : 1;
  }
  // After the window's size changed: grows the reduced-size target, if it
  // is made, to the largest the window can ask for below full size, so that
  // the first frame drawn below full size does not pay for it (adaptive only).
  void Prepare(const Letterbox& screen);
  // Makes the reduced-size target at that largest size (the warm-up, in a
  // frame of panels: not before the game's first frame, which does not need
  // it) and binds it as a frame below full size would, for a warm-up draw
  // (SceneRenderer::WarmUp); nullptr when not adaptive. End then stretches
  // one pixel of it.
  const Letterbox* BeginWarming(const Letterbox& screen);
  // Tells how long the last frame took to draw (in the browser: the time
  // since the frame before); adjusts the fraction.
  void Measured(double drawSeconds);
  float scale() const { return scale_; }
  bool adaptive() const { return adaptive_; }
  // The fractions of the window's side that the budget allows (adaptive).
  float smallest() const { return smallest_; }
  float largest() const { return largest_; }
  // The fractions for a window of `pixels` device pixels.
  static float LargestFor(double pixels);
  static float SmallestFor(double pixels);

  // Binds the target for the 3D view at the current fraction and returns the
  // letterbox to draw it with; at full size, the screen's own.
  const Letterbox& Begin(const Letterbox& screen);
  // Stretches the 3D view onto the screen (nothing at full size).
  void End(const Letterbox& screen);

 private:
  void Allocate(int width, int height);
  void AllocateLargest(const Letterbox& screen);
  // The target's size at `scale` of the screen.
  static int Scaled(int side, float scale, int smallest);
  // Binds the target for `screen` drawn at `width` x `height`; false (and
  // full size from now on) where the driver cannot.
  bool Bind(const Letterbox& screen, int width, int height);

  bool adaptive_ = false;
  float scale_ = 1;
  float smallest_ = kSmallest, largest_ = 1;
  double average_ = 0;
  int settle_ = 0;  // frames before the next change, so one slow frame does not count
  Letterbox scaled_;
  bool offscreen_ = false;
  bool warming_ = false;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace desktop
