#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/DrawnPlacements.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/CrashSensor.h"
#include "platform/vehicle/FirstActive.h"

namespace engine {

namespace {

// `angle` brought into (-180, 180].
float Wrap(float angle) {
  angle = std::fmod(angle + 180.0f, 360.0f);
  if (angle <= 0) angle += 360.0f;
  return angle - 180.0f;
}

// The child of `o` named `name`, or nullptr.
const GameObject* ChildNamed(const GameObject& o, std::string_view name) {
  for (const GameObject* child : o.children())
    if (child->name() == name) return child;
  return nullptr;
}

}  // namespace

GameObject* FollowCamera::CurrentTarget() const { return FirstActive(targets); }

void FollowCamera::LateUpdate() {
  if (GameObject* target = CurrentTarget()) Place(*target);
}

void FollowCamera::Place(GameObject& target) {
  const bool cameradrop = VehicleFlags::Of(world()).followCamera.cameradrop;
  if (cameradrop) {
    orbitX = kDropOrbitX;
    orbitY = kDropOrbitY;
  }
  view_ = cameradrop ? CameraView::Behind : CameraViewChoice::Of(world()).view();
  const GameObject* driverEye = view_ == CameraView::Cab ? ChildNamed(target, "DriverEye") : nullptr;
  if (driverEye) {
    PlaceInCab(target, *driverEye);
    return;
  }
  if (view_ == CameraView::Cab) view_ = CameraView::Behind;
  const bool above = view_ == CameraView::Above;
  const float orbitDistance = above ? aboveDistance : distance;
  const float orbitPitch = above ? aboveAngle : orbitY;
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
  float pitch = orbitPitch * kDegToRad;
  Vec3 orbitPoint = drawn.position + Vec3{0, height, 0};
  Vec3 back = Quat::Yaw(viewHeading_).Rotate({0, std::sin(pitch) * orbitDistance, -std::cos(pitch) * orbitDistance});
  Vec3 eye = orbitPoint + back;
  // The camera stays on its orbit round the truck and looks at the lead point:
  // more of the road ahead, the truck still in the picture.
  Vec3 to = orbitPoint + leadOffset_ - eye;
  float flat = std::sqrt(to.x * to.x + to.z * to.z);
  float yaw = leadOffset_.Length() > 1e-4f ? std::atan2(to.x, to.z) * kRadToDeg : viewHeading_;
  float down = leadOffset_.Length() > 1e-4f ? std::atan2(-to.y, flat) * kRadToDeg : orbitPitch;
  Quat rotation = Quat::Euler({down, yaw, 0});
  shakeOffset_ = Shaken(target);
  transform().SetPosition(eye + rotation.Rotate(shakeOffset_));
  transform().SetRotation(rotation);
}

// Fixed to the cab: no smoothing, no lead; the heading is the truck's own. The
// orbit's state follows along, so that leaving the cab view swings nothing.
void FollowCamera::PlaceInCab(GameObject& target, const GameObject& eye) {
  // The cab as it is drawn, blended between physics steps, as the orbit's truck is.
  const DrawnPlacements drawn(world());
  const Placement truck = drawn.Of(target);
  followed_ = &target;
  lastAt_ = truck.position;
  viewHeading_ = truck.rotation.YawDegrees() + orbitX;
  leadOffset_ = {};
  Quat rotation = Quat::Euler({cabTilt, truck.rotation.YawDegrees(), 0});
  shakeOffset_ = Shaken(target);
  transform().SetPosition(drawn.Of(eye).position + rotation.Rotate(shakeOffset_));
  transform().SetRotation(rotation);
}

Vec3 FollowCamera::Shaken(const GameObject& target) const {
  const CrashSensor* crash = target.GetComponent<CrashSensor>();
  if (!crash || !crash->crashed() || shakeSeconds <= 0) return {};
  float age = float(crash->secondsSince());
  if (age >= shakeSeconds) return {};
  float left = 1 - age / shakeSeconds;
  float reach = shake * (0.3f + 0.7f * crash->strength()) * left * left;
  // Two quick wobbles out of step: sideways and up and down, as a jolt does.
  constexpr float kTwoPi = 2 * kPi;
  return {reach * std::sin(age * kTwoPi * 11), reach * 0.6f * std::sin(age * kTwoPi * 17 + 1), 0};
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
      .Field("turnLead", &FollowCamera::turnLead)
      .Field("shake", &FollowCamera::shake)
      .Field("shakeSeconds", &FollowCamera::shakeSeconds)
      .Field("aboveDistance", &FollowCamera::aboveDistance)
      .Field("aboveAngle", &FollowCamera::aboveAngle)
      .Field("cabTilt", &FollowCamera::cabTilt);
}

TRUCK_REGISTER(FollowCamera)

}  // namespace engine
