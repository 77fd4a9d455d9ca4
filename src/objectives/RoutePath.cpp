/*
 * Turns route waypoints into a polyline measured by ground distance, then answers questions about
 * places on it. The constructor flattens the points and fills in the running distance, which the
 * other methods rely on never decreasing from point to point. Nearest turns a world position into
 * a distance along the line. At, TruckYawAt and ReverseAt turn such a distance back into a place,
 * heading or gear. NextBend and NextGearChange scan forward from one.
 */
#include "objectives/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"

namespace game {

namespace {

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
float FlatLength(engine::Vec3 v) { return std::hypot(v.x, v.z); }

}  // namespace

RoutePath::RoutePath(std::vector<Point> points) : points_(std::move(points)) {
  float along = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    // Height is dropped before measuring, so a climb adds nothing to the length. Any along value
    // passed in is overwritten.
    points_[i].at = Flat(points_[i].at);
    if (i > 0) along += FlatLength(points_[i].at - points_[i - 1].at);
    points_[i].along = along;
  }
}

RoutePath RoutePath::Of(const engine::Route& route) {
  std::vector<Point> points;
  for (const engine::Waypoint* w : route.Waypoints())
    points.push_back({w->gameObject().transform().position(), w->reverse, 0});
  return RoutePath(std::move(points));
}

// A distance exactly on a point belongs to the leg that ends there, and one past the end gives the
// last leg. Callers make sure there are at least two points first, since with none the subtraction
// would wrap round.
size_t RoutePath::LegAt(float along) const {
  for (size_t i = 1; i < points_.size(); ++i)
    if (along <= points_[i].along) return i;
  return points_.size() - 1;
}

// Projects p onto each leg that touches the window and keeps the lowest score, which is distance
// plus a penalty for direction. With kAgainstMotion at 6, a leg along the motion adds 0, one
// across it 3 and one against it 6.
float RoutePath::Nearest(engine::Vec3 p, float from, float to, engine::Vec3 motion) const {
  if (points_.size() < 2) return 0;
  from = std::clamp(from, 0.0f, length());
  to = std::clamp(to, from, length());
  p = Flat(p);
  motion = Flat(motion);
  float speed = FlatLength(motion);
  // Below this speed the direction means nothing, so the penalty is left out and distance alone
  // decides.
  engine::Vec3 heading = speed > 1e-4f ? motion * (1 / speed) : engine::Vec3{};
  float best = from, bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 1; i < points_.size(); ++i) {
    const Point &a = points_[i - 1], &b = points_[i];
    if (b.along < from || a.along > to) continue;
    float legLength = b.along - a.along;
    // Repeated waypoints make a leg of no length, which has no direction and would divide by zero.
    if (legLength <= 0) continue;
    engine::Vec3 d = (b.at - a.at) * (1 / legLength);
    float t = std::clamp(engine::Dot(p - a.at, d), 0.0f, legLength);
    float along = std::clamp(a.along + t, from, to);
    float distance = FlatLength(p - At(along));
    // Across the motion counts half the penalty, against it all of it.
    if (speed > 1e-4f) distance += kAgainstMotion * (1 - engine::Dot(heading, d)) / 2;
    // The small margin keeps the earlier leg on a tie, such as at a corner shared by two legs.
    if (distance < bestDistance - 1e-4f) {
      best = along;
      bestDistance = distance;
    }
  }
  return best;
}

engine::Vec3 RoutePath::At(float along) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || along <= 0) return points_.front().at;
  if (along >= length()) return points_.back().at;
  size_t i = LegAt(along);
  const Point &a = points_[i - 1], &b = points_[i];
  float legLength = b.along - a.along;
  // With points at 0, 10 and 30, along 15 falls on the second leg and gives t = 5 / 20 = 0.25.
  float t = legLength > 0 ? (along - a.along) / legLength : 0;
  return a.at + (b.at - a.at) * t;
}

float RoutePath::Off(engine::Vec3 p, float along) const { return FlatLength(Flat(p) - At(along)); }

bool RoutePath::ReverseAt(float along) const { return points_.size() >= 2 && points_[LegAt(along)].reverse; }

float RoutePath::TruckYawAt(float along) const {
  if (points_.size() < 2) return 0;
  size_t i = LegAt(along);
  engine::Vec3 d = points_[i].at - points_[i - 1].at;
  float yaw = std::atan2(d.x, d.z) * engine::kRadToDeg;
  if (!points_[i].reverse) return yaw;
  // Flips the heading while staying within -180 to 180: 90 becomes -90, and 0 becomes 180.
  return yaw > 0 ? yaw - 180 : yaw + 180;
}

std::vector<engine::Vec3> RoutePath::Between(float from, float to) const {
  std::vector<engine::Vec3> line;
  if (points_.empty()) return line;
  bool back = to < from;
  float lo = std::clamp(std::min(from, to), 0.0f, length()), hi = std::clamp(std::max(from, to), 0.0f, length());
  line.push_back(At(lo));
  // Strict comparisons, because At already supplies both ends and a point lying on one would
  // appear twice.
  for (const Point& p : points_)
    if (p.along > lo && p.along < hi) line.push_back(p.at);
  line.push_back(At(hi));
  if (back) std::reverse(line.begin(), line.end());
  return line;
}

// Needs a point on both sides, so i runs from 1 to size - 2. Going from +z to +x gives cross 1 and
// dot 0, hence 90.
float RoutePath::TurnAt(size_t i) const {
  engine::Vec3 in = points_[i].at - points_[i - 1].at, out = points_[i + 1].at - points_[i].at;
  float cross = in.z * out.x - in.x * out.z;  // up component of in x out: positive turns right
  return std::atan2(cross, engine::Dot(in, out)) * engine::kRadToDeg;
}

std::optional<RoutePath::Bend> RoutePath::NextBend(float along, float reach, float minDegrees,
                                                   float cornerLength) const {
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    const Point& corner = points_[i];
    if (corner.along <= along) continue;
    if (corner.along > along + reach) break;
    // A bend on a leg driven backwards, or where the gear changes, is no
    // turn a driver looking ahead would take.
    if (corner.reverse || points_[i + 1].reverse) continue;
    float turn = 0;
    size_t j = i;
    for (; j + 1 < points_.size() && points_[j].along - corner.along <= cornerLength; ++j) {
      if (points_[j + 1].reverse) break;
      // Signed turns add up: three of 30 within the corner length make 90, while 30 right and 30
      // left cancel out.
      turn += TurnAt(j);
    }
    if (std::fabs(turn) >= minDegrees) return Bend{corner.along, turn};
    i = j - 1;  // the pieces of this corner are counted; go on after them
  }
  return std::nullopt;
}

std::optional<float> RoutePath::NextGearChange(float along, float reach) const {
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    if (points_[i].along <= along) continue;
    if (points_[i].along > along + reach) break;
    // The first point's own flag is never compared, as no leg ends there.
    if (points_[i].reverse != points_[i + 1].reverse) return points_[i].along;
  }
  return std::nullopt;
}

}  // namespace game
