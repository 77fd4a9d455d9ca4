#pragma once
// What a contact event tells the behaviours of one collider: the other side.

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // the other collider's object
  Ref<Rigidbody> rigidbody;    // the other side's body, if it has one
  Vec3 point;                  // a contact point, world coordinates
  Vec3 relativeVelocity;

  static Collision With(Collider& other);
};

}  // namespace engine
