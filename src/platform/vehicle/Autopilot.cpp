#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrailerAxle.h"
#include "platform/vehicle/TruckController.h"
#include "platform/vehicle/Waypoint.h"

namespace engine {

namespace {

constexpr float kStandingSpeed = 0.3f;  // m/s below which the truck counts as standing
constexpr float kCreepSpeed = 1.0f;     // m/s it keeps until a stop point is reached
constexpr int kRelocateReach = 3;       // legs ahead that a truck put down may be on
// Hitch angle control while reversing a trailer.
constexpr float kHitchGain = 2.0f;            // per trailer length
constexpr float kMaxHitchAngle = 35 * kDegToRad;
// Backing a trailer, the pursuit looks at least this many trailer lengths (hitch
// to axle) ahead: aimed any closer, the trailer overshoots the line and the rig
// snakes from side to side, the longer the trailer the worse.
constexpr float kTrailerReach = 1.5f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float Distance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }
Vec3 PointOf(const Waypoint* w) { return Flat(w->transform().position()); }
// Heading of a ground-plane direction, radians from +z towards +x.
float HeadingOf(Vec3 v) { return std::atan2(v.x, v.z); }
float WrapRadians(float a) { return std::remainder(a, 2 * kPi); }

// Distance from `p` to the segment a-b.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t);
}

// Curvature of the arc from `from`, heading along `direction`, through `target`:
// positive turning towards +x of the direction (the heading sense of yaw).
float ArcCurvature(Vec3 from, Vec3 direction, Vec3 target) {
  Vec3 to = Flat(target - from);
  float length = to.Length();
  if (length < 1e-3f) return 0;
  float alpha = WrapRadians(HeadingOf(to) - HeadingOf(direction));
  return 2 * std::sin(alpha) / length;
}

std::string PointName(const std::vector<Waypoint*>& points, int i) {
  return "point " + std::to_string(i + 1) + " of " + std::to_string(points.size()) + " (\"" +
         points[i]->gameObject().name() + "\")";
}

}  // namespace

TruckController* PlayerTruck(World& world) {
  return world.FindFirst<TruckController>(
      [](const TruckController& t) { return t.isActiveAndEnabled() && t.gameObject().CompareTag("Player"); });
}

TrailerAxle* TrailerOf(World& world, const TruckController& truck) {
  return world.FindFirst<TrailerAxle>(
      [&](const TrailerAxle& a) { return a.isActiveAndEnabled() && a.tractor() == &truck; });
}

void Autopilot::OnDisable() {
  MobileControls::Of(world()).ClearSource(InputSource::Autopilot);
  keyboard_.Reset();
}

void Autopilot::Output(DrivingInput input) {
  if (hands == Hands::Keyboard) input = keyboard_.Press(input, truck_.get(), time().deltaTime());
  MobileControls::Of(world()).SetSourceInput(InputSource::Autopilot, input);
}

void Autopilot::Idle(std::string why) {
  Output({});
  throttle_ = 0;
  status_ = std::move(why);
}

void Autopilot::FixedUpdate() {
  World& w = world();
  Route* route = ActiveRoute(w);
  if (route != route_.get()) {
    route_ = route;
    index_ = 0;
    started_ = waiting_ = done_ = false;
  }
  TruckController* truck = PlayerTruck(w);
  if (!route || !truck) {
    Idle(!route ? "no route is active" : "no active truck tagged \"Player\" with a TruckController");
    return;
  }
  if (truck != truck_.get()) {
    relocate_ = started_;  // a replacement (the first truck starts the route)
    truck_ = truck;
  }
  trailer_ = TrailerOf(w, *truck);
  Rigidbody* body = truck->body();
  if (!body || body->isKinematic()) {
    held_ = true;
    Idle("waiting while the truck is held (kinematic)");
    return;
  }
  if (held_) {
    held_ = false;
    relocate_ = true;
  }
  Drive(*truck, route->Waypoints());
}

void Autopilot::Drive(TruckController& truck, const std::vector<Waypoint*>& points) {
  Vec3 at = Flat(truck.transform().position());
  float dt = time().deltaTime();
  float speed = truck.forwardSpeed();
  if (!started_) {
    start_ = at;
    started_ = true;
  }
  if (relocate_) {
    Relocate(points, at);
    relocate_ = false;
  }
  int n = int(points.size());
  if (index_ >= n) {
    Output({0, 1, 0});
    done_ = std::fabs(speed) < kStandingSpeed;
    status_ = done_ ? "standing at the route's last point" : "stopping at the route's last point";
    return;
  }
  const Waypoint& point = *points[index_];
  if (waiting_) {
    Output({0, 1, 0});
    waitLeft_ -= dt;
    status_ = "waiting at " + PointName(points, index_);
    if (waitLeft_ <= 0) {
      waiting_ = false;
      ++index_;
    }
    return;
  }
  if (Arrived(points, index_, at)) {
    if (StopsAt(points, index_) && std::fabs(speed) > kStandingSpeed) {
      Output({0, 1, 0});
      status_ = "stopping at " + PointName(points, index_);
      return;
    }
    if (point.wait > 0) {
      waiting_ = true;
      waitLeft_ = point.wait;
    } else {
      ++index_;
    }
    return;
  }
  status_ = "driving to " + PointName(points, index_);
  Gear wanted = point.reverse ? Gear::Reverse : Gear::Forward;
  if (MobileControls::Of(world()).gear() != wanted) {
    if (std::fabs(speed) > kStandingSpeed) {
      Output({0, 1, 0});
      return;
    }
    ShiftGear(world(), wanted);
  }
  Steering s = Pursue(truck, points, point.reverse);
  float ahead = point.reverse ? -speed : speed;
  Control(ahead, WantedSpeed(truck, points, s, point.reverse), s.steer, dt);
}

Vec3 Autopilot::LegStart(const std::vector<Waypoint*>& points, int i) const {
  return i > 0 ? PointOf(points[i - 1]) : start_;
}

bool Autopilot::Arrived(const std::vector<Waypoint*>& points, int i, Vec3 at) const {
  Vec3 target = PointOf(points[i]);
  float radius = std::max(0.1f, points[i]->radius);
  if (Distance(at, target) <= radius) return true;
  // Gone past it (beside the point, beyond the line across the leg's end).
  Vec3 leg = Flat(target - LegStart(points, i));
  if (leg.Length() < 1e-3f) return false;
  Vec3 along = Normalized(leg);
  Vec3 off = at - target;
  float beyond = Dot(off, along);
  float aside = std::fabs(off.x * along.z - off.z * along.x);
  return beyond > 0 && aside < std::max(2 * radius, 4.0f);
}

bool Autopilot::StopsAt(const std::vector<Waypoint*>& points, int i) const {
  if (points[i]->wait > 0 || i + 1 >= int(points.size())) return true;
  return points[i + 1]->reverse != points[i]->reverse;
}

void Autopilot::Relocate(const std::vector<Waypoint*>& points, Vec3 at) {
  int n = int(points.size());
  int best = index_;
  float bestDistance = 1e30f;
  for (int j = index_; j < std::min(n, index_ + kRelocateReach); ++j) {
    float d = DistanceToSegment(at, LegStart(points, j), PointOf(points[j]));
    if (d < bestDistance - 1e-3f) {
      bestDistance = d;
      best = j;
    }
  }
  if (best != index_) waiting_ = false;
  index_ = best;
}

// The point `distance` m along the route from the foot of `from` on it, through
// the points up to the next stop and on beyond it in a straight line. The
// reference may lead the truck's origin by a trailer's length, so it may well
// be past the stop already: its foot may lie on that straight line too.
Vec3 Autopilot::LookaheadPoint(const std::vector<Waypoint*>& points, Vec3 from, float distance) const {
  std::vector<Vec3> path{LegStart(points, index_)};
  for (int i = index_; i < int(points.size()); ++i) {
    path.push_back(PointOf(points[i]));
    if (StopsAt(points, i)) break;
  }
  size_t leg = 1;
  Vec3 cursor = path[0];
  float nearest = 1e30f;
  for (size_t i = 1; i < path.size(); ++i) {
    Vec3 ab = path[i] - path[i - 1];
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? Dot(from - path[i - 1], ab) / len2 : 1.0f;
    t = std::max(0.0f, i + 1 == path.size() ? t : std::min(t, 1.0f));
    Vec3 foot = path[i - 1] + ab * t;
    if (float d = Distance(from, foot); d < nearest) {
      nearest = d;
      cursor = foot;
      leg = i;
    }
  }
  float left = distance;
  for (size_t i = leg; i + 1 < path.size(); ++i) {
    float segment = Distance(path[i], cursor);
    if (segment >= left) return cursor + Normalized(Flat(path[i] - cursor)) * left;
    left -= segment;
    cursor = path[i];
  }
  // Along the last leg: to its end and beyond.
  Vec3 last = Normalized(Flat(path.back() - path[path.size() - 2]));
  return cursor + last * left;
}

Autopilot::Steering Autopilot::Pursue(TruckController& truck, const std::vector<Waypoint*>& points, bool reverse) {
  Transform& t = truck.transform();
  float speed = std::fabs(truck.forwardSpeed());
  float reach = lookahead + lookaheadPerSpeed * speed;
  float wheelbase = truck.wheelbase();
  float angle;  // front wheels, radians, positive to the right
  float curvature;
  if (reverse && trailer_ && trailer_->hitchToAxle() > 0.1f) {
    // Steer the trailer: the hitch angle that turns it onto the route, held by the tractor.
    Transform& tt = trailer_->transform();
    Vec3 axle = Flat(tt.TransformPoint({0, 0, trailer_->axle}));
    float length = trailer_->hitchToAxle();
    reach = std::max(reach, kTrailerReach * length);
    curvature = ArcCurvature(axle, -tt.forward(), LookaheadPoint(points, axle, reach));
    float wantedHitch = std::clamp(std::asin(std::clamp(curvature * length, -0.9f, 0.9f)), -kMaxHitchAngle, kMaxHitchAngle);
    float hitch = trailer_->hitchAngle() * kDegToRad;
    angle = std::atan(-wheelbase * (std::sin(hitch) / length + kHitchGain / length * (hitch - wantedHitch)));
  } else {
    Vec3 rear = Flat(t.TransformPoint({0, 0, truck.rearAxle}));
    Vec3 heading = reverse ? -t.forward() : t.forward();
    curvature = ArcCurvature(rear, heading, LookaheadPoint(points, rear, reach));
    // Backwards, the same wheel angle turns the heading the other way.
    angle = std::atan(curvature * wheelbase) * (reverse ? -1.0f : 1.0f);
  }
  float lock = std::max(1.0f, truck.SteerLockAt(speed));
  return {std::clamp(angle * kRadToDeg / lock, -1.0f, 1.0f), curvature};
}

float Autopilot::WantedSpeed(TruckController& truck, const std::vector<Waypoint*>& points, const Steering& s,
                             bool reverse) const {
  const Waypoint& point = *points[index_];
  Gear gear = reverse ? Gear::Reverse : Gear::Forward;
  float wanted = std::min(point.speed, 0.9f * truck.TopSpeedIn(gear));
  if (reverse && trailer_) wanted = std::min(wanted, trailerReverseSpeed);
  float distance = Distance(Flat(truck.transform().position()), PointOf(&point));
  float decel = std::max(0.1f, stopDecel);
  if (StopsAt(points, index_)) {
    float toStop = std::max(0.0f, distance - 0.5f * point.radius);
    wanted = std::min(wanted, std::max(kCreepSpeed, std::sqrt(2 * decel * toStop)));
  } else {
    float next = points[index_ + 1]->speed;
    wanted = std::min(wanted, std::sqrt(next * next + 2 * decel * distance));
  }
  float bend = std::fabs(s.curvature);
  if (bend > 1e-3f) wanted = std::min(wanted, std::max(kCreepSpeed, std::sqrt(cornerAccel / bend)));
  return wanted;
}

// Gas with a slowly built-up share that holds a cruising speed against the
// truck's resistance, brake when well over the wanted speed.
void Autopilot::Control(float speedAhead, float wanted, float steer, float dt) {
  float error = wanted - speedAhead;
  DrivingInput in;
  in.steer = steer;
  if (speedAhead < -kStandingSpeed) {
    in.brake = 1;  // rolling the wrong way
    throttle_ = 0;
  } else if (error > -0.5f) {
    throttle_ = std::clamp(throttle_ + 0.15f * error * dt, 0.0f, 0.6f);
    in.gas = std::clamp(0.35f * error + throttle_, 0.0f, 1.0f);
  } else {
    throttle_ *= 0.95f;
    in.brake = std::clamp(-0.25f * error, 0.1f, 1.0f);
  }
  Output(in);
}

void Autopilot::Describe(Schema<Autopilot>& s) {
  s.Field("hands", &Autopilot::hands)
      .Field("lookahead", &Autopilot::lookahead)
      .Field("lookaheadPerSpeed", &Autopilot::lookaheadPerSpeed)
      .Field("cornerAccel", &Autopilot::cornerAccel)
      .Field("stopDecel", &Autopilot::stopDecel)
      .Field("trailerReverseSpeed", &Autopilot::trailerReverseSpeed);
}

TRUCK_REGISTER(Autopilot)

}  // namespace engine
