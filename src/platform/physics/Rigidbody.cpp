/*
 * Forwards the body's motion, forces and mass queries to the physics world, which holds that
 * state; the component stores settings, the kinematic flag and an opaque handle. OnEnable and
 * OnDisable mark the time in which the physics world has the body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Schema.h"

namespace engine {

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the flag to the value it already has causes no Refresh.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // While the component is inactive only the flag is stored; the body is handed over later,
  // through AddBody.
  if (isActiveAndEnabled()) world().physics().Refresh(*this);
}

Vec3 Rigidbody::velocity() const { return world().physics().Velocity(*this); }
void Rigidbody::SetVelocity(Vec3 v) { world().physics().SetVelocity(*this, v); }
float Rigidbody::angularVelocity() const { return world().physics().AngularVelocity(*this); }
void Rigidbody::SetAngularVelocity(float degreesPerSecond) { world().physics().SetAngularVelocity(*this, degreesPerSecond); }
void Rigidbody::AddForce(Vec3 force) { world().physics().ApplyForce(*this, force, std::nullopt); }
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint) { world().physics().ApplyForce(*this, force, worldPoint); }
void Rigidbody::AddTorque(float newtonMetres) { world().physics().ApplyTorque(*this, newtonMetres); }
Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const { return world().physics().PointVelocity(*this, worldPoint); }
Vec3 Rigidbody::worldCenterOfMass() const { return world().physics().CenterOfMass(*this); }
float Rigidbody::inertia() const { return world().physics().Inertia(*this); }

// Stands before Describe because a specialization must be declared before a use that would
// instantiate the template.
template <>
struct EnumNames<BodyType> {
  static constexpr std::array<std::pair<std::string_view, BodyType>, 2> values{
      {{"dynamic", BodyType::Dynamic}, {"static", BodyType::Static}}};
};

void Rigidbody::Describe(Schema<Rigidbody>& s) {
  // isKinematic is a property, not a field, so that a written value goes through SetKinematic and
  // reaches the physics world.
  s.Field("bodyType", &Rigidbody::bodyType)
      .Field("mass", &Rigidbody::mass)
      .Field("linearDamping", &Rigidbody::linearDamping)
      .Field("angularDamping", &Rigidbody::angularDamping)
      .Property<bool>(
          "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
          [](Rigidbody& b, bool kinematic) { b.SetKinematic(kinematic); });
}

TRUCK_REGISTER(Rigidbody)

void Rigidbody::OnEnable() { world().physics().AddBody(*this); }
void Rigidbody::OnDisable() { world().physics().RemoveBody(*this); }

}  // namespace engine
