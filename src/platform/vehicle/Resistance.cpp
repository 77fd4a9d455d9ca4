/*
 * Opposes a body's motion with a capped force, and computes the rolling and drag force for a given
 * speed.
 */
#include "platform/vehicle/Resistance.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TyreGrip.h"

namespace engine {

void ApplyResistance(Rigidbody& body, Vec3 along, float speed, float force, float dt) {
  if (force <= 0 || dt <= 0 || speed == 0) return;
  // The force that uses up all momentum in one step: 10000 kg at 0.1 m/s over 0.02 s gives 50000
  // N, so a 60000 N brake is cut to that.
  float stopping = body.mass * std::fabs(speed) / dt;
  float applied = std::min(force, stopping);
  body.AddForce(along * (speed > 0 ? -applied : applied));
}

float RollingAndDrag(float mass, float rollingResistance, float dragArea, float speed) {
  return rollingResistance * mass * kGravity + 0.5f * kAirDensity * dragArea * speed * speed;
}

}  // namespace engine
