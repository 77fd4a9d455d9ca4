/*
 * Converts between window positions, drawable pixels and canvas units, all through one scale and
 * the two stored sizes. Resize and SetSafeInsets each store their input and refit at once, so the
 * mappings never use a stale scale. ScaledTo instead derives a copy without refitting.
 */
#include "desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void Letterbox::Resize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  // Sizes are kept at 1 or more because Fit and the mappings divide by them.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  Fit();
}

void Letterbox::SetSafeInsets(engine::Insets windowUnits) {
  insets_ = windowUnits;
  Fit();
}

void Letterbox::Fit() {
  // The insets come in window units; the canvas is fitted in drawable pixels.
  const float sx = float(drawableWidth_) / float(windowWidth_), sy = float(drawableHeight_) / float(windowHeight_);
  screen_ = engine::CanvasScreen::Fit(float(drawableWidth_), float(drawableHeight_),
                                      {insets_.left * sx, insets_.right * sx, insets_.top * sy, insets_.bottom * sy});
  scale_ = screen_.unitSize();
  viewport_ = {0, 0, drawableWidth_, drawableHeight_};
}

Letterbox Letterbox::ScaledTo(int width, int height) const {
  Letterbox scaled = *this;
  scaled.drawableWidth_ = scaled.windowWidth_ = std::max(width, 1);
  scaled.drawableHeight_ = scaled.windowHeight_ = std::max(height, 1);
  // Scale follows height alone, so the target should keep the drawable's shape: 1.5 at 1080 pixels
  // becomes 0.75 at 540.
  scaled.scale_ = scale_ * float(scaled.drawableHeight_) / float(drawableHeight_);
  scaled.viewport_ = {0, 0, scaled.drawableWidth_, scaled.drawableHeight_};
  return scaled;
}

std::optional<engine::Vec2> Letterbox::WindowToCanvas(float windowX, float windowY) const {
  if (windowX < 0 || windowY < 0 || windowX > float(windowWidth_) || windowY > float(windowHeight_))
    return std::nullopt;
  const float px = windowX * float(drawableWidth_) / float(windowWidth_);
  // Pixels are counted from the bottom: with a 720-pixel drawable and a 360-unit window, y 90
  // gives 720 - 180 = 540.
  const float py = float(drawableHeight_) - windowY * float(drawableHeight_) / float(windowHeight_);
  return engine::Vec2{px / scale_, py / scale_};
}

engine::Vec2 Letterbox::CanvasToWindow(engine::Vec2 canvas) const {
  const float px = canvas.x * scale_, py = float(drawableHeight_) - canvas.y * scale_;
  return {px * float(windowWidth_) / float(drawableWidth_), py * float(windowHeight_) / float(drawableHeight_)};
}

PixelRect Letterbox::CanvasToPixels(const engine::CanvasRect& rect) const {
  float left = (rect.center.x - rect.size.x / 2) * scale_;
  float bottom = (rect.center.y - rect.size.y / 2) * scale_;
  // Edges are rounded, not sizes, so adjoining rectangles meet: at scale 1.5, two 3-unit widths
  // from 0 cover pixels 0-5 and 5-9.
  int x = int(std::lround(left)), y = int(std::lround(bottom));
  return {x, y, std::max(1, int(std::lround(left + rect.size.x * scale_)) - x),
          std::max(1, int(std::lround(bottom + rect.size.y * scale_)) - y)};
}

}  // namespace desktop
