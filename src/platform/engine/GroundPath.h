#pragma once
// A way painted on the ground: flat arrows along the line through `points`,
// one every `spacing` m, pointing the way the line runs, the first
// `startGap` m along it left clear (the line starts under the vehicle that
// follows it). Each arrow is `arrowSize` (width, length) in `color`, lit by
// nothing but its own colour so that it reads the same under any sky. A
// script sets the points as the way changes; the desktop runtime paints them,
// the headless runtime keeps them for play scripts and tests.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class GroundPath : public Component {
  TRUCK_COMPONENT(GroundPath)
 public:
  std::vector<Vec3> points;
  float spacing = 4;
  float startGap = 4;
  Vec2 arrowSize{1.2f, 1.6f};
  Color color{0.2f, 0.75f, 1.0f, 1};

  // Where the arrows go and which way each points (yaw degrees), as
  // `visit(position, yawDegrees)`, in order along the line.
  template <class Visit>
  void ForEachArrow(Visit&& visit) const;

  static void Describe(Schema<GroundPath>& s);
};

template <class Visit>
void GroundPath::ForEachArrow(Visit&& visit) const {
  if (spacing <= 0.1f) return;
  float next = startGap;  // distance along the line of the next arrow
  float walked = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    Vec3 d = points[i] - points[i - 1];
    d.y = 0;
    float length = d.Length();
    if (length <= 1e-4f) continue;
    float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    for (; next <= walked + length; next += spacing) visit(points[i - 1] + d * ((next - walked) / length), yaw);
    walked += length;
  }
}

}  // namespace engine
