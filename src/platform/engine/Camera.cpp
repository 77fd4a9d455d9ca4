#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/core/Schema.h"

namespace engine {

void Camera::Describe(Schema<Camera>& s) {
  s.Field("depth", &Camera::depth)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("viewportPos", &Camera::viewportPos)
      .Field("viewportSize", &Camera::viewportSize)
      .Field("background", &Camera::background);
}

TRUCK_REGISTER(Camera)

float Camera::FieldOfViewOn(float aspect) const {
  if (!(aspect > 0) || aspect >= kReferenceAspect) return fieldOfView;
  // The 16:9 view's horizontal extent, shown over a narrower screen.
  const float tanHalf = std::tan(fieldOfView * kDegToRad / 2) * kReferenceAspect / aspect;
  return 2 * std::atan(tanHalf) * kRadToDeg;
}

namespace {
// The view's centre on one axis: `start` and `length` are fractions of the
// reference's `reference` units, laid on a safe area from `low` to `high`.
float PlaceOnAxis(float start, float length, float reference, float low, float high) {
  const float size = length * reference, before = start * reference, after = reference - before - size;
  constexpr float kCentred = 0.5f;  // units: a view this close to the middle stays in the middle
  if (std::abs(before - after) <= kCentred) return (low + high) / 2;
  return before < after ? low + before + size / 2 : high - after - size / 2;
}
}  // namespace

CanvasRect Camera::ViewportOn(const CanvasScreen& screen) const {
  if (!isPictureInPicture()) return screen.whole();
  const CanvasRect& safe = screen.safe();
  const Vec2 size{viewportSize.x * kCanvasWidth, viewportSize.y * kCanvasHeight};
  const Vec2 low = safe.center - safe.size * 0.5f, high = safe.center + safe.size * 0.5f;
  return {{PlaceOnAxis(viewportPos.x, viewportSize.x, kCanvasWidth, low.x, high.x),
           PlaceOnAxis(viewportPos.y, viewportSize.y, kCanvasHeight, low.y, high.y)},
          size};
}

}  // namespace engine
