/*
 * Climbs from the wheel through its parents and reads the angles of the first vehicle found.
 */
#include "platform/vehicle/WheelPose.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/vehicle/TrailerAxle.h"
#include "platform/vehicle/TruckController.h"

namespace engine {

WheelPose WheelPoseOf(const GameObject& wheel) {
  for (const GameObject* o = &wheel; o; o = o->parent()) {
    if (auto* truck = o->GetComponent<TruckController>()) {
      float z = o->transform().InverseTransformPoint(wheel.transform().position()).z;
      // Compared in the truck's own frame: with axles at 2 and -2, z = 1.5 steers; a tie counts as
      // rear.
      bool front = std::fabs(z - truck->frontAxle) < std::fabs(z - truck->rearAxle);
      return {front ? truck->steerAngle() : 0.0f, truck->wheelSpin()};
    }
    if (auto* trailer = o->GetComponent<TrailerAxle>()) return {0.0f, trailer->wheelSpin()};
  }
  return {};
}

}  // namespace engine
