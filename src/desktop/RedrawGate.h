#pragma once
// Whether the window draws a frame: a screen where nothing moves (a menu, a
// panel, a paused level) keeps the picture it has, which costs a phone
// nothing, while the game's own frame (logic, timers, sound, ads) goes on at
// its pace. A frame is drawn when
//
//   - anything the game shows changed since the last drawn frame (the
//     engine's count, PictureChanges.h: a touch, a text, a panel, a move);
//     in a world slowed nearly to a stop (a paused level, at a hundredth of
//     its speed or less), whose scenery creeps by specks, moves alone are
//     drawn twice a second;
//   - something of the window's own moves by itself (a toast fading, a
//     full-screen ad, sparks, the renderer warming up), and once more after
//     it stopped, so that nothing of it stays on screen;
//   - the window asks (its first frame, a new size, uncovered on screen);
//   - always, where every frame must be drawn (benchmarks of the drawing).
//
// The decision is taken after the frame's events and step, so a touch is
// drawn in the frame that takes it, as before.

#include <cstdint>

#include "platform/core/PictureChanges.h"

namespace desktop {

class RedrawGate {
 public:
  // The next frame is drawn whatever the game did (the drawable was resized,
  // shown again, or lost its picture).
  void Force() { forced_ = true; }
  void SetAlways(bool always) { always_ = always; }
  bool always() const { return always_; }

  // The world's time scale below which it counts as held (pause 0.01,
  // briefings 0.001), and how often its moves alone are drawn then.
  static constexpr float kHeldTimeScale = 0.05f;
  static constexpr double kHeldMovesSeconds = 0.5;

  // Each frame, drawn or not: its real seconds.
  void Advance(double realDelta) { sinceDrawn_ += realDelta; }
  // `animating`: the window has something of its own that moves this frame;
  // `blending`: bodies are drawn between two physics steps, which moves them
  // on screen every frame without a placement set (DrawnPlacements.h), a
  // move as any other; `timeScale`: the world's.
  bool Needed(bool animating, bool blending, float timeScale) const {
    if (always_ || forced_ || animating || animatedLast_ || engine::PictureChanges::Count() != drawnAt_) return true;
    if (!blending && engine::PictureChanges::Moves() == movedAt_) return false;
    return timeScale >= kHeldTimeScale || sinceDrawn_ >= kHeldMovesSeconds;
  }
  // The frame is being drawn: what it shows is the engine's counts as they
  // are now (a change made while it draws is drawn by the next frame).
  void Drawing(bool animating) {
    drawnAt_ = engine::PictureChanges::Count();
    movedAt_ = engine::PictureChanges::Moves();
    animatedLast_ = animating;
    forced_ = false;
    sinceDrawn_ = 0;
  }

 private:
  uint64_t drawnAt_ = 0, movedAt_ = 0;
  double sinceDrawn_ = 0;
  bool forced_ = true;  // the first frame
  bool animatedLast_ = false;
  bool always_ = false;
};

}  // namespace desktop
