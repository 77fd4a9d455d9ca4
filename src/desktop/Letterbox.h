#pragma once
// Fits the game's 16:9 canvas into a window of any size: the largest 16:9
// rectangle centred in the drawable area, with bars on the sides or at the top
// and bottom. Everything the game draws goes into that rectangle, and every
// pointer position is mapped back through it to canvas units.

#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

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

  const PixelRect& viewport() const { return viewport_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Drawable pixels per canvas unit.
  float scale() const { return scale_; }

  // A window position (origin top-left, y down) in canvas units (origin
  // bottom-left, y up); nothing on the bars.
  std::optional<engine::Vec2> WindowToCanvas(float windowX, float windowY) const;
  // A touch position as fractions of the window (0 to 1, y down).
  std::optional<engine::Vec2> NormalizedToCanvas(float fx, float fy) const {
    return WindowToCanvas(fx * float(windowWidth_), fy * float(windowHeight_));
  }
  // A canvas rectangle in drawable pixels.
  PixelRect CanvasToPixels(const engine::CanvasRect& rect) const;

 private:
  int drawableWidth_ = int(engine::kCanvasWidth), drawableHeight_ = int(engine::kCanvasHeight);
  int windowWidth_ = drawableWidth_, windowHeight_ = drawableHeight_;
  PixelRect viewport_{0, 0, drawableWidth_, drawableHeight_};
  float scale_ = 1;
};

}  // namespace desktop
