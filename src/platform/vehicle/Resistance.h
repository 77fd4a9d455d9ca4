#pragma once
// Forces that hold against a vehicle's rolling: brakes, rolling resistance, air
// drag. They stop a body but never push it back the other way: a truck that
// stands with its brakes on stays standing instead of creeping backwards by one
// step's worth of brake force.

#include "platform/core/Math.h"

namespace engine {

class Rigidbody;

inline constexpr float kAirDensity = 1.2f;  // kg/m^3

// Holds `body` against its motion along the unit vector `along` (whose speed is
// `speed`, m/s, signed) with up to `force` newtons, applied at the centre of
// mass, and at most what stops that motion within the step of `dt` seconds.
void ApplyResistance(Rigidbody& body, Vec3 along, float speed, float force, float dt);

// Rolling resistance plus air drag at `speed`, newtons.
float RollingAndDrag(float mass, float rollingResistance, float dragArea, float speed);

}  // namespace engine
