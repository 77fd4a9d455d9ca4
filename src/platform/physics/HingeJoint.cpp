/*
 * Passes the joint's arrival, departure and angle on to the physics world, which keeps the hinge
 * itself; the component holds its settings and the backend's handle.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"

namespace engine {

Rigidbody* HingeJoint::body() const { return gameObject().GetComponent<Rigidbody>(); }

float HingeJoint::angle() const { return world().physics().JointAngle(*this); }

void HingeJoint::OnEnable() { world().physics().AddJoint(*this); }
void HingeJoint::OnDisable() { world().physics().RemoveJoint(*this); }

// backendHandle and joined are left out: they are the physics backend's running state, not
// settings of the joint.
void HingeJoint::Describe(Schema<HingeJoint>& s) {
  s.Field("connectedBody", &HingeJoint::connectedBody)
      .Field("anchor", &HingeJoint::anchor)
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("lowerAngle", &HingeJoint::lowerAngle)
      .Field("upperAngle", &HingeJoint::upperAngle)
      .Field("enableCollision", &HingeJoint::enableCollision);
}

TRUCK_REGISTER(HingeJoint)

}  // namespace engine
