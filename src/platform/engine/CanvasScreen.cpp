/*
 * Converts a screen's size and insets into canvas units, using one scale for both axes.
 */
#include "platform/engine/CanvasScreen.h"

#include <algorithm>

namespace engine {

namespace {
// Insets as a screen reports them may be missing (NaN) or below zero: none.
float Inset(float v) { return v > 0 ? v : 0; }
}  // namespace

CanvasScreen CanvasScreen::Fit(float width, float height, Insets safe) {
  if (!(width > 0 && height > 0)) return {};
  safe = {Inset(safe.left), Inset(safe.right), Inset(safe.top), Inset(safe.bottom)};
  float safeWidth = width - safe.left - safe.right, safeHeight = height - safe.top - safe.bottom;
  // Written as a negated test so that NaN is caught too.
  if (!(safeWidth > 0 && safeHeight > 0)) {
    safe = {};
    safeWidth = width;
    safeHeight = height;
  }
  CanvasScreen screen;
  // The smaller ratio makes the whole reference fit: 2400x1080 without insets gives min(1.875,
  // 1.5) = 1.5, a canvas of 1600x720.
  screen.unitSize_ = std::min(safeWidth / kCanvasWidth, safeHeight / kCanvasHeight);
  const float unit = screen.unitSize_;
  screen.size_ = {width / unit, height / unit};
  // The canvas has y up, so the centre is measured from the bottom inset.
  screen.safe_ = {{(safe.left + safeWidth / 2) / unit, (safe.bottom + safeHeight / 2) / unit},
                  {safeWidth / unit, safeHeight / unit}};
  return screen;
}

}  // namespace engine
