/*
 * Keeps a spin and a steering angle for each active wheel, advanced once a frame by Update from
 * the motion of the nearest rigid body above it and read back through Pose.
 */
#include "desktop/WheelMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace desktop {

namespace {

constexpr float kMaxSteer = 32.0f;

// Steering that would make a wheel `axleOffset` metres ahead of the body's
// centre follow the body's turn at `speed`, smoothed toward over a few frames.
float SteerFor(float yawRateDegrees, float speed, float axleOffset) {
  // Near standstill the division by speed would swing the angle wildly; wheels at or behind the
  // centre stay straight.
  if (std::fabs(speed) < 0.3f || axleOffset <= 0.2f) return 0;
  float wheelbase = 2 * axleOffset;
  // Takes the rear axle to be as far behind the centre as this one is ahead. Turning 20 degrees a
  // second at speed 5 with offset 1.5 gives atan(0.349 * 3 / 5), about 12 degrees.
  float angle = std::atan(yawRateDegrees * engine::kDegToRad * wheelbase / speed) * engine::kRadToDeg;
  return std::clamp(angle, -kMaxSteer, kMaxSteer);
}

}  // namespace

void WheelMotion::Update(const engine::World& world, float deltaTime) {
  for (auto& [wheel, state] : wheels_) state.seen = false;
  world.ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer& wheel) {
    if (!wheel.wheel || !wheel.isActiveAndEnabled()) return;
    State& state = wheels_[&wheel];
    state.seen = true;
    const engine::GameObject& object = wheel.gameObject();
    const engine::Rigidbody* body = object.GetComponentInParent<engine::Rigidbody>();
    // The wheel is already marked seen, so without an active body it keeps its last pose.
    if (!body || !body->isActiveAndEnabled()) return;
    const engine::Transform& bodyPlace = body->gameObject().transform();
    engine::Vec3 forward = bodyPlace.forward();
    float speed = engine::Dot(body->velocity(), forward);
    float radius = std::max(0.05f, wheel.size.x * 0.5f);
    state.pose.spinDegrees = std::fmod(state.pose.spinDegrees + speed * deltaTime / radius * engine::kRadToDeg, 360.0f);
    float axleOffset = bodyPlace.InverseTransformPoint(object.transform().position()).z;
    float target = SteerFor(body->angularVelocity(), speed, axleOffset);
    // A sixth of the way at 60 frames a second; the cap stops a long frame from overshooting.
    float blend = std::min(1.0f, deltaTime * 10.0f);
    state.pose.steerDegrees += (target - state.pose.steerDegrees) * blend;
  });
  // Keys are bare addresses, so entries of vanished wheels must not linger.
  std::erase_if(wheels_, [](const auto& entry) { return !entry.second.seen; });
}

WheelPose WheelMotion::Pose(const engine::MeshRenderer& wheel) const {
  auto it = wheels_.find(&wheel);
  return it == wheels_.end() ? WheelPose{} : it->second.pose;
}

}  // namespace desktop
