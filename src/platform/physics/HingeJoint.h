#pragma once
// A hinge about the vertical axis between this object's body and another body:
// the coupling of a trailer to its tractor. `anchor` is the hinge point in this
// object's own axes; the other body is held at that point wherever it stands
// when the joint joins the world.
//
// The angle is this body's heading minus the connected body's heading, in
// degrees (positive when this body has turned further towards +x), so a trailer
// running straight behind its tractor reads 0 whatever the two headings were
// when the hinge was made. With `useLimits` the angle stays within
// [lowerAngle, upperAngle]: the trailer's nose against the cab.
//
// The joint lives while both bodies are in the physics world; while one is out
// (its object inactive) it waits and joins again when both are back.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Rigidbody;

class HingeJoint : public Component {
  TRUCK_COMPONENT(HingeJoint)
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor;                 // own axes
  bool useLimits = false;
  float lowerAngle = -90;      // degrees
  float upperAngle = 90;       // degrees
  bool enableCollision = false;  // whether the two joined bodies push each other

  // The body of this object (the joint's own side), or nullptr.
  Rigidbody* body() const;
  // See the header comment; 0 while the joint is not in the world.
  float angle() const;
  // Whether the hinge holds the two bodies now.
  bool connected() const { return backendHandle != nullptr && joined; }

  void OnEnable() override;
  void OnDisable() override;

  // Opaque handle of the physics backend, and whether it holds a live hinge.
  void* backendHandle = nullptr;
  bool joined = false;

  static void Describe(Schema<HingeJoint>& s);
};

}  // namespace engine
