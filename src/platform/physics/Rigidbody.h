#pragma once
// A physics body. The level is flat, so bodies move in the ground plane (x, z)
// and turn about the vertical axis; the height of the object is left as it is.
//
//   Dynamic    moved by forces and contacts (the trucks, loose cones)
//   Static     never moves (walls, bays)
//   Kinematic  a dynamic body switched to kinematic no longer moves under
//              physics; scripts may still place it. Switching back resumes.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class BodyType { Dynamic, Static };

class Rigidbody : public Component {
  TRUCK_COMPONENT(Rigidbody)
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1000.0f;          // kg
  float linearDamping = 0.05f;   // 1/s
  float angularDamping = 0.5f;   // 1/s

  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  // Ground-plane velocity (y stays 0), m/s.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Turn rate about the vertical axis, degrees per second (positive turns +z towards +x).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Forces in newtons, at the centre of mass or at a world point.
  void AddForce(Vec3 force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint);
  void AddTorque(float newtonMetres);  // about the vertical axis, same sense as the turn rate
  // Velocity of a world point of the body, m/s.
  Vec3 PointVelocity(Vec3 worldPoint) const;
  // Centre of mass in world coordinates (the object's position while the body
  // is not in the world) and the moment of inertia about it, kg m^2.
  Vec3 worldCenterOfMass() const;
  float inertia() const;

  void OnEnable() override;
  void OnDisable() override;

  // Opaque handle of the physics backend.
  void* backendHandle = nullptr;

  static void Describe(Schema<Rigidbody>& s);

 private:
  bool isKinematic_ = false;
};

}  // namespace engine
