/*
 * Puts a collider into the physics world while it is enabled, reports a switch between solid and
 * trigger, and builds the other side's half of a contact event.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Schema.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Refresh gets only the collider, so the flag has to be stored first; a disabled collider is out
  // of the physics world and just keeps the new value.
  if (isActiveAndEnabled()) world().physics().Refresh(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { world().physics().AddCollider(*this); }
void Collider::OnDisable() { world().physics().RemoveCollider(*this); }

void BoxCollider::Describe(Schema<BoxCollider>& s) {
  s.Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Property<bool>(
          "isTrigger", [](const BoxCollider& c) { return c.isTrigger(); },
          [](BoxCollider& c, bool trigger) { c.SetTrigger(trigger); });
}

TRUCK_REGISTER(BoxCollider)

Collision Collision::With(Collider& other) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.gameObject();
  c.rigidbody = other.attachedRigidbody();
  // The other object's origin, without its box's center offset; relativeVelocity keeps its
  // default.
  c.point = other.transform().position();
  return c;
}

}  // namespace engine
