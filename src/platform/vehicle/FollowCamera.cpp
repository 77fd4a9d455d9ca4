#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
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
  // The orbit hangs behind the truck: heading of the truck plus the orbit, looking back at it.
  float wanted = target.transform().rotation().YawDegrees() + orbitX;
  if (followed_.get() != &target || turnSmoothing <= 0) {
    followed_ = &target;
    viewHeading_ = wanted;
  } else {
    float share = 1.0f - std::exp(-turnSmoothing * time().unscaledDeltaTime());
    viewHeading_ = Wrap(viewHeading_ + Wrap(wanted - viewHeading_) * share);
  }
  float pitch = orbitY * kDegToRad;
  Vec3 look = target.transform().position() + Vec3{0, height, 0};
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
      .Field("turnSmoothing", &FollowCamera::turnSmoothing);
}

TRUCK_REGISTER(FollowCamera)

}  // namespace engine
