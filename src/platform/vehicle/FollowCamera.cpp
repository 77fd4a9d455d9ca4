#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/DrawnPlacements.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Schema.h"
#include "platform/vehicle/FirstActive.h"

namespace engine {

namespace {

// `angle` brought into (-180, 180].
float Wrap(float angle) {
  angle = std::fmod(angle + 180.0f, 360.0f);
  if (angle <= 0) angle += 360.0f;
  return angle - 180.0f;
}

}  // namespace

GameObject* FollowCamera::CurrentTarget() const { return FirstActive(targets); }

void FollowCamera::LateUpdate() {
  if (GameObject* target = CurrentTarget()) Place(*target);
}

void FollowCamera::Place(GameObject& target) {
  if (cameradrop) {
    orbitX = kDropOrbitX;
    orbitY = kDropOrbitY;
  }
  // Where the truck is heading: its travel and turn, for the lead (none while
  // the unloading view holds, which looks at the truck itself).
  Vec3 travel;
  float turnRate = 0;
  if (const Rigidbody* body = target.GetComponent<Rigidbody>(); body && !cameradrop) {
    travel = body->velocity() * lead;
    if (float length = travel.Length(); length > maxLead) travel = travel * (maxLead / length);
    turnRate = body->angularVelocity();
  }
  // The view follows the truck as it is drawn, blended between physics steps,
  // so that the two move together every frame.
  Placement drawn = DrawnPlacements(world()).Of(target);
  // The orbit hangs behind the truck: heading of the truck plus the orbit, looking back at it.
  float wanted = drawn.rotation.YawDegrees() + orbitX + turnRate * turnLead;
  // A truck put somewhere else (back on the course, say) is taken there at
  // once, as a new one would be: no swing round from where it was.
  Vec3 moved = drawn.position - lastAt_;
  bool jumped = Vec3{moved.x, 0, moved.z}.Length() > kJump;
  lastAt_ = drawn.position;
  if (followed_.get() != &target || turnSmoothing <= 0 || jumped) {
    followed_ = &target;
    viewHeading_ = wanted;
    leadOffset_ = travel;
  } else {
    float share = 1.0f - std::exp(-turnSmoothing * time().unscaledDeltaTime());
    viewHeading_ = Wrap(viewHeading_ + Wrap(wanted - viewHeading_) * share);
    leadOffset_ = leadOffset_ + (travel - leadOffset_) * share;
  }
  float pitch = orbitY * kDegToRad;
  Vec3 orbitPoint = drawn.position + Vec3{0, height, 0};
  Vec3 back = Quat::Yaw(viewHeading_).Rotate({0, std::sin(pitch) * distance, -std::cos(pitch) * distance});
  Vec3 eye = orbitPoint + back;
  transform().SetPosition(eye);
  // The camera stays on its orbit round the truck and looks at the lead point:
  // more of the road ahead, the truck still in the picture.
  Vec3 to = orbitPoint + leadOffset_ - eye;
  float flat = std::sqrt(to.x * to.x + to.z * to.z);
  float yaw = leadOffset_.Length() > 1e-4f ? std::atan2(to.x, to.z) * kRadToDeg : viewHeading_;
  float down = leadOffset_.Length() > 1e-4f ? std::atan2(-to.y, flat) * kRadToDeg : orbitY;
  transform().SetRotation(Quat::Euler({down, yaw, 0}));
}

void FollowCamera::Describe(Schema<FollowCamera>& s) {
  s.Field("targets", &FollowCamera::targets)
      .Field("distance", &FollowCamera::distance)
      .Field("height", &FollowCamera::height)
      .Field("orbitX", &FollowCamera::orbitX)
      .Field("orbitY", &FollowCamera::orbitY)
      .Field("turnSmoothing", &FollowCamera::turnSmoothing)
      .Field("lead", &FollowCamera::lead)
      .Field("maxLead", &FollowCamera::maxLead)
      .Field("turnLead", &FollowCamera::turnLead);
}

TRUCK_REGISTER(FollowCamera)

}  // namespace engine
