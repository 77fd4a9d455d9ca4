/*
 * Keeps the largest centred canvas-shaped rectangle of the drawable and converts positions through
 * it. Resize must run after each change of window or drawable size, since both conversions read
 * the viewport it stores.
 */
#include "desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void Letterbox::Resize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  // Sizes of 0, as a minimised window may report, become 1, so the divisions below stay defined.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  scale_ = std::min(float(drawableWidth_) / engine::kCanvasWidth, float(drawableHeight_) / engine::kCanvasHeight);
  int w = std::max(1, int(std::lround(engine::kCanvasWidth * scale_)));
  int h = std::max(1, int(std::lround(engine::kCanvasHeight * scale_)));
  viewport_ = {(drawableWidth_ - w) / 2, (drawableHeight_ - h) / 2, w, h};
}

std::optional<engine::Vec2> Letterbox::WindowToCanvas(float windowX, float windowY) const {
  float px = windowX * float(drawableWidth_) / float(windowWidth_);
  float pyDown = windowY * float(drawableHeight_) / float(windowHeight_);
  // Flips y: in a drawable 720 high, a point 100 pixels down becomes 620 up.
  float py = float(drawableHeight_) - pyDown;
  float cx = (px - float(viewport_.x)) / float(viewport_.width) * engine::kCanvasWidth;
  float cy = (py - float(viewport_.y)) / float(viewport_.height) * engine::kCanvasHeight;
  if (cx < 0 || cy < 0 || cx > engine::kCanvasWidth || cy > engine::kCanvasHeight) return std::nullopt;
  return engine::Vec2{cx, cy};
}

PixelRect Letterbox::CanvasToPixels(const engine::CanvasRect& rect) const {
  float sx = float(viewport_.width) / engine::kCanvasWidth, sy = float(viewport_.height) / engine::kCanvasHeight;
  float left = float(viewport_.x) + (rect.center.x - rect.size.x / 2) * sx;
  float bottom = float(viewport_.y) + (rect.center.y - rect.size.y / 2) * sy;
  // Both edges are rounded, not the width, so neighbours meet without a gap: left 10.4 and width
  // 5.3 give x 10 and right edge 16, hence width 6.
  int x = int(std::lround(left)), y = int(std::lround(bottom));
  return {x, y, std::max(1, int(std::lround(left + rect.size.x * sx)) - x),
          std::max(1, int(std::lround(bottom + rect.size.y * sy)) - y)};
}

}  // namespace desktop
