#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Schema.h"

namespace engine {

namespace {

// `angle` brought into (-180, 180].
float Wrap(float angle) {
  angle = std::fmod(angle + 180.0f, 360.0f);
  if (angle <= 0) angle += 360.0f;
  return angle - 180.0f;
}

}  // namespace

GameObject* FollowCamera::CurrentTarget() const {
  for (const Ref<GameObject>& t : targets)
    if (t && t->activeInHierarchy()) return t.get();
  return nullptr;
}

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
  // The orbit hangs behind the truck: heading of the truck plus the orbit, looking back at it.
  float wanted = target.transform().rotation().YawDegrees() + orbitX + turnRate * turnLead;
  if (followed_.get() != &target || turnSmoothing <= 0) {
    followed_ = &target;
    viewHeading_ = wanted;
    leadOffset_ = travel;
  } else {
    float share = 1.0f - std::exp(-turnSmoothing * time().unscaledDeltaTime());
    viewHeading_ = Wrap(viewHeading_ + Wrap(wanted - viewHeading_) * share);
    leadOffset_ = leadOffset_ + (travel - leadOffset_) * share;
  }
  float pitch = orbitY * kDegToRad;
  Vec3 look = target.transform().position() + Vec3{0, height, 0} + leadOffset_;
  Vec3 back = Quat::Yaw(viewHeading_).Rotate({0, std::sin(pitch) * distance, -std::cos(pitch) * distance});
  transform().SetPosition(look + back);
  transform().SetRotation(Quat::Euler({orbitY, viewHeading_, 0}));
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
