#pragma once
// The way through a level as a line on the ground: the points of the level's
// Route in order (the autopilot's points, which keep to the level's roads), each
// with its distance along the line from the first. The guide paints the part of
// it from the truck to the next goal and warns of the bends ahead; the level's
// edge turns a truck it puts back the way the line runs there.
//
// A point marked reverse is driven to backwards: the truck faces against the
// line on the leg that ends there, and the place where the line changes from
// one to the other is where the truck stops and changes gear.
//
// Distances are along the line, in metres; headings are yaw degrees (0 along
// +z, 90 along +x), as the engine turns objects.

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Route;
}

namespace game {

class RoutePath {
 public:
  struct Point {
    engine::Vec3 at;       // on the ground (y = 0)
    bool reverse = false;  // the leg that ends here is driven backwards
    float along = 0;       // distance from the first point
  };
  // A bend of the line: where it starts and how far it turns (degrees, to the
  // right when positive, as seen by a driver going forwards along the line).
  struct Bend {
    float along = 0;
    float degrees = 0;
  };

  static constexpr float kAgainstMotion = 6;

  RoutePath() = default;
  explicit RoutePath(std::vector<Point> points);
  // The line of `route`'s waypoints.
  static RoutePath Of(const engine::Route& route);

  bool empty() const { return points_.size() < 2; }
  float length() const { return points_.empty() ? 0 : points_.back().along; }
  const std::vector<Point>& points() const { return points_; }

  // The place on the line nearest to `p`, as a distance along it, looking only
  // between `from` and `to` along it. With `motion` (a velocity), a leg that
  // runs against it counts `kAgainstMotion` m further off, and one across it
  // half that: where the line runs back over itself (a rig driven past its bay
  // and backed in), or a truck off the road lies as near to two legs, the leg
  // it is driving is the one it moves along.
  float Nearest(engine::Vec3 p, float from, float to, engine::Vec3 motion = {}) const;
  float Nearest(engine::Vec3 p) const { return Nearest(p, 0, length()); }
  engine::Vec3 At(float along) const;
  // How far `p` lies from the line's place at `along`, across the ground.
  float Off(engine::Vec3 p, float along) const;
  // The heading of a truck on the line at `along`: the way the line runs, or
  // the opposite on a leg driven backwards.
  float TruckYawAt(float along) const;
  bool ReverseAt(float along) const;
  // The line from `from` to `to` along it, both ends included; walked back
  // when `to` lies before `from`.
  std::vector<engine::Vec3> Between(float from, float to) const;
  // The first bend of at least `minDegrees` that starts after `along` and
  // within `reach` of it, on a leg driven forwards. The turn of a corner
  // made of several short pieces (within `cornerLength`) counts as one bend.
  std::optional<Bend> NextBend(float along, float reach, float minDegrees, float cornerLength = 25) const;
  // Where the truck next changes between forwards and backwards, after
  // `along` and within `reach` of it.
  std::optional<float> NextGearChange(float along, float reach) const;

 private:
  // The leg (index of its end point, 1 or more) that holds `along`.
  size_t LegAt(float along) const;
  // The signed turn (degrees, right positive) at point i, between the leg
  // into it and the leg out of it.
  float TurnAt(size_t i) const;

  std::vector<Point> points_;
};

}  // namespace game
