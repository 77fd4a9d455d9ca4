#pragma once
// Fits the game's canvas to a window of any size. The whole drawable area
// shows the canvas, with no bars: 1280x720 units at 16:9, more units on the
// longer side of any other shape (CanvasScreen.h), and the safe area kept in
// from a notch or rounded corners where the screen has them. Everything the
// game draws goes there, and every pointer position is mapped back through it
// to canvas units. (The name is from the time the picture kept 16:9 between
// bars; the renderer passes it everywhere by that name.)

#include <optional>

#include "platform/engine/CanvasScreen.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

namespace desktop {

// A rectangle in drawable pixels, origin at the bottom-left (GL's viewport).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Letterbox {
 public:
  // `drawableWidth` x `drawableHeight`: the GL drawable; `windowWidth` x
  // `windowHeight`: the window in the units of mouse and touch positions (they
  // differ on high-density screens).
  void Resize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
  // Where the safe area begins, in window units from each edge (a browser's
  // CSS pixels); none on a desktop.
  void SetSafeInsets(engine::Insets windowUnits);
  // The same screen drawn into a target of `width` x `height` pixels (the 3D
  // view at a reduced size): the same canvas, fewer pixels to a unit.
  Letterbox ScaledTo(int width, int height) const;

  // The screen as the canvas sees it.
  const engine::CanvasScreen& screen() const { return screen_; }
  // The whole drawable.
  const PixelRect& viewport() const { return viewport_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Drawable pixels per canvas unit.
  float scale() const { return scale_; }

  // A window position (origin top-left, y down) in canvas units (origin
  // bottom-left, y up); nothing off the window.
  std::optional<engine::Vec2> WindowToCanvas(float windowX, float windowY) const;
  // A touch position as fractions of the window (0 to 1, y down).
  std::optional<engine::Vec2> NormalizedToCanvas(float fx, float fy) const {
    return WindowToCanvas(fx * float(windowWidth_), fy * float(windowHeight_));
  }
  // A canvas point as a window position (origin top-left, y down): where a
  // press lands on it.
  engine::Vec2 CanvasToWindow(engine::Vec2 canvas) const;
  // A canvas rectangle in drawable pixels.
  PixelRect CanvasToPixels(const engine::CanvasRect& rect) const;

 private:
  void Fit();

  int drawableWidth_ = int(engine::kCanvasWidth), drawableHeight_ = int(engine::kCanvasHeight);
  int windowWidth_ = drawableWidth_, windowHeight_ = drawableHeight_;
  engine::Insets insets_;  // window units
  engine::CanvasScreen screen_;
  PixelRect viewport_{0, 0, drawableWidth_, drawableHeight_};
  float scale_ = 1;
};

}  // namespace desktop
