#pragma once
// Sideways grip of a vehicle's axles, as forces on its body.
//
// A rolling tyre hardly lets its axle move sideways: up to the limit of its
// friction it pushes back on any sideways motion. We model each axle as that
// constraint with a force cap rather than with slip angles and cornering
// stiffness: per fixed step we work out the sideways forces that bring every
// axle's sideways speed to zero by the end of the step (all axles together,
// since a push at one axle also turns the body and so moves the other), and
// clamp each to what its tyres can give (friction times the weight on it).
//
// Why a constraint: trucks spend much of this game at walking pace, parking and
// reversing, where slip angle models divide by a speed near zero and jitter at
// a 50 Hz step, and a stiff tyre on a 10 t body would need a far smaller step to
// stay stable. The constraint is stable at any speed and any mass, gives the
// exact low-speed geometry of a steered axle (the turning circle follows from
// wheelbase and lock), and still slides when a turn asks for more grip than the
// tyres have: the front slides first when it carries less weight (understeer).

#include <span>

#include "platform/core/Math.h"

namespace engine {

class Rigidbody;

struct AxleContact {
  Vec3 point;      // world, where the axle meets the ground (its centre)
  Vec3 lateral;    // unit, in the ground plane: the wheels' sideways direction
  float maxForce;  // newtons the axle's tyres can give sideways
};

inline constexpr float kGravity = 9.81f;
inline constexpr int kMaxAxles = 4;

// Applies the sideways forces for the next step of `dt` seconds. At most
// kMaxAxles axles count.
void ApplyTyreGrip(Rigidbody& body, std::span<const AxleContact> axles, float dt);

}  // namespace engine
